// The 36 built-in levels as the game carries them: each is laid out as the editor writes maps, and a
// new game skipped through level by level builds them in order and ends with the adventure
// completed.
#include <gtest/gtest.h>

#include "shared/KindCatalogue.h"
#include "tests/support/Harness.h"

using namespace trivok;

namespace {

constexpr int kLevels = 36;

std::vector<MapEntry> entriesOf(const MapFile& map) {
    std::vector<MapEntry> e;
    for (int i = 1; i <= map.validCount(); ++i) e.push_back(map.entry(i));
    return e;
}

int heartsOf(const MapFile& map) {
    int n = 0;
    for (const GameMapObject& o : readGameObjects(map)) n += findKind(o.entry.kind)->role == ObjectRole::Heart;
    return n;
}

TEST(BuiltinLevels, EachMapLaidOutAgainKeepsItsEntriesAndTheirOrder) {
    for (int n = 1; n <= kLevels; ++n) {
        const auto map = readBuiltinMap(n);
        ASSERT_TRUE(map) << "level " << n;
        const std::vector<MapEntry> entries = entriesOf(*map);
        const auto again = layOutMap(entries);
        ASSERT_TRUE(again) << "level " << n;
        EXPECT_EQ(again->count(), map->count()) << "level " << n;
        EXPECT_EQ(entriesOf(*again), entries) << "level " << n;
        // Walkers come in pairs of the same kind, as the editor keeps them.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (isWalkerKind(entries[i].kind)) {
                ASSERT_LT(i + 1, entries.size()) << "level " << n;
                EXPECT_EQ(entries[i + 1].kind, entries[i].kind) << "level " << n << ", entry " << i + 1;
                ++i;
            }
    }
    EXPECT_FALSE(readBuiltinMap(kLevels + 1));
}

TEST(BuiltinLevels, SkippingThroughANewGameBuildsEveryLevelInOrderThenCompletesTheAdventure) {
    test::Harness h;
    GameState& g = h.form->game;
    h.tap(vk::F2);
    ASSERT_EQ(h.form->scene, Gameplay);
    ASSERT_EQ(g.levelState.number, 1);
    EXPECT_EQ(g.levelState.heartsLeft, heartsOf(*readBuiltinMap(1)));
    h.press(vk::LControl);
    h.press(vk::LMenu);
    for (int n = 2; n <= kLevels + 1; ++n) {
        h.tap(vk::Multiply);
        h.frames(1);  // the skip takes effect after the frame's step
        if (n > kLevels) break;
        ASSERT_EQ(h.form->scene, Gameplay) << "level " << n;
        ASSERT_EQ(g.levelState.number, n);
        EXPECT_EQ(g.levelState.heartsLeft, heartsOf(*readBuiltinMap(n))) << "level " << n;
        EXPECT_NE(g.players[1].sprite, nullptr) << "level " << n;
    }
    EXPECT_EQ(h.form->scene, GameOver);
    EXPECT_EQ(g.endReason, 2);
    EXPECT_EQ(g.levelState.number, kLevels + 1);
}

}  // namespace
