// Pictures between the steps: drawn from the level as the steps left it, with sprites on their
// way, and leaving the game exactly as a game that never draws them.
#include <gtest/gtest.h>

#include "game/actors/Player.h"
#include "game/shell/Trace.h"
#include "tests/support/Harness.h"

using namespace trivok;
using namespace trivok::test;

namespace {

class BetweenPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    bool drawsBetweenSteps() const override { return true; }
};

void deliver(HeadlessPlatform& platform, TForm1& form, ScriptEvent::Kind kind, KeyCode key) {
    ScriptEvent e;
    e.kind = kind;
    e.key = key;
    platform.deliver(form, e);
}

}  // namespace

TEST(SmoothMotion, PicturesBetweenTheStepsShowTheWayAndChangeNothing) {
    TempFolder home, twinHome;
    const std::string map = writeMap(home.path() / "walk.map", simpleLevel());
    BetweenPlatform platform({}, home.path().string());
    HeadlessPlatform plain({}, twinHome.path().string());
    TForm1 form(platform, map, 1234u), twin(plain, map, 1234u);
    form.FormShow();
    twin.FormShow();
    const TraceOptions all{true, false};

    double lastX = -1;
    std::uint64_t lastPlayer = 0;
    int slid = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        if (frame == 1) {
            deliver(platform, form, ScriptEvent::Kind::Tap, vk::F2);
            deliver(plain, twin, ScriptEvent::Kind::Tap, vk::F2);
        }
        if (frame == 5) {
            deliver(platform, form, ScriptEvent::Kind::Press, vk::Left);
            deliver(plain, twin, ScriptEvent::Kind::Press, vk::Left);
        }
        if (frame == 20) {
            // A new game: the new level's sprites are drawn where they are, not slid there.
            deliver(platform, form, ScriptEvent::Kind::Tap, vk::F2);
            deliver(plain, twin, ScriptEvent::Kind::Tap, vk::F2);
        }
        platform.stepFrame(form);
        plain.stepFrame(twin);
        const TPlayerSprite* player = form.game.players[1].sprite;
        ASSERT_TRUE(player) << frame;
        const double x = player->X;
        const bool fresh = player->serial() != lastPlayer;
        for (double f : {0.0, 1.0 / 3, 0.5, 1.0}) {
            const Surface* picture = form.pictureBetween(f);
            ASSERT_TRUE(picture) << frame;
            if (f == 1.0) {
                EXPECT_EQ(picture->pixels(), form.Draw.pixels()) << "the newest step's own picture, frame " << frame;
            }
            const double expected = fresh ? x : lastX + (x - lastX) * f;
            EXPECT_NEAR(form.drawnPlayerX, expected, 1e-9) << "frame " << frame << " at " << f;
            if (f > 0 && f < 1 && form.drawnPlayerX != x) ++slid;
        }
        EXPECT_EQ(player->X, x);
        // The rules saw nothing of it: the same game as one that never draws between the steps.
        ASSERT_EQ(traceLine(form, frame, false, all), traceLine(twin, frame, false, all)) << frame;
        lastX = x;
        lastPlayer = player->serial();
    }
    EXPECT_GT(slid, 10);  // the walk was drawn between the steps
}
