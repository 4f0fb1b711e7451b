// Trees: trunk pieces that stack on the 32-pixel grid, branches to stand on, two crowns, loose
// foliage, a background bush and the wooden block. The bark repeats every 32 pixels along a
// trunk or a branch, so pieces stack and line up without a seam; every trunk piece has the same
// width and position in its cell.
#include "tools/spritegen/Pictures.h"
#include "tools/spritegen/TileCanvas.h"

#include <algorithm>
#include <cmath>

namespace spritegen {
namespace {

constexpr double kPi = 3.14159265358979323846;

int iround(double v) { return static_cast<int>(std::lround(v)); }

const Rgb kBark[5] = {hex(0x3a2212), hex(0x5a361a), hex(0x7c4c26), hex(0x9c6a36), hex(0xbc8a4e)};
const Rgb kBarkRim = hex(0x24140a);
const Rgb kLeaf[5] = {hex(0x14481e), hex(0x206c28), hex(0x36963a), hex(0x5ec04a), hex(0x9ae068)};
const Rgb kLeafRim = hex(0x0e3014);

// Trunk pieces span columns kTrunkLeft..kTrunkRight of their cell.
constexpr int kTrunkLeft = 3, kTrunkRight = 28;

// Bark at a position along (a) and across (u, -1 at the lit side to +1 at the shaded side) a
// trunk or branch. Grooves wander along the wood and repeat every 32 pixels of its length.
Rgb barkAt(int along, int across, double u, std::uint32_t seed = 5) {
    double wobble = 1.3 * std::sin((along & 31) * 2 * kPi / 32 + across * 0.9);
    double g = (across + wobble + 0.5) / 5.0;
    double groove = g - std::floor(g);
    int shade = u < -0.62 ? 4 : u < -0.25 ? 3 : u < 0.35 ? 2 : u < 0.75 ? 1 : 0;
    if (groove < 0.2) shade = std::max(0, shade - 2);
    else if (groove < 0.35) shade = std::max(0, shade - 1);
    if (hash32(static_cast<std::uint32_t>(along & 31), static_cast<std::uint32_t>(across), seed) % 19 == 0)
        shade = std::max(0, shade - 1);
    return kBark[shade];
}

void trunkRows(Tile& t, int y0, int y1) {
    const double mid = (kTrunkLeft + kTrunkRight + 1) / 2.0, half = (kTrunkRight - kTrunkLeft + 1) / 2.0;
    for (int y = y0; y < y1; ++y)
        for (int x = kTrunkLeft; x <= kTrunkRight; ++x)
            t.put(x, y, barkAt(y, x, (x + 0.5 - mid) / half), kBarkRim);
}

// A horizontal branch of the given thickness through columns x0..x1, top at row y0. Its upper
// side is lit.
void branchRows(Tile& t, int x0, int x1, int y0, int thick) {
    for (int y = y0; y < y0 + thick; ++y)
        for (int x = x0; x <= x1; ++x) {
            double u = (y + 0.5 - y0 - thick / 2.0) / (thick / 2.0);
            Rgb c = barkAt(x, y - y0, u, 6);
            if (y == y0) c = kBark[4];
            t.put(x, y, c, kBarkRim);
        }
}

// Painting leaves: each clump is a ball of foliage lit from the upper left, with a jittered
// shade so it reads as many leaves rather than one smooth ball. Clumps painted later sit in
// front and get a dark edge against those behind.
struct Clump {
    double x, y, r;
};

// A ball of leaves: round, but its edge is scalloped into single leaves.
Mask leafyBall(int w, int h, double cx, double cy, double rad) {
    Mask m(w, h);
    const double phase = cx * 0.37 + cy * 0.91;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) / 0.9;
            double a = std::atan2(dy, dx);
            double edge = rad * (1.0 + 0.09 * std::sin(a * 7 + phase) + 0.05 * std::sin(a * 3 - phase));
            if (dx * dx + dy * dy <= edge * edge) m.set(x, y);
        }
    return m;
}

