// Undo and redo of every change to the map, the "Bearbeiten" menu, and the keys of the menus.
#include "EditorFixture.h"

#include <QAction>
#include <QFile>
#include <QTest>

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

TEST_F(EditorTest, EachChangeIsOneStepBackAndForth) {
    put("herz_image", 96, 96);            // 1: placed
    clickPalette("lokalbot_image");       // 2: a worm pair, its turn point put on its row
    clickAt(200, 200);
    clickAt(298, 202);                    // 3: the turn point picked up and put down elsewhere
    clickAt(400, 200);
    clickAt(100, 100);                    // 4: the heart moved
    clickAt(304, 304);
    clickAt(202, 202, Qt::AltModifier);   // 5: the worm deleted, with its turn point
    const std::vector<std::uint8_t> before = saveAs("before.map");

    struct Step {
        const char* what;
        int hearts, worms;
        QPoint heart, turnPoint;
        bool wormShown;
    };
    // The map after each undo, last step first.
    const Step steps[] = {
        {"deletion undone: both halves back", 1, 2, {304, 304}, {400, 200}, true},
        {"move undone", 1, 2, {96, 96}, {400, 200}, true},
        {"turn point back where it went with its worm", 1, 2, {96, 96}, {296, 200}, true},
        {"pair gone as one", 1, 0, {96, 96}, {}, false},
        {"heart gone", 0, 0, {}, {}, false},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(form->Rueckgaengig1->isEnabled()) << s.what;
        menu("Rueckgaengig1");
        ASSERT_EQ(slotsUsed(1), s.hearts) << s.what;
        ASSERT_EQ(slotsUsed(4), s.worms) << s.what;
        if (s.hearts) {
            EXPECT_EQ(QPoint(object(1, 1)->X, object(1, 1)->Y), s.heart) << s.what;
        }
        if (s.worms) {
            EXPECT_EQ(QPoint(object(4, 2)->X, object(4, 2)->Y), s.turnPoint) << s.what;
            EXPECT_EQ(object(4, 1)->Visible, s.wormShown) << s.what;
            EXPECT_EQ(object(4, 2)->Visible, s.wormShown) << s.what;
        }
        EXPECT_TRUE(form->Wiederherstellen1->isEnabled()) << s.what;
    }
    EXPECT_FALSE(form->Rueckgaengig1->isEnabled()) << "nothing left to undo";
    EXPECT_EQ(form->placement.entryObjects().size(), 0u);

    for (int i = 0; i < 5; ++i) menu("Wiederherstellen1");
    EXPECT_FALSE(form->Wiederherstellen1->isEnabled());
    EXPECT_EQ(saveAs("after.map"), before) << "redone, the map is the map it was, byte for byte";

    // A new change after an undo drops what could have been redone.
    menu("Rueckgaengig1");
    put("herz_image", 500, 500);
    EXPECT_FALSE(form->Wiederherstellen1->isEnabled());
}

TEST_F(EditorTest, UndoBackToTheSavedMapLeavesNothingToSave) {
    put("herz_image", 96, 96);
    saveAs("saved.map");
    put("herz_image", 200, 96);
    EXPECT_TRUE(form->placement.modified);
    menu("Rueckgaengig1");
    EXPECT_FALSE(form->placement.modified);
    EXPECT_TRUE(form->close()) << "closing asks nothing and succeeds";
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_FALSE(form->isVisible());

    // Further back than the saved map, or forward again, there are changes to save.
    form->show();
    menu("Rueckgaengig1");
    EXPECT_TRUE(form->placement.modified);
    menu("Wiederherstellen1");
    EXPECT_FALSE(form->placement.modified);
    menu("Wiederherstellen1");
    EXPECT_TRUE(form->placement.modified);
}

TEST_F(EditorTest, NewAndOpenStartAHistoryOfTheirOwn) {
    put("herz_image", 96, 96);
    const std::vector<std::uint8_t> one = saveAs("one.map");
    put("herz_image", 200, 96);
    desktop.answers.push_back(MsgAnswer::Yes);
    menu("Neu2");
    EXPECT_FALSE(form->Rueckgaengig1->isEnabled());
    EXPECT_FALSE(form->Wiederherstellen1->isEnabled());

    put("herz_image", 300, 96);
    desktop.files.push_back(path("one.map"));
    desktop.answers.push_back(MsgAnswer::Yes);  // discard the change
    menu("ffnen1");
    EXPECT_FALSE(form->Rueckgaengig1->isEnabled());
    clickAt(100, 100);  // the opened heart moved
    clickAt(400, 400);
    menu("Rueckgaengig1");
    EXPECT_EQ(saveAs("two.map"), one);
    EXPECT_FALSE(form->Rueckgaengig1->isEnabled()) << "Open is a barrier";
}

