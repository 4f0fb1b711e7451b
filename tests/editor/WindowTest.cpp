// The editor window: caption, placement, palette controls and their pictures, menus, resizing.
#include "EditorFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

TEST_F(EditorTest, WindowHasItsCaptionPlaceAndDrawingArea) {
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Der ultimative Trivmaker für DAS Spiel"));
    // The frame, title bar included, sits at the screen's corner (a real window manager's view of
    // this is checked by window_frame.sh).
    EXPECT_EQ(form->frameGeometry().topLeft(), form->screen()->availableGeometry().topLeft());
    // 1023 wide when made; the resize rule widens anything over 960 to 1028 at once.
    EXPECT_EQ(form->size(), QSize(1028, 646));
    // The drawing area starts at x 215, so the palette column lies to its left; 800 by 600 matches
    // the surface size that redPixelsAround clamps to.
    EXPECT_EQ(form->Draw->geometry(), QRect(215, 0, 800, 600));
    EXPECT_EQ(form->Draw->parentWidget(), form->centralWidget());
    EXPECT_TRUE(form->Draw->hasMouseTracking()) << "moves without a button held must reach the area";
    // Only the grey's kind is pinned, not its value: equal red, green and blue, and neither black
    // nor white.
    const QColor grey = form->centralWidget()->palette().color(QPalette::Window);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    EXPECT_NE(grey, QColor(Qt::black));
    EXPECT_NE(grey, QColor(Qt::white));
}

TEST_F(EditorTest, PaletteControlsSitWhereTheColumnPutsThem) {
    // Only direct children of the central widget count, so controls nested deeper are not among
    // the 49.
    EXPECT_EQ(form->centralWidget()->findChildren<PictureControl*>(QString(), Qt::FindDirectChildrenOnly).size(), 49);
    struct Case {
        const char* name;
        QRect geometry;
    };
    // A negative x, as for baum4_Image at -8, means the control starts left of the central
    // widget's edge and is partly cut off.
    for (const Case& c : {Case{"herz_image", {112, 504, 25, 25}}, Case{"lokalbot2_image", {123, 560, 33, 17}},
                          Case{"baum4_Image", {-8, 328, 33, 33}}, Case{"krone2_image", {128, 96, 97, 65}},
                          Case{"baum14_image", {160, 216, 33, 65}}, Case{"gegner5_image", {56, 496, 33, 33}}}) {
        auto* control = form->findChild<PictureControl*>(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.geometry) << c.name;
    }
    // "krone2" reaches 10 pixels into the drawing area, which lies on top of it.
    EXPECT_EQ(form->childAt(form->centralWidget()->mapTo(form.get(), QPoint(220, 120))), form->Draw);
}

TEST_F(EditorTest, PaletteShowsPicturesTransparentOnlyWhereListed) {
    // A pixel of the picture's transparent colour: the grey shows through in transparent
    // controls, the colour itself in the others.
    struct Case {
        const char* control;
        const char* picture;
        bool transparent;
    };
    const QColor grey = form->centralWidget()->palette().color(QPalette::Window);
    for (const Case& c : {Case{"herz_image", "herz", true}, Case{"rubin1_image", "rubin1", true},
                          Case{"dreck9_image", "dreck9", false}, Case{"gras1_image", "gras1", false},
                          Case{"gras5_image", "gras5", false}, Case{"dreck8_image", "dreck8", true}}) {
        auto* control = form->findChild<PictureControl*>(c.control);
        ASSERT_NE(control, nullptr);
        const Picture& picture = form->placement.engine.pictures().Find(c.picture);
        const QImage shown = control->grab().toImage();
        // The picture is centred in its control by integer halving: a 33-wide control with a
        // 32-wide pattern gives a left offset of 0.
        const int left = (control->width() - picture.PatternWidth()) / 2;
        const int top = (control->height() - picture.PatternHeight()) / 2;
        int keyed = 0, opaqueSeen = 0;
        for (int y = 0; y < picture.PatternHeight(); ++y)
            for (int x = 0; x < picture.PatternWidth(); ++x) {
                const QColor seen = shown.pixelColor(left + x, top + y);
                const Color own = picture.pixel(x, y);
                // The dereference assumes each listed picture has a transparent colour.
                if (own == *picture.transparentColor) {
                    ++keyed;
                    EXPECT_EQ(seen, c.transparent ? grey : QColor::fromRgb(own)) << c.control << " " << x << "," << y;
                } else if (seen == QColor::fromRgb(own)) {
                    ++opaqueSeen;
                }
            }
        EXPECT_GT(opaqueSeen, 0) << c.control << " shows its picture";
        // Without a keyed pixel the transparency check above would pass vacuously, so such a case
        // fails on its own.
        if (keyed == 0) ADD_FAILURE() << c.picture << " has no transparent pixel to look at";
    }
}

