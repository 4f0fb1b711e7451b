// The shared movement routine: 3-pixel steps, the collision walk after each, edges, falling off.
#include "ActorFixture.h"

using namespace trivok;
using trivok::test::World;

namespace {
// An enemy that does nothing by itself, so MoveAndCollide can be driven directly.
class Probe : public EnemySprite {
public:
    using EnemySprite::EnemySprite;
    void DoMove(int) override {}
};
}  // namespace

TEST(MoveAndCollide, StepsOfThreePixels) {
    struct Case {
        int xSpeed, yImpulse, dx, dy;
    };
    for (Case c : {Case{1, 0, 3, 0}, Case{2, 0, 3, 0}, Case{15, 0, 15, 0}, Case{16, 0, 18, 0}, Case{-16, 0, -18, 0},
                   Case{0, -5, 0, 0}, Case{0, 9, 0, 0}, Case{0, 20, 0, 3}, Case{0, -160, 0, -18}, Case{0, -29, 0, -3}}) {
        World w;
        auto* p = w.actor<Probe>("bullet", 400, 300);
        p->xSpeed = c.xSpeed;
        p->yImpulse = c.yImpulse;
        p->MoveAndCollide();
        EXPECT_EQ(p->X, 400 + c.dx) << c.xSpeed << "/" << c.yImpulse;
        EXPECT_EQ(p->Y, 300 + c.dy) << c.xSpeed << "/" << c.yImpulse;
    }
}

TEST(MoveAndCollide, SmallImpulseLeavesTheFlagsAlone) {
    World w;
    auto* p = w.actor<Probe>("bullet", 400, 300);
    p->jumpSpent = true;
    p->jumpCut = true;
    p->yImpulse = -5;
    p->MoveAndCollide();
    EXPECT_EQ(p->yImpulse, -5);
    EXPECT_TRUE(p->jumpSpent);
    EXPECT_TRUE(p->jumpCut);
}

TEST(MoveAndCollide, AStepIntoATileIsTakenBackAndEndsTheHorizontalMove) {
    World w;
    w.tile(500, 300);
    auto* p = w.actor<Probe>("bullet", 488, 300);  // 10 wide: its right edge 2 pixels from the tile
    p->xSpeed = 15;
    p->MoveAndCollide();
    EXPECT_EQ(p->X, 488);
    EXPECT_FALSE(p->blocked);  // a blocked horizontal step never leaves it set
}

TEST(MoveAndCollide, TheSurfaceEdgesHold) {
    World w;
    auto* right = w.actor<Probe>("bullet", 790, 300);
    right->xSpeed = 5;
    right->MoveAndCollide();
    EXPECT_EQ(right->X, 790);
    auto* left = w.actor<Probe>("bullet", 0, 300);
    left->xSpeed = -5;
    left->MoveAndCollide();
    EXPECT_EQ(left->X, 0);
    auto* top = w.actor<Probe>("bullet", 100, 1);
    top->yImpulse = -60;
    top->MoveAndCollide();
    EXPECT_EQ(top->Y, 1);
    EXPECT_TRUE(top->jumpSpent);
    EXPECT_EQ(top->yImpulse, 0);
    EXPECT_FALSE(top->blocked);  // the edge is not a tile
}

TEST(MoveAndCollide, LandingOneStepAboveATile) {
    World w;
    w.tile(100, 400);
    auto* p = w.actor<Probe>("bullet", 100, 389);  // bottom 1 pixel above the tile
    p->yImpulse = 20;
    p->jumpSpent = true;
    p->jumpCut = true;
    p->MoveAndCollide();
    EXPECT_EQ(p->Y, 389);
    EXPECT_EQ(p->yImpulse, 0);
    EXPECT_FALSE(p->jumpSpent);
    EXPECT_FALSE(p->jumpCut);
    EXPECT_TRUE(p->blocked);
}

TEST(MoveAndCollide, BlockedTellsWhetherTheLastPassEndedOnATile) {
    {
        World w;
        w.floor(0, 800, 400);
        auto* p = w.actor<Probe>("bullet", 100, 389);
        p->xSpeed = 1;
        p->yImpulse = 30;  // one step down, which lands
        p->MoveAndCollide();
        EXPECT_TRUE(p->blocked);
        EXPECT_EQ(p->Y, 389);
    }
    {
        World w;
        w.floor(0, 800, 400);
        auto* p = w.actor<Probe>("bullet", 100, 389);
        p->xSpeed = 15;
        p->yImpulse = 30;  // lands in the first pass; later passes make no vertical step
        p->MoveAndCollide();
        EXPECT_FALSE(p->blocked);
        EXPECT_EQ(p->X, 115);
    }
    {
        World w;
        w.tile(200, 300);
        auto* p = w.actor<Probe>("bullet", 188, 250);
        p->xSpeed = 6;
        p->yImpulse = 30;  // into a wall while falling freely
        p->MoveAndCollide();
        EXPECT_FALSE(p->blocked);
    }
}

TEST(MoveAndCollide, FallingOffTheBottomExplodesOnceAndNothingHoldsItAfterwards) {
    World w;
    w.tile(100, 610);  // met by the explosion's larger box, but nothing holds it any more
    auto* p = w.actor<Probe>("bullet", 100, 588);
    p->yImpulse = 90;
    p->MoveAndCollide();
    EXPECT_FALSE(p->Collisioned);
    EXPECT_EQ(std::count(w.effects.begin(), w.effects.end(), "expl"), 1);
    EXPECT_EQ(p->Image->name, "explosion");
    EXPECT_EQ(p->Width, 48);
    EXPECT_EQ(p->Height, 32);
    EXPECT_EQ(p->Y, 600);  // the exploding step is not counted: 3 + 9 pixels
    p->yImpulse = 30;
    p->xSpeed = -3;
    p->MoveAndCollide();
    EXPECT_EQ(std::count(w.effects.begin(), w.effects.end(), "expl"), 1);
}

TEST(ChooseTarget, OnePlayerTiesAndDeadPlayers) {
    World w;
    auto* enemy = w.actor<Probe>("bullet", 100, 100);
    auto* p1 = w.player(1, 200, 100);
    auto* p2 = w.player(2, 0, 100);
    w.game.playerCount = 1;
    EXPECT_EQ(ChooseTarget(w, *enemy), 1);
    w.game.playerCount = 2;
    EXPECT_EQ(ChooseTarget(w, *enemy), 2);  // equal distances: player 2
    p1->X = 150;
    EXPECT_EQ(ChooseTarget(w, *enemy), 1);
    w.game.players[1].dead = true;
    EXPECT_EQ(ChooseTarget(w, *enemy), 2);  // whatever the distances
    w.game.players[1].dead = false;
    w.game.players[2].dead = true;
    p2->X = 101;
    EXPECT_EQ(ChooseTarget(w, *enemy), 1);
}
