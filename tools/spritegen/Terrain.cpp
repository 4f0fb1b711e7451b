// The ground: grass-topped earth, plain earth and rock, the grass wall and the metal platforms.
// Every texture here is a function of the position in the level, repeating every 32 pixels, so
// any two pieces laid side by side or one under the other on the 32-pixel grid meet without a
// seam: the grass top sits at the same height everywhere and the earth grain runs on. Pebbles and
// other details are kept clear of the tile borders for the same reason.
#include "tools/spritegen/Pictures.h"
#include "tools/spritegen/TileCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace spritegen {
namespace {

int iround(double v) { return static_cast<int>(std::lround(v)); }

// ---- palettes ---------------------------------------------------------------------------------

const Rgb kEarth[5] = {hex(0x4a2a14), hex(0x6a3c1c), hex(0x8a5226), hex(0xa66a32), hex(0xc4884a)};
const Rgb kEarthRim = hex(0x2a160a);
const Rgb kGrass[5] = {hex(0x1c5a18), hex(0x2e8a22), hex(0x4cb42c), hex(0x7ad83a), hex(0xb4f064)};
const Rgb kGrassRim = hex(0x163c10);
const Rgb kStone[5] = {hex(0x4c4450), hex(0x6e6470), hex(0x948a90), hex(0xb4aaa8), hex(0xd8d0c8)};
const Rgb kStoneRim = hex(0x24202a);

// ---- earth ------------------------------------------------------------------------------------

// The earth grain at a level position (wx, wy): soft clumps in four browns with a sprinkle of
// lighter grit and dark crumbs.
Rgb earthAt(int wx, int wy, std::uint32_t seed = 11) {
    double n = tileFractal(wx + 0.5, wy + 0.5, 32, seed);
    std::uint32_t hsh = hash32(static_cast<std::uint32_t>(wx & 31), static_cast<std::uint32_t>(wy & 31), seed);
    int shade = n < 0.36 ? 0 : n < 0.47 ? 1 : n < 0.62 ? 2 : 3;
    // Clumps are lit from above: a pixel below a darker one gets a little lighter.
    if (hsh % 29 == 0) shade = std::min(shade + 2, 4);
    else if (hsh % 31 == 1) shade = std::max(shade - 2, 0);
    Rgb c = kEarth[shade];
    if (shade >= 1 && shade <= 3) c = mix(c, kEarth[std::min(shade + 1, 4)], (n - 0.4) * 0.3);
    return safe(c);
}

// A pebble or stone embedded in the earth, lit from the top left.
void pebble(Tile& t, double cx, double cy, double rx, double ry, const Rgb (&pal)[5]) {
    for (int y = 0; y < t.h(); ++y)
        for (int x = 0; x < t.w(); ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            double d = dx * dx + dy * dy;
            if (d > 1.0 || !t.solid.at(x, y)) continue;
            Rgb c = pal[2];
            double lit = -(dx + dy * 1.2);
            if (d > 0.62 && lit < -0.3) c = pal[0];
            else if (lit < -0.35) c = pal[1];
            else if (lit > 0.75 && d < 0.7) c = pal[4];
            else if (lit > 0.2) c = pal[3];
            t.r.set(x, y, c);
        }
    // A dark seam under the stone where it sits in the earth.
    for (int x = iround(cx - rx * 0.7); x <= iround(cx + rx * 0.7); ++x) {
        int y = iround(cy + ry * std::sqrt(std::max(0.0, 1 - std::pow((x + 0.5 - cx) / rx, 2))));
        if (t.solid.at(x, y)) t.r.set(x, y, kEarth[0]);
    }
}

// Pebbles scattered by a seed, never touching the tile border.
void scatterPebbles(Tile& t, std::uint32_t seed, int count, double minR, double maxR) {
    tools::Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        double rx = minR + (maxR - minR) * rnd.unit();
        double ry = rx * (0.6 + 0.3 * rnd.unit());
        double cx = rx + 2 + rnd.unit() * (t.w() - 2 * rx - 4);
        double cy = ry + 2 + rnd.unit() * (t.h() - 2 * ry - 4);
        bool grey = rnd.unit() < 0.5;
        const Rgb pebbleBrown[5] = {hex(0x5a3a22), hex(0x8a6440), hex(0xae8a5e), hex(0xcaa87a), hex(0xe8d0a8)};
        if (grey) pebble(t, cx, cy, rx, ry, kStone);
        else pebble(t, cx, cy, rx, ry, pebbleBrown);
    }
}

// ---- grass ------------------------------------------------------------------------------------

