// The editor's placement core without a window: snapping to the grid, maps read into the slot
// tables and written back byte for byte, and the steps undo keeps, taken back and done again.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "editor/Placement.h"
#include "shared/MapFormat.h"
#include "shared/Picture.h"

using namespace trivok;
using namespace trivok::editor;

namespace {

// Kind codes as the map entries hold them; kWorm and kBeetle are walkers, which the cases below
// use in start and turn point pairs.
constexpr std::uint8_t kHeart = 1, kWorm = 4, kBeetle = 5, kEarth = 10, kGrass = 21, kGem = 39, kCannon = 43;

// value() throws when layOutMap gives no map, so a layout that cannot be made fails the test at
// once instead of yielding a map to compare.
MapFile laidOut(const std::vector<MapEntry>& entries) { return layOutMap(entries).value(); }

// Only entries 1 to validCount are collected, so bytes kept past the count never show here; this
// is how a map written over an empty image can match on entries while its bytes differ.
std::vector<MapEntry> entriesOf(const MapFile& map) {
    std::vector<MapEntry> entries;
    for (int n = 1; n <= map.validCount(); ++n) entries.push_back(map.entry(n));
    return entries;
}

// A map written from the slot tables over itself: its own leftovers past the count stay.
MapFile written(const Placement& p, const MapFile& base) { return p.buildMapFile(base).value(); }

}  // namespace

TEST(PlacementCore, SnapsToTheNearestGridPointAndHalfWayToTheEvenOne) {
    struct Case {
        int v, grid, snapped;
    };
    // Halves go to the even multiple of the grid: 4 on 8 lies between 0 (0 × 8) and 8 (1 × 8) and
    // goes to 0; 12 goes to 16 (2 × 8), not 8; 20 also goes to 16, not 24. On a grid of 10, 15 and
    // 25 both give 20.
    const Case cases[] = {
        // The editor's grid of 8.
        {0, 8, 0}, {3, 8, 0}, {4, 8, 0}, {5, 8, 8}, {12, 8, 16}, {20, 8, 16}, {799, 8, 800},
        // Left of and above the area: the same rule, not rounding towards zero.
        {-3, 8, 0}, {-4, 8, 0}, {-5, 8, -8}, {-12, 8, -16}, {-20, 8, -16}, {-801, 8, -800},
        // Grids that do not divide the area.
        {15, 10, 20}, {25, 10, 20}, {-15, 10, -20}, {-7, 10, -10}, {4, 3, 3}, {5, 3, 6}, {-5, 3, -6}, {7, 1, 7}, {-7, 1, -7},
    };
    for (const Case& c : cases) EXPECT_EQ(snapToGrid(c.v, c.grid), c.snapped) << c.v << " on a grid of " << c.grid;

    // An object carried with the grid on lands on the grid point; the pointer follows it there.
    Placement p(embeddedPictures());
    ASSERT_TRUE(p.placeNewObject(kHeart));
    // With the grid on, -5 snaps to -8 and 13 to 16; the attached heart lands there, and since
    // that differs from the mouse the pointer is reported moved.
    const MoveOutcome snapped = p.mouseMove(-5, 13, true);
    EXPECT_EQ(snapped.x, -8);
    EXPECT_EQ(snapped.y, 16);
    EXPECT_TRUE(snapped.pointerMoved);
    EXPECT_EQ(p.attachedObject()->X, -8);
    EXPECT_EQ(p.attachedObject()->Y, 16);
    // (24, 32) is already a grid point, so the pointer stays where it is.
    const MoveOutcome onGrid = p.mouseMove(24, 32, true);
    EXPECT_FALSE(onGrid.pointerMoved);
    // Grid off: the object takes the raw position and the pointer is left alone.
    const MoveOutcome free = p.mouseMove(-5, 13, false);
    EXPECT_EQ(p.attachedObject()->X, -5);
    EXPECT_FALSE(free.pointerMoved);
}

