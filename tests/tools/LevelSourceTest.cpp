// The level compiler: how the grid becomes tiles that join, where single objects land, and the
// mistakes it refuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/levelc/LevelSource.h"

using trivok::MapEntry;

namespace {

// A source with the given grid rows at the bottom of an otherwise empty grid, and extra lines.
std::string source(const std::vector<std::string>& bottomRows, const std::string& extra = "") {
    std::string s = "level 1\nname Test\nidea a test\ngrid\n";
    for (std::size_t r = 0; r < levelc::kRows - bottomRows.size(); ++r) s += std::string(levelc::kColumns, '.') + "\n";
    for (const std::string& row : bottomRows) s += row + "\n";
    return s + "end\n" + extra;
}

std::vector<MapEntry> compile(const std::string& text) {
    std::string error;
    auto level = levelc::parseLevelSource(text, "test.txt", error);
    EXPECT_TRUE(level) << error;
    if (!level) return {};
    auto entries = levelc::compileLevel(*level, error);
    EXPECT_TRUE(entries) << error;
    return entries ? *entries : std::vector<MapEntry>{};
}

bool contains(const std::vector<MapEntry>& entries, MapEntry e) {
    return std::find(entries.begin(), entries.end(), e) != entries.end();
}

const std::string kEmpty(levelc::kColumns, '.');

TEST(LevelSource, GroundRunGetsGrassOnTopEarthBelowAndEndPiecesAgainstItsNeighbours) {
    // Three cells of ground two rows deep at columns 2..4; the bottom row is at y 592.
    const auto e = compile(source({"..GGG....................", "..GGG...................G"}));
    ASSERT_EQ(e.size(), 7u);
    EXPECT_TRUE(contains(e, {64 + 4, 560, 19}));  // gras1 is 28 wide: flush against its right neighbour
    EXPECT_TRUE(contains(e, {128, 560, 23}));     // gras5 starts its cell
    EXPECT_TRUE(contains(e, {64 + 4, 592, 17}));  // dreck8 under gras1
    EXPECT_TRUE(contains(e, {128, 592, 18}));     // dreck9 under gras5
    const MapEntry middleTop = e[1], middleBelow = e[4];
    EXPECT_EQ(middleTop.x, 96);
    EXPECT_TRUE(middleTop.kind >= 20 && middleTop.kind <= 22);                            // gras2..gras4
    EXPECT_TRUE(middleBelow.kind >= 10 && middleBelow.kind <= 16 && middleBelow.kind != 13);  // plain earth
}

TEST(LevelSource, SingleObjectsSitInTheirCells) {
    const auto e = compile(source({".^C*1D...................", "GGGGGGGGGGGGGGGGGGGGGGGGG"}));
    const int top = 560;
    EXPECT_TRUE(contains(e, {32 + 2, top + 2, 51}));  // drawn 2 pixels up and left of its position: fills the cell
    EXPECT_TRUE(contains(e, {64, top + 6, 43}));      // the cannon, 26 high, stands on the row below
    EXPECT_TRUE(contains(e, {96 + 9, top + 9, 1}));   // heart 13 x 13, centred
    EXPECT_TRUE(contains(e, {128 + 6, top + 9, 39}));
    EXPECT_TRUE(contains(e, {160 + 7, top + 9, 42}));
}

TEST(LevelSource, WalkersBecomeStartAndTurnPointInTheWritersKindOrder) {
    std::string error;
    auto level = levelc::parseLevelSource(
        source({kEmpty, "GGGGGGGGGGGGGGGGGGGGGGGGG"}, "worm 100 578 to 300\nbeetle 400 578 to 600\nheart 5 5\nworm 500 578 to 700\n"),
        "test.txt", error);
    ASSERT_TRUE(level) << error;
    const auto map = levelc::buildMap(*level, error);
    ASSERT_TRUE(map) << error;
    // The heart first, then the worms as consecutive pairs, then the beetle's pair.
    const MapEntry expected[] = {{5, 5, 1},       {100, 578, 4}, {300, 578, 4}, {500, 578, 4},
                                 {700, 578, 4},   {400, 578, 5}, {600, 578, 5}};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(map->entry(i + 1), expected[i]) << "entry " << i + 1;
    EXPECT_EQ(map->count(), 7 + 25);
}

TEST(LevelSource, RefusesBrokenLevels) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const std::string ground = "GGGGGGGGGGGGGGGGGGGGGGGGG";
    const Case cases[] = {
        {"walker in a tile", source({kEmpty, ground}, "worm 100 580 to 300\n"), "starts inside a tile"},
        {"walker in the air", source({kEmpty, ground}, "worm 100 500 to 300\n"), "does not stand on a tile"},
        {"walker without turn point", source({kEmpty, ground}, "worm 100 578\n"), "test.txt:25: worm needs 'X Y to TURN_X'"},
        {"unknown object", source({kEmpty, ground}, "goblin 1 2\n"), "test.txt:25: unknown object 'goblin'"},
        {"unknown grid character", source({"..Q......................", ground}), "test.txt:22: unknown grid character 'Q'"},
        {"short row", source({"..", ground}), "test.txt:22: a grid row has 2 characters, not 25"},
        {"half a knotted trunk", source({"..K......................", ground}), "needs a second K below it"},
        {"crate where the players appear", source({"........................X", ground}), "the players appear"},
        {"no ground under the players", source({kEmpty, "GGGGGGGGGGGGGGGGGGGGGGGG."}), "the players appear"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto level = levelc::parseLevelSource(c.text, "test.txt", error);
        if (level) {
            EXPECT_FALSE(levelc::compileLevel(*level, error)) << c.name;
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