// How far down the grass reaches in column wx: a fixed depth where tiles meet, and tongues of
// turf hanging into the earth in between, different for each variant.
int grassDepth(int wx, std::uint32_t variant) {
    int lx = wx & 31;
    if (lx < 3 || lx > 28) return 8;
    double n = tileNoise(lx / 4.0, variant * 3.1, 8, 77 + variant);
    double taper = std::min({1.0, (lx - 2) / 4.0, (29 - lx) / 4.0});
    return 8 + iround(n * 4.5 * taper);
}

// Blade tips along the top: most columns reach row 1 or 2, a tuft here and there reaches row 0.
int bladeTop(int wx) {
    static const int tips[32] = {2, 1, 0, 1, 2, 2, 1, 2, 3, 1, 0, 1, 2, 3, 2, 1,
                                 1, 2, 0, 1, 2, 2, 3, 2, 1, 0, 1, 2, 2, 1, 2, 3};
    return tips[wx & 31];
}

Rgb grassAt(int wx, int y, int top, int depth) {
    if (y == depth - 1) return kGrass[0];
    if (y == top) return kGrass[4];
    // Blades run in slanted streaks of light and shade.
    std::uint32_t streak = hash32(static_cast<std::uint32_t>((wx + y / 3) & 31), 5);
    int shade = y < top + 2 ? 3 : (streak % 3 == 0 ? 1 : 2);
    if (y >= depth - 3 && shade > 1) shade = 1;
    if (hash32(static_cast<std::uint32_t>(wx & 31), static_cast<std::uint32_t>(y), 9) % 13 == 0) shade = 3;
    return kGrass[shade];
}

// The left (side < 0) or right (side > 0) rim of earth: where the ground ends in a rough bank.
int bankInset(int y, int side) {
    double n = tileNoise(1.5, (y & 31) / 8.0, 4, side < 0 ? 301u : 302u);
    return 1 + iround(n * 2.2);
}

// Earth in column x of a tile whose level position starts at offsetX; ends (side != 0) cut off
// with a bank. The bank rim is lit on the left end and shaded on the right end.
void earthColumn(Tile& t, int x, int offsetX, int y0, int side, std::uint32_t seed) {
    for (int y = y0; y < t.h(); ++y) {
        int wx = x + offsetX;
        if (side < 0 && x < bankInset(y, side)) continue;
        if (side > 0 && t.w() - 1 - x < bankInset(y, side)) continue;
        Rgb c = earthAt(wx, y, seed);
        if (side < 0 && x == bankInset(y, side) + 1) c = kEarth[4];
        if (side > 0 && t.w() - 1 - x == bankInset(y, side) + 1) c = kEarth[0];
        t.put(x, y, c, kEarthRim);
    }
}

// Grass-topped ground. side: -1 left end, 0 middle, +1 right end. A left end is 28 wide and
// its level position starts 4 pixels into the 32-pixel cell, so its right edge meets a middle
// piece exactly.
Tile grassGround(int w, int side, std::uint32_t variant) {
    Tile t(w, 32);
    const int offsetX = side < 0 ? 32 - w : 0;
    const double corner = 7.0;  // radius of the rounded grass corner at an end
    for (int x = 0; x < w; ++x) {
        int wx = x + offsetX;
        int fromEnd = side < 0 ? x : side > 0 ? w - 1 - x : 99;
        int top = bladeTop(wx);
        int depth = grassDepth(wx, variant);
        if (fromEnd < corner) {
            // Round the corner off and let the turf hang down over the bank.
            double d = corner - fromEnd - 0.5;
            top = std::max(top, iround(corner - std::sqrt(std::max(0.0, corner * corner - d * d))) + 1);
            depth = std::max(depth, 12 - fromEnd / 2);
        }
        earthColumn(t, x, offsetX, depth, side, 11);
        for (int y = top; y < depth; ++y) {
            if (side != 0 && fromEnd < bankInset(y, side) && y >= depth - 2) continue;
            t.put(x, y, grassAt(wx, y, top, depth), kGrassRim);
        }
        // The turf casts a soft shadow on the earth just below it.
        if (t.solid.at(x, depth)) t.r.set(x, depth, kEarth[0]);
    }
    // A few flowers and clover on the middle pieces.
    if (side == 0 && variant == 2) {
        for (int fx : {9, 21}) {
            t.r.set(fx, 1, hex(0xfff060));
            t.r.set(fx - 1, 2, hex(0xffffff));
            t.r.set(fx + 1, 2, hex(0xffffff));
            t.r.set(fx, 2, hex(0xf0a020));
            t.r.set(fx, 3, hex(0xffffff));
        }
    }
    if (side == 0 && variant == 3) {
        t.r.set(14, 1, hex(0xff5a8c));
        t.r.set(13, 2, hex(0xff5a8c));
        t.r.set(15, 2, hex(0xff5a8c));
        t.r.set(14, 2, hex(0xfff0a0));
        t.r.set(14, 3, hex(0xff5a8c));
    }
    return t;
}

