// Painting with the object at the mouse: the pieces a Shift+drag lays over a row or a rectangle of
// cells, with the end pieces of grass, earth, grass walls and girders where the built-in levels put
// them. No Qt here: the window computes a stroke with this and lets Placement make it.
#pragma once
#include <cstdint>
#include <vector>

namespace trivok::editor {

// Levels are built on cells of 32 pixels; a kind larger than a cell is painted at its own size
// (rounded up to the 8-pixel grid), so that its pieces never overlap.
constexpr int kPaintCell = 32;

// One object a stroke lays: its kind and the top-left corner of its picture.
struct Piece {
    std::uint8_t kind = 0;
    int x = 0, y = 0;
    bool operator==(const Piece&) const = default;
};

// What a piece is in a run of grass, earth, grass wall or girder; None for every other kind.
enum class RunPart { None, LeftEnd, Middle, RightEnd };
RunPart runPart(std::uint8_t kind);

// Whether a stroke can be painted with the kind: every object but the walkers, which come in pairs.
bool paintable(std::uint8_t kind);

// How far apart the cells of a stroke of the kind lie, across and down.
int paintPitchX(std::uint8_t kind);
int paintPitchY(std::uint8_t kind);

// The pieces of a stroke with `kind` whose first cell has its top-left corner at (fromX, fromY) and
// which reaches the cell nearest to (toX, toY), across the play area only; row by row from the top,
// left to right. A run of grass, earth, grass wall or girder gets its left and right end pieces
// (each against its neighbour, so the gap of a narrower end piece lies on the open side); its
// middle is the carried middle piece, or the kind's usual one when an end piece is carried. Grass
// lies only on the top row of a rectangle: the rows below are earth, as the levels' ground is. A
// run one cell long is a middle piece. Other kinds fill every cell. Empty when the kind cannot be
// painted.
std::vector<Piece> paintStroke(std::uint8_t kind, int fromX, int fromY, int toX, int toY);

// The number of cells the stroke covers (at least 1): a stroke of one cell is a click.
int strokeCells(std::uint8_t kind, int fromX, int fromY, int toX, int toY);

}  // namespace trivok::editor
