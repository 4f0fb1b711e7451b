// The player: gravity, the jump in numbers, walking, controls, pickups and death.
#include "ActorFixture.h"

#include <limits>

#include "game/play/GameRules.h"

using namespace trivok;
using trivok::test::World;

namespace {
// The input states these tests hold for player 1. As the control cases below show, player 2
// answers instead to 6 (left), 8 (right) and 10 (slow), and neither player moves on the other's
// states.
constexpr int kJump = 0, kDown = 1, kLeft = 2, kRight = 3, kSlow = 13;
// kStandY is the Y at which the player rests on a floor whose top is at kFloorY, the same 42-pixel
// gap that standingPlayer in the enemy tests leaves.
constexpr double kFloorY = 500, kStandY = kFloorY - 42;
}  // namespace

// Over three frames on an unbroken floor, position, impulse and both jump flags must come back
// unchanged each time, so a standing player never drifts or keeps a stale jump state.
TEST(Player, StandingStillAlternatesTheImpulse) {
    World w;
    w.floor(0, 800, static_cast<int>(kFloorY));
    auto* p = w.player(1, 400, kStandY);
    for (int i = 0; i < 3; ++i) {
        w.move();
        EXPECT_EQ(p->Y, kStandY);
        EXPECT_EQ(p->yImpulse, 0);  // 20 from gravity, 0 again after the blocked probe step
        EXPECT_FALSE(p->jumpCut);
        EXPECT_FALSE(p->jumpSpent);
    }
    EXPECT_EQ(p->Image->name, "player_1_r_stand");
    EXPECT_EQ(p->Width, 31);  // the narrower standing picture is drawn centred in the same box
}

TEST(Player, RunningJumpRisesByTheWrittenSteps) {
    World w;
    w.floor(0, 800, static_cast<int>(kFloorY));
    auto* p = w.player(1, 0, kStandY);
    w.hold({kJump, kRight});
    std::vector<double> rises;
    double y = p->Y;
    for (int i = 0; i < 14; ++i) {
        w.move();
        rises.push_back(y - p->Y);
        y = p->Y;
        if (i == 0) {
            // The jump's top is fixed in its first frame: 80 pixels above the start for a running
            // jump, against 65 for a standing one.
            EXPECT_EQ(p->jumpTopY, kStandY - 80);
        }
    }
    // Every rise is a multiple of 3, the movement routine's step; they add up to 150 pixels, and
    // the last two frames show the top (0) and the first fall (-3).
    EXPECT_EQ(rises, (std::vector<double>{18, 18, 18, 18, 18, 15, 12, 12, 9, 6, 6, 3, 0, -3}));
    // Holding right moves 15 pixels per frame, so 14 frames from X 0 end at 210.
    EXPECT_EQ(p->X, 14 * 15);
    EXPECT_EQ(p->Image->name, "player_1_r");
}

TEST(Player, StandingJumpAimsSixtyFivePixelsUp) {
    World w;
    w.floor(0, 800, static_cast<int>(kFloorY));
    auto* p = w.player(1, 400, kStandY);
    w.hold({kJump});
    w.move();
    EXPECT_EQ(p->jumpTopY, kStandY - 65);
    // The first frame of a standing jump leaves the impulse at -120 and the player 12 pixels
    // higher.
    EXPECT_EQ(p->Y, kStandY - 12);
    EXPECT_EQ(p->yImpulse, -120);
}

TEST(Player, LettingGoOfJumpInTheAirCutsTheJump) {
    World w;
    w.floor(0, 800, static_cast<int>(kFloorY));
    auto* p = w.player(1, 400, kStandY);
    w.hold({kJump, kRight});
    w.move(2);
    w.hold({kRight});
    w.move();
    EXPECT_TRUE(p->jumpCut);
    EXPECT_EQ(p->yImpulse, -140);  // gravity takes over at once
    // Pressing jump again mid-air only lets gravity add its usual 20, from -140 to -120.
    w.hold({kJump, kRight});
    w.move();
    EXPECT_EQ(p->yImpulse, -120);  // the key does nothing until it lands
}

TEST(Player, WalkingOffALedge) {
    World w;
    w.floor(0, 320, static_cast<int>(kFloorY));
    auto* p = w.player(1, 306, kStandY);
    w.hold({kRight});
    w.move();  // walks off: the probe step of its first pass still met the floor
    // 306 + 15 = 321: one pixel past the floor's end at 320, whose last tile starts at 288.
    EXPECT_EQ(p->X, 321);
    EXPECT_EQ(p->yImpulse, 0);
    w.hold({});
    w.move();  // the first move in the air starts with yImpulse exactly G
    EXPECT_EQ(p->yImpulse, 20);
    EXPECT_FALSE(p->jumpCut);
    EXPECT_EQ(p->Y, kStandY + 3);
    // A second move in the air adds another 20 of gravity, and jumpCut is now set although jump
    // was never pressed.
    w.move();
    EXPECT_EQ(p->yImpulse, 40);
    EXPECT_TRUE(p->jumpCut);
}