TEST_F(EditorTest, MenusCarryTheirCaptionsAndTheGridCheck) {
    const QList<QAction*> menus = form->menuBar()->actions();
    QStringList titles;
    for (QAction* m : menus) titles << m->text();
    EXPECT_EQ(titles, QStringList({"Datei", "Bearbeiten", "Optionen", "Karte"}));
    // Checked after the titles so that menus[0] and menus[2] below are in range.
    ASSERT_EQ(menus.size(), 4);
    QStringList items;
    // Each item is written as objectName=text; the & in a text marks its shortcut letter.
    for (QAction* a : menus[0]->menu()->actions()) items << a->objectName() + "=" + a->text();
    EXPECT_EQ(items, QStringList({"Neu2=&Neu...", QString::fromUtf8("ffnen1=Ö&ffnen..."), "Speichern1=&Speichern",
                                  "Speichern2=Speichern &unter ...", "Beenden=&Beenden"}));
    // value(0) yields null on an empty menu instead of indexing past the end.
    QAction* raster = menus[2]->menu()->actions().value(0);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->text(), "Raster");
    EXPECT_TRUE(raster->isCheckable());
    EXPECT_TRUE(raster->isChecked());
    // Triggering a checkable action flips its check, and the grid state must follow each flip.
    raster->trigger();
    EXPECT_FALSE(form->gridOn());
    raster->trigger();
    EXPECT_TRUE(form->gridOn());
}

TEST_F(EditorTest, ResizeKeepsTheWindowToItsContent) {
    struct Case {
        QSize asked, result;
    };
    // Any width over 960 becomes 1028 and the height is capped at 646: 1200x800 gives 1028x646,
    // 961x600 gives 1028x600, 960x647 only loses one row, and 700x500 is left alone.
    for (const Case& c : {Case{{1200, 800}, {1028, 646}}, Case{{961, 600}, {1028, 600}}, Case{{960, 647}, {960, 646}},
                          Case{{700, 500}, {700, 500}}, Case{{1028, 646}, {1028, 646}}}) {
        form->resize(c.asked);
        // Polled, because the correction can arrive through later events rather than inside
        // resize().
        QTRY_COMPARE(form->size(), c.result);
    }
}

TEST_F(EditorTest, PointerIsHiddenWhileCarryingAndACrossOtherwise) {
    moveTo(50, 50);
    EXPECT_EQ(form->Draw->cursor().shape(), Qt::CrossCursor);
    // Taking a heart from the palette starts carrying it, which hides the pointer over the area.
    clickPalette("herz_image");
    moveTo(60, 60);
    EXPECT_EQ(form->Draw->cursor().shape(), Qt::BlankCursor);
    // After the press the cross is back, so the press ended the carrying.
    press();
    moveTo(70, 70);
    EXPECT_EQ(form->Draw->cursor().shape(), Qt::CrossCursor);
}

TEST_F(EditorTest, ObjectsAreDrawnOnBlackAndDeletedOnesVanish) {
    put("dreck_image", 96, 96);
    // The pointer is moved well away from the object before the surface is read.
    moveTo(400, 400);
    const Picture& dreck = form->placement.engine.pictures().Find("dreck1");
    // The object's top-left is at (96, 96), so its picture pixel (16, 16) lands at (112, 112);
    // empty surface stays 0, black.
    EXPECT_EQ(form->surface.pixel(96 + 16, 96 + 16), dreck.pixel(16, 16));
    EXPECT_EQ(form->surface.pixel(300, 300), 0u);
    // What the window shows is the surface.
    QTest::qWait(0);
    const QImage shown = form->Draw->grab().toImage();
    EXPECT_EQ(shown.pixelColor(96 + 16, 96 + 16), QColor::fromRgb(dreck.pixel(16, 16)));
    // An Alt-click inside the object deletes it, and its pixels return to 0.
    clickAt(100, 100, Qt::AltModifier);
    EXPECT_EQ(form->surface.pixel(96 + 16, 96 + 16), 0u);
}

namespace {

// Strongly red pixels in a square around (x, y).
int redPixelsAround(const Surface& s, int x, int y) {
    int n = 0;
    // A 26-by-26 square from x-12 to x+13, clipped to the 800 by 600 surface.
    for (int py = std::max(0, y - 12); py < std::min(600, y + 14); ++py)
        for (int px = std::max(0, x - 12); px < std::min(800, x + 14); ++px) {
            const Color c = s.pixel(px, py);
            // The colour is unpacked as red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
            if (((c >> 16) & 0xFF) > 150 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80) ++n;
        }
    return n;
}

// Whether the frame shown has a red note at (x, y) that the plain redraw of the objects has not.
bool noteShownAt(TForm1& form, int x, int y) {
    const int shown = redPixelsAround(form.surface, x, y);
    // Red in the objects themselves counts in both tallies; only what the redraw removes, more
    // than 5 pixels, counts as a note.
    form.updatescreen();
    return shown > redPixelsAround(form.surface, x, y) + 5;
}

}  // namespace

