// Map objects: the heart every level is about, the four gems, the cannon and its ball, the
// spikes, and the two turn markers only the editor shows.
#include "tools/spritegen/Pictures.h"

#include <cmath>

namespace spritegen {
namespace {

Picture single(const std::string& name, Raster r, bool opaque = false, Rgb key = kKey) {
    Picture p;
    p.name = name;
    p.patternWidth = r.width();
    p.patternHeight = r.height();
    p.strip = std::move(r);
    p.opaque = opaque;
    p.key = key;
    return p;
}

// The heart: the one thing the player hunts in every level, so it gets the purest red and a
// glossy highlight that reads even at 13 pixels.
Raster heart() {
    return fromMap({".............",
                    "..ooo...ooo..",
                    ".oLLRo.oRRRo.",
                    "oLWWRRoRRRRDo",
                    "oLWRRRRRRRRDo",
                    "oRLRRRRRRRRDo",
                    "oRRRRRRRRRDDo",
                    ".oRRRRRRRRDo.",
                    "..oRRRRRRDo..",
                    "...oRRRRDo...",
                    "....oRRDo....",
                    ".....oDo.....",
                    "......o......"},
                   {{'o', kInk}, {'R', hex(0xf0203c)}, {'L', hex(0xff7a86)}, {'D', hex(0xa0102c)},
                    {'W', hex(0xffffff)}});
}

// A brilliant-cut gem: a flat table on a short crown over a pointed pavilion. The facets are
// coloured from the light on the upper left, so all four gems share one look and differ in colour.
Raster gem(int w, int h, const Ramp& c, bool extraSparkle) {
    Raster r(w, h);
    const int iw = w - 2, ih = h - 2;     // the gem body inside its outline
    const int girdle = 4;                 // row of the widest point
    const double half = iw / 2.0, cx = 1 + half;
    auto halfWidth = [&](int y) {
        if (y < girdle) return half - (girdle - y);
        if (y == girdle) return half;
        return half * (ih - 0.5 - (y + 0.5)) / (ih - 0.5 - (girdle + 0.5)) + 0.5;
    };
    Mask m(w, h);
    for (int y = 0; y < ih; ++y)
        for (int x = 0; x < w; ++x)
            if (std::fabs(x + 0.5 - cx) <= halfWidth(y)) m.set(x, y + 1);
    outline(r, m);
    for (int y = 0; y < ih; ++y)
        for (int x = 0; x < w; ++x) {
            if (!m.at(x, y + 1)) continue;
            double hw = halfWidth(y);
            double u = (x + 0.5 - cx) / hw;  // -1 at the left edge of this row, +1 at the right
            Rgb col;
            if (y < girdle) {
                double table = (half - girdle) * 0.62;
                if (std::fabs(x + 0.5 - cx) <= table) col = y == 0 ? c.shine : c.light;
                else col = u < 0 ? c.shine : c.base;
            } else if (y == girdle) {
                col = u < 0.2 ? c.light : c.base;
            } else {
                if (u < -0.55) col = c.light;
                else if (u < 0.0) col = c.base;
                else if (u < 0.5) col = c.shadow;
                else col = c.dark;
            }
            r.set(x, y + 1, col);
        }
    // A twinkle on the upper-left facet.
    const Rgb white = hex(0xffffff);
    int sx = static_cast<int>(cx - half * 0.55), sy = 2;
    r.set(sx, sy, white);
    r.set(sx - 1, sy, white);
    r.set(sx + 1, sy, white);
    r.set(sx, sy + 1, white);
    if (extraSparkle) {
        r.set(static_cast<int>(cx) - 3, girdle + 3, white);
        r.set(static_cast<int>(cx) + 3, 2, c.shine);
    }
    return r;
}

Raster cannonBall() {
    Raster r(10, 10);
    partSphere(r, ellipseMask(10, 10, 5, 5, 4, 4), ramp(0x525a6a), 5, 5, 4, 4);
    return r;
}

// Spikes: bright polished points on a riveted plate, so nobody mistakes them for grass.
Raster spikes() {
    Raster r(32, 32);
    const Ramp steel = ramp(0xb8c4d4), plate = ramp(0x5a6070);
    const int baseTop = 25;
    for (int i = 0; i < 4; ++i) {
        double cx = 4 + 8 * i;
        Mask m = polygonMask(32, 32, {{cx - 3.5, baseTop + 0.5}, {cx, 3.0}, {cx + 3.5, baseTop + 0.5}});
        outline(r, m);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (!m.at(x, y)) continue;
                double d = x + 0.5 - cx;
                Rgb col = d < -1.5 ? steel.light : d < 0 ? steel.shine : d < 1.5 ? steel.base : steel.shadow;
                r.set(x, y, col);
            }
    }
    Mask base = rectMask(32, 32, 1, baseTop + 1, 30, 5);
    partBevel(r, base, plate);
    for (int x = 4; x < 32; x += 8) {
        r.set(x, baseTop + 3, plate.shine);
        r.set(x + 1, baseTop + 4, plate.dark);
    }
    return r;
}

// The cannon points right, where its balls fly: an iron barrel on a small wooden carriage.
Raster cannon() {
    Raster r(32, 26);
    const Ramp iron = ramp(0x4c5466), wood = ramp(0x9a5a2a), brass = ramp(0xd8a030);
    // Carriage first, it sits behind the barrel.
    Mask carriage = polygonMask(32, 26, {{4, 14}, {24, 14}, {26, 22}, {3, 22}});
    partBevel(r, carriage, wood);
    // Barrel: a cylinder lit from above, a little fatter at the breech.
    Mask barrel = polygonMask(32, 26, {{4, 3}, {27, 5}, {27, 15}, {4, 17}});
    barrel.add(ellipseMask(32, 26, 4.5, 10, 3.5, 7));
    Mask muzzle = rectMask(32, 26, 26, 3, 5, 14);
    outline(r, barrel);
    outline(r, muzzle);
    fillSphere(r, barrel, iron, 14, 10, 60, 7.5);
    fillSphere(r, muzzle, iron, 28.5, 10, 40, 7.5);
    r.line(26, 3, 26, 16, kInk);
    // Reinforcing bands in brass.
    for (int bx : {10, 18}) {
        Mask band = polygonMask(32, 26, {{bx - 0.0, 3.0}, {bx + 2.0, 3.2}, {bx + 2.0, 16.8}, {bx + 0.0, 17.0}});
        fillSphere(r, band, brass, bx + 1.0, 10, 40, 7.5);
    }
    // Knob at the back.
    partSphere(r, ellipseMask(32, 26, 2.0, 10, 1.6, 2.4), iron, 2, 10, 1.6, 2.4, false);
    // Spoked wheel.
    Mask wheel = ellipseMask(32, 26, 12, 19.5, 6, 6);
    partSphere(r, wheel, wood, 12, 19.5, 6, 6, false);
    // Between the spokes the wheel is shadow, not a hole: the cannon is solid.
    fillFlat(r, ellipseMask(32, 26, 12, 19.5, 4.4, 4.4), wood.dark);
    for (int a = 0; a < 4; ++a) {
        double ang = a * 3.14159265 / 4;
        int dx = static_cast<int>(std::lround(std::cos(ang) * 4.2)), dy = static_cast<int>(std::lround(std::sin(ang) * 4.2));
        r.line(12 - dx, 19 - dy, 12 + dx, 19 + dy, a == 3 ? wood.base : wood.light);
    }
    partSphere(r, ellipseMask(32, 26, 12, 19.5, 1.7, 1.7), brass, 12, 19.5, 1.7, 1.7);
    return r;
}

// Editor marks where a worm or a beetle turns back: a little double-arrow sign on a post.
Raster turnMarker(int h, Rgb face, Rgb light, Rgb dark) {
    const Rgb olive = hex(0x808000);
    std::vector<std::string> rows = {".oooooooooooooo.",
                                     "oLLLLLLLLLLLLLLo",
                                     "oFFWFFFFFFFFWFFo",
                                     "oFWWFFFFFFFFWWFo",
                                     "oWWWWWWWWWWWWWWo",
                                     "oFWWFFFFFFFFWWFo",
                                     "oFFWFFFFFFFFWFFo",
                                     "oDDDDDDDDDDDDDDo",
                                     ".oooooooooooooo.",
                                     ".......oo......."};
    rows.resize(static_cast<std::size_t>(h));
    return fromMap(rows, {{'o', kInk}, {'F', face}, {'L', light}, {'D', dark}, {'W', hex(0xffffff)}}, olive);
}

}  // namespace

Pictures makeItems() {
    Pictures out;
    out.push_back(single("herz", heart()));
    out.push_back(single("rubin1", gem(20, 14, ramp(0x1ec850), false)));
    out.push_back(single("rubin2", gem(18, 14, ramp(0x2a78ff), false)));
    out.push_back(single("rubin3", gem(18, 14, ramp(0xffb418), false)));
    out.push_back(single("rubin4", gem(18, 14, ramp(0xf4142c), true)));
    out.push_back(single("kanone", cannon()));
    out.push_back(single("bullet", cannonBall()));
    out.push_back(single("stachel", spikes()));
    const Rgb olive = hex(0x808000);
    out.push_back(single("umkehrp", turnMarker(10, hex(0xf0409c), hex(0xff8cc8), hex(0xa01c64)), false, olive));
    out.push_back(single("umkehrp2", turnMarker(9, hex(0x1c8cf0), hex(0x78c4ff), hex(0x0c4c9c)), false, olive));
    return out;
}

}  // namespace spritegen
