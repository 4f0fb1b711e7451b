// What the window tells and shows besides the map: the status line, the game's views over the
// drawing area, and that none of it ever reaches a map file.
#include "EditorFixture.h"

#include <functional>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include "shared/MapFormat.h"

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

namespace {

// Pixels in the rectangle that are not black.
int litPixels(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) ++n;
    return n;
}

}  // namespace

TEST_F(EditorTest, StatusLineFillsTheStripBelowTheDrawingArea) {
    const QRect line = form->statusLine->geometry();
    EXPECT_EQ(form->statusLine->parentWidget(), form->centralWidget());
    EXPECT_EQ(line.top(), form->Draw->geometry().bottom() + 1);
    EXPECT_EQ(line.bottom(), form->centralWidget()->rect().bottom());
    EXPECT_EQ(line.height(), 27);
    EXPECT_EQ(line.width(), form->centralWidget()->width());
}

TEST_F(EditorTest, StatusLineTellsPositionObjectCountsAndFile) {
    auto status = [&] {
        return QStringList({form->statusPosition->text(), form->statusObject->text(), form->statusCount->text(),
                            form->statusFile->text()})
            .join(" | ")
            .toStdString();
    };
    EXPECT_EQ(status(), "Position: 0, 0 | – | Objekte: 0/500 | Unbenannt");

    put("herz_image", 96, 96);
    clickPalette("lokalbot_image");  // a worm pair: two of its kind's slots
    clickAt(200, 304);
    // Over the heart, off the grid: the position is the grid point an object would go to.
    moveTo(101, 99);
    EXPECT_EQ(status(), "Position: 104, 96 | Herz bei (96, 96) | Objekte: 3/500 · Wurm: 2/200 Plätze | Unbenannt *");
    moveTo(298, 306);
    EXPECT_EQ(form->statusObject->text().toStdString(), "Umkehrpunkt zu Wurm 1 bei (296, 304)");

    // Deleted objects leave the count of objects, not their slots.
    clickAt(202, 306, Qt::AltModifier);
    EXPECT_EQ(form->statusCount->text().toStdString(), "Objekte: 1/500 · Wurm: 2/200 Plätze");

    // Without the grid the pointer's own position; an object hanging at the mouse is named.
    form->Raster1->setChecked(false);
    clickPalette("dreck_image");
    moveTo(101, 299);
    EXPECT_EQ(form->statusPosition->text().toStdString(), "Position: 101, 299");
    EXPECT_EQ(form->statusObject->text().toStdString(), "Dreck 1 bei (101, 299) an der Maus");

    // Saved: the file's name without the mark.
    press();
    saveAs("level.map");
    EXPECT_EQ(form->statusFile->text().toStdString(), "level.map");
    put("herz_image", 304, 304);
    EXPECT_EQ(form->statusFile->text().toStdString(), "level.map *");
}

TEST_F(EditorTest, GameViewsAreOptionsOnAtStartAndTheBackgroundOff) {
    QMenu* optionen = form->menuBar()->actions().value(2)->menu();
    ASSERT_NE(optionen, nullptr);
    QStringList checked;
    for (QAction* a : optionen->actions())
        if (a->isCheckable()) checked << a->objectName() + (a->isChecked() ? "=on" : "=off");
    EXPECT_EQ(checked, QStringList({"Raster1=on", "Punktezeile1=on", "Startpunkt1=on", "Laufwege1=on", "Kachelraster1=on"}));
    ASSERT_EQ(form->backgroundItems.size(), 12u) << "none, then the game's 11 backgrounds";
    EXPECT_TRUE(form->backgroundItems[0]->isChecked());
    EXPECT_EQ(form->background(), std::nullopt);
}