// ---- earth pieces -----------------------------------------------------------------------------

Tile earthFill(std::uint32_t pebbleSeed, int pebbles, double minR, double maxR) {
    Tile t(32, 32);
    for (int x = 0; x < 32; ++x) earthColumn(t, x, 0, 0, 0, 11);
    scatterPebbles(t, pebbleSeed, pebbles, minR, maxR);
    return t;
}

// Roots winding through the earth below a tree or a hedge.
Tile earthRoots() {
    Tile t = earthFill(7, 2, 1.2, 2.0);
    const Rgb root = hex(0xc89a5e), rootDark = hex(0x6a4424);
    auto root1 = [&](double x0, double y0, double slope, int len) {
        double x = x0, y = y0;
        for (int i = 0; i < len; ++i) {
            int ix = iround(x), iy = iround(y);
            if (ix < 1 || ix > 30 || iy < 1 || iy > 30) break;
            t.r.set(ix, iy, root);
            t.r.set(ix, iy + 1, rootDark);
            x += 1;
            y += slope + 0.6 * std::sin(i * 0.7);
        }
    };
    root1(2, 5, 0.35, 20);
    root1(12, 16, -0.25, 18);
    root1(4, 24, 0.1, 12);
    return t;
}

// Solid rock: fitted grey stones with dark joints, for cliffs and cave walls.
Tile rockFill() {
    Tile t(32, 32);
    // Stones are the cells of a small tileable pattern: each pixel belongs to the nearest of a
    // few seeds, taken modulo the tile so the joints run on into the next tile.
    struct Seed {
        double x, y;
        int tone;
    };
    const Seed seeds[] = {{5, 5, 2}, {18, 3, 3}, {28, 9, 2}, {10, 15, 3}, {22, 17, 2},
                          {4, 25, 3}, {15, 27, 2}, {27, 27, 3}, {31, 19, 2}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double best = 1e9, second = 1e9;
            int tone = 2;
            double bx = 0, by = 0;
            for (const auto& s : seeds)
                for (int ox = -32; ox <= 32; ox += 32)
                    for (int oy = -32; oy <= 32; oy += 32) {
                        double dx = x + 0.5 - (s.x + ox), dy = y + 0.5 - (s.y + oy);
                        double d = std::sqrt(dx * dx + dy * dy);
                        if (d < best) {
                            second = best;
                            best = d;
                            tone = s.tone;
                            bx = dx;
                            by = dy;
                        } else if (d < second) {
                            second = d;
                        }
                    }
            Rgb c;
            double gap = second - best;
            if (gap < 1.0) c = kStoneRim;
            else if (gap < 2.0 && (bx + by) > 0) c = kStone[0];
            else if (gap < 2.2 && (bx + by) < 0) c = kStone[4];
            else c = kStone[tone - ((hash32(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 4) % 7) == 0 ? 1 : 0)];
            double n = tileFractal(x + 0.5, y + 0.5, 32, 91);
            if (gap >= 2.2 && n > 0.62) c = mix(c, kStone[3], 0.5);
            t.put(x, y, c, kStoneRim);
        }
    return t;
}

// The underside of a floating island: the earth gives out in rounded lumps and drips.
Tile earthBottom() {
    Tile t(32, 32);
    for (int x = 0; x < 32; ++x) {
        double lump = 22 + 3.5 * std::sin((x + 0.5) * 2 * 3.14159265 / 16) + 2 * std::sin((x + 0.5) * 2 * 3.14159265 / 32 * 3);
        int bottom = std::min(31, iround(lump));
        for (int y = 0; y <= bottom; ++y) {
            Rgb c = earthAt(x, y);
            if (y >= bottom - 1) c = kEarth[0];
            else if (y >= bottom - 3) c = kEarth[1];
            t.put(x, y, c, kEarthRim);
        }
    }
    // Little roots dangling out of the bottom.
    for (int rx : {6, 19, 27}) {
        int y0 = 0;
        while (y0 < 31 && t.solid.at(rx, y0 + 1)) ++y0;
        for (int y = y0 + 1; y < std::min(31, y0 + 5); ++y) t.put(rx, y, hex(0x9a6a3a), kEarthRim);
    }
    scatterPebbles(t, 13, 2, 1.2, 1.8);
    return t;
}

