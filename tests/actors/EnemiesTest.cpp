// The six enemies, each against the numbers of its rules, in small worlds with a player to chase.
#include "ActorFixture.h"

#include <set>

using namespace trivok;
using trivok::test::World;

namespace {

// A player that stands where it is put: no gravity without a floor would pull it away, so it
// gets a floor of its own far from the enemy.
TPlayerSprite* standingPlayer(World& w, double x, double y) {
    w.tile(static_cast<int>(x), static_cast<int>(y) + 42);
    return w.player(1, x, y);
}

trobolinksrechtssprite* worm(World& w, int x, int y, int turnX) {
    auto* e = w.actor<trobolinksrechtssprite>("wurm_l", x, y);
    e->leftX = x;
    e->rightX = turnX;
    return e;
}

}  // namespace

TEST(Worm, PatrolsBetweenItsPointsPassingTheTurnPointByUpToTwoPixels) {
    World w;
    standingPlayer(w, 700, 100);
    auto* e = worm(w, 100, 400, 200);
    std::set<int> xs;
    for (int i = 0; i < 200; ++i) {
        w.move();
        xs.insert(static_cast<int>(e->X));
        EXPECT_EQ(e->Y, 400);  // never moves vertically, even over nothing
    }
    EXPECT_EQ(*xs.begin(), 100);
    EXPECT_EQ(*xs.rbegin(), 202);
    EXPECT_EQ(e->AnimCount, 6);
    EXPECT_DOUBLE_EQ(e->AnimSpeed, 0.5);
}

TEST(Worm, TurnPointLeftOfItsStartEndsSteppingAroundTheTurnPoint) {
    World w;
    standingPlayer(w, 700, 100);
    auto* e = worm(w, 200, 400, 100);
    w.move();
    EXPECT_EQ(e->X, 197);  // both tests hold; the second wins: left
    std::set<int> xs;
    for (int i = 0; i < 100; ++i) {
        w.move();
        if (i > 60) xs.insert(static_cast<int>(e->X));
    }
    EXPECT_EQ(xs, (std::set<int>{98, 101}));
}

TEST(Worm, PressedAgainstATileForGood) {
    World w;
    standingPlayer(w, 700, 100);
    w.tile(150, 390);
    auto* e = worm(w, 100, 400, 300);
    w.move(40);
    EXPECT_GE(e->X, 100);
    EXPECT_LE(e->X + e->Width, 150);
    EXPECT_GT(e->X + e->Width, 147);
    EXPECT_EQ(e->xSpeed, 1);
}

TEST(Beetle, FollowsItsTargetInsideItsLimits) {
    World w;
    auto* p = standingPlayer(w, 300, 100);
    auto* b = w.actor<trobolinksrechtssprite2>("kaefer_l", 100, 400);
    b->leftX = 100;
    b->rightX = 400;
    w.move();
    EXPECT_EQ(b->AnimCount, 4);
    w.move(100);
    // Settled stepping back and forth by 3 across the target's X.
    std::set<int> xs;
    for (int i = 0; i < 6; ++i) {
        w.move();
        xs.insert(static_cast<int>(b->X));
    }
    for (int x : xs) EXPECT_LE(std::abs(x - 300), 3);
    // Target far right: stops where its right edge would pass rightX less 10.
    p->X = 700;
    w.move(100);
    EXPECT_LE(b->X + b->Width + 10, 400 + 3);
    EXPECT_GE(b->X + b->Width + 10, 400 - 3);
    // Target far left: back to leftX, then stepping over leftX - 3, leftX, leftX + 3.
    p->X = 10;
    w.move(100);
    xs.clear();
    for (int i = 0; i < 8; ++i) {
        w.move();
        xs.insert(static_cast<int>(b->X));
    }
    EXPECT_EQ(xs, (std::set<int>{97, 100, 103}));
}

