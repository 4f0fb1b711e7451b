// The map checker: every built-in map passes; fixture maps with a heart out of reach or a broken
// limit fail with exit status 1 and say why; a map too large to search ends at the budget,
// undecided; how high a player can climb is measured with the real movement.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "game/app/CheckMapFiles.h"
#include "game/sim/ReachSearch.h"
#include "shared/Sprite.h"
#include "tests/support/Harness.h"

using namespace trivok;
using trivok::test::TempFolder;
using trivok::test::writeMap;

namespace {

constexpr std::uint8_t kHeart = 1, kWorm = 4, kEarth = 10, kGrass = 21, kGem = 39;

// Grass along the bottom under the players' start, as every level has.
std::vector<MapEntry> floorRow() {
    std::vector<MapEntry> e;
    for (int x = 0; x < 800; x += 32) e.push_back({x, 592, kGrass});
    return e;
}

// A closed room right of x = 300 between the floor and a ceiling: small enough that the full search
// over every player state stays quick.
std::vector<MapEntry> room(int ceilingY) {
    std::vector<MapEntry> e = floorRow();
    for (int x = 0; x < 800; x += 32) e.push_back({x, ceilingY, kEarth});
    for (int y = ceilingY + 32; y < 592; y += 32) e.push_back({268, y, kEarth});
    return e;
}

std::string run(const std::vector<std::string>& paths, int& status, const CheckBudget& budget = {}) {
    std::ostringstream out;
    status = checkMapFiles(paths, out, budget);
    return out.str();
}

bool has(const std::string& report, const std::string& line) { return report.find(line + "\n") != std::string::npos; }

class BuiltInMap : public testing::TestWithParam<int> {};

TEST_P(BuiltInMap, CanBeWonAndKeepsEveryLimit) {
    const auto map = readBuiltinMap(GetParam());
    ASSERT_TRUE(map);
    const MapReport r = checkMap(*map);
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_TRUE(r.outside.empty());
    EXPECT_GT(r.hearts, 0);
    EXPECT_TRUE(r.passes());
}

INSTANTIATE_TEST_SUITE_P(AllLevels, BuiltInMap, testing::Range(1, 37),
                         [](const testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

TEST(MapChecker, SealedHeartFailsWithStatusOneAndNamesTheHeart) {
    TempFolder dir;
    std::vector<MapEntry> e = room(400);
    // A box of earth on the floor with the first heart inside it; the second lies in the open.
    for (auto [x, y] : {std::pair{320, 560}, {320, 528}, {384, 560}, {384, 528}, {352, 496}}) e.push_back({x, y, kEarth});
    e.push_back({360, 560, kHeart});
    e.push_back({600, 560, kHeart});
    int status = 0;
    const std::string report = run({writeMap(dir.path() / "sealed.map", e)}, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(has(report, "  hearts: 2")) << report;
    EXPECT_TRUE(has(report, "    heart 1: cannot be reached")) << report;
    EXPECT_TRUE(report.find("    heart 2: reached after ") != std::string::npos) << report;
    EXPECT_TRUE(has(report, "  result: FAIL: a heart cannot be reached")) << report;
}

TEST(MapChecker, AMapWithoutHeartsFailsAsTheLevelTheGamePlaysUntilThePlayersDie) {
    TempFolder dir;
    const std::string map = writeMap(dir.path() / "heartless.map", floorRow());
    int status = 0;
    const std::string report = run({map}, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(has(report, "  result: FAIL: no hearts, so nothing completes the level: it is played until the players die "
                            "or leave it"))
        << report;
    // What the game does with it: the level goes on, frame after frame.
    trivok::test::Harness game(map);
    game.tap(vk::F2);
    game.frames(60);
    EXPECT_EQ(game.form->scene, Gameplay);
    EXPECT_EQ(game.form->game.levelState.number, 1);
}

TEST(MapChecker, ABlockedStartNamesWhatBlocksItAndSearchesNoHeart) {
    TempFolder dir;
    std::vector<MapEntry> e = floorRow();
    e.push_back({768, 560, kEarth});  // over the players' start (769, 548)
    e.push_back({400, 560, kHeart});
    const std::string map = writeMap(dir.path() / "blocked.map", e);
    int status = 0;
    const std::string report = run({map}, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(has(report, "    the players' start (769, 548) lies inside a tile")) << report;
    EXPECT_TRUE(report.find(" at (768, 560)\n    heart 1: not searched: nobody can move from the start\n") != std::string::npos)
        << report;
    EXPECT_TRUE(has(report, "  result: FAIL: nobody can move from the start")) << report;
    const MapReport r = checkMap(*readMapFile(map));
    ASSERT_EQ(r.startBlockerEntries.size(), 1u);
    EXPECT_EQ(readMapFile(map)->entry(r.startBlockerEntries[0]), (MapEntry{768, 560, kEarth}));
}

// A heart on a three-tile ledge at several heights above the floor. A running jump held to its top
// rises 153 pixels; switching between running and standing while it rises lets it overshoot its aim
// by a few pixels more, up to 159: enough for a ledge 160 pixels above the floor (the feet stand 2
// pixels above it), not for one 176 up.
TEST(MapChecker, LedgeHeightDecidesWhetherItsHeartIsReached) {
    struct Case {
        int height;
        bool reachable;
    };
    for (const Case c : {Case{96, true}, Case{128, true}, Case{160, true}, Case{176, false}}) {
        const int top = 592 - c.height;
        std::vector<MapEntry> e = room(top - 120);
        for (int x = 400; x < 496; x += 32) e.push_back({x, top, kGrass});
        e.push_back({440, top - 20, kHeart});
        const MapReport r = checkMap(*layOutMap(e));
        ASSERT_EQ(r.heartReachable.size(), 1u);
        EXPECT_EQ(r.heartReachable[0], c.reachable) << "ledge " << c.height << " pixels up";
        EXPECT_EQ(r.passes(), c.reachable) << "ledge " << c.height << " pixels up";
    }
}

// Every state the full search meets is one the game allows: the player never stands inside a tile.
// The room has spikes, so that many moves end in an explosion just before another state is tried.
TEST(MapChecker, SearchNeverPutsThePlayerInsideATile) {
    std::vector<MapEntry> e = room(400);
    for (int x = 320; x < 700; x += 96) e.push_back({x + 2, 562, 51});
    for (int x = 448; x < 544; x += 32) e.push_back({x, 496, kGrass});
    e.push_back({460, 470, kHeart});
    const MapFile map = *layOutMap(e);
    ReachSearch search(map);
    search.explore();
    ASSERT_TRUE(search.complete());
    ASSERT_GT(search.stateCount(), 1000);
    std::vector<SpriteRect> tiles;
    for (const MapEntry& t : e)
        if (t.kind == kGrass || t.kind == kEarth) tiles.push_back({t.x, t.y, t.x + 32, t.y + 32});
    for (int s = 0; s < search.stateCount(); ++s) {
        const auto [x, y] = search.position(s);
        const SpriteRect player{x, y, x + 31, y + 42};
        for (const SpriteRect& t : tiles) ASSERT_FALSE(player.overlaps(t)) << "player at (" << x << ", " << y << ")";
    }
}

// A well of earth walls too high to climb, open only at the top, reached over two ledges: whoever
// drops into it, or down behind it to the edge of the screen, stands there for good.
TEST(MapChecker, DeadEndsAreWhereAPlayerStandsWithoutAWayBack) {
    std::vector<MapEntry> e = floorRow();
    for (int x = 0; x < 800; x += 32) e.push_back({x, 176, kEarth});  // a ceiling keeps the search small
    for (int y = 336; y < 592; y += 32) {
        e.push_back({96, y, kEarth});
        e.push_back({224, y, kEarth});
    }
    for (int x = 320; x < 416; x += 32) e.push_back({x, 496, kGrass});
    for (int x = 256; x < 320; x += 32) e.push_back({x, 400, kGrass});
    e.push_back({600, 560, kHeart});
    ReachSearch search(*layOutMap(e));
    search.explore();
    const std::vector<int> ends = search.deadEnds();
    ASSERT_FALSE(ends.empty());
    for (int s : ends) {
        const auto [x, y] = search.position(s);
        EXPECT_LE(x + 31, 224) << "(" << x << ", " << y << ") is neither in the well nor behind it";
    }
}

// Each fixture is winnable; what makes it fail is the limit it breaks.
TEST(MapChecker, BrokenLimitsFailWithStatusOneAndAreNamed) {
    struct Case {
        const char* name;
        void (*spoil)(MapFile&);
        const char* line;
    };
    auto base = [] {
        std::vector<MapEntry> e = floorRow();
        e.push_back({400, 560, kHeart});
        return e;
    };
    const Case cases[] = {
        {"too many gems",
         [](MapFile& m) {
             const int n = m.count();
             for (int i = 0; i < 101; ++i) m.setEntry(n + 1 + i, {i * 7, 300, kGem});
             m.setCount(static_cast<std::uint16_t>(n + 101));
         },
         "    101 entries of rubin1; the game keeps only the first 100"},
        {"unknown kind",
         [](MapFile& m) {
             m.setEntry(m.count() + 1, {10, 10, 52});
             m.setCount(static_cast<std::uint16_t>(m.count() + 1));
         },
         "    1 entry of kind 52, which no reader knows"},
        {"walker without turn point",
         [](MapFile& m) {
             m.setEntry(m.count() + 1, {100, 578, kWorm});
             m.setCount(static_cast<std::uint16_t>(m.count() + 1));
         },
         "    wurm_r at (100, 578) (entry 27) has no turn point"},
        {"count above 500", [](MapFile& m) { m.setCount(501); }, "    the count says 501 entries; a map holds at most 500"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        MapFile map = *layOutMap(base());
        c.spoil(map);
        const std::string path = (dir.path() / "limit.map").string();
        ASSERT_TRUE(writeMapFile(path, map));
        int status = 0;
        const std::string report = run({path}, status);
        EXPECT_EQ(status, 1) << c.name;
        EXPECT_TRUE(has(report, c.line)) << c.name << "\n" << report;
        EXPECT_TRUE(has(report, "  result: FAIL: a limit is broken")) << c.name << "\n" << report;
    }
}

TEST(MapChecker, ReportListsKindsWalkersAndObjectsOffTheArea) {
    TempFolder dir;
    std::vector<MapEntry> e = floorRow();
    e.push_back({100, 578, kWorm});  // 14 pixels high: standing on the grass at 592
    e.push_back({300, 578, kWorm});
    e.push_back({500, 579, kWorm});  // one pixel into the grass: it never moves
    e.push_back({700, 579, kWorm});
    e.push_back({400, 560, kHeart});
    e.push_back({820, 100, 36});  // a bush right of the screen
    int status = 0;
    const std::string report = run({writeMap(dir.path() / "walker.map", e)}, status);
    EXPECT_EQ(status, 0) << report;
    EXPECT_TRUE(has(report, "  entries: 31")) << report;
    EXPECT_TRUE(has(report, "  by kind: herz 1, wurm_r 4, gras3 25, baum12 1")) << report;
    EXPECT_TRUE(has(report, "  walker pairs: 2")) << report;
    EXPECT_TRUE(has(report, "    wurm_r at (100, 578), turns at x 300")) << report;
    EXPECT_TRUE(has(report, "  outside the play area: 1")) << report;
    EXPECT_TRUE(has(report, "    baum12 at (820, 100)")) << report;
    EXPECT_TRUE(has(report, "  walkers that start inside a tile and may never move: 1")) << report;
    EXPECT_TRUE(has(report, "    wurm_r at (500, 579)")) << report;
    EXPECT_FALSE(has(report, "    wurm_r at (100, 578)")) << report;
    EXPECT_TRUE(has(report, "  result: ok, every heart can be taken in one life")) << report;
}

TEST(MapChecker, FileThatIsNoMapFails) {
    TempFolder dir;
    int status = 0;
    const std::string report = run({(dir.path() / "missing.map").string()}, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(report.find("result: FAIL: not a map"), std::string::npos) << report;
}

// 81 entries: a floor, 47 grass tiles strewn over the open screen, and the only heart sealed in a
// box of earth in a corner. With no way to the heart the search must meet every state a player
// can get into among the tiles: 670,000 of them, over a minute with the sanitizers. The budget
// stops it within seconds, and the report says that it could not decide.
TEST(MapChecker, HostileMapStopsAtTheBudgetUndecided) {
    const std::string path = TRIVOK_SOURCE_DIR "/tests/sim/hostile.map";
    const auto map = readMapFile(path);
    ASSERT_TRUE(map);
    const CheckBudget budget;
    const auto start = std::chrono::steady_clock::now();
    const MapReport r = checkMap(*map, budget);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(r.undecided());
    EXPECT_TRUE(r.outOfWork);
    // The last state expanded may finish its ten moves, each among at most 500 objects.
    EXPECT_LE(r.work, budget.work + 10 * (ReachSearch::kMoveWork + 500));
    EXPECT_GE(r.work, budget.work);
    // Some 6 s with the sanitizers on a busy machine, 2 s in a release build; without the bound the
    // search runs for more than a minute.
    EXPECT_LT(seconds, 30.0);

    int status = 0;
    const std::string report = run({path}, status, CheckBudget{budget.work / 8});
    EXPECT_EQ(status, kCheckUndecided);
    EXPECT_TRUE(has(report, "    heart 1: not reached before the search stopped")) << report;
    EXPECT_TRUE(report.find("(the search stopped at its limit of work)") != std::string::npos) << report;
    EXPECT_TRUE(has(report, "  result: UNDECIDED: the search reached its limit before it could tell whether every "
                            "heart can be taken"))
        << report;
}

// Of several maps, one that fails decides the exit status; an undecided one only where none fails.
TEST(MapChecker, ExitStatusOfPassingFailingAndUndecidedMaps) {
    TempFolder dir;
    const std::string hostile = TRIVOK_SOURCE_DIR "/tests/sim/hostile.map";
    std::vector<MapEntry> e = floorRow();
    e.push_back({400, 560, kHeart});
    const std::string passing = writeMap(dir.path() / "passing.map", e);
    e.push_back({100, 578, kWorm});  // a worm without its turn point
    const std::string broken = writeMap(dir.path() / "broken.map", e);
    struct Case {
        std::vector<std::string> paths;
        int status;
    };
    const Case cases[] = {{{passing}, kCheckPassed},
                          {{passing, hostile}, kCheckUndecided},
                          {{hostile, broken}, kCheckFailed},
                          {{hostile, (dir.path() / "missing.map").string()}, kCheckFailed}};
    for (const Case& c : cases) {
        int status = -1;
        const std::string report = run(c.paths, status, CheckBudget{1'000'000});
        EXPECT_EQ(status, c.status) << report;
    }
    // The budget is the caller's: level 4, decided within the default, is undecided within a tiny one.
    const MapReport starved = checkMap(*readBuiltinMap(4), CheckBudget{50'000});
    EXPECT_TRUE(starved.undecided());
    EXPECT_FALSE(starved.passes());
}

}  // namespace