void paintClump(Raster& r, Mask* solid, const Clump& c, bool wrap, int shadeShift) {
    const int W = r.width(), H = r.height();
    Mask m(W, H);
    for (int ox = wrap ? -W : 0; ox <= (wrap ? W : 0); ox += W ? W : 1)
        for (int oy = wrap ? -H : 0; oy <= (wrap ? H : 0); oy += H ? H : 1) m.add(leafyBall(W, H, c.x + ox, c.y + oy, c.r));
    outline(r, m, kLeafRim);
    if (solid) {
        solid->add(m);
        Mask ring(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (!m.at(x, y) && (m.at(x - 1, y) || m.at(x + 1, y) || m.at(x, y - 1) || m.at(x, y + 1))) ring.set(x, y);
        solid->add(ring);
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!m.at(x, y)) continue;
            double best = 1e9, nx = 0, ny = 0;
            for (int ox = wrap ? -W : 0; ox <= (wrap ? W : 0); ox += W ? W : 1)
                for (int oy = wrap ? -H : 0; oy <= (wrap ? H : 0); oy += H ? H : 1) {
                    double dx = (x + 0.5 - c.x - ox) / c.r, dy = (y + 0.5 - c.y - oy) / (c.r * 0.9);
                    if (dx * dx + dy * dy < best) {
                        best = dx * dx + dy * dy;
                        nx = dx;
                        ny = dy;
                    }
                }
            double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            double light = (-0.55 * nx - 0.65 * ny + 0.55 * nz) / 1.0148;
            std::uint32_t h = hash32(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 41);
            light += ((h % 5) - 2) * 0.07;
            // Little leaf shapes: pairs of pixels that catch the light.
            if ((x + 2 * y) % 5 == 0 && (h % 3) == 0) light += 0.18;
            int shade = light > 0.85 ? 4 : light > 0.55 ? 3 : light > 0.2 ? 2 : light > -0.1 ? 1 : 0;
            shade = std::clamp(shade + shadeShift, 0, 4);
            r.set(x, y, kLeaf[shade]);
        }
}

// ---- trunk pieces -----------------------------------------------------------------------------

Tile trunk(int h) {
    Tile t(32, h);
    trunkRows(t, 0, h);
    return t;
}

// The tall trunk piece has a knot hole a squirrel might live in.
Tile tallTrunk() {
    Tile t = trunk(64);
    Mask hole = ellipseMask(32, 64, 15, 30, 4, 5.5);
    Mask lip = ellipseMask(32, 64, 15, 30, 6, 7.5);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            if (hole.at(x, y)) t.r.set(x, y, y < 28 ? hex(0x1e120a) : hex(0x2c1a0e));
            else if (lip.at(x, y)) t.r.set(x, y, (x + y) < 45 ? kBark[0] : kBark[4]);
        }
    // A bracket fungus on the shaded side.
    Mask fungus = ellipseMask(32, 64, 26, 48, 4, 2.2);
    fungus.intersect(rectMask(32, 64, 0, 0, 32, 49));
    partBevel(t.r, fungus, ramp(0xe8b050));
    return t;
}

// The foot of the tree: the trunk flares into roots that grip the ground.
Tile trunkBase() {
    Tile t(32, 32);
    const double mid = 16.0;
    for (int y = 0; y < 32; ++y) {
        double flare = y < 16 ? 0 : std::pow((y - 16) / 15.0, 2.2) * 4.0;
        int left = std::max(0, iround(kTrunkLeft - flare)), right = std::min(31, iround(kTrunkRight + flare));
        double half = (right - left + 1) / 2.0;
        for (int x = left; x <= right; ++x) {
            // Roots: the grooves spread apart towards the ground.
            int across = iround(mid + (x + 0.5 - mid) * 13.0 / half);
            t.put(x, y, barkAt(y, across, (x + 0.5 - mid) / half), kBarkRim);
        }
    }
    // Grass tufts in front of the roots, where the tree meets the turf.
    const Rgb blade[3] = {hex(0x2e8a22), hex(0x4cb42c), hex(0x7ad83a)};
    for (int x = 0; x < 32; ++x) {
        int hgt = 2 + static_cast<int>(hash32(static_cast<std::uint32_t>(x), 3) % 3);
        if (x % 4 == 1) hgt += 1;
        for (int y = 32 - hgt; y < 32; ++y) t.put(x, y, blade[std::min(2, 31 - y)], hex(0x163c10));
    }
    return t;
}