TEST(Beetle, StandsUntilATestFiresFirst) {
    World w;
    standingPlayer(w, 300, 100);
    auto* b = w.actor<trobolinksrechtssprite2>("kaefer_l", 300, 400);
    b->leftX = 300;
    b->rightX = 600;
    w.move(3);
    EXPECT_EQ(b->X, 300);  // exactly at the target's X: neither test fires
    EXPECT_EQ(b->AnimCount, 0);
}

TEST(Dragon, FliesAStaircaseAndJittersAroundThePlayer) {
    World w;
    standingPlayer(w, 400, 300);
    auto* d = w.actor<TRoboSprite>("drache_l", 100, 100);
    w.move();
    EXPECT_EQ(d->X, 103);
    EXPECT_EQ(d->Y, 103);
    EXPECT_EQ(d->Image->name, "drache_r");
    w.move(200);
    std::set<int> xs, ys;
    for (int i = 0; i < 10; ++i) {
        w.move();
        xs.insert(static_cast<int>(d->X));
        ys.insert(static_cast<int>(d->Y));
    }
    for (int x : xs) EXPECT_LE(std::abs(x - 400), 3);
    for (int y : ys) EXPECT_LE(std::abs(y - 300), 3);
}

TEST(FlyingRobot, SlidesOffATileWhileItsPlayerStandsStill) {
    World w;
    standingPlayer(w, 100, 500);
    w.floor(300, 500, 300);
    auto* r = w.actor<Tflugrobosprite>("gegner1_l", 400, 259);  // resting on the tiles
    std::vector<int> xs;
    for (int i = 0; i < 6; ++i) {
        w.move();
        xs.push_back(static_cast<int>(r->X));
    }
    // One move chasing (left, blocked below), one sliding left, and so on.
    EXPECT_EQ(xs, (std::vector<int>{397, 394, 391, 388, 385, 382}));
    EXPECT_EQ(r->Y, 259);

    World right;
    standingPlayer(right, 790 - 31, 500);
    right.floor(640, 800, 300);
    auto* r2 = right.actor<Tflugrobosprite>("gegner1_l", 700, 259);
    right.move(2);  // chase right, then slide: X >= 700 slides right
    EXPECT_EQ(r2->X, 706);
}

TEST(FreeRobot, SinksFirstThenRisesAndWaitsInTheTopZone) {
    World w;
    standingPlayer(w, 100, 500);
    auto* r = w.actor<tfreiRobosprite>("gegner2_l", 400, 300);
    w.move();
    EXPECT_EQ(r->Y, 303);  // created in the middle: sinks
    // It sinks on into the bottom zone and onto a tile; the landing makes it jump 20 pixels up
    // and rise at once (3 more pixels in the same move).
    World land;
    standingPlayer(land, 100, 100);
    land.floor(288, 800, 560);  // wide: it drifts right while far below its player
    auto* r2 = land.actor<tfreiRobosprite>("gegner2_l", 400, 450);
    bool jumped = false;
    for (int i = 0; i < 40 && !jumped; ++i) {
        double before = r2->Y;
        land.move();
        jumped = before - r2->Y == 23;
    }
    EXPECT_TRUE(jumped);
    EXPECT_NE(r2->bottomTime, 0u);
    EXPECT_EQ(r2->yImpulse, -10);
}

TEST(FreeRobot, TopZoneWaitsFiveSecondsAndBottomZoneStartsAfterTwoAndAHalf) {
    World top;
    standingPlayer(top, 100, 500);
    auto* t = top.actor<tfreiRobosprite>("gegner2_l", 400, 50);
    top.move();
    EXPECT_EQ(t->topTime, top.tick);
    std::uint32_t entered = t->topTime;
    double y = t->Y;
    int moves = 0;
    while (t->Y <= y && moves < 200) {
        y = t->Y;
        top.move();
        ++moves;
    }
    EXPECT_GT(top.tick - entered, 5000u);  // the wait
    EXPECT_LE(top.tick - entered, 5100u);

    World bottom;
    standingPlayer(bottom, 100, 100);
    auto* b = bottom.actor<tfreiRobosprite>("gegner2_l", 400, 520);
    std::uint32_t start = bottom.tick;
    double by = b->Y;
    moves = 0;
    while (b->Y >= by && moves < 200) {
        by = b->Y;
        bottom.move();
        ++moves;
    }
    EXPECT_GT(bottom.tick - start, 2500u);
    EXPECT_LE(bottom.tick - start, 2600u);
}

