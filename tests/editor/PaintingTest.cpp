// Painting rows and rectangles with Shift+drag: the pieces of a stroke (end pieces where the
// built-in levels put them), and the stroke on the real window as one step of undo.
#include "EditorFixture.h"

#include <algorithm>
#include <map>

#include <QAction>
#include <QTest>

#include "editor/Painting.h"
#include "shared/KindCatalogue.h"

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

namespace {

std::string show(const std::vector<Piece>& pieces) {
    std::string s;
    for (const Piece& p : pieces) s += std::to_string(p.kind) + "@" + std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    return s;
}

}  // namespace

TEST(PaintStroke, PiecesOfRowsAndRectangles) {
    struct Case {
        const char* what;
        std::uint8_t kind;
        int fromX, fromY, toX, toY;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"grass row: gras1 4 pixels into its cell, gras5 at the left of its own",
         20, 0, 560, 96, 560, {{19, 4, 560}, {20, 32, 560}, {20, 64, 560}, {23, 96, 560}}},
        {"dragged to the left: the same row", 20, 96, 560, 0, 560, {{19, 4, 560}, {20, 32, 560}, {20, 64, 560}, {23, 96, 560}}},
        {"the pointer rounds to the nearest cell", 21, 0, 560, 47, 570, {{19, 4, 560}, {23, 32, 560}}},
        {"an end piece carried: the usual middle", 19, 0, 560, 64, 560, {{19, 4, 560}, {20, 32, 560}, {23, 64, 560}}},
        {"one cell: a middle piece", 23, 64, 64, 70, 70, {{20, 64, 64}}},
        {"grass rectangle: earth under the grass, with its own ends", 22, 32, 528, 128, 560,
         {{19, 36, 528}, {22, 64, 528}, {22, 96, 528}, {23, 128, 528},
          {17, 36, 560}, {10, 64, 560}, {15, 96, 560}, {18, 128, 560}}},
        {"grass wall: its end 6 pixels in", 7, 160, 320, 224, 320, {{9, 166, 320}, {7, 192, 320}, {8, 224, 320}}},
        {"girder: end 10 pixels in, plates taking turns from the carried one", 46, 0, 200, 128, 200,
         {{44, 10, 200}, {46, 32, 200}, {45, 64, 200}, {46, 96, 200}, {47, 128, 200}}},
        {"earth keeps the carried stone", 13, 0, 0, 96, 0, {{17, 4, 0}, {13, 32, 0}, {13, 64, 0}, {18, 96, 0}}},
        {"crates fill every cell", 6, 64, 64, 96, 96, {{6, 64, 64}, {6, 96, 64}, {6, 64, 96}, {6, 96, 96}}},
        {"hearts on the 32-pixel cells", 1, 100, 100, 164, 100, {{1, 100, 100}, {1, 132, 100}, {1, 164, 100}}},
        {"a crown larger than a cell is painted at its own size", 25, 0, 100, 200, 100, {{25, 0, 100}, {25, 96, 100}, {25, 192, 100}}},
        {"cut at the right edge: the last cell in the area ends the run", 20, 736, 560, 832, 560, {{19, 740, 560}, {23, 768, 560}}},
        {"cut at the left edge", 20, 16, 560, -64, 560, {{20, 16, 560}}},
        {"walkers are not painted", 4, 0, 0, 200, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(paintStroke(c.kind, c.fromX, c.fromY, c.toX, c.toY)), show(c.pieces)) << c.what;
    EXPECT_EQ(strokeCells(20, 0, 0, 15, 15), 1) << "within half a cell: a click";
    EXPECT_EQ(strokeCells(20, 0, 0, 16, 0), 2);
    EXPECT_EQ(strokeCells(22, 32, 528, 128, 560), 8);
}

