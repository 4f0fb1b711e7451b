// The pictures behind text: the score bar at the top of the play screen, the hall of fame behind the
// highscore table, and the bar that frames the story text on the title screen.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/scenegen/Paint.h"
#include "tools/scenegen/Scenes.h"

namespace scenegen {
namespace {

// A round rivet head lit from the upper left.
void rivet(Canvas& c, double cx, double cy, double r, Col base) {
    c.disc(cx + 0.8, cy + 0.9, r, base * 0.35, 0.7);  // its shadow on the plate
    c.disc(cx, cy, r, base);
    c.disc(cx - r * 0.3, cy - r * 0.3, r * 0.55, mix(base, hex(0xf4f0e8), 0.45));
    c.disc(cx - r * 0.35, cy - r * 0.4, r * 0.22, mix(base, hex(0xfcfaf4), 0.75));
}

// Light on the top and left edges, shade on the bottom and right: a plate that stands out of the screen.
void bevel(Canvas& c, int x0, int y0, int x1, int y1, int size, Col light, Col shade, double strength) {
    for (int i = 0; i < size; ++i) {
        double a = strength * (1.0 - static_cast<double>(i) / size);
        for (int x = x0 + i; x < x1 - i; ++x) c.blend(x, y0 + i, light, a), c.blend(x, y1 - 1 - i, shade, a);
        for (int y = y0 + i + 1; y < y1 - i - 1; ++y) c.blend(x0 + i, y, light, a), c.blend(x1 - 1 - i, y, shade, a);
    }
}

}  // namespace

// The score line is pure red, so the bar is a dark slate: red keeps a strong contrast against it, and a
// dark band does not outshine the scene below. A fine bevel gives it an edge without lightening it much.
tools::Raster makeScoreBar() {
    Canvas c(800, 25);
    Noise n(2001);
    c.paint([&](int x, int y, Col) {
        Col slate = mix(hex(0x1e2026), hex(0x17191d), y / 24.0);
        double grainy = n.fbm(x / 24.0, y / 3.0, 4);
        double fleck = n.value(x / 1.3, y / 1.3) > 0.9 ? 0.06 : 0.0;
        return slate * (0.9 + 0.2 * grainy + fleck);
    });
    bevel(c, 0, 0, 800, 25, 2, hex(0x6a707c), hex(0x050608), 0.8);
    // A thin groove just inside the edge, as if the plate were set into a frame.
    for (int x = 4; x < 796; ++x) c.blend(x, 3, hex(0x0c0d10), 0.6), c.blend(x, 21, hex(0x3c414b), 0.5);
    for (int y = 4; y < 21; ++y) c.blend(4, y, hex(0x0c0d10), 0.6), c.blend(795, y, hex(0x3c414b), 0.5);
    return c.toRaster();
}

// The hall of fame: a dark stone hall with two pillars, torches, banners with a heart, and a dark plaque
// behind the table. Everything behind the white lettering (title, table rows, restart prompt) stays dark.
tools::Raster makeHall() {
    constexpr int W = 800, H = 600;
    Canvas c(W, H);
    Noise n(2101);

    // Walls of dressed stone blocks in courses, each block a little different, with dark mortar between.
    constexpr int kCourse = 38;
    c.paint([&](int x, int y, Col) {
        int row = y / kCourse;
        int offset = (row % 2) * 47 + row * 13;
        int bx = (x + offset) / 94, inX = (x + offset) % 94, inY = y % kCourse;
        double tone = 0.85 + 0.3 * n.value(bx * 3.1 + 0.5, row * 2.7 + 0.5);
        Col stone = hex(0x3c3832) * tone;
        stone = grain(stone, n, x, y, 9, 0.12);
        if (inY == 0 || inX == 0) return hex(0x141210);
        if (inY == 1 || inX == 1) return mix(stone, hex(0x6a6256), 0.35);            // worn upper edge
        if (inY == kCourse - 1 || inX == 93) return mix(stone, hex(0x1c1a16), 0.5);  // lower edge in shade
        return stone;
    });
    // The floor: large slabs running back towards the wall.
    constexpr int kFloor = 548;
    c.paint([&](int x, int y, Col under) {
        if (y < kFloor) return under;
        double depth = (y - kFloor) / static_cast<double>(H - kFloor);
        double u = (x - 400.0) / (0.55 + 0.45 * depth);
        bool seam = std::fabs(std::fmod(u + 4000.0, 110.0)) < 1.6 || (y - kFloor) % 17 == 0;
        Col slab = grain(mix(hex(0x2c2824), hex(0x3a3530), depth), n, x, y, 7, 0.1);
        return seam ? slab * 0.5 : slab;
    });
    for (int x = 0; x < W; ++x) c.blend(x, kFloor, hex(0x0c0b0a), 0.8), c.blend(x, kFloor - 1, hex(0x0c0b0a), 0.4);

    // A great arch springing from the pillars, the wall inside it set back into shadow.
    c.paint([&](int x, int y, Col under) {
        double dx = (x + 0.5 - 400.0) / 318.0, dy = (y + 0.5 - 340.0) / 305.0;
        double d = std::sqrt(dx * dx + dy * dy);
        if (y > 340) return under;
        if (d < 1.0) return under * 0.8;
        if (d > 1.13) return under;
        // Wedge-shaped stones with joints pointing at the arch's centre, a lit inner edge and a dark outer one.
        double angle = std::atan2(dy, dx);
        double joint = std::fabs(std::remainder(angle * 14.0 / std::numbers::pi, 1.0));
        Col voussoir = grain(hex(0x4a443c), n, x, y, 6, 0.12);
        if (joint < 0.06) voussoir = hex(0x161410);
        voussoir = mix(voussoir, hex(0x7a7062), 0.35 * smoothstep(1.02, 1.0, d));
        return mix(voussoir, hex(0x141210), smoothstep(1.11, 1.13, d));
    });

    // Pillars at both sides, rounded by the light of their torches.
    for (double cx : {70.0, 730.0}) {
        for (int y = 0; y < kFloor; ++y)
            for (int x = static_cast<int>(cx - 48); x <= cx + 48; ++x) {
                double half = (y > kFloor - 34 || y < 26) ? 48 : 38;
                double u = (x + 0.5 - cx) / half;
                if (std::fabs(u) > 1) continue;
                double round = 0.55 + 0.5 * std::sqrt(1 - u * u);
                double flutes = 0.9 + 0.1 * std::cos(u * 14);
                Col stone = grain(hex(0x4a443c) * (round * (half > 40 ? 1.0 : flutes)), n, x, y, 8, 0.08);
                c.set(x, y, stone);
            }
        c.rect(cx - 50, 24, cx + 50, 28, hex(0x1a1814));
        c.rect(cx - 50, kFloor - 36, cx + 50, kFloor - 32, hex(0x1a1814));
    }

    // Banners with a red heart, hanging between the pillars and the plaque.
    for (double cx : {158.0, 642.0}) {
        const double top = 40, bottom = 250, half = 24;
        c.rect(cx - half - 6, top - 4, cx + half + 6, top, hex(0x6a5a3a));  // the pole
        c.paint([&](int x, int y, Col under) {
            double u = (x + 0.5 - cx) / half;
            if (std::fabs(u) > 1 || y < top) return under;
            // The cloth ends in a swallow-tail notch; folds run down its length.
            double hem = bottom - 22 * (1.0 - std::fabs(u));
            double cover = clamp01(hem - y);
            double fold = 0.8 + 0.2 * std::cos(u * 3.3) + 0.05 * std::sin(u * 9);
            Col cloth = grain(hex(0x4e2632) * fold, n, x, y, 5, 0.06);
            return mix(under, cloth, cover);
        });
        for (double side : {-1.0, 1.0})
            c.rect(cx + side * (half - 4) - 1.5, top, cx + side * (half - 4) + 1.5, bottom - 6, hex(0x8a7040), 0.8);
        c.disc(cx - 6, 120, 8, hex(0x9a2830));
        c.disc(cx + 6, 120, 8, hex(0x9a2830));
        c.polygon({{cx - 13.5, 123}, {cx + 13.5, 123}, {cx, 140}}, hex(0x9a2830));
        c.disc(cx - 8, 117, 2.5, hex(0xc86a6a), 0.8);
    }

    // Torches on the pillars: a warm pool of light around each, a bracket and a small flame.
    for (double cx : {70.0, 730.0}) {
        const double fy = 300;
        c.glow(cx, fy, 150, hex(0xb86a2a), 0.35);
        c.glow(cx, fy, 50, hex(0xe0a050), 0.35);
        c.rect(cx - 4, fy + 10, cx + 4, fy + 42, hex(0x2a2420));
        c.polygon({{cx - 10, fy + 4}, {cx + 10, fy + 4}, {cx + 6, fy + 14}, {cx - 6, fy + 14}}, hex(0x3a3026));
        c.ellipse(cx, fy - 6, 8, 14, hex(0xd86a20), 0.9);
        c.ellipse(cx, fy - 2, 5, 9, hex(0xf0b040), 0.9);
        c.ellipse(cx, fy + 1, 2.5, 4.5, hex(0xfae0a0), 0.9);
    }

    // The plaque behind the table: a recessed dark panel in a bronze frame.
    const double px0 = 180, py0 = 157, px1 = 580, py1 = 376;
    c.rect(px0 - 6, py0 - 6, px1 + 6, py1 + 6, hex(0x5a4a30));
    bevel(c, static_cast<int>(px0 - 6), static_cast<int>(py0 - 6), static_cast<int>(px1 + 6), static_cast<int>(py1 + 6),
          3, hex(0xa08a5a), hex(0x1a140c), 0.7);
    c.paint([&](int x, int y, Col under) {
        if (x < px0 || x >= px1 || y < py0 || y >= py1) return under;
        Col panel = grain(hex(0x15131a), n, x, y, 14, 0.15);
        // Inner shadow under the frame.
        double edge = std::min({x - px0, px1 - x, y - py0, py1 - y});
        return panel * (0.7 + 0.3 * smoothstep(0, 10, edge));
    });
    for (double x : {px0 - 3, px1 + 3})
        for (double y : {py0 - 3, py1 + 3}) rivet(c, x, y, 3, hex(0x8a7448));

    // Keep the lettering readable: dim the wall behind the title and the prompt a little more.
    c.paint([&](int x, int y, Col under) {
        double title = std::exp(-std::pow((x - 400.0) / 230.0, 4) - std::pow((y - 115.0) / 45.0, 4));
        double prompt = std::exp(-std::pow((x - 400.0) / 320.0, 4) - std::pow((y - 505.0) / 45.0, 4));
        return under * (1.0 - 0.35 * std::max(title, prompt));
    });
    // Dust and age: a soft vignette towards the corners.
    c.paint([&](int x, int y, Col under) {
        double d = std::hypot((x - 400.0) / 520.0, (y - 300.0) / 420.0);
        return under * (1.0 - 0.35 * smoothstep(0.6, 1.1, d));
    });
    return c.toRaster();
}

// The title bar: a strip of dark riveted iron with an engraved channel and three small red gems,
// matching the red story text that scrolls between the two copies of it.
tools::Raster makeTitleBar() {
    Canvas c(800, 30);
    Noise n(2201);
    c.paint([&](int x, int y, Col) {
        Col iron = gradient({{0.0, hex(0x6a707a)}, {0.2, hex(0x4c525c)}, {0.75, hex(0x363a42)}, {1.0, hex(0x202328)}},
                            (y + 0.5) / 30.0);
        double brushed = n.fbm(x / 40.0, y / 1.2, 3);
        return iron * (0.92 + 0.16 * brushed);
    });
    bevel(c, 0, 0, 800, 30, 2, hex(0xb8bec8), hex(0x0a0b0d), 0.7);
    // The engraved channel between the rivets.
    for (int x = 14; x < 786; ++x) {
        c.blend(x, 12, hex(0x15171b), 0.7);
        c.blend(x, 13, hex(0x2a2e34), 0.5);
        c.blend(x, 17, hex(0x2a2e34), 0.5);
        c.blend(x, 18, hex(0x9aa0aa), 0.45);
    }
    for (int x = 25; x < 800; x += 50) rivet(c, x, 15, 4.2, hex(0x6a7078));
    // Red gems set into the middle and the quarters.
    for (double gx : {200.0, 400.0, 600.0}) {
        c.disc(gx, 15, 9, hex(0x3a3026));
        c.disc(gx, 15, 8, hex(0x8a7448));
        c.polygon({{gx - 6, 15}, {gx, 9}, {gx + 6, 15}, {gx, 21}}, hex(0xa01818));
        c.polygon({{gx - 6, 15}, {gx, 9}, {gx, 15}}, hex(0xe04848));
        c.polygon({{gx, 15}, {gx + 6, 15}, {gx, 21}}, hex(0x701010));
        c.disc(gx - 2, 12.5, 1.2, hex(0xf8c0c0), 0.8);
    }
    return c.toRaster();
}

}  // namespace scenegen
