// Placing objects: palette clicks, the grid, putting down and picking up, the search order,
// deleting, Shift for another object, and the limits of the slot tables.
#include "EditorFixture.h"

#include <QTest>
#include <QWindow>

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

TEST_F(EditorTest, PaletteClickMakesAnObjectAtOneOneThatFollowsTheMouse) {
    clickPalette("rubin5_image");
    const tmyimagesprite* first = object(43, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(form->placement.currentKind, 43);
    EXPECT_EQ(form->placement.currentSlot, 1);
    EXPECT_EQ(pictureOf(43, 1), "kanone");
    EXPECT_EQ(first->X, 1);
    EXPECT_EQ(first->Y, 1);
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(first->deleted, 0);
    EXPECT_EQ(first->Z(), 2);
    EXPECT_EQ(first->Width, 32);
    EXPECT_EQ(first->Height, 26);
    // A second one is attached instead; the first stays where it is.
    clickPalette("rubin5_image");
    moveTo(40, 40);
    EXPECT_EQ(slotsUsed(43), 2);
    EXPECT_EQ(form->placement.currentSlot, 2);
    EXPECT_EQ(object(43, 2)->X, 40);
    EXPECT_EQ(first->X, 1);
}

TEST_F(EditorTest, ADoubleClickOnThePaletteIsOneClick) {
    // Through the window system, which turns the second press of a quick pair into a double-click.
    QWindow* window = form->windowHandle();
    auto at = [&](const char* name) {
        const auto* control = form->findChild<PictureControl*>(name);
        return control->mapTo(form.get(), control->rect().center());
    };
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at("herz_image"));
    EXPECT_EQ(slotsUsed(1), 1);
    EXPECT_EQ(form->placement.currentSlot, 1);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at("lokalbot_image"));
    EXPECT_EQ(slotsUsed(4), 2) << "one pair";
    // Clicks further apart in time each take an object.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at("herz_image"));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at("herz_image"));
    EXPECT_EQ(slotsUsed(1), 3);
}

TEST_F(EditorTest, WalkersComeAsPairsOfStartAndTurnPoint) {
    struct Case {
        const char* control;
        std::uint8_t kind;
        const char* start;
        const char* turnPoint;
    };
    for (const Case& c : {Case{"lokalbot_image", 4, "wurm_r", "umkehrp"}, Case{"lokalbot2_image", 5, "kaefer_r", "umkehrp2"}}) {
        clickPalette(c.control);
        clickPalette(c.control);
        EXPECT_EQ(slotsUsed(c.kind), 4);
        EXPECT_EQ(form->placement.currentKind, c.kind);
        EXPECT_EQ(form->placement.currentSlot, 3) << "the new pair's start hangs at the mouse";
        for (int p = 1; p <= 2; ++p) {
            EXPECT_EQ(pictureOf(c.kind, 2 * p - 1), c.start);
            EXPECT_EQ(pictureOf(c.kind, 2 * p), c.turnPoint);
            EXPECT_EQ(object(c.kind, 2 * p - 1)->number, p);
            EXPECT_EQ(object(c.kind, 2 * p)->number, p);
            EXPECT_EQ(object(c.kind, 2 * p - 1)->X, 1);
            EXPECT_EQ(object(c.kind, 2 * p)->X, 5);
            EXPECT_EQ(object(c.kind, 2 * p)->Y, 5);
        }
        moveTo(200, 200);
        EXPECT_EQ(object(c.kind, 3)->X, 200);
        EXPECT_EQ(object(c.kind, 4)->X, 5) << "the turn point waits until it is picked up";
        press();
    }
}

