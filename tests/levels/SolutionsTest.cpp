// Every built-in level can be won: its solution script, played frame by frame through the real game
// with the level's map as the game's argument, takes every heart without losing a life. A change to
// the movement rules or to a level that breaks a solution fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/Harness.h"

using namespace trivok;

namespace {

std::string source(const std::string& path) { return std::string(TRIVOK_SOURCE_DIR) + "/" + path; }

class Solution : public testing::TestWithParam<int> {};

TEST_P(Solution, TakesEveryHeartWithoutLosingALife) {
    const int n = GetParam();
    const std::string mapPath = source("data/maps/map" + std::to_string(n) + ".map");
    const std::string scriptPath = source("tests/levels/solutions/level" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".txt");
    // The map played is the one the game carries built in.
    const auto file = readMapFile(mapPath);
    const auto builtin = readBuiltinMap(n);
    ASSERT_TRUE(file && builtin);
    ASSERT_EQ(file->bytes, builtin->bytes);

    std::ifstream in(scriptPath, std::ios::binary);
    ASSERT_TRUE(in) << scriptPath;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto events = parseScript(text.str(), scriptPath, error);
    ASSERT_TRUE(events) << error;
    ASSERT_FALSE(events->empty());

    test::Harness h(mapPath);
    GameState& g = h.form->game;
    const int lastFrame = events->back().frame;
    std::size_t next = 0;
    int wonAt = 0;
    for (int frame = 1; frame <= lastFrame && wonAt == 0; ++frame) {
        while (next < events->size() && (*events)[next].frame == frame) h.platform.deliver(*h.form, (*events)[next++]);
        h.frames(1);
        ASSERT_EQ(h.form->scene, Gameplay) << "frame " << frame;
        ASSERT_FALSE(g.players[1].dead) << "the player died at frame " << frame;
        ASSERT_GE(g.players[1].lives, 5) << "a life was lost by frame " << frame;
        // The gameplay scene counts the level up only in the frame in which its last heart is taken.
        if (g.levelState.number == 2) wonAt = frame;
    }
    EXPECT_NE(wonAt, 0) << "level " << n << " still has " << g.levelState.heartsLeft << " hearts at the end of the run";
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, Solution, testing::Range(1, 37),
                         [](const testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

}  // namespace
