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

namespace {

std::uint64_t pictureHash(const Surface& s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the pixels
    for (Color c : s.pixels())
        for (int shift = 0; shift < 32; shift += 8) h = (h ^ ((c >> shift) & 0xFF)) * 1099511628211ull;
    return h;
}

}  // namespace

// What the screen shows of the title, the menu and each level a few frames in, as the game has
// always drawn it: a change to how pictures reach the screen must leave every pixel as it was.
TEST(BuiltinLevels, EveryLevelIsDrawnPixelForPixelAsBefore) {
    test::Harness h;
    h.frames(3);
    std::vector<std::uint64_t> seen{pictureHash(h.form->Draw)};
    h.tap(vk::F2);
    h.press(vk::LControl);
    h.press(vk::LMenu);
    for (int n = 1; n <= kLevels; ++n) {
        if (n > 1) {
            h.tap(vk::Multiply);
            h.frames(1);
        }
        ASSERT_EQ(h.form->game.levelState.number, n);
        h.frames(5);
        seen.push_back(pictureHash(h.form->Draw));
    }
    h.release(vk::LControl);
    h.release(vk::LMenu);
    h.tap(vk::F1);
    h.frames(2);
    seen.push_back(pictureHash(h.form->Draw));
    // The title, levels 1 to 36, the menu over level 36.
    const std::vector<std::uint64_t> drawnBefore{
        0x0f40b8e4b349eca5ull, 0x24e801bc681e01a6ull, 0x36ce0d24c4e83431ull,
        0x3b0717f4a6bbefa3ull, 0x8c859f79485799f6ull, 0xea91a2b02899daaaull,
        0x331a1de49d8b3bf8ull, 0xe10898a36eb31e1bull, 0x94ee3874dc471557ull,
        0x999b242bd6c5afc1ull, 0x2f00a5afe7bc37b6ull, 0x87b3535ddb05dce3ull,
        0x0aca1e48c749de39ull, 0x8199ff748ae88541ull, 0x0e961e91128bb8a0ull,
        0x5567fc8fd5922e78ull, 0xcea6f0d8842fd4f2ull, 0xfaccf069487d1bb9ull,
        0x34d8f8b0e8abc830ull, 0x019b9741aad3eedcull, 0xd756988a6515fa8bull,
        0xffe2b1f808b132deull, 0xc24222e2703d1fb5ull, 0x1b1ff36ccc26b84cull,
        0x10a0d8a1903134fdull, 0xb5eda222430ed0edull, 0xdc4f0f9fc88388cfull,
        0xa154020bb4b7d47full, 0x15db13009dc896efull, 0x40212736ea1b92f2ull,
        0x9d0b652aa3afad45ull, 0x78d74c629db7b083ull, 0x83ace4946629f728ull,
        0xc14b29ec92cee32eull, 0x700fe06924530d13ull, 0xfcfaff5f7e8c38bdull,
        0xf7e007e3dfff996dull, 0x2383b4c2369f1a60ull};
    ASSERT_EQ(seen.size(), drawnBefore.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], drawnBefore[i]) << "picture " << i;
}