TEST(Player, DownControlWhileStanding) {
    World w;
    w.floor(0, 800, static_cast<int>(kFloorY));
    auto* p = w.player(1, 400, kStandY);
    w.hold({kDown});
    w.move();
    EXPECT_EQ(p->Y, kStandY);
    EXPECT_EQ(p->yImpulse, 0);
    EXPECT_FALSE(p->jumpCut);  // set by the 50 impulse, cleared by the blocked probe step
}

TEST(Player, ControlsOfBothPlayersAndTheirCombinations) {
    struct Case {
        int player;
        std::vector<int> states;
        bool reversed;
        int dx;
    };
    // Reversed swaps left and right. With both held, right wins normally and left wins when
    // reversed. Slow gives 3 pixels instead of 15.
    for (const Case& c : {Case{1, {kLeft}, false, -15}, Case{1, {kRight}, false, 15}, Case{1, {kLeft, kRight}, false, 15},
                          Case{1, {kLeft, kSlow}, false, -3}, Case{1, {kLeft}, true, 15}, Case{1, {kLeft, kRight}, true, -15},
                          Case{2, {6}, false, -15}, Case{2, {8}, false, 15}, Case{2, {8, 10}, false, 3},
                          Case{2, {kRight}, false, 0}, Case{1, {8}, false, 0}}) {
        World w;
        w.floor(0, 800, static_cast<int>(kFloorY));
        auto* p = w.player(c.player, 400, kStandY);
        p->reversed = c.reversed;
        // Setting redDiamondTick to now keeps the reversed cases reversed through their single
        // move; reversal ends 10000 ms after this tick.
        w.game.redDiamondTick = w.tick;
        std::uint64_t bits = 0;
        for (int s : c.states) bits |= std::uint64_t{1} << s;
        w.inputs.Update([](KeyCode) { return false; }, bits);
        w.move();
        EXPECT_EQ(p->X - 400, c.dx) << "player " << c.player;
    }
}

TEST(Player, ReversedControlsLastTenSeconds) {
    World w;
    w.floor(0, 800, static_cast<int>(kFloorY));
    auto* p = w.player(1, 400, kStandY);
    // Reversal is timed from redDiamondTick, and each move advances the clock by 50 ms, so 199
    // moves are 9950 ms and 201 are 10050 ms.
    w.game.redDiamondTick = w.tick;
    p->reversed = true;
    w.hold({kRight});
    w.move(199);  // 9950 ms
    EXPECT_TRUE(p->reversed);
    w.move(2);  // past 10000 ms
    EXPECT_FALSE(p->reversed);
}

TEST(Player, PicksUpHeartsGemsAndTheRedDiamondInOneWalk) {
    World w;
    w.game.players[1].score = 4950;
    w.game.levelState.heartsLeft = 1;
    w.floor(0, 800, static_cast<int>(kFloorY));
    auto* heart = w.engine.create<TherzSprite>();
    heart->setPictureAndSize("herz");
    heart->X = 380;
    heart->Y = 470;
    // The slot records the sprite together with its position; a pickup finds its slot by that
    // position (see the heart at X 7 below).
    w.game.levelState.hearts[1] = {heart, 380, 470};
    auto* gem = w.engine.create<TRubinSprite3>();
    gem->setPictureAndSize("rubin3");
    gem->X = 372;
    gem->Y = 470;
    w.game.levelState.gems3[1] = {gem, 372, 470};
    w.game.players[1].health = 95;
    auto* p = w.player(1, 400, kStandY);
    w.hold({kLeft});
    w.move();
    const PlayerRecord& r = w.game.players[1];
    // 4950 plus 50 for the heart and 25 for the gem.
    EXPECT_EQ(r.score, 5000 + 25);
    EXPECT_EQ(r.lives, 5 + 5 + 1);      // 5000 points and 100 health
    EXPECT_EQ(r.health, 0);             // the excess over 100 is lost
    EXPECT_EQ(w.game.levelState.heartsLeft, 0);
    EXPECT_EQ(w.game.levelState.hearts[1].sprite, nullptr);
    EXPECT_EQ(w.game.levelState.gems3[1].sprite, nullptr);
    // Each item plays its own effect followed by an "extra" for the life it brings, which shows
    // the heart is taken before the gem in this walk.
    EXPECT_EQ(w.effects, (std::vector<std::string>{"herz", "extra", "diam", "extra"}));
    // 25 floor tiles (800 / 32) and the player are all that remain.
    EXPECT_EQ(w.engine.spriteCount(), 25u + 1u);  // both items freed
    (void)p;
}