// A trunk piece with a branch growing out of one side at the top (side +1 right, -1 left).
Tile trunkFork(int side, int thick) {
    Tile t(32, 32);
    trunkRows(t, 0, 32);
    if (side > 0) branchRows(t, kTrunkRight - 2, 31, 0, thick);
    else branchRows(t, 0, kTrunkLeft + 2, 0, thick);
    // A swelling where the branch leaves the trunk.
    for (int k = 0; k < 4; ++k) {
        int y = thick + k;
        for (int d = 0; d < 3 - k; ++d) {
            int x = side > 0 ? kTrunkRight + 1 + d : kTrunkLeft - 1 - d;
            t.put(x, y, kBark[side > 0 ? 1 : 3], kBarkRim);
        }
    }
    // The trunk's shaded rim runs behind the branch: show a dark crease where they meet.
    int crease = side > 0 ? kTrunkRight - 2 : kTrunkLeft + 2;
    for (int y = 1; y < thick; ++y) t.r.set(crease, y, kBark[0]);
    return t;
}

// The top of the trunk, where it divides into boughs that disappear into the crown.
Tile trunkTop() {
    Tile t(32, 32);
    trunkRows(t, 14, 32);
    for (int y = 0; y < 14; ++y) {
        double spread = (14 - y) * 0.55;
        for (int side : {-1, 1}) {
            double cx = 16 + side * (3 + spread);
            for (int x = iround(cx - 5); x <= iround(cx + 5); ++x) {
                if (x < 0 || x > 31) continue;
                double u = (x + 0.5 - cx) / 5.5;
                t.put(x, y, barkAt(y, x, u), kBarkRim);
            }
        }
        // Fill the crotch between the boughs lower down.
        if (y >= 9)
            for (int x = kTrunkLeft + 4; x <= kTrunkRight - 4; ++x)
                if (!t.solid.at(x, y)) t.put(x, y, kBark[1], kBarkRim);
    }
    // Leaves hanging down from the crown above hide where the boughs enter it.
    Mask solid(32, 32);
    for (const Clump& c : {Clump{4, 2, 6}, Clump{27, 3, 6}, Clump{16, -1, 5}}) paintClump(t.r, &solid, c, false, 0);
    t.solid.add(solid);
    return t;
}

// ---- branches ---------------------------------------------------------------------------------

Tile branch(int w, int thick) {
    Tile t(w, thick);
    branchRows(t, 0, w - 1, 0, thick);
    return t;
}

// The end of a branch: it thins out and finishes in a twig and a spray of leaves. dir +1 points
// right, -1 left.
Tile branchTip(int w, int thick, int dir) {
    Tile t(w, thick);
    const int offset = dir > 0 ? 0 : 32 - w;
    for (int x = 0; x < w; ++x) {
        int fromBase = dir > 0 ? x : w - 1 - x;
        double k = fromBase / static_cast<double>(w - 1);
        int th = std::max(3, iround(thick * (1.0 - 0.55 * k * k)));
        int y0 = 0;
        for (int y = y0; y < y0 + th; ++y) {
            double u = (y + 0.5 - th / 2.0) / (th / 2.0);
            Rgb c = barkAt(x + offset, y, u, 6);
            if (y == y0) c = kBark[4];
            t.put(x, y, c, kBarkRim);
        }
    }
    Mask solid(w, thick);
    int tip = dir > 0 ? w - 7 : 6;
    for (const Clump& c : {Clump{tip - dir * 6.0, 2.5, 4.5}, Clump{static_cast<double>(tip), 5, 4.5}})
        paintClump(t.r, &solid, c, false, 0);
    t.solid.add(solid);
    return t;
}

// ---- crowns and foliage -----------------------------------------------------------------------