TEST_F(EditorTest, EachGameViewShowsWhereTheGameWillAndOnlyWhenChecked) {
    // A worm walking right to its turn point 200 pixels on; nothing else on the map.
    clickPalette("lokalbot_image");
    clickAt(200, 304);
    clickAt(298, 306);  // its turn point, from where it went with the worm
    clickAt(432, 304);
    moveTo(700, 100);  // the pointer away from all of it

    QAction* views[] = {form->Punktezeile1, form->Startpunkt1, form->Laufwege1, form->Kachelraster1};
    struct Case {
        QAction* view;
        QRect where;  // where it shows, clear of the objects and of the other views
    };
    const Case cases[] = {
        {form->Punktezeile1, {300, 0, 32, 25}},      // the score line's strip, y 0 to 24
        {form->Startpunkt1, {769, 548, 31, 42}},     // the players' start
        {form->Laufwege1, {260, 290, 160, 30}},      // between the worm and its turn point
        {form->Kachelraster1, {20, 400, 30, 30}},    // the tile raster's line at x 32
    };
    for (const Case& c : cases) {
        const std::string name = c.view->objectName().toStdString();
        for (QAction* v : views) v->setChecked(v == c.view);
        EXPECT_GT(litPixels(shown(), c.where), 5) << name << " on";
        c.view->setChecked(false);
        EXPECT_EQ(litPixels(shown(), c.where), 0) << name << " off";
    }
    // The tile raster is the grid's: without "Raster" it is not drawn.
    form->Kachelraster1->setChecked(true);
    form->Raster1->setChecked(false);
    EXPECT_EQ(litPixels(shown(), {20, 400, 30, 30}), 0);
    EXPECT_EQ(litPixels(shown(), {20, 0, 760, 600}), litPixels(shown(), {200, 290, 260, 30}))
        << "nothing but the worm and its turn point is drawn";
}

TEST_F(EditorTest, PlayersStartIsDrawnWhereTheGamePutsThem) {
    for (QAction* view : {form->Punktezeile1, form->Laufwege1, form->Kachelraster1}) view->setChecked(false);
    const QImage image = shown();
    // The player's 31 x 42 box at (769, 548), standing on y 590: drawn inside, nothing around it.
    EXPECT_GT(litPixels(image, {769, 548, 31, 42}), 200);
    EXPECT_EQ(litPixels(image, {740, 548, 29, 42}), 0) << "left of it";
    EXPECT_EQ(litPixels(image, {740, 520, 60, 28}), 0) << "above it";
    EXPECT_EQ(litPixels(image, {740, 590, 60, 10}), 0) << "below it";
}

TEST_F(EditorTest, ABackgroundChosenIsDrawnBehindTheObjects) {
    put("dreck_image", 96, 96);
    form->backgroundItems[4]->trigger();  // the game's background "3"
    EXPECT_EQ(form->background(), 3);
    EXPECT_FALSE(form->backgroundItems[0]->isChecked()) << "one background at a time";
    const Picture& background = form->placement.engine.pictures().Find("3");
    const Picture& dreck = form->placement.engine.pictures().Find("dreck1");
    EXPECT_EQ(form->surface.pixel(500, 300), background.pixel(500, 300));
    EXPECT_EQ(form->surface.pixel(96 + 16, 96 + 16), dreck.pixel(16, 16));
    form->backgroundItems[0]->trigger();
    EXPECT_EQ(form->surface.pixel(500, 300), 0u);
}

TEST_F(EditorTest, ASavedMapIsWhatTheWriterMakesOfTheObjectsWhateverIsShown) {
    // A built-in level, with leftovers past its count that the writer keeps.
    const std::optional<MapFile> original = readBuiltinMap(10);
    ASSERT_TRUE(original);
    const std::vector<std::uint8_t> originalBytes(original->bytes.begin(), original->bytes.end());
    writeBytes(path("level.map"), originalBytes);
    desktop.files.push_back(path("level.map"));
    menu("ffnen1");

    // Every view on, a background, a finding shown, a group chosen.
    for (QAction* view : {form->Punktezeile1, form->Startpunkt1, form->Laufwege1, form->Kachelraster1})
        view->setChecked(true);
    form->backgroundItems[6]->trigger();
    form->shownFinding = ObjectRef{1, 1};
    drag({0, 0}, {799, 599}, Qt::ControlModifier);
    ASSERT_FALSE(form->selection.empty());
    moveTo(400, 300);
    EXPECT_EQ(saveAs("same.map"), originalBytes);

    // The first heart deleted: the map is the level's entries without it.
    std::vector<MapEntry> entries;
    for (int n = 1; n <= original->count(); ++n) entries.push_back(original->entry(n));
    ASSERT_EQ(entries[0].kind, 1);
    clickAt(entries[0].x + 5, entries[0].y + 5, Qt::AltModifier);
    entries.erase(entries.begin());
    const std::optional<MapFile> expected = layOutMap(entries, *original);
    ASSERT_TRUE(expected);
    EXPECT_EQ(saveAs("less.map"), std::vector<std::uint8_t>(expected->bytes.begin(), expected->bytes.end()));
}