TEST_F(EditorTest, AttachedObjectSnapsToTheGridHalvesRoundingToEven) {
    struct Case {
        int mouse, grid;
    };
    const Case xs[] = {{4, 0}, {12, 16}, {20, 16}, {28, 32}, {797, 800}, {3, 0}, {5, 8}, {100, 96}, {44, 48}, {64, 64}};
    const Case ys[] = {{28, 32}, {597, 600}, {4, 0}, {12, 16}, {20, 16}, {64, 64}, {44, 48}, {3, 0}, {100, 96}, {5, 8}};
    clickPalette("herz_image");
    for (std::size_t i = 0; i < std::size(xs); ++i) {
        const Case& cx = xs[i];
        const Case& cy = ys[i];  // y rounds on its own
        desktop.pointerMoves.clear();
        moveTo(cx.mouse, cy.mouse);
        EXPECT_EQ(object(1, 1)->X, cx.grid) << cx.mouse;
        EXPECT_EQ(object(1, 1)->Y, cy.grid) << cy.mouse;
        EXPECT_EQ(form->placement.lastMouseX, cx.mouse) << "the pointer position is kept before snapping";
        EXPECT_EQ(form->placement.lastMouseY, cy.mouse);
        if (cx.mouse == cx.grid && cy.mouse == cy.grid)
            EXPECT_TRUE(desktop.pointerMoves.empty());
        else  // a grid point at x 800 or y 600 keeps the pointer on the area's last pixel
            EXPECT_EQ(desktop.pointerMoves,
                      std::vector<QPoint>{form->Draw->mapToGlobal(QPoint(std::min(cx.grid, 799), std::min(cy.grid, 599)))});
    }
}

TEST_F(EditorTest, AClickWhoseGridPointIsOnTheRightOrBottomEdgePutsTheObjectThere) {
    struct Case {
        QPoint mouse, lands;
    };
    for (const Case& c : {Case{{797, 300}, {800, 304}}, Case{{300, 597}, {304, 600}}, Case{{799, 599}, {800, 600}}}) {
        clickPalette("herz_image");
        desktop.pointerMoves.clear();
        moveTo(c.mouse.x(), c.mouse.y());
        // The click comes where the editor put the pointer, as on a real desktop.
        ASSERT_EQ(desktop.pointerMoves.size(), 1u);
        const QPoint pointer = form->Draw->mapFromGlobal(desktop.pointerMoves.back());
        ASSERT_TRUE(form->Draw->rect().contains(pointer)) << "the pointer left the drawing area for " << pointer.x() << "," << pointer.y();
        QTest::mouseClick(form->Draw, Qt::LeftButton, Qt::NoModifier, pointer);
        EXPECT_EQ(form->placement.currentKind, 0) << "the object still hangs at the mouse";
        const tmyimagesprite* heart = object(1, slotsUsed(1));
        EXPECT_EQ(QPoint(heart->X, heart->Y), c.lands);
    }
}

TEST_F(EditorTest, WithoutTheGridObjectsFollowThePointerExactly) {
    put("herz_image", 16, 16);
    form->Raster1->trigger();
    EXPECT_EQ(object(1, 1)->X, 16) << "switching the grid off moves nothing";
    clickPalette("herz_image");
    desktop.pointerMoves.clear();
    moveTo(13, 27);
    EXPECT_EQ(object(1, 2)->X, 13);
    EXPECT_EQ(object(1, 2)->Y, 27);
    EXPECT_TRUE(desktop.pointerMoves.empty());
    // Nothing attached: the pointer is never moved, grid or not.
    press();
    form->Raster1->trigger();
    moveTo(13, 27);
    EXPECT_TRUE(desktop.pointerMoves.empty());
}

TEST_F(EditorTest, ClickPutsDownAndAClickInsideAnObjectPicksItUp) {
    clickPalette("herz_image");
    moveTo(96, 96);
    press();
    EXPECT_EQ(form->placement.currentKind, 0);
    EXPECT_EQ(form->placement.lastKind, 1);
    EXPECT_TRUE(form->placement.modified);
    moveTo(200, 200);
    EXPECT_EQ(object(1, 1)->X, 96);
    // The heart is 13 x 13 at (96, 96): its hit area leaves out the leftmost column and top row.
    struct Case {
        int x, y;
        bool hit;
    };
    for (const Case& c : {Case{96, 100, false}, Case{100, 96, false}, Case{97, 97, true}, Case{108, 108, true},
                          Case{109, 100, false}, Case{100, 109, false}}) {
        clickAt(c.x, c.y);
        EXPECT_EQ(form->placement.currentKind, c.hit ? 1 : 0) << c.x << "," << c.y;
        if (c.hit) press();  // put it back down where it is
    }
    // Picked up, its top-left corner jumps to the pointer.
    clickAt(100, 100);
    moveTo(304, 304);
    EXPECT_EQ(object(1, 1)->X, 304);
    EXPECT_EQ(object(1, 1)->Y, 304);
}

