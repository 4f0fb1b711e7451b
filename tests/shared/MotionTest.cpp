// Places drawn between two steps of the rules, and the display's clock beside the steps.
#include <gtest/gtest.h>

#include "shared/FramePacing.h"
#include "shared/Motion.h"

namespace trivok {
namespace {

// Places are interpolated per id as before + fraction * (newest - before). For example, 100 + (115
// - 100) / 3 = 105. A 400-pixel move is drawn at its end, while 64 pixels still glide. A fraction
// above 1 is treated as 1. Ids only in the newest step stand still, and ids only in the earlier
// step are dropped.
TEST(MotionBetweenSteps, DrawsEachSpriteOnItsWayUnlessItJumped) {
    struct Case {
        const char* what;
        std::vector<SpritePlace> before, newest;
        double fraction;
        std::vector<SpritePlace> drawn;
    };
    const Case cases[] = {
        {"a walk: a third of a 15-pixel step", {{1, 100, 548}}, {{1, 115, 548}}, 1.0 / 3, {{1, 105, 548}}},
        {"a jump up and across", {{1, 100, 500}}, {{1, 106, 470}}, 0.5, {{1, 103, 485}}},
        {"the step before, at the start", {{1, 100, 500}}, {{1, 106, 470}}, 0, {{1, 100, 500}}},
        {"the newest place exactly, at the end", {{1, 0.1, 0.7}}, {{1, 0.3, 0.9}}, 1, {{1, 0.3, 0.9}}},
        {"a teleport is drawn where it ends", {{1, 100, 100}}, {{1, 500, 100}}, 0.5, {{1, 500, 100}}},
        {"64 pixels still glide", {{1, 100, 100}}, {{1, 100, 164}}, 0.25, {{1, 100, 116}}},
        {"a new sprite stands where it was made", {{1, 10, 10}}, {{1, 20, 10}, {2, 300, 40}}, 0.5, {{1, 15, 10}, {2, 300, 40}}},
        {"a removed sprite is not drawn", {{1, 10, 10}, {2, 300, 40}}, {{1, 20, 10}}, 0.5, {{1, 15, 10}}},
        {"beyond the step is the newest place", {{1, 10, 10}}, {{1, 20, 10}}, 1.7, {{1, 20, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MotionBetweenSteps motion;
        // The first record becomes the earlier step and the second the newest one.
        motion.record(c.before);
        motion.record(c.newest);
        std::vector<SpritePlace> drawn;
        // placesAt fills the caller's vector, so the vector can be reused between frames.
        motion.placesAt(c.fraction, drawn);
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].id, c.drawn[i].id);
            EXPECT_NEAR(drawn[i].x, c.drawn[i].x, 1e-9);
            EXPECT_NEAR(drawn[i].y, c.drawn[i].y, 1e-9);
        }
    }
}

// After clear the next record has no earlier step, so sprite 1 is drawn at 40 rather than halfway
// at 25.
TEST(MotionBetweenSteps, ANewLevelSlidesNothingFromTheOldOne) {
    MotionBetweenSteps motion;
    motion.record({{1, 10, 10}});
    motion.clear();
    motion.record({{1, 40, 10}});
    std::vector<SpritePlace> drawn;
    motion.placesAt(0.5, drawn);
    EXPECT_EQ(drawn, (std::vector<SpritePlace>{{1, 40, 10}}));
}

// As the numbers show, the first argument acts as the step length in ms. A step taken at 1000
// gives fraction (1025 - 1000) / 50 = 0.5, and at 1080 the value 1.6 is held at 1. The second
// argument is the display rate in Hz.
TEST(FramePacer, PicturesFollowTheDisplaysRateBetweenSteps) {
    FramePacer pacer(50, 60);
    EXPECT_NEAR(pacer.periodMs(), 1000.0 / 60, 1e-9);
    pacer.stepTaken(1000);
    EXPECT_DOUBLE_EQ(pacer.fraction(1000), 0);
    EXPECT_DOUBLE_EQ(pacer.fraction(1025), 0.5);
    EXPECT_DOUBLE_EQ(pacer.fraction(1080), 1);  // a late step: the newest place stands
    pacer.pictureShown(1000);
    const double first = pacer.nextPictureMs();
    EXPECT_NEAR(first, 1000 + 1000.0 / 60, 1e-9);
    // Shown 1 ms late, the next picture still follows the previous scheduled time plus one period,
    // so the pictures do not drift.
    pacer.pictureShown(first + 1);  // a little late: the next keeps its place on the display's clock
    EXPECT_NEAR(pacer.nextPictureMs(), first + 1000.0 / 60, 1e-9);
    // 100 ms late, the schedule restarts from the time the picture was actually shown.
    pacer.pictureShown(first + 100);  // far behind: start afresh
    EXPECT_NEAR(pacer.nextPictureMs(), first + 100 + 1000.0 / 60, 1e-9);
    // An unknown rate is 60 Hz; 144 Hz is taken as it is.
    EXPECT_NEAR(FramePacer(50, 0).periodMs(), 1000.0 / 60, 1e-9);
    EXPECT_NEAR(FramePacer(50, 144).periodMs(), 1000.0 / 144, 1e-9);
}

}  // namespace
}  // namespace trivok