TEST(Player, AGemTakenTwiceCountsOnceAndHeartsLeftNeverDropsBelowZero) {
    World w;
    auto* gem = w.engine.create<TRubinSprite1>();
    gem->setPictureAndSize("rubin1");
    w.game.levelState.gems1[1] = {gem, 0, 0};
    // The gem adds 5 health to the first taker; the second take finds the slot already cleared and
    // adds nothing.
    takeGem(w, 1, *gem, 1);
    takeGem(w, 2, *gem, 1);  // the second player in the same frame
    EXPECT_EQ(w.game.players[1].health, 5);
    EXPECT_EQ(w.game.players[2].health, 0);
    auto* heart = w.engine.create<TherzSprite>();
    heart->setPictureAndSize("herz");
    heart->X = 7;  // no slot holds this position: still scored, not killed
    w.game.levelState.heartsLeft = 0;
    takeHeart(w, 1, *heart);
    EXPECT_EQ(w.game.levelState.heartsLeft, 0);
    // 25 from the gem and 50 from the heart.
    EXPECT_EQ(w.game.players[1].score, 25 + 50);
    EXPECT_FALSE(heart->Collisioned);
    EXPECT_FALSE(heart->isDead());
}

TEST(Player, StoppingShowsTheStandingPictureAtOnce) {
    World w;
    w.floor(0, 800, static_cast<int>(kFloorY));
    auto* p = w.player(1, 400, kStandY);
    w.hold({kLeft});
    w.move(3);  // three walking patterns on
    ASSERT_GT(p->AnimPos, 0.0);
    w.hold({});
    w.move();
    // The standing picture follows the direction last walked, here left.
    EXPECT_EQ(p->Image->name, "player_1_l_stand");
    EXPECT_LT(p->AnimStart + static_cast<int>(p->AnimPos), p->Image->PatternCount())
        << "the pattern drawn is one the standing picture has, so the player does not vanish for a frame";
}

TEST(Player, LivesScoreAndTimeStopAtTheLargestValue) {
    World w;
    w.game.players[1].lives = 125;
    w.game.players[1].score = 4950;
    auto* heart = w.engine.create<TherzSprite>();
    heart->setPictureAndSize("herz");
    takeHeart(w, 1, *heart);
    // The heart's 50 points bring the score to 5000, but lives stop at 127.
    EXPECT_EQ(w.game.players[1].lives, 127);

    // A loaded game may bring a score and a playing time close to what 32 bits hold.
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    w.game.players[2].score = kMost - 30;
    takeHeart(w, 2, *heart);
    EXPECT_EQ(w.game.players[2].score, kMost);
    auto* gem = w.engine.create<TRubinSprite1>();
    gem->setPictureAndSize("rubin1");
    w.game.levelState.gems1[1] = {gem, 0, 0};
    takeGem(w, 2, *gem, 1);
    EXPECT_EQ(w.game.players[2].score, kMost);
    w.game.players[2].carriedTime = kMost - 5;
    w.game.gameStartTick = 1000000;
    // kMost - 5 carried plus 60000 ms played would pass the 32-bit limit; the result stops at
    // kMost.
    EXPECT_EQ(playTime(w.game, 2, 1000000 + 60000), kMost);
    fixFinalTime(w.game, 2, 1000000 + 60000);
    EXPECT_EQ(w.game.players[2].finalTime, kMost);
}

TEST(Player, TouchingAnEnemyExplodesAndReportsDeathWhenTheExplosionHasPlayed) {
    World w;
    w.floor(0, 800, static_cast<int>(kFloorY));
    w.actor<TStachelSprite>("stachel", 380, 468);
    auto* p = w.player(1, 400, kStandY);
    w.hold({kLeft});
    w.move();
    EXPECT_FALSE(p->Collisioned);
    EXPECT_EQ(p->Image->name, "explosion");
    double x = p->X;
    int moves = 1;
    // The cap of 30 moves keeps the loop finite if death is never reported.
    while (!w.game.players[1].dead && moves < 30) {
        w.move();
        ++moves;
    }
    EXPECT_EQ(moves, 11);  // ten moves of explosion after the one that touched
    EXPECT_EQ(p->X, x);    // an exploding player is not moved
}

TEST(Player, FallingBelowTheBottomExplodes) {
    World w;
    // With no floor under it, the player falls from Y 540.
    auto* p = w.player(1, 400, 540);
    w.move(6);  // 3, 6, 6, 9, 9, 12 pixels down: the bottom edge passes 600 in the fourth move
    EXPECT_EQ(p->Image->name, "explosion");
    EXPECT_EQ(std::count(w.effects.begin(), w.effects.end(), "expl"), 1);
}
