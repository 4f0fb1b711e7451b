// How many actions a level takes: the level of a floor of two rows, four girders, nine hearts,
// five gems, a worm and a beetle, built once with the tools the editor had before painting and the
// walker's turn point (single objects, Shift+click chains, a copied group pasted), and once with
// them. Every click, palette click, drag, key and menu command counts one; moving the mouse does
// not. docs/editor.md gives the counts.
#include "EditorFixture.h"

#include <algorithm>
#include <iostream>

#include <QAction>

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

namespace {

constexpr int kGrassY = 536, kEarthY = 568;
// The girders: the first of their four cells.
const QPoint kGirders[] = {{96, 440}, {480, 440}, {288, 344}, {160, 248}};
const QPoint kHearts[] = {{104, 416}, {136, 416}, {168, 416}, {296, 320}, {328, 320}, {360, 320},
                          {168, 224}, {200, 224}, {232, 224}};
const QPoint kGems[] = {{520, 416}, {552, 416}, {40, 512}, {600, 512}, {640, 512}};
const QPoint kWorm{200, 520};    // on the floor
const QPoint kBeetle{496, 424};  // on the second girder

// The map's entries with the plain earth pieces taken as one (painting varies them by position)
// and without the walkers' turn points (where each ends up is checked on its own).
std::vector<std::tuple<int, int, int>> comparable(const Placement& placement) {
    std::vector<std::tuple<int, int, int>> out;
    for (const ObjectRef& ref : placement.entryObjects()) {
        if (isWalkerKind(ref.kind) && ref.slot % 2 == 0) continue;
        const tmyimagesprite* o = placement.object(ref);
        const int kind = ref.kind == 11 || ref.kind == 12 || ref.kind == 15 ? 10 : ref.kind;
        out.emplace_back(static_cast<int>(o->X), static_cast<int>(o->Y), kind);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

class MeasureTest : public EditorTest {
protected:
    int actions = 0;
    void palette(const char* control) {
        clickPalette(control);
        ++actions;
    }
    void at(int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        clickAt(x, y, modifiers);
        ++actions;
    }
    void stroke(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
        drag(from, to, modifiers);
        ++actions;
    }
    void command(const char* item) {
        menu(item);
        ++actions;
    }
    // A chain of one kind: the first put down, each further one made with Shift+click and left
    // where the next Shift+click finds it, the last put down with a plain click.
    void chain(const char* control, const std::vector<QPoint>& places) {
        palette(control);
        at(places[0].x(), places[0].y());
        if (places.size() == 1) return;
        at(places[1].x(), places[1].y(), Qt::ShiftModifier);  // makes the next one
        for (std::size_t i = 1; i + 1 < places.size(); ++i) at(places[i].x(), places[i].y(), Qt::ShiftModifier);
        at(places.back().x(), places.back().y());
    }
    void walkerByHand(const char* control, QPoint start, QPoint turn, std::uint8_t kind) {
        palette(control);
        at(start.x(), start.y());
        // Before, its turn point waited at (5, 5): picked up there and put on the row. Here it
        // is picked up where it went, which is the same one click.
        const tmyimagesprite* waiting = object(kind, slotsUsed(kind));
        at(static_cast<int>(waiting->X) + 2, static_cast<int>(waiting->Y) + 2);
        at(turn.x(), turn.y());
    }
};

TEST_F(MeasureTest, TheExampleLevelTakesLessThanHalfTheActionsWithPaintingAndTurnPoints) {
    // ---- With the tools of before.
    // The floor's end pieces lie off the 8-pixel grid: the grid goes off for them.
    command("Raster1");
    palette("gras1_image");
    at(4, kGrassY);
    palette("dreck8_image");  // "Dreck 8", the earth's left end
    at(4, kEarthY);
    command("Raster1");
    palette("gras5_image");
    at(704, kGrassY);
    palette("dreck9_image");
    at(704, kEarthY);
    // Seven middles of each row by chains, then the block of 14 copied and pasted twice.
    std::vector<QPoint> grass, earth;
    for (int x = 32; x <= 224; x += 32) {
        grass.push_back({x, kGrassY});
        earth.push_back({x, kEarthY});
    }
    chain("gras2_image", grass);
    chain("dreck_image", earth);
    stroke({30, 530}, {260, 599}, Qt::ControlModifier);
    command("Kopieren1");
    for (int x : {256, 480}) {
        command("Einfuegen1");
        at(x, kGrassY);
    }
    // The first girder piece by piece (its left end off the grid), then copied three times.
    const QPoint g = kGirders[0];
    command("Raster1");
    palette("plattform10_image");
    at(g.x() + 10, g.y());
    command("Raster1");
    palette("plattform11_image");
    at(g.x() + 32, g.y());
    palette("plattform12_image");
    at(g.x() + 64, g.y());
    palette("plattform13_image");
    at(g.x() + 96, g.y());
    stroke({g.x() + 8, g.y() - 4}, {g.x() + 130, g.y() + 36}, Qt::ControlModifier);
    command("Kopieren1");
    command("Raster1");  // a paste snaps to the grid: off, for the left ends' 10 pixels
    for (std::size_t i = 1; i < std::size(kGirders); ++i) {
        command("Einfuegen1");
        at(kGirders[i].x() + 10, kGirders[i].y());
    }
    command("Raster1");
    chain("herz_image", {std::begin(kHearts), std::end(kHearts)});
    chain("rubin1_image", {std::begin(kGems), std::end(kGems)});
    walkerByHand("lokalbot_image", kWorm, {704, kWorm.y()}, 4);
    walkerByHand("lokalbot2_image", kBeetle, {608, kBeetle.y()}, 5);
    const int before = actions;
    const auto builtBefore = comparable(form->placement);
    ASSERT_EQ(form->placement.liveObjectCount(), 46 + 16 + 9 + 5 + 4);

    // ---- With painting and turn points that go onto the walker's row.
    form->placement.modified = false;
    menu("Neu2");
    ASSERT_EQ(form->placement.liveObjectCount(), 0);
    actions = 0;
    palette("gras2_image");
    stroke({0, kGrassY}, {704, kEarthY}, Qt::ShiftModifier);  // grass over earth, ends and all
    palette("plattform11_image");
    for (const QPoint& girder : kGirders) stroke(girder, girder + QPoint(96, 0), Qt::ShiftModifier);
    chain("herz_image", {std::begin(kHearts), std::end(kHearts)});
    chain("rubin1_image", {std::begin(kGems), std::end(kGems)});
    palette("lokalbot_image");
    at(kWorm.x(), kWorm.y());
    palette("lokalbot2_image");
    at(kBeetle.x(), kBeetle.y());
    const int after = actions;

    EXPECT_EQ(comparable(form->placement), builtBefore) << "the same level both ways";
    // The turn points: the worm's at the floor's end (gras5 ends at 732), the beetle's where its
    // girder ends (plattform9 ends at 600), each on its walker's row.
    EXPECT_EQ(object(4, 2)->X, 732 - 32);
    EXPECT_EQ(object(4, 2)->Y, kWorm.y());
    EXPECT_EQ(object(5, 2)->X, 600 + 10);
    EXPECT_EQ(object(5, 2)->Y, kBeetle.y());
    std::cout << "actions before: " << before << ", now: " << after << "\n";
    RecordProperty("actionsBefore", before);
    RecordProperty("actionsNow", after);
    EXPECT_LT(2 * after, before);
}
