// The two program icons: the game's heart over a meadow, and the editor's grid with blocks, a
// heart and a pencil. Both sit on the same rounded tile so they look like one family in a menu.
#include "tools/icongen/Icons.h"

namespace icongen {
namespace {

// The tile both icons stand on, with a dark rim that keeps it apart from light and dark panels.
constexpr double kTile0 = 16, kTile1 = 240, kRadius = 44, kRim = 6;

Shape rim(std::uint32_t colour) {
    return {{roundedRect(kTile0 - kRim, kTile0 - kRim, kTile1 + kRim, kTile1 + kRim, kRadius + kRim)}, flat(hex(colour))};
}

Contour tile() { return roundedRect(kTile0, kTile0, kTile1, kTile1, kRadius); }

// The game's heart as the logo draws it: a gold rim, red body and a shine on its left lobe.
void addHeart(std::vector<Shape>& shapes, double cx, double cy, double width, int from, int shineFrom) {
    const double rimWidth = width * 1.16;
    shapes.push_back({{heart(cx, cy - width * 0.045, rimWidth)}, vertical(hex(0xFFE58A), cy - width / 2, hex(0xD9861A), cy + width * 0.6), from});
    shapes.push_back({{heart(cx, cy, width)}, vertical(hex(0xFF6B7D), cy - width / 2, hex(0xC3102F), cy + width * 0.55), from});
    shapes.push_back({{ellipse(cx - width * 0.24, cy - width * 0.12, width * 0.11, width * 0.075)},
                      flat(hex(0xFFFFFF, 0.55)), shineFrom});
}

// One block of ground as the levels build them: grass on top of earth.
void addBlock(std::vector<Shape>& shapes, double x, double y, double side, int detailFrom) {
    shapes.push_back({{roundedRect(x, y, x + side, y + side, side * 0.08)}, vertical(hex(0x9A6334), y, hex(0x6B3F1D), y + side)});
    shapes.push_back({{roundedRect(x, y, x + side, y + side * 0.34, side * 0.08)}, vertical(hex(0x7DDB4A), y, hex(0x3E9A26), y + side * 0.34)});
    shapes.push_back({{ellipse(x + side * 0.3, y + side * 0.62, side * 0.09, side * 0.06),
                       ellipse(x + side * 0.7, y + side * 0.8, side * 0.07, side * 0.05)},
                      flat(hex(0x4E2C12, 0.6)), detailFrom});
}

Design game() {
    Design d{"trivok", {}};
    auto& s = d.shapes;
    s.push_back(rim(0x173656));
    // Sky, light at the top.
    s.push_back({{tile()}, vertical(hex(0x9BDBFF), kTile0, hex(0x3A7FC8), 180)});
    // A far hill and a cloud, for the larger sizes.
    // The hill is cut to the tile's left edge and ends under the grass.
    s.push_back({{clip(clip(ellipse(64, 196, 96, 60), 1, 0, kTile0), 0, -1, -180)}, vertical(hex(0x8FD46E), 136, hex(0x5DAA4A), 180), 48});
    // A cloud of three puffs, each its own shape so that their overlaps stay filled.
    for (const Contour& puff : {ellipse(170, 62, 18, 11), ellipse(206, 64, 16, 9), ellipse(188, 56, 24, 14)})
        s.push_back({{puff}, flat(hex(0xFFFFFF, 0.9)), 48});
    // Grass, then earth, cut to the tile's rounded foot.
    s.push_back({{below(tile(), 176)}, vertical(hex(0x7DDB4A), 176, hex(0x3E9A26), 196)});
    s.push_back({{below(tile(), 196)}, vertical(hex(0x9A6334), 196, hex(0x6B3F1D), 240)});
    Shape tufts{{}, flat(hex(0x5DBE38)), 48};
    for (double x = 34; x < 222; x += 26)
        tufts.contours.push_back({{x, 184}, {x + 6, 170}, {x + 12, 184}});
    s.push_back(tufts);
    s.push_back({{ellipse(70, 218, 10, 6), ellipse(150, 226, 8, 5), ellipse(200, 212, 7, 5)}, flat(hex(0x4E2C12, 0.6)), 64});
    // The heart floats above the meadow; its shadow lies on the grass.
    s.push_back({{ellipse(128, 186, 44, 7)}, flat(hex(0x1E4A12, 0.45)), 32});
    addHeart(s, 128, 104, 128, 0, 32);
    // A gem sparkles beside it, as in the logo.
    s.push_back({{Contour{{204, 118}, {222, 136}, {204, 158}, {186, 136}}}, vertical(hex(0x9BF2FF), 118, hex(0x1E7CD6), 158), 48});
    s.push_back({{Contour{{204, 118}, {222, 136}, {204, 136}}}, flat(hex(0xFFFFFF, 0.45)), 48});
    return d;
}

Design editor() {
    Design d{"trivmaker", {}};
    auto& s = d.shapes;
    s.push_back(rim(0x15181D));
    // The drawing area: dark, with the placement grid.
    s.push_back({{tile()}, vertical(hex(0x4B5664), kTile0, hex(0x262C35), kTile1)});
    // Vertical and horizontal lines are separate shapes: where they cross, the even-odd rule
    // would cut holes into one shape.
    const Fill line = flat(hex(0xA9C4E0, 0.28));
    Shape down{{}, line, 32}, across{{}, line, 32};
    for (double v = 48; v < kTile1; v += 32) {
        down.contours.push_back(bar({v, kTile0 + 4}, {v, kTile1 - 4}, 3));
        across.contours.push_back(bar({kTile0 + 4, v}, {kTile1 - 4, v}, 3));
    }
    s.push_back(down);
    s.push_back(across);
    // Two blocks of ground placed on the grid, and a heart above them.
    addBlock(s, 48, 144, 64, 64);
    addBlock(s, 112, 144, 64, 64);
    addHeart(s, 84, 98, 60, 32, 64);
    // The pencil, from its eraser at the top right down to its point.
    const Pt top{214, 42}, foot{142, 114}, point{118, 138};
    s.push_back({{bar({top.x + 8, top.y - 8}, foot, 40)}, flat(hex(0x15181D, 0.5)), 32});  // shadow rim
    s.push_back({{bar(top, foot, 30)}, vertical(hex(0xFFD45C), 40, hex(0xF29B1D), 120)});
    s.push_back({{bar(top, {top.x - 14, top.y + 14}, 30)}, flat(hex(0xFF8FA3))});
    s.push_back({{bar({top.x - 14, top.y + 14}, {top.x - 22, top.y + 22}, 31)}, flat(hex(0xC9CED6)), 32});
    const double h = 15 / 1.41421356;  // half the pencil's width across its diagonal
    s.push_back({{Contour{{foot.x + h, foot.y + h}, {foot.x - h, foot.y - h}, point}}, flat(hex(0xF3D4A2))});
    s.push_back({{Contour{{point.x + 9, point.y - 3}, {point.x + 3, point.y - 9}, point}}, flat(hex(0x2B2B2B)), 32});
    return d;
}

}  // namespace

std::vector<Design> designs() { return {game(), editor()}; }

}  // namespace icongen