// Bare earth with its own top edge: a path or a ledge where nothing grows.
Tile earthTop() {
    Tile t(32, 32);
    for (int x = 0; x < 32; ++x) {
        const int top = 0;
        for (int y = top; y < 32; ++y) {
            Rgb c = earthAt(x, y);
            if (y == top) c = kEarth[4];
            else if (y == top + 1) c = kEarth[3];
            else if (y == top + 4 || y == top + 5) c = mix(c, kEarth[0], 0.35);
            t.put(x, y, c, kEarthRim);
        }
    }
    scatterPebbles(t, 21, 2, 1.4, 2.2);
    return t;
}

// A big boulder bedded in the earth.
Tile earthBoulder() {
    Tile t = earthFill(3, 1, 1.2, 1.6);
    pebble(t, 17, 17, 10.5, 8.5, kStone);
    // A crack across the boulder.
    t.r.line(12, 12, 15, 16, kStoneRim);
    t.r.line(15, 16, 14, 20, kStoneRim);
    return t;
}

// The end of an earth bank, under a grass end piece.
Tile earthEnd(int side) {
    const int w = 28;
    Tile t(w, 32);
    for (int x = 0; x < w; ++x) earthColumn(t, x, side < 0 ? 4 : 0, 0, side, 11);
    scatterPebbles(t, side < 0 ? 31u : 32u, 2, 1.2, 2.0);
    return t;
}

// ---- grass wall ---------------------------------------------------------------------------------

// A wall of dressed stone with turf on top. Courses of blocks are offset by half a block; the
// turf line is the same as on the grass ground so the two run into each other.
Rgb wallStone(int wx, int y) {
    const int course = 8;
    int row = y / course, ly = y % course;
    int shift = (row % 2) * 8;
    int lx = (wx + shift) & 15;
    std::uint32_t block = hash32(static_cast<std::uint32_t>(((wx + shift) & 31) / 16), static_cast<std::uint32_t>(row & 3), 17);
    if (ly == course - 1 || lx == 15) return kStoneRim;
    if (ly == 0 || lx == 0) return kStone[4];
    if (ly == course - 2 || lx == 14) return kStone[1];
    int tone = 2 + static_cast<int>(block % 2);
    double n = tileFractal(wx + 0.5, y + 0.5, 32, 23);
    Rgb c = kStone[tone];
    if (n < 0.38) c = kStone[tone - 1];
    if (hash32(static_cast<std::uint32_t>(wx & 31), static_cast<std::uint32_t>(y), 6) % 17 == 0) c = kStone[1];
    return c;
}

Tile grassWall(int w, int side) {
    Tile t(w, 32);
    const int offsetX = side < 0 ? 32 - w : 0;
    const double corner = 6.0;
    for (int x = 0; x < w; ++x) {
        int wx = x + offsetX;
        int fromEnd = side < 0 ? x : side > 0 ? w - 1 - x : 99;
        int top = bladeTop(wx), depth = grassDepth(wx, 0);
        double cornerCut = 0;
        if (fromEnd < corner) {
            double d = corner - fromEnd - 0.5;
            cornerCut = corner - std::sqrt(std::max(0.0, corner * corner - d * d));
            top = std::max(top, iround(cornerCut) + 1);
            depth = std::max(depth, 11 - fromEnd / 2);
        }
        for (int y = depth; y < 32; ++y) {
            // Stone ends are rounded at the bottom corner too.
            if (fromEnd < 4 && y > 31 - (4 - fromEnd)) continue;
            if (fromEnd == 0 && (y % 8) == 7) continue;
            Rgb c = wallStone(wx, y);
            if (side < 0 && fromEnd == 1) c = kStone[4];
            if (side > 0 && fromEnd == 1) c = kStone[1];
            t.put(x, y, c, kStoneRim);
        }
        for (int y = top; y < depth; ++y) t.put(x, y, grassAt(wx, y, top, depth), kGrassRim);
        if (t.solid.at(x, depth)) t.r.set(x, depth, kStone[0]);
    }
    return t;
}

// ---- metal platforms --------------------------------------------------------------------------

const Rgb kSteel[5] = {hex(0x2a3448), hex(0x4a5a78), hex(0x7088a8), hex(0x9cb4cc), hex(0xd4e4f0)};
const Rgb kHazard[2] = {hex(0xf0c020), hex(0x2a2a30)};