// Every run of grass, earth, wall and girder in the 36 built-in levels, painted again from its
// first cell to its last, gets the same end pieces at the same places.
TEST(PaintStroke, EndPiecesLieWhereTheBuiltInLevelsPutThem) {
    const std::map<std::uint8_t, std::uint8_t> rightEnd = {{19, 23}, {17, 18}, {9, 8}, {44, 47}};
    auto isRightEnd = [&](std::uint8_t kind) {
        return std::any_of(rightEnd.begin(), rightEnd.end(), [&](const auto& pair) { return pair.second == kind; });
    };
    int runs = 0;
    for (int level = 1; level <= 36; ++level) {
        const std::optional<MapFile> map = readBuiltinMap(level);
        ASSERT_TRUE(map) << level;
        std::vector<MapEntry> entries;
        for (int n = 1; n <= map->validCount(); ++n) entries.push_back(map->entry(n));
        for (const MapEntry& left : entries) {
            const auto end = rightEnd.find(left.kind);
            if (end == rightEnd.end()) continue;
            // The run's right end: the nearest right end piece on the row. A run of ground that
            // starts as earth under grass and ends as grass in the open is no one stroke: left out.
            const MapEntry* right = nullptr;
            for (const MapEntry& e : entries)
                if (isRightEnd(e.kind) && e.y == left.y && e.x > left.x && (!right || e.x < right->x)) right = &e;
            ASSERT_NE(right, nullptr) << "level " << level << " at " << left.x << "," << left.y;
            if (right->kind != end->second) continue;
            const int cellX = left.x - (kPaintCell - findKind(left.kind)->width);
            const std::vector<Piece> pieces = paintStroke(left.kind, cellX, left.y, right->x, right->y);
            ASSERT_GE(pieces.size(), 2u);
            EXPECT_EQ(pieces.front(), (Piece{left.kind, left.x, left.y})) << "level " << level;
            EXPECT_EQ(pieces.back(), (Piece{right->kind, right->x, right->y})) << "level " << level;
            EXPECT_EQ(static_cast<int>(pieces.size()), (right->x - cellX) / kPaintCell + 1) << "level " << level;
            ++runs;
        }
    }
    EXPECT_GT(runs, 200);
}

TEST_F(EditorTest, ShiftDragPaintsARowWithItsEndsAsOneStep) {
    clickPalette("gras2_image");
    moveTo(0, 560);
    QTest::mousePress(form->Draw, Qt::LeftButton, Qt::ShiftModifier, QPoint(0, 560));
    moveTo(60, 562);
    moveTo(99, 563);  // the grid takes it to (96, 560)
    EXPECT_EQ(form->statusObject->text().toStdString(), "Malen: 4 Objekte");
    QTest::mouseRelease(form->Draw, Qt::LeftButton, Qt::ShiftModifier, QPoint(99, 563));

    EXPECT_TRUE(form->gridOn()) << "painted on the grid, end pieces and all";
    EXPECT_EQ(form->placement.currentKind, 0);
    ASSERT_EQ(slotsUsed(19), 1);
    ASSERT_EQ(slotsUsed(20), 2) << "the carried gras2 is one of the pieces";
    ASSERT_EQ(slotsUsed(23), 1);
    EXPECT_EQ(object(19, 1)->X, 4);
    EXPECT_EQ(object(20, 1)->X, 32);
    EXPECT_EQ(object(20, 2)->X, 64);
    EXPECT_EQ(object(23, 1)->X, 96);
    for (std::uint8_t kind : {19, 20, 23}) EXPECT_EQ(object(kind, 1)->Y, 560);
    EXPECT_EQ(form->placement.liveObjectCount(), 4);

    menu("Rueckgaengig1");
    EXPECT_EQ(form->placement.liveObjectCount(), 0) << "the stroke and its brush are one step";
    EXPECT_FALSE(form->Rueckgaengig1->isEnabled());
    menu("Wiederherstellen1");
    EXPECT_EQ(form->placement.liveObjectCount(), 4);

    // With nothing at the mouse, Shift+drag paints the kind last put down: a floor of two rows.
    moveTo(400, 400);
    drag({0, 528}, {704, 560}, Qt::ShiftModifier);
    EXPECT_EQ(form->placement.liveObjectCount(), 4 + 46);
    EXPECT_EQ(form->placement.currentKind, 0);
    menu("Rueckgaengig1");
    EXPECT_EQ(form->placement.liveObjectCount(), 4);
}

TEST_F(EditorTest, AStrokeWithoutTheCarriedKindFreesItsSlot) {
    // A row of two cells is its two ends: a carried middle piece has no place in it and goes.
    clickPalette("gras3_image");
    drag({64, 64}, {96, 64}, Qt::ShiftModifier);
    EXPECT_EQ(slotsUsed(21), 0);
    EXPECT_EQ(slotsUsed(19), 1);
    EXPECT_EQ(slotsUsed(23), 1);
    EXPECT_EQ(form->placement.liveObjectCount(), 2);
    // A stroke the slots cannot hold is refused whole, and the brush still hangs at the mouse.
    for (int i = 0; i < 199; ++i) clickPalette("herz_image");
    desktop.boxes.clear();
    drag({0, 100}, {64, 100}, Qt::ShiftModifier);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_TRUE(desktop.boxes[0].text.contains("200"));
    EXPECT_EQ(slotsUsed(1), 199);
    EXPECT_EQ(form->placement.currentKind, 1);
    EXPECT_TRUE(object(1, 199)->Visible);
}
