// The game and the map check see the same level: every built-in level built by the level builder
// and by the map check's world gives the same tiles, spikes and hearts, with the same pictures and
// boxes, and the same players' start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "game/sim/CheckWorld.h"
#include "tests/support/Harness.h"

using namespace trivok;

namespace {

using Seen = std::tuple<std::string, std::string, int, int, int, int>;  // class, picture, x, y, width, height

// The sprites below `parent` the map check takes part in: what stops, kills or pays a player.
void collect(const Sprite& parent, std::vector<Seen>& out) {
    for (const auto& child : parent.children()) {
        collect(*child, out);
        const auto* s = dynamic_cast<const ImageSprite*>(child.get());
        if (!s || !(dynamic_cast<const TPlattformSprite*>(s) || dynamic_cast<const TStachelSprite*>(s) ||
                    dynamic_cast<const TherzSprite*>(s)))
            continue;
        out.emplace_back(std::string(s->className()), s->Image->name, static_cast<int>(s->X), static_cast<int>(s->Y),
                         static_cast<int>(s->Width), static_cast<int>(s->Height));
    }
    std::sort(out.begin(), out.end());
}

class BothViews : public testing::TestWithParam<int> {};

TEST_P(BothViews, OfABuiltInLevelAreTheSame) {
    const int n = GetParam();
    const std::string mapPath = std::string(TRIVOK_SOURCE_DIR) + "/data/maps/map" + std::to_string(n) + ".map";
    const auto map = readMapFile(mapPath);
    ASSERT_TRUE(map);

    test::Harness game(mapPath);
    game.tap(vk::F2);
    const TPlayerSprite* player = game.form->game.players[1].sprite;
    ASSERT_NE(player, nullptr) << "F2 built no level";
    std::vector<Seen> built;
    collect(game.form->DXSpriteEngine, built);

    CheckWorld world(*map);
    std::vector<Seen> checked;
    collect(world.engine, checked);

    EXPECT_FALSE(built.empty());
    EXPECT_EQ(built, checked);
    EXPECT_EQ(world.startX, static_cast<int>(player->X));
    EXPECT_EQ(world.startY, static_cast<int>(player->Y));
    EXPECT_EQ(world.walkPicture, player->Image);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, BothViews, testing::Range(1, 37),
                         [](const testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

}  // namespace