TEST_F(EditorTest, UndoWhileCarryingLetsGoFirstThenTakesTheCarryBack) {
    put("herz_image", 96, 96);
    // A new object hanging at the mouse: undo lets go of it, then takes it away.
    clickPalette("herz_image");
    moveTo(200, 200);
    menu("Rueckgaengig1");
    EXPECT_EQ(form->placement.currentKind, 0);
    EXPECT_EQ(slotsUsed(1), 1);
    // An object picked up and carried: undo puts it back where it lay.
    clickAt(100, 100);
    moveTo(400, 400);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->placement.currentKind, 0);
    EXPECT_EQ(QPoint(object(1, 1)->X, object(1, 1)->Y), QPoint(96, 96));
    // And it stays there when the mouse moves on.
    moveTo(500, 500);
    EXPECT_EQ(object(1, 1)->X, 96);
}

TEST_F(EditorTest, MenuItemsHaveTheirKeys) {
    struct Case {
        const char* item;
        QList<QKeySequence> keys;
    };
    const Case cases[] = {
        {"Neu2", {QKeySequence("Ctrl+N")}},
        {"ffnen1", {QKeySequence("Ctrl+O")}},
        {"Speichern1", {QKeySequence("Ctrl+S")}},
        {"Speichern2", {QKeySequence("Ctrl+Shift+S")}},
        {"Beenden", {QKeySequence("Ctrl+Q")}},
        {"Rueckgaengig1", {QKeySequence("Ctrl+Z")}},
        {"Wiederherstellen1", {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}},
        {"Kopieren1", {QKeySequence("Ctrl+C")}},
        {"Einfuegen1", {QKeySequence("Ctrl+V")}},
        {"Pruefen1", {QKeySequence(Qt::Key_F7)}},
        {"Testen1", {QKeySequence(Qt::Key_F9)}},
    };
    for (const Case& c : cases) {
        const auto* item = form->findChild<QAction*>(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->shortcuts(), c.keys) << c.item;
    }
    // The keys reach their items: both keys of Wiederherstellen redo.
    put("herz_image", 96, 96);
    put("herz_image", 200, 96);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(slotsUsed(1), 0);
    key(Qt::Key_Y, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(slotsUsed(1), 2);
}

TEST_F(EditorTest, AFileKeyLetsGoOfTheCarriedObjectFirstAndTheMenuItemDoesNot) {
    clickPalette("herz_image");
    moveTo(200, 200);
    desktop.files.push_back(path("keyed.map"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(form->placement.currentKind, 0) << "the character key let go of the heart";
    EXPECT_FALSE(form->placement.modified);
    EXPECT_EQ(le32(readBytes(path("keyed.map")), 0), 200);
    moveTo(300, 300);
    EXPECT_EQ(object(1, 1)->X, 200);

    // Through the menu, the heart keeps hanging at the mouse and follows it after the save.
    clickPalette("herz_image");
    moveTo(400, 400);
    menu("Speichern1");
    EXPECT_EQ(form->placement.currentKind, 1);
    EXPECT_EQ(le32(readBytes(path("keyed.map")), 12), 400);
    moveTo(480, 400);
    EXPECT_EQ(object(1, 2)->X, 480);
    // Undo lets go of it and goes back to the map as saved, with the heart where it hung then.
    menu("Rueckgaengig1");
    EXPECT_EQ(object(1, 2)->X, 400);
    EXPECT_FALSE(form->placement.modified);
}

TEST_F(EditorTest, CtrlZTakesBackANewObjectAlsoBeforeAnyStep) {
    // Nothing to undo yet: the object hanging at the mouse is the change Ctrl+Z takes back.
    for (const bool earlierStep : {false, true}) {
        if (earlierStep) put("dreck_image", 32, 32);
        const int before = form->placement.liveObjectCount();
        clickPalette("herz_image");
        moveTo(96, 96);
        EXPECT_TRUE(form->Rueckgaengig1->isEnabled()) << earlierStep;
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form->placement.liveObjectCount(), before) << "the heart stayed on the map, earlier step: " << earlierStep;
        EXPECT_EQ(form->placement.attachedObject(), nullptr);
        EXPECT_EQ(form->placement.modified, earlierStep);
    }
}