// A riveted steel girder: a bright deck plate on top, a braced frame in the middle, a base plate.
// side: -1 left end, 0 middle (variant 0 braced, 1 panelled), +1 right end.
Tile girder(int w, int side, int variant) {
    Tile t(w, 32);
    const int offsetX = side < 0 ? 32 - w : 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < w; ++x) {
            int wx = x + offsetX, lx = wx & 31;
            int fromEnd = side < 0 ? x : side > 0 ? w - 1 - x : 99;
            // Rounded outer corners of the end caps.
            if (fromEnd < 3 && (y < 3 - fromEnd || y > 28 + fromEnd)) continue;
            Rgb c;
            if (y <= 5) {
                // Deck plate with a hazard stripe band.
                if (y == 0) c = kSteel[4];
                else if (y == 5) c = kSteel[0];
                else if (y == 4) c = kSteel[1];
                else if (y >= 2 && y <= 3) c = ((wx + y) / 3) % 2 ? kHazard[0] : kHazard[1];
                else c = kSteel[3];
            } else if (y >= 27) {
                c = y == 27 ? kSteel[3] : y == 31 ? kSteel[0] : kSteel[2];
                if ((lx % 8) == 4 && y == 29) c = kSteel[4];
            } else {
                // The frame between the plates.
                int fy = y - 6;  // 0..20
                if (variant == 0 || side != 0) {
                    double u = lx / 31.0 * 20.0;
                    bool brace = std::fabs(fy - u) < 1.3 || std::fabs(fy - (20 - u)) < 1.3;
                    bool post = lx <= 1 || lx >= 30;
                    c = kSteel[0];
                    if (brace) c = std::fabs(fy - u) < 0.6 || std::fabs(fy - (20 - u)) < 0.6 ? kSteel[3] : kSteel[2];
                    if (post) c = lx == 0 ? kSteel[3] : kSteel[1];
                    if (!brace && !post && (fy + lx) % 7 == 0 && fy > 2 && fy < 18) c = hex(0x323e54);
                } else {
                    int px = lx % 16;
                    c = kSteel[2];
                    if (px == 0) c = kSteel[4];
                    else if (px == 15) c = kSteel[0];
                    else if (fy == 0) c = kSteel[3];
                    else if (fy == 20) c = kSteel[1];
                    else if (fy >= 6 && fy <= 14 && px >= 4 && px <= 11 && (fy % 2) == 0) c = kSteel[0];
                    if ((px == 2 || px == 13) && (fy == 2 || fy == 18)) c = kSteel[4];
                }
            }
            // The end caps: a thick vertical plate with a bolt.
            if (side != 0 && fromEnd < 5) {
                c = fromEnd == 1 ? (side < 0 ? kSteel[4] : kSteel[0]) : kSteel[fromEnd == 4 ? 1 : 2];
                if (fromEnd == 2 && (y == 9 || y == 22)) c = kSteel[4];
                if (fromEnd == 3 && (y == 10 || y == 23)) c = kSteel[0];
            }
            // Rivets along the deck.
            if (y == 4 && (lx % 8) == 3) c = kSteel[4];
            t.put(x, y, c, kInk);
        }
    return t;
}

}  // namespace

Pictures makeTerrain() {
    Pictures out;
    out.push_back(tilePicture("gras1", grassGround(28, -1, 1), false));
    out.push_back(tilePicture("gras2", grassGround(32, 0, 1), false));
    out.push_back(tilePicture("gras3", grassGround(32, 0, 2), false));
    out.push_back(tilePicture("gras4", grassGround(32, 0, 3), false));
    out.push_back(tilePicture("gras5", grassGround(28, 1, 1), false));
    out.push_back(tilePicture("dreck1", earthFill(1, 2, 1.2, 1.8), true));
    out.push_back(tilePicture("dreck2", earthFill(2, 5, 1.5, 3.0), true));
    out.push_back(tilePicture("dreck3", earthRoots(), true));
    out.push_back(tilePicture("dreck4", rockFill(), true));
    out.push_back(tilePicture("dreck5", earthBottom(), false));
    out.push_back(tilePicture("dreck6", earthTop(), true));
    out.push_back(tilePicture("dreck7", earthBoulder(), true));
    out.push_back(tilePicture("dreck8", earthEnd(-1), false));
    out.push_back(tilePicture("dreck9", earthEnd(1), false));
    out.push_back(tilePicture("grasmauer", grassWall(32, 0), false));
    out.push_back(tilePicture("grasmauerende_l", grassWall(26, -1), false));
    out.push_back(tilePicture("grasmauerende_r", grassWall(26, 1), false));
    out.push_back(tilePicture("plattform6", girder(22, -1, 0), false));
    out.push_back(tilePicture("plattform7", girder(32, 0, 0), true));
    out.push_back(tilePicture("plattform8", girder(32, 0, 1), true));
    out.push_back(tilePicture("plattform9", girder(24, 1, 0), false));
    return out;
}

}  // namespace spritegen