TEST(FreeRobot, PassesThroughATileAboveInJumpsOfTwenty) {
    World w;
    standingPlayer(w, 100, 100);
    w.floor(384, 448, 300);
    auto* r = w.actor<tfreiRobosprite>("gegner2_l", 400, 340);
    r->yImpulse = -10;
    r->bottomTime = w.tick;  // rising
    int moves = 0;
    while (r->Y > 250 && moves < 100) {
        w.move();
        ++moves;
    }
    EXPECT_LE(r->Y, 250);  // it got past the tile
}

TEST(CannonBall, WaitsOneMoveThenFliesRightFollowingThePlayersHeight) {
    World w;
    standingPlayer(w, 100, 400);
    auto* ball = w.actor<trobokannonesprite>("bullet", 111, 300);
    ball->homeX = 111;
    ball->homeY = 300;
    w.move();
    EXPECT_EQ(ball->X, 111);  // both speeds still 0
    EXPECT_EQ(ball->Y, 300);
    w.move();
    EXPECT_EQ(ball->X, 114);
    EXPECT_EQ(ball->Y, 303);
    w.move(40);
    EXPECT_LT(std::abs(ball->Y - 400), 5);  // level with the player
}

TEST(CannonBall, StartsAgainAtX771AndWhenAVerticalStepIsBlocked) {
    World w;
    standingPlayer(w, 100, 500);
    auto* ball = w.actor<trobokannonesprite>("bullet", 760, 500);
    ball->homeX = 111;
    ball->homeY = 300;
    ball->xSpeed = 1;
    int moves = 0;
    while (ball->X != 111 && moves < 10) {
        w.move();
        ++moves;
    }
    EXPECT_EQ(moves, 4);  // 763, 766, 769, 772 > 770: home
    EXPECT_EQ(std::count(w.effects.begin(), w.effects.end(), "kanone"), 1);

    World below;
    standingPlayer(below, 100, 100);
    below.tile(400, 412);
    auto* b = below.actor<trobokannonesprite>("bullet", 400, 400);
    b->homeX = 111;
    b->homeY = 50;
    b->xSpeed = 1;
    b->yImpulse = 10;
    below.move();  // its step down meets the tile below: home again
    EXPECT_EQ(b->X, 111);
    EXPECT_EQ(b->Y, 50);
}

TEST(CannonBall, PressedAgainstAWallWhileLevelWithThePlayer) {
    World w;
    standingPlayer(w, 700, 400);
    w.tile(300, 390);
    auto* ball = w.actor<trobokannonesprite>("bullet", 288, 400);
    ball->homeX = 0;
    ball->homeY = 0;
    ball->xSpeed = 1;
    w.move(5);
    EXPECT_EQ(ball->X, 288);
    EXPECT_EQ(ball->Y, 400);
    EXPECT_EQ(std::count(w.effects.begin(), w.effects.end(), "kanone"), 0);
}

TEST(Enemies, AfterFallingOffTheBottomTheyGoOnHarmlessly) {
    World w;
    standingPlayer(w, 100, 100);
    auto* d = w.actor<TRoboSprite>("drache_l", 400, 590);
    d->Y = 590;
    w.move();  // chases up: no fall. Force the fall by moving it down directly.
    d->yImpulse = 30;
    d->MoveAndCollide();
    EXPECT_FALSE(d->Collisioned);
    w.move();
    EXPECT_EQ(d->Image->name, "drache_l");  // its own picture again on the next move
    EXPECT_EQ(d->Width, 48);                 // keeps the explosion's box
    EXPECT_FALSE(d->Collisioned);
}