// A crown made of leaf clumps, with boughs showing through near the bottom.
Raster crown(int w, int h, const std::vector<Clump>& clumps, double trunkX, double trunkHalf) {
    Raster r(w, h);
    // Boughs first: they sit behind the leaves.
    Mask boughs(w, h);
    for (int side : {-1, 0, 1}) {
        double x1 = trunkX + side * w * 0.28, y1 = h * 0.35;
        boughs.add(capsuleMask(w, h, trunkX + side * trunkHalf * 0.5, h - 1, x1, y1, trunkHalf * 0.55, 2.0));
    }
    outline(r, boughs, kBarkRim);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (boughs.at(x, y)) r.set(x, y, barkAt(y, x, ((x * 7 + y * 3) % 9) / 9.0 - 0.3));
    for (const Clump& c : clumps) paintClump(r, nullptr, c, false, c.y > h * 0.62 ? -1 : 0);
    return r;
}

// Leaf clumps scattered over an outline shape, seeded so the crown is the same on every run.
// Clumps lower down are painted first, so each higher clump overlaps the one below it and
// casts its dark edge onto it, the way layered foliage looks from the side.
std::vector<Clump> scatterClumps(std::uint32_t seed, int count, double cx, double cy, double rx, double ry,
                                 double flatTop, double rMin, double rMax) {
    tools::Random rnd(seed);
    std::vector<Clump> out;
    for (int tries = 0; tries < 4000 && static_cast<int>(out.size()) < count; ++tries) {
        double rad = rMin + (rMax - rMin) * rnd.unit();
        double a = rnd.unit() * 2 * kPi, d = std::sqrt(rnd.unit());
        Clump c{cx + std::cos(a) * d * (rx - rad), cy + std::sin(a) * d * (ry - rad * 0.9), rad};
        if (c.y - rad * 0.9 < flatTop) continue;
        bool crowded = false;
        for (const Clump& o : out)
            if (std::hypot(o.x - c.x, o.y - c.y) < 0.62 * (o.r + c.r)) crowded = true;
        if (!crowded) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Clump& a, const Clump& b) { return a.y > b.y; });
    return out;
}

// The crown you can stand on: broad, with its top flattened where the hero walks.
Raster standingCrown() {
    const int w = 92, h = 64;
    std::vector<Clump> c = scatterClumps(17, 30, 46, 31, 45, 30, 1.0, 7, 10.5);
    // A row of clumps along the top makes an even walking surface.
    for (double x = 10; x <= 82; x += 12) c.push_back({x, 10.5, 9.5});
    return crown(w, h, c, 46, 12);
}

// The big background crown: a round leafy cloud.
Raster roundCrown() {
    const int w = 108, h = 80;
    return crown(w, h, scatterClumps(29, 40, 54, 37, 53, 36, 1.0, 7, 11.5), 54, 12);
}

// Dense foliage that fills its square and continues into the next one on every side.
Tile foliageFill() {
    Tile t(32, 32);
    // Deep shade between the clumps, so the square has no gaps.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) t.put(x, y, kLeaf[0], kLeafRim);
    Mask solid(32, 32);
    for (const Clump& c : {Clump{8, 8, 9}, Clump{24, 6, 9}, Clump{16, 18, 9}, Clump{2, 24, 9}, Clump{26, 26, 9},
                           Clump{12, 30, 8}})
        paintClump(t.r, &solid, c, true, 0);
    t.solid.add(solid);
    return t;
}

// A loose bunch of leaves, for the edge of a hedge or a tree.
Tile foliageClump() {
    Tile t(32, 32);
    Mask solid(32, 32);
    for (const Clump& c : {Clump{11, 20, 9}, Clump{22, 21, 8.5}, Clump{16, 11, 9}, Clump{16, 24, 7}})
        paintClump(t.r, &solid, c, false, 0);
    t.solid.add(solid);
    return t;
}

