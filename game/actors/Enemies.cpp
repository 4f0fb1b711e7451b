// The enemies' move steps: worm, beetle, dragon, flying robot, free robot and cannon ball. Each
// step follows a fixed order in which later rules win over earlier ones.
#include "game/actors/Actors.h"
#include "game/actors/Player.h"

namespace trivok {

namespace {

void animate(ImageSprite& s, int count, double speed) {
    s.AnimCount = count;
    s.AnimLooped = true;
    s.AnimSpeed = speed;
    s.AnimStart = 0;
}

}  // namespace

void trobolinksrechtssprite::DoMove(int moveCount) {
    ImageSprite::DoMove(moveCount);
    if (leftX + 1 > X) xSpeed = 1;
    if (rightX - 1 < X) xSpeed = -1;  // second, so it wins when both hold
    setPicture(xSpeed > 0 ? "wurm_r" : "wurm_l");
    AnimCount = Image->PatternCount();
    AnimLooped = true;
    AnimSpeed = 0.5;
    MoveAndCollide();
}

void trobolinksrechtssprite2::DoMove(int moveCount) {
    ImageSprite::DoMove(moveCount);
    const TPlayerSprite* t = targetSprite(game_, *this);
    if (!t) return;
    if (leftX > X || X < t->X) xSpeed = 1;
    // Turns before its right edge comes within 10 pixels of the turn point.
    if (rightX < X + Width + 10 || (X > t->X && X > leftX)) xSpeed = -1;
    setPicture(xSpeed > 0 ? "kaefer_r" : "kaefer_l");
    animate(*this, xSpeed == 0 ? 0 : 4, 1.0);
    MoveAndCollide();
}

void TRoboSprite::DoMove(int moveCount) {
    ImageSprite::DoMove(moveCount);
    const TPlayerSprite* t = targetSprite(game_, *this);
    if (!t) return;
    xSpeed = t->X >= X ? 2 : -2;
    yImpulse = t->Y >= Y ? 20 : -20;
    setPicture(xSpeed > 0 ? "drache_r" : "drache_l");
    animate(*this, 6, 0.1);
    MoveAndCollide();
}

void Tflugrobosprite::DoMove(int moveCount) {
    ImageSprite::DoMove(moveCount);
    const TPlayerSprite* t = targetSprite(game_, *this);
    if (!t) return;
    const int surfaceWidth = Engine()->surfaceWidth();
    // Sitting on (or under) a tile while its player stands still: slide off sideways, away from
    // the right edge.
    if (t->Y != Y && t->xSpeed == 0 && blocked) {
        xSpeed = X < surfaceWidth - 100 ? -1 : 1;
    } else {
        xSpeed = t->X >= X ? 1 : -1;
        yImpulse = t->Y >= Y ? 10 : -10;
    }
    setPicture(xSpeed > 0 ? "gegner1_r" : "gegner1_l");
    animate(*this, Image->PatternCount(), 0.1);
    MoveAndCollide();
}

void tfreiRobosprite::DoMove(int moveCount) {
    ImageSprite::DoMove(moveCount);
    const TPlayerSprite* t = targetSprite(game_, *this);
    if (!t) return;
    const int h = Engine()->surfaceHeight();
    const std::uint32_t now = game_.now();
    constexpr int kZone = 100;  // pixels: the top and bottom zones
    if (Y > h - kZone && bottomTime == 0) {
        bottomTime = now;
        topTime = 0;
    }
    if (Y < kZone && topTime == 0) {
        topTime = now;
        bottomTime = 0;
    }
    if (topTime == 0 && now - 2500 > bottomTime) yImpulse = -10;  // 2.5 s in the bottom zone: rise
    if (blocked && now - 20000 > topTime) {
        yImpulse = -10;
        topTime = 0;
    }
    if (blocked) Y -= 20;  // jumps up into or through the tile, without a collision test
    if (Y < 150) xSpeed = X >= t->X ? -1 : 1;
    if (Y > kZone && Y < h - kZone && yImpulse > 0 && t->Y + 50 > Y) xSpeed = X >= t->X ? -1 : 1;
    if (t->Y + 50 < Y) xSpeed = 1;
    if (bottomTime == 0 && now - 5000 > topTime) yImpulse = 10;  // 5 s after the top zone: sink
    if (xSpeed > 0) setPicture("gegner2_r");
    if (xSpeed < 0) setPicture("gegner2_l");
    animate(*this, xSpeed == 0 ? 0 : 7, 0.3);
    MoveAndCollide();
}

void trobokannonesprite::DoMove(int moveCount) {
    ImageSprite::DoMove(moveCount);
    const TPlayerSprite* t = targetSprite(game_, *this);
    MoveAndCollide();  // with the speeds set on the previous move
    xSpeed = 1;
    if (blocked || X > Engine()->surfaceWidth() - 30) {
        X = homeX;
        Y = homeY;
        game_.playEffect("kanone");
    }
    if (!t) return;
    if (t->Y - 5 < Y && Y < t->Y + 5)
        yImpulse = 0;
    else
        yImpulse = t->Y >= Y ? 10 : -10;
}

}  // namespace trivok