TEST_F(EditorTest, ClickOnEmptySpaceChangesNothingButTheModifiedMark) {
    put("dreck_image", 96, 96);
    form->placement.modified = false;
    clickAt(400, 400);
    EXPECT_EQ(form->placement.currentKind, 0);
    EXPECT_TRUE(form->placement.modified);
    EXPECT_EQ(object(10, 1)->X, 96);
}

TEST_F(EditorTest, OverlappingObjectsArePickedInTheKindSearchOrder) {
    struct Case {
        const char* winner;
        std::uint8_t winnerKind;
        const char* other;
    };
    const Case cases[] = {{"herz_image", 1, "dreck_image"},           {"grasmauerende_l_image", 9, "grasmauerende_r_image"},
                          {"baum9_image", 35, "plattform2_Image"},    {"plattform2_Image", 7, "baum12_image"},
                          {"baum1_image", 26, "krone2_image"},        {"gegner5_image", 51, "plattform1_image"},
                          {"lokalbot_image", 4, "lokalbot2_image"}};
    for (const Case& c : cases)
        for (bool winnerFirst : {true, false}) {
            form->neu();
            put(winnerFirst ? c.winner : c.other, 96, 96);
            put(winnerFirst ? c.other : c.winner, 96, 96);
            clickAt(100, 100);
            EXPECT_EQ(form->placement.currentKind, c.winnerKind) << c.winner << " over " << c.other;
        }
    // Within a kind the lowest slot wins.
    form->neu();
    put("herz_image", 96, 96);
    put("herz_image", 96, 96);
    clickAt(100, 100);
    EXPECT_EQ(form->placement.currentSlot, 1);
}

TEST_F(EditorTest, TheNewestObjectsExtentServesItsWholeKind) {
    // The worm at (200, 200) is 32 x 14, but its kind's newest object is a 16 x 10 turn point:
    // the worm is found only within 15 x 9 pixels.
    clickPalette("lokalbot_image");
    clickAt(200, 200);
    struct Case {
        int dx, dy;
        bool hit;
    };
    for (const Case& c : {Case{15, 9, true}, Case{1, 1, true}, Case{16, 5, false}, Case{20, 5, false}, Case{5, 10, false}}) {
        clickAt(200 + c.dx, 200 + c.dy);
        EXPECT_EQ(form->placement.currentKind, c.hit ? 4 : 0) << c.dx << "," << c.dy;
        if (c.hit) {
            EXPECT_EQ(form->placement.currentSlot, 1);
            press();
        }
    }
}

TEST_F(EditorTest, AltClickDeletesAndTakesBothHalvesOfAPair) {
    put("herz_image", 96, 96);
    form->placement.modified = false;
    clickAt(100, 100, Qt::AltModifier);
    EXPECT_EQ(object(1, 1)->deleted, 1);
    EXPECT_FALSE(object(1, 1)->Visible);
    EXPECT_EQ(form->placement.currentKind, 0);
    EXPECT_TRUE(form->placement.modified);

    clickPalette("lokalbot_image");
    clickAt(200, 200);
    clickPalette("lokalbot_image");
    clickAt(400, 200);
    clickAt(298, 202, Qt::AltModifier);  // the first pair's turn point, on its row
    EXPECT_EQ(object(4, 1)->deleted, 1);
    EXPECT_EQ(object(4, 2)->deleted, 1);
    EXPECT_EQ(object(4, 3)->deleted, 0);
    clickAt(402, 202, Qt::AltModifier);  // the second pair's start
    EXPECT_EQ(object(4, 3)->deleted, 1);
    EXPECT_EQ(object(4, 4)->deleted, 1);

    // With an object attached, Alt+click only puts it down.
    clickPalette("dreck_image");
    clickAt(304, 304, Qt::AltModifier);
    EXPECT_EQ(form->placement.currentKind, 0);
    EXPECT_EQ(form->placement.lastKind, 10);
    EXPECT_EQ(object(10, 1)->deleted, 0);
}