TEST(PlacementCore, MapsInTheWritersOrderAreWrittenBackByteForByte) {
    MapFile withLeftovers = laidOut({{100, 560, kHeart}, {0, 592, kGrass}});
    // Entry 3 and a byte two past the count's offset lie outside the two counted entries, so only
    // a write over this same map brings them back.
    withLeftovers.setEntry(3, {7, 7, kGem});  // past the count: kept as it was
    withLeftovers.bytes[kMapCountOffset + 2] = 0xAB;
    struct Case {
        const char* name;
        MapFile map;
    };
    std::vector<Case> cases = {
        {"empty", MapFile()},
        {"one heart", laidOut({{400, 560, kHeart}})},
        {"two walker pairs of each kind",
         laidOut({{10, 20, kWorm}, {90, 20, kWorm}, {30, 40, kWorm}, {30, 40, kWorm}, {5, 6, kBeetle}, {7, 8, kBeetle}})},
        {"off the area and far out", laidOut({{-32, -1, kEarth}, {2000000000, -2000000000, kCannon}, {-1, 900, kGem}})},
        {"leftovers past the count", withLeftovers},
    };
    // The loop runs until readBuiltinMap gives no map; the check after it makes sure built-in
    // levels were found at all.
    for (int n = 1; std::optional<MapFile> level = readBuiltinMap(n); ++n) cases.push_back({"built-in level", *level});
    ASSERT_GT(cases.size(), 30u);

    for (const Case& c : cases) {
        Placement p(embeddedPictures());
        ASSERT_EQ(p.loadMap(c.map), LoadOutcome::Loaded) << c.name;
        EXPECT_EQ(p.liveObjectCount(), c.map.validCount()) << c.name;
        // Written over itself, the map comes back byte for byte, leftovers included.
        EXPECT_TRUE(written(p, c.map).bytes == c.map.bytes) << c.name;
        // Over an empty image the entries are the same; only the leftovers are gone.
        EXPECT_EQ(entriesOf(written(p, MapFile())), entriesOf(c.map)) << c.name;
    }
}

TEST(PlacementCore, MapsOutOfTheWritersOrderAreTidiedOnTheWayThrough) {
    struct Case {
        const char* name;
        std::vector<MapEntry> entries;  // as the file holds them
        std::vector<MapEntry> written;
    };
    const Case cases[] = {
        {"grouped by kind in the writer's order", {{0, 592, kGrass}, {1, 1, kHeart}, {2, 2, kGrass}},
         {{1, 1, kHeart}, {0, 592, kGrass}, {2, 2, kGrass}}},
        {"a walker without its turn point turns where it starts", {{1, 1, kHeart}, {50, 60, kWorm}},
         {{1, 1, kHeart}, {50, 60, kWorm}, {50, 60, kWorm}}},
        {"codes that are no kind, and the reserved kind, are dropped",
         {{1, 1, 0}, {2, 2, 2}, {3, 3, 50}, {4, 4, 52}, {5, 5, 255}, {6, 6, kHeart}}, {{6, 6, kHeart}}},
    };
    for (const Case& c : cases) {
        MapFile map;
        // The entries go in with setEntry and setCount, not layOutMap, so the file keeps exactly
        // the order listed, out of the writer's order.
        for (std::size_t i = 0; i < c.entries.size(); ++i) map.setEntry(static_cast<int>(i) + 1, c.entries[i]);
        map.setCount(static_cast<std::uint16_t>(c.entries.size()));
        Placement p(embeddedPictures());
        ASSERT_EQ(p.loadMap(map), LoadOutcome::Loaded) << c.name;
        const MapFile once = written(p, MapFile());
        EXPECT_EQ(entriesOf(once), c.written) << c.name;
        // What was written once reads and writes back unchanged.
        Placement again(embeddedPictures());
        ASSERT_EQ(again.loadMap(once), LoadOutcome::Loaded) << c.name;
        // A second read and write of the tidied map changes nothing, so tidying is done once.
        EXPECT_TRUE(written(again, once).bytes == once.bytes) << c.name;
    }

    // A kind that would need more than its slots is not loaded, and what was there stays.
    std::vector<MapEntry> hearts(201, MapEntry{1, 1, kHeart});
    Placement p(embeddedPictures());
    ASSERT_EQ(p.loadMap(laidOut({{9, 9, kGem}})), LoadOutcome::Loaded);
    std::pair<std::uint8_t, int> overfull;
    // 201 hearts are one more than the 200 slots a kind holds; the kind and the count asked for
    // come back through the pointer, and the gem loaded before stays.
    EXPECT_EQ(p.loadMap(laidOut(hearts), &overfull), LoadOutcome::TooManyOfAKind);
    EXPECT_EQ(overfull, (std::pair<std::uint8_t, int>{kHeart, 201}));
    EXPECT_EQ(entriesOf(written(p, MapFile())), (std::vector<MapEntry>{{9, 9, kGem}}));
}

