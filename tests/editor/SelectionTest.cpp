// Groups of objects: choosing them with Ctrl+drag, deleting, copying and pasting, dragging them
// on; each one step of undo, walker pairs always whole.
#include "EditorFixture.h"

#include <functional>

#include <QAction>
#include <QTest>

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

namespace {

QPoint at(const tmyimagesprite* o) { return {static_cast<int>(o->X), static_cast<int>(o->Y)}; }

// Pixels of the selection's frame colour in the rectangle.
int framePixels(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFF00) ++n;
    return n;
}

}  // namespace

class SelectionTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        put("dreck_image", 96, 96);     // kind 10, slot 1
        put("dreck_image", 128, 96);    // kind 10, slot 2
        put("herz_image", 160, 104);    // kind 1, slot 1
        put("dreck_image", 176, 96);    // kind 10, slot 3: reaches out of the rectangle
        moveTo(600, 500);
    }
    // The group of the first three objects: the rectangle cuts through the third tile.
    void chooseGroup() { drag({90, 90}, {180, 130}, Qt::ControlModifier); }
    std::vector<ObjectRef> group() const { return {{1, 1}, {10, 1}, {10, 2}}; }
};

TEST_F(SelectionTest, CtrlDragChoosesTheObjectsWhollyInsideAndFramesThem) {
    EXPECT_EQ(framePixels(shown(), {80, 80, 120, 60}), 0);
    chooseGroup();
    EXPECT_EQ(form->selection, group());
    EXPECT_GT(framePixels(shown(), {80, 80, 120, 60}), 100);
    EXPECT_EQ(form->placement.currentKind, 0) << "choosing picks nothing up";
    // Ctrl+click without a drag stays the click it always was: it picks the heart up.
    drag({164, 108}, {164, 108}, Qt::ControlModifier);
    EXPECT_TRUE(form->selection.empty());
    EXPECT_EQ(form->placement.currentKind, 1);
    // Escape lets go of a group.
    key(Qt::Key_Escape);
    chooseGroup();
    key(Qt::Key_Escape);
    EXPECT_TRUE(form->selection.empty());
}

TEST_F(SelectionTest, DeleteCopyPasteAndDragAreOneStepEach) {
    const std::vector<std::uint8_t> start = saveAs("start.map");
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void()> expectDone;
    };
    const Case cases[] = {
        {"Delete",
         [&] { key(Qt::Key_Delete); },
         [&] {
             for (const ObjectRef& ref : group()) EXPECT_TRUE(form->placement.object(ref)->deleted);
             EXPECT_FALSE(object(10, 3)->deleted) << "the object outside the rectangle stays";
         }},
        {"Ctrl+C, Ctrl+V, a click",
         [&] {
             key(Qt::Key_C, Qt::ControlModifier);
             key(Qt::Key_V, Qt::ControlModifier);
             moveTo(301, 397);  // the paste hangs at the pointer, on the grid: at (304, 400)
             EXPECT_TRUE(form->paste);
             EXPECT_EQ(slotsUsed(10), 3) << "nothing is made before the click";
             press();
         },
         [&] {
             EXPECT_FALSE(form->paste);
             ASSERT_EQ(slotsUsed(10), 5);
             ASSERT_EQ(slotsUsed(1), 2);
             EXPECT_EQ(at(object(10, 4)), QPoint(304, 400));
             EXPECT_EQ(at(object(10, 5)), QPoint(336, 400));
             EXPECT_EQ(at(object(1, 2)), QPoint(368, 408));
             EXPECT_EQ(at(object(10, 1)), QPoint(96, 96)) << "the originals stay";
         }},
        {"a drag",
         // From grid point (104, 104) to grid point (200, 152): by (96, 48).
         [&] { drag({101, 101}, {203, 150}); },
         [&] {
             EXPECT_EQ(at(object(10, 1)), QPoint(192, 144));
             EXPECT_EQ(at(object(10, 2)), QPoint(224, 144));
             EXPECT_EQ(at(object(1, 1)), QPoint(256, 152));
             EXPECT_EQ(at(object(10, 3)), QPoint(176, 96)) << "the object outside the group stays";
             EXPECT_EQ(form->placement.currentKind, 0) << "nothing picked up";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chooseGroup();
        c.act();
        c.expectDone();
        EXPECT_TRUE(form->placement.modified);
        menu("Rueckgaengig1");
        EXPECT_EQ(saveAs("undone.map"), start) << "one undo takes it all back";
        menu("Wiederherstellen1");
        c.expectDone();
        menu("Rueckgaengig1");
    }
}

TEST_F(SelectionTest, APasteHangsLikeAnObjectAndAKeyLetsItGo) {
    chooseGroup();
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    moveTo(400, 400);
    EXPECT_EQ(form->Draw->cursor().shape(), Qt::BlankCursor);
    key(Qt::Key_Delete);
    EXPECT_TRUE(form->paste) << "Delete leaves a paste hanging, as it leaves an object";
    key(Qt::Key_A);
    EXPECT_FALSE(form->paste);
    press();
    EXPECT_EQ(slotsUsed(10), 3) << "a paste let go makes nothing";
    moveTo(410, 410);
    EXPECT_EQ(form->Draw->cursor().shape(), Qt::CrossCursor);
    // The clipboard stays: the next paste makes the group again.
    key(Qt::Key_V, Qt::ControlModifier);
    moveTo(400, 400);
    press();
    EXPECT_EQ(slotsUsed(10), 5);
}

TEST_F(EditorTest, WalkerPairsStayWholeInAGroup) {
    clickPalette("lokalbot_image");
    clickAt(400, 304);
    clickAt(498, 306);
    clickAt(600, 304);
    moveTo(700, 500);
    // Only the worm inside the rectangle: its turn point comes along.
    drag({390, 296}, {440, 330}, Qt::ControlModifier);
    EXPECT_EQ(form->selection, (std::vector<ObjectRef>{{4, 1}, {4, 2}}));

    drag({404, 308}, {404, 372});
    EXPECT_EQ(at(object(4, 1)), QPoint(400, 368));
    EXPECT_EQ(at(object(4, 2)), QPoint(600, 368));

    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    moveTo(104, 104);
    press();
    ASSERT_EQ(slotsUsed(4), 4);
    EXPECT_EQ(pictureOf(4, 3), "wurm_r");
    EXPECT_EQ(pictureOf(4, 4), "umkehrp");
    EXPECT_EQ(object(4, 3)->number, 2);
    EXPECT_EQ(object(4, 4)->number, 2);
    EXPECT_EQ(at(object(4, 3)), QPoint(104, 104));
    EXPECT_EQ(at(object(4, 4)), QPoint(304, 104));

    // The turn point alone in the rectangle takes its worm along into a deletion.
    drag({590, 360}, {630, 390}, Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_TRUE(object(4, 1)->deleted);
    EXPECT_TRUE(object(4, 2)->deleted);
    EXPECT_FALSE(object(4, 3)->deleted);
    const std::vector<std::uint8_t> bytes = saveAs("pairs.map");
    EXPECT_EQ(le16(bytes, 6000), 2u) << "one whole pair written";
    EXPECT_EQ(le32(bytes, 0), 104);
    EXPECT_EQ(le32(bytes, 12), 304);
}