TEST_F(EditorTest, TheDrawingAreaShowsNothingOnceTheMapHasNothingInThePlayArea) {
    // Without the views over it, the drawing area of a map with nothing to draw is black.
    for (QAction* view : {form->Punktezeile1, form->Startpunkt1, form->Laufwege1, form->Kachelraster1}) view->setChecked(false);
    const std::optional<MapFile> builtin = readBuiltinMap(10);
    ASSERT_TRUE(builtin);
    writeBytes(path("level.map"), std::vector<std::uint8_t>(builtin->bytes.begin(), builtin->bytes.end()));
    const QString level = path("level.map");
    writeBytes(path("empty.map"), mapBytes({}, 0));
    writeBytes(path("outside.map"), mapBytes({{900, 100, 1}, {100, 700, 9}}, 2));
    struct Case {
        const char* what;
        std::function<void()> emptyTheMap;
    };
    const Case cases[] = {
        {"undo of the only object", [&] { put("herz_image", 96, 96); menu("Rueckgaengig1"); }},
        {"New after a level", [&] { form->openMap(level); menu("Neu2"); }},
        {"Open of an empty map", [&] { form->openMap(level); form->openMap(path("empty.map")); }},
        {"Open of a map whose objects lie outside", [&] { form->openMap(level); form->openMap(path("outside.map")); }},
    };
    for (const Case& c : cases) {
        put("herz_image", 400, 304);  // something on screen before
        ASSERT_GT(litPixels(shown(), QRect(400, 304, 13, 13)), 0) << c.what;
        menu("Rueckgaengig1");
        c.emptyTheMap();
        EXPECT_EQ(litPixels(shown(), QRect(0, 0, 800, 600)), 0) << c.what;
        form->placement.modified = false;
    }
}

TEST_F(EditorTest, PalettePicturesBackgroundsAndTheGridKeyTellWhatTheyAre) {
    struct Tip {
        const char* control;
        const char* text;
    };
    const Tip tips[] = {
        {"herz_image", "Herz\nHerz: alle einsammeln beendet das Level · Art 1"},
        {"gras1_image", "Gras 1\nKachel: fest, trägt den Spieler · linkes Endstück einer Reihe · Art 19"},
        {"plattform13_image", "Plattform 9\nKachel: fest, trägt den Spieler · rechtes Endstück einer Reihe · Art 47"},
        {"dreck_image", "Dreck 1\nKachel: fest, trägt den Spieler · Mittelstück einer Reihe · Art 10"},
        {"lokalbot2_image", "Käfer\nGegner: folgt dem Spieler auf seiner Strecke · Art 5"},
        {"krone_image", "Baumkrone\nDekoration: nur gezeichnet · Art 24"},
    };
    for (const Tip& t : tips) EXPECT_EQ(form->findChild<PictureControl*>(t.control)->toolTip().toStdString(), t.text);
    for (const PictureControl* control : form->paletteControls) EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();

    EXPECT_EQ(form->backgroundItems[1]->text().toStdString(), "1 Sonnige Wiese");
    EXPECT_EQ(form->backgroundItems[11]->text().toStdString(), "11 Im kaputten Spiel");

    // G switches the grid and leaves the object at the mouse hanging there.
    clickPalette("gras1_image");
    moveTo(101, 99);
    key(Qt::Key_G);
    EXPECT_FALSE(form->gridOn());
    EXPECT_EQ(form->placement.currentKind, 19);
    moveTo(101, 99);
    EXPECT_EQ(object(19, 1)->X, 101);
    key(Qt::Key_G);
    EXPECT_TRUE(form->gridOn());
    press();

    // The status line counts the chosen objects.
    put("herz_image", 200, 200);
    put("herz_image", 240, 200);
    drag({190, 190}, {300, 230}, Qt::ControlModifier);
    EXPECT_EQ(form->statusCount->text().toStdString(), "Objekte: 3/500 · gewählt: 2 · Herz: 2/200 Plätze");
}