TEST(PlacementCore, EveryStepTakenBackAndDoneAgainGivesBackEachState) {
    const MapFile start = laidOut({{400, 560, kHeart},
                                   {100, 560, kHeart},
                                   {10, 20, kWorm},
                                   {90, 20, kWorm},
                                   {0, 592, kGrass},
                                   {32, 592, kGrass},
                                   {200, 300, kGem}});
    struct Case {
        const char* name;
        std::function<void(Placement&)> step;
        std::size_t tablesChanged;
    };
    // tablesChanged counts the kinds whose slot tables differ: a paste of hearts, worms and grass
    // touches three, and clearing touches all four kinds of the start map.
    const Case cases[] = {
        {"an object moved", [](Placement& p) { p.moveObjects({{kGem, 1}}, -40, 8); }, 1},
        {"a walker deleted as a pair",
         [](Placement& p) {
             // markDeleted acts on currentKind and currentSlot; slot 2 is the first pair's turn
             // point, and setting currentKind back to 0 leaves nothing attached.
             p.currentKind = kWorm;
             p.currentSlot = 2;
             p.markDeleted();
             p.currentKind = 0;
         },
         1},
        {"a new object from the palette, put down",
         [](Placement& p) {
             ASSERT_TRUE(p.placeNewObject(kCannon));
             p.mouseMove(64, 64, true);
             p.mousePress(false, false);
         },
         1},
        {"a new walker pair", [](Placement& p) { ASSERT_TRUE(p.placeNewObject(kBeetle)); }, 1},
        {"a group of kinds pasted",
         [](Placement& p) {
             const std::vector<CopiedObject> copies = p.copyObjects({{kHeart, 1}, {kWorm, 1}, {kGrass, 2}});
             ASSERT_TRUE(p.placeCopies(copies, 500, 100));
         },
         3},
        {"a group deleted", [](Placement& p) { p.deleteObjects({{kHeart, 2}, {kGrass, 1}, {kGrass, 2}}); }, 2},
        {"the map cleared", [](Placement& p) { p.clear(); }, 4},
    };
    for (const Case& c : cases) {
        Placement p(embeddedPictures());
        ASSERT_EQ(p.loadMap(start), LoadOutcome::Loaded);
        const MapState before = p.state();
        // Two states of an untouched placement give an empty change.
        EXPECT_TRUE(mapChange(before, p.state()).empty());
        c.step(p);
        const MapState after = p.state();
        // The written map after the step is kept so it can be compared after each redo.
        const MapFile afterMap = written(p, MapFile());
        const MapChange change = mapChange(before, after);
        ASSERT_EQ(change.tables.size(), c.tablesChanged) << c.name;

        // Two rounds show that one change can be taken back and done again repeatedly, each time
        // to the same state and the same bytes.
        for (int round = 0; round < 2; ++round) {
            p.apply(change, false);
            EXPECT_EQ(p.state(), before) << c.name;
            EXPECT_TRUE(written(p, start).bytes == start.bytes) << c.name;
            EXPECT_EQ(p.liveObjectCount(), start.validCount()) << c.name;
            p.apply(change, true);
            EXPECT_EQ(p.state(), after) << c.name;
            EXPECT_TRUE(written(p, MapFile()).bytes == afterMap.bytes) << c.name;
        }
    }
}

TEST(PlacementCore, AnUndoneNewObjectFreesItsSlotAndAnUndoneDeleteShowsTheObjectAgain) {
    Placement p(embeddedPictures());
    ASSERT_EQ(p.loadMap(laidOut({{400, 560, kHeart}})), LoadOutcome::Loaded);
    MapState before = p.state();
    ASSERT_TRUE(p.placeNewObject(kHeart));
    const MapChange made = mapChange(before, p.state());
    p.apply(made, false);
    // Taking back the new heart frees slot 2 instead of leaving a deleted heart in it.
    EXPECT_EQ(p.slotsOf(kHeart)->slotsUsed, 1);
    EXPECT_EQ(p.slotsOf(kHeart)->slot(2), nullptr);
    ASSERT_TRUE(p.placeNewObject(kHeart));
    EXPECT_EQ(p.currentSlot, 2) << "the freed slot is handed out again";
    // keyPress lets go of the attached heart, so deleteAtPointer below finds the placed heart
    // rather than acting on one at the mouse.
    p.keyPress();

    before = p.state();
    // (410, 570) lies inside the heart at (400, 560), past its left column and top row, which its
    // hit area leaves out.
    p.mouseMove(410, 570, false);
    ASSERT_TRUE(p.deleteAtPointer());
    // The pointer is taken after the delete and read again after the undo, so apply has to restore
    // the object in the same slot.
    const tmyimagesprite* heart = p.object({kHeart, 1});
    ASSERT_NE(heart, nullptr);
    EXPECT_FALSE(heart->Visible);
    p.apply(mapChange(before, p.state()), false);
    EXPECT_TRUE(heart->Visible);
    EXPECT_EQ(heart->deleted, 0);
    // objectAt finds the heart again once its deletion is taken back.
    EXPECT_EQ(p.objectAt(410, 570), (std::optional<ObjectRef>{ObjectRef{kHeart, 1}}));
}