TEST_F(EditorTest, DeleteKeyAndRightClickDeleteTheObjectUnderThePointer) {
    // Alt+click moves windows on many desktops: these two reach the same deletion.
    const Picture& herz = form->placement.engine.pictures().Find("herz");
    for (bool key : {true, false}) {
        const char* way = key ? "Delete key" : "right click";
        auto act = [&] {
            if (key)
                QTest::keyClick(form.get(), Qt::Key_Delete);
            else
                press(Qt::NoModifier, Qt::RightButton);
        };
        form->neu();
        put("herz_image", 96, 96);
        clickPalette("lokalbot_image");
        clickAt(200, 200);
        form->placement.modified = false;
        moveTo(100, 100);
        ASSERT_EQ(form->surface.pixel(96 + 6, 96 + 6), herz.pixel(6, 6));
        act();
        EXPECT_EQ(object(1, 1)->deleted, 1) << way;
        EXPECT_FALSE(object(1, 1)->Visible) << way;
        EXPECT_EQ(form->placement.currentKind, 0) << way;
        EXPECT_TRUE(form->placement.modified) << way;
        EXPECT_EQ(form->surface.pixel(96 + 6, 96 + 6), 0u) << way << ": redrawn without it";
        moveTo(202, 202);  // a worm's start takes its turn point with it
        act();
        EXPECT_EQ(object(4, 1)->deleted, 1) << way;
        EXPECT_EQ(object(4, 2)->deleted, 1) << way;
        // Over empty space the key changes nothing; a click marks the map changed, as any click does.
        form->placement.modified = false;
        moveTo(600, 400);
        act();
        EXPECT_EQ(form->placement.modified, !key) << way;

        // With an object hanging at the mouse nothing is deleted: the key leaves it hanging, the
        // click puts it down, as Alt+click does.
        put("dreck_image", 304, 304);
        clickPalette("herz_image");
        moveTo(308, 308);
        act();
        EXPECT_EQ(object(10, 1)->deleted, 0) << way;
        EXPECT_EQ(object(1, 2)->deleted, 0) << way;
        EXPECT_EQ(form->placement.currentKind, key ? 1 : 0) << way;
    }
}

TEST_F(EditorTest, ADeletedObjectIsStillFoundWhereItLay) {
    put("dreck_image", 96, 96);
    put("herz_image", 96, 96);
    clickAt(100, 100, Qt::AltModifier);
    ASSERT_EQ(object(1, 1)->deleted, 1);
    // The invisible heart comes first in the search order: it is marked again, the tile stays.
    clickAt(100, 100, Qt::AltModifier);
    EXPECT_EQ(object(10, 1)->deleted, 0);
    // A plain click picks it up: it follows the mouse unseen and stays deleted.
    clickAt(100, 100);
    EXPECT_EQ(form->placement.currentKind, 1);
    moveTo(304, 304);
    EXPECT_EQ(object(1, 1)->X, 304);
    EXPECT_EQ(object(1, 1)->deleted, 1);
    EXPECT_FALSE(object(1, 1)->Visible);
}

TEST_F(EditorTest, ShiftClickMakesAnotherOfTheKindLastPutDown) {
    // Nothing put down yet: Shift makes nothing and lets go of the attached object.
    clickPalette("herz_image");
    moveTo(96, 96);
    press(Qt::ShiftModifier);
    EXPECT_EQ(slotsUsed(1), 1);
    EXPECT_EQ(form->placement.currentKind, 0);
    moveTo(200, 200);
    EXPECT_EQ(object(1, 1)->X, 96);

    put("dreck_image", 32, 32);
    moveTo(64, 64);
    press(Qt::ShiftModifier | Qt::AltModifier);  // Shift comes before Alt
    EXPECT_EQ(slotsUsed(10), 2);
    EXPECT_EQ(object(10, 1)->deleted, 0);
    EXPECT_EQ(form->placement.currentSlot, 2);
    EXPECT_EQ(object(10, 2)->X, 1);
    moveTo(128, 128);
    // Shift while carrying: yet another; the one carried stays.
    press(Qt::ShiftModifier);
    moveTo(160, 160);
    EXPECT_EQ(object(10, 2)->X, 128);
    EXPECT_EQ(object(10, 3)->X, 160);
    EXPECT_EQ(object(10, 1)->X, 32);
}

