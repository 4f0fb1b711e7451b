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

// The game keeps the level's unchanged part as a still picture instead of drawing it every frame;
// a game that logs its draws draws everything. Played side by side, frame for frame, with hearts
// taken and enemies, cannon balls and the red diamond moving, both show the same pixels.
class StillPicture : public testing::TestWithParam<int> {};

TEST_P(StillPicture, ShowsEveryFrameAsDrawingEverythingDoes) {
    const int n = GetParam();
    const std::string mapPath = source("data/maps/map" + std::to_string(n) + ".map");
    const std::string scriptPath = source("tests/levels/solutions/level" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".txt");
    std::ifstream in(scriptPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto events = parseScript(text.str(), scriptPath, error);
    ASSERT_TRUE(events) << error;
    test::Harness still(mapPath), everything(mapPath);
    std::vector<DrawRecord> log;
    everything.form->Draw.setDrawLog(&log);
    std::size_t next = 0;
    int heartsAtStart = -1;
    for (int frame = 1; frame <= events->back().frame; ++frame) {
        for (; next < events->size() && (*events)[next].frame == frame; ++next) {
            still.platform.deliver(*still.form, (*events)[next]);
            everything.platform.deliver(*everything.form, (*events)[next]);
        }
        still.frames(1);
        everything.frames(1);
        log.clear();
        if (heartsAtStart < 0 && still.form->scene == Gameplay) heartsAtStart = still.form->game.levelState.heartsLeft;
        ASSERT_TRUE(still.form->Draw.pixels() == everything.form->Draw.pixels()) << "level " << n << ", frame " << frame;
    }
    // The run took hearts and so changed the still part of the level on the way.
    EXPECT_GT(heartsAtStart, 0);
    EXPECT_TRUE(still.form->game.levelState.number == 2 || still.form->game.levelState.heartsLeft < heartsAtStart);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, StillPicture, testing::Values(13, 14, 20, 36),
                         [](const testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

INSTANTIATE_TEST_SUITE_P(BuiltIn, Solution, testing::Range(1, 37),
                         [](const testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

}  // namespace
