// The pieces of a paint stroke: cells, runs and their end pieces.
#include "editor/Painting.h"

#include <algorithm>
#include <array>
#include <span>

#include "shared/KindCatalogue.h"
#include "shared/Surface.h"

namespace trivok::editor {
namespace {

// A kind of run whose ends have pieces of their own. The end pieces are narrower than a cell; in
// the built-in levels the left one lies against the cell's right side (gras1 and dreck8 4 pixels
// in, the wall's end 6, the girder's 10) and the right one at the cell's left side.
struct RunFamily {
    std::uint8_t left, right;
    std::span<const std::uint8_t> middles;  // the first is the usual one
    bool alternate;  // middles take turns along the run (the girders' plates)
    const RunFamily* below;  // what lies under the top row of a rectangle, if not the same
};

// Earth: dreck8 and dreck9 at the ends; plain earth, stone, boulder and cave mouth in between.
constexpr std::array<std::uint8_t, 7> kEarthMiddles = {10, 11, 12, 15, 13, 14, 16};
constexpr std::array<std::uint8_t, 3> kGrassMiddles = {20, 21, 22};
constexpr std::array<std::uint8_t, 1> kWallMiddles = {7};
constexpr std::array<std::uint8_t, 2> kGirderMiddles = {45, 46};
constexpr RunFamily kEarth{17, 18, kEarthMiddles, false, nullptr};
constexpr RunFamily kGrass{19, 23, kGrassMiddles, false, &kEarth};
constexpr RunFamily kWall{9, 8, kWallMiddles, false, nullptr};
constexpr RunFamily kGirder{44, 47, kGirderMiddles, true, nullptr};
constexpr std::array<const RunFamily*, 4> kFamilies = {&kGrass, &kEarth, &kWall, &kGirder};

// The plain earth under grass changes with the position, as in the levels, so that a wide floor
// does not repeat one picture.
constexpr std::array<std::uint8_t, 4> kEarthUnderGrass = {10, 11, 12, 15};

bool holds(std::span<const std::uint8_t> kinds, std::uint8_t kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

const RunFamily* familyOf(std::uint8_t kind) {
    for (const RunFamily* f : kFamilies)
        if (kind == f->left || kind == f->right || holds(f->middles, kind)) return f;
    return nullptr;
}

int width(std::uint8_t kind) { return findKind(kind)->width; }

int roundUpToGrid(int v) { return (v + 7) / 8 * 8; }

// The cell nearest to an offset of `d` pixels, counted in cells of `pitch` (halves away from 0).
int nearestCell(int d, int pitch) { return d >= 0 ? (d + pitch / 2) / pitch : -((-d + pitch / 2) / pitch); }

// The cells from the stroke's first one towards the one nearest `to`, as offsets in cells, kept to
// those whose corner lies in the play area.
struct Span {
    int first = 0, last = 0;
};
Span span(int from, int to, int pitch, int limit) {
    const int n = nearestCell(to - from, pitch);
    Span s{std::min(0, n), std::max(0, n)};
    while (s.first < 0 && from + s.first * pitch < 0) ++s.first;
    while (s.last > 0 && from + s.last * pitch >= limit) --s.last;
    return s;
}

// One row of a run family: ends where the run ends, middles between.
void runRow(const RunFamily& family, std::uint8_t middle, bool earthUnderGrass, int row, int cells, int x0, int y,
            std::vector<Piece>& out) {
    const auto& m = family.middles;
    const auto chosen = std::find(m.begin(), m.end(), middle);
    const std::size_t start = chosen == m.end() ? 0 : static_cast<std::size_t>(chosen - m.begin());
    for (int c = 0; c < cells; ++c) {
        const int x = x0 + c * kPaintCell;
        std::uint8_t kind;
        if (cells > 1 && c == 0) {
            out.push_back({family.left, x + kPaintCell - width(family.left), y});
            continue;
        }
        if (cells > 1 && c == cells - 1)
            kind = family.right;
        else if (earthUnderGrass)
            kind = kEarthUnderGrass[static_cast<std::size_t>(c * 7 + row * 5) % kEarthUnderGrass.size()];
        else if (family.alternate)
            kind = m[(start + static_cast<std::size_t>(cells > 1 ? c - 1 : 0)) % m.size()];
        else
            kind = m[start];
        out.push_back({kind, x, y});
    }
}

}  // namespace

RunPart runPart(std::uint8_t kind) {
    const RunFamily* f = familyOf(kind);
    if (!f) return RunPart::None;
    if (kind == f->left) return RunPart::LeftEnd;
    if (kind == f->right) return RunPart::RightEnd;
    return RunPart::Middle;
}

bool paintable(std::uint8_t kind) {
    const KindInfo* info = findKind(kind);
    return info && info->role != ObjectRole::Reserved && !isWalkerKind(kind);
}

int paintPitchX(std::uint8_t kind) {
    if (familyOf(kind)) return kPaintCell;
    return std::max(kPaintCell, roundUpToGrid(findKind(kind)->width));
}

int paintPitchY(std::uint8_t kind) {
    if (familyOf(kind)) return kPaintCell;
    return std::max(kPaintCell, roundUpToGrid(findKind(kind)->height));
}

int strokeCells(std::uint8_t kind, int fromX, int fromY, int toX, int toY) {
    if (!paintable(kind)) return 1;
    const Span across = span(fromX, toX, paintPitchX(kind), Surface::kWidth);
    const Span down = span(fromY, toY, paintPitchY(kind), Surface::kHeight);
    return (across.last - across.first + 1) * (down.last - down.first + 1);
}

std::vector<Piece> paintStroke(std::uint8_t kind, int fromX, int fromY, int toX, int toY) {
    std::vector<Piece> out;
    if (!paintable(kind)) return out;
    const int px = paintPitchX(kind), py = paintPitchY(kind);
    const Span across = span(fromX, toX, px, Surface::kWidth);
    const Span down = span(fromY, toY, py, Surface::kHeight);
    const int cells = across.last - across.first + 1;
    const int x0 = fromX + across.first * px;
    const RunFamily* family = familyOf(kind);
    for (int r = down.first; r <= down.last; ++r) {
        const int y = fromY + r * py;
        if (!family) {
            for (int c = 0; c < cells; ++c) out.push_back({kind, x0 + c * px, y});
            continue;
        }
        // Grass grows on the top row only; carrying an end piece paints the family's usual middle.
        const bool under = r > down.first && family->below;
        const RunFamily& rowFamily = under ? *family->below : *family;
        runRow(rowFamily, under ? rowFamily.middles[0] : kind, under, r - down.first, cells, x0, y, out);
    }
    return out;
}

}  // namespace trivok::editor