TEST_F(EditorTest, AKindHoldsAtMost200ObjectsAndSaysSo) {
    for (int i = 0; i < 200; ++i) clickPalette("herz_image");
    press();  // the 200th heart is put down: Shift would make another heart
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(slotsUsed(1), 200);

    clickPalette("herz_image");
    press(Qt::ShiftModifier);
    ASSERT_EQ(desktop.boxes.size(), 2u);
    for (const BoxRecord& box : desktop.boxes) {
        EXPECT_TRUE(box.text.contains("200")) << box.text.toStdString();
        EXPECT_EQ(box.icon, MsgIcon::Warning);
        EXPECT_EQ(box.buttons, BoxOK);
    }
    EXPECT_EQ(slotsUsed(1), 200);
    EXPECT_EQ(form->placement.currentKind, 0) << "nothing hangs at the mouse after a refusal";
    moveTo(304, 304);
    EXPECT_EQ(object(1, 200)->X, 1);

    // Walkers take two slots each: 100 pairs.
    desktop.boxes.clear();
    for (int i = 0; i < 101; ++i) clickPalette("lokalbot2_image");
    EXPECT_EQ(slotsUsed(5), 200);
    EXPECT_EQ(desktop.boxes.size(), 1u);
}

TEST_F(EditorTest, AWalkerPutDownTakesItsTurnPointOntoItsRow) {
    // A floor of grass from x 0 to 316 (gras5's right edge) with its top at y 592.
    clickPalette("gras2_image");
    drag({0, 592}, {288, 592}, Qt::ShiftModifier);
    ASSERT_EQ(form->placement.liveObjectCount(), 10);
    struct Case {
        const char* what;
        const char* control;
        QPoint start;
        QPoint turnPoint;
    };
    const Case cases[] = {
        // On the 8-pixel grid a walker floats 2 pixels over the grass (576 + 14 = 590).
        {"a worm turns where its floor ends", "lokalbot_image", {64, 576}, {316 - 32, 576}},
        {"a beetle turns 10 pixels before its turn point", "lokalbot2_image", {64, 576}, {316 + 10, 576}},
        {"a worm over nothing walks three cells", "lokalbot_image", {400, 304}, {496, 304}},
        {"a beetle over nothing walks six", "lokalbot2_image", {400, 200}, {592, 200}},
        {"never off the area", "lokalbot_image", {752, 104}, {784, 104}},
        {"never left of its start", "lokalbot_image", {296, 576}, {296, 576}},
    };
    for (const Case& c : cases) {
        clickPalette(c.control);
        clickAt(c.start.x(), c.start.y());
        const std::uint8_t kind = c.control == std::string("lokalbot_image") ? 4 : 5;
        const tmyimagesprite* turn = object(kind, slotsUsed(kind));
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(QPoint(static_cast<int>(turn->X), static_cast<int>(turn->Y)), c.turnPoint) << c.what;
    }
    // Let go with a key, the turn point goes along all the same; a walker picked up and put down
    // elsewhere leaves its placed turn point where it is.
    clickPalette("lokalbot_image");
    moveTo(104, 400);
    key(Qt::Key_Escape);
    EXPECT_EQ(object(4, slotsUsed(4))->X, 200);
    clickAt(106, 402);
    clickAt(304, 456);
    EXPECT_EQ(object(4, slotsUsed(4) - 1)->X, 304);
    EXPECT_EQ(object(4, slotsUsed(4))->X, 200);
    EXPECT_EQ(object(4, slotsUsed(4))->Y, 400);
}