TEST_F(EditorTest, WalkerShowsItsPairNumberBesideThePointer) {
    clickPalette("herz_image");
    moveTo(400, 304);
    // A note would sit 10 pixels left of and above the pointer: (390, 294) for a pointer at (400,
    // 304).
    EXPECT_FALSE(noteShownAt(*form, 390, 294)) << "hearts carry no number";
    press();
    clickPalette("lokalbot_image");
    moveTo(200, 304);
    EXPECT_TRUE(noteShownAt(*form, 190, 294));
    press();
    // Picking up the turn point (put on the worm's row with it) shows the same number beside it.
    clickAt(298, 306);
    moveTo(600, 104);
    // The carried turn point is in slot 2, and the looked-up object still has number 1, the number
    // shown beside the pointer.
    EXPECT_EQ(form->placement.currentSlot, 2);
    EXPECT_EQ(object(4, 2)->number, 1);
    EXPECT_TRUE(noteShownAt(*form, 590, 94));
}

TEST_F(EditorTest, CharacterKeyLeavesTheAttachedObjectWhereItIs) {
    clickPalette("herz_image");
    moveTo(64, 64);
    // Shift alone produces no character, so kind 1 stays carried.
    QTest::keyClick(form.get(), Qt::Key_Shift);  // no character: still carrying
    EXPECT_EQ(form->placement.currentKind, 1);
    QTest::keyClick(form.get(), Qt::Key_A);
    // A character key drops the carried kind to 0 without placing anything.
    EXPECT_EQ(form->placement.currentKind, 0);
    EXPECT_EQ(form->placement.lastKind, 0) << "a key puts nothing down";
    moveTo(200, 200);
    // The heart stays at x 64, where it was when the key came, although the pointer moved on.
    EXPECT_EQ(object(1, 1)->X, 64);
    // Taken and let go before ever reaching the area: it stays at (1, 1).
    clickPalette("herz_image");
    // Escape before the pointer has reached the drawing area leaves the object at its starting
    // place.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    moveTo(300, 300);
    EXPECT_EQ(object(1, 2)->X, 1);
    EXPECT_EQ(object(1, 2)->Y, 1);
}

TEST_F(EditorTest, EscapeStillLetsGoAfterAMenuOpenedWithTheMouseWasClosedWithEscape) {
    QMenuBar* bar = form->menuBar();
    // The first menu is opened with a mouse click at the centre of its title.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions().front()).center());
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5)) << "no menu opened";
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5)) << "the menu stayed open";
    // Two rounds, so that the Escape handling still works after it has been used once; the heart
    // lands at x 64, then 128.
    for (int round = 1; round <= 2; ++round) {
        clickPalette("herz_image");
        moveTo(64 * round, 64);
        key(Qt::Key_Escape);
        EXPECT_EQ(form->placement.currentKind, 0) << "the heart still hangs at the mouse, round " << round;
        // The Ctrl-drag from (40, 40) to (200, 120) encloses the heart left at (64, 64) or (128,
        // 64), so something is chosen.
        drag({40, 40}, {200, 120}, Qt::ControlModifier);
        ASSERT_FALSE(form->selection.empty()) << round;
        key(Qt::Key_Escape);
        EXPECT_TRUE(form->selection.empty()) << "the group is still chosen, round " << round;
    }
}

TEST_F(EditorTest, QtsOwnDialogTextsAreGerman) {
    QTranslator texts;
    // Without Qt's German translation files the texts could not be German, so the test stops here.
    ASSERT_TRUE(installGermanQtTexts(texts)) << "Qt's German translations are not installed";
    QtDesktop real(Language::German);
    // The dialog runs modally: read its labels and buttons from inside its own event loop, then
    // cancel it.
    QStringList seen;
    // The dialog blocks inside its own event loop; the timer fires there every 10 ms and keeps
    // running for the second dialog too.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The timer can fire before the dialog is up; those ticks do nothing.
        if (!dialog) return;
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            if (const auto* label = dialog->findChild<QLabel*>(name)) seen << label->text();
        if (const auto* buttons = dialog->findChild<QDialogButtonBox*>())
            for (const QAbstractButton* b : buttons->buttons()) seen << b->text();
        // Rejecting the dialog makes the call return no file name.
        dialog->reject();
    });
    look.start(10);
    EXPECT_FALSE(real.openFileName(form.get(), form->OpenDialog1));
    // The & in "Datei&name:" marks the shortcut letter.
    EXPECT_EQ(seen.join(" | ").toStdString(), "Suchen in: | Datei&name: | Dateien des Typs: | Öffnen | Abbrechen");
    // Cleared so the save dialog's texts are compared on their own.
    seen.clear();
    EXPECT_FALSE(real.saveFileName(form.get(), form->SaveDialog1));
    EXPECT_EQ(seen.join(" | ").toStdString(), "Suchen in: | Datei&name: | Dateien des Typs: | S&peichern | Abbrechen");
}