// A slim background tree in a bush: darker and softer, so it stays behind the play.
Raster backgroundTrunk() {
    const int w = 32, h = 64;
    Raster r(w, h);
    Mask stem = capsuleMask(w, h, 16, 60, 15, 6, 6, 4.5);
    outline(r, stem, kBarkRim);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (stem.at(x, y)) {
                Rgb c = barkAt(y, x * 2, (x + 0.5 - 15.5) / 5.5, 8);
                r.set(x, y, mix(c, hex(0x3a3048), 0.25));
            }
    // Ivy climbing the stem.
    for (int y = 10; y < 50; y += 3) {
        int x = 15 + iround(4 * std::sin(y * 0.35));
        r.set(x, y, kLeaf[2]);
        r.set(x + 1, y, kLeaf[3]);
        r.set(x, y + 1, kLeaf[1]);
    }
    for (const Clump& c : {Clump{8, 54, 8}, Clump{24, 54, 8}, Clump{16, 50, 8}, Clump{16, 58, 6}, Clump{9, 8, 6},
                           Clump{22, 6, 6.5}, Clump{15, 4, 5}})
        paintClump(r, nullptr, c, false, -1);
    return r;
}

// ---- wooden block -----------------------------------------------------------------------------

// A sturdy crate: a frame of dark boards around planks with a diagonal brace and nails.
Tile woodenBlock() {
    Tile t(32, 32);
    const Rgb wood[5] = {hex(0x5a3414), hex(0x8a5424), hex(0xb0743a), hex(0xcc9454), hex(0xe8b878)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool frame = x < 4 || x > 27 || y < 4 || y > 27;
            Rgb c;
            if (frame) {
                int d = std::min({x, y, 31 - x, 31 - y});
                c = d == 0 ? kBarkRim : (x < 4 || y < 4) && d == 1 ? wood[4] : d == 3 ? wood[0] : wood[2];
                if ((x + y * 3) % 11 == 0 && d == 2) c = wood[1];
            } else {
                // Planks run across, each with its own grain.
                int plank = (y - 4) / 6, ly = (y - 4) % 6;
                double grain = std::sin(x * 0.6 + plank * 2.1 + std::sin(x * 0.21 + plank) * 2.0);
                c = ly == 5 ? wood[0] : ly == 0 ? wood[3] : grain > 0.7 ? wood[1] : wood[2];
                // The diagonal brace.
                double diag = (x - 4) - (27 - y);
                if (std::fabs(diag) <= 2.5) c = std::fabs(diag) > 1.8 ? wood[0] : diag < 0 ? wood[4] : wood[3];
            }
            t.put(x, y, c, kBarkRim);
        }
    for (int nx : {2, 29})
        for (int ny : {2, 29}) t.r.set(nx, ny, hex(0xc8d0d8));
    return t;
}

Picture plain(const std::string& name, Raster r) {
    Picture p;
    p.name = name;
    p.patternWidth = r.width();
    p.patternHeight = r.height();
    p.strip = std::move(r);
    return p;
}

}  // namespace

Pictures makeTrees() {
    Pictures out;
    out.push_back(tilePicture("baum1", trunk(32), false));
    out.push_back(tilePicture("baum2", trunkBase(), false));
    out.push_back(tilePicture("baum3", branch(32, 12), true));
    out.push_back(tilePicture("baum4", branchTip(32, 12, 1), false));
    out.push_back(tilePicture("baum5", trunkFork(1, 12), false));
    out.push_back(tilePicture("baum6", branch(32, 10), true));
    out.push_back(tilePicture("baum7", branchTip(30, 10, -1), false));
    out.push_back(tilePicture("baum8", trunkFork(-1, 10), false));
    out.push_back(tilePicture("baum9", trunkTop(), false));
    out.push_back(tilePicture("baum10", woodenBlock(), true));
    out.push_back(tilePicture("baum11", tallTrunk(), false));
    out.push_back(tilePicture("baum12", foliageFill(), true));
    out.push_back(tilePicture("baum13", foliageClump(), false));
    out.push_back(plain("baum14", backgroundTrunk()));
    out.push_back(plain("krone", roundCrown()));
    out.push_back(plain("krone2", standingCrown()));
    return out;
}

}  // namespace spritegen
