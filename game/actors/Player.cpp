// The player's move step (controls, gravity, jumps, pictures) and its collision response.
#include "game/actors/Player.h"

#include <cmath>

#include "game/play/GameRules.h"
#include "shared/Text.h"

namespace trivok {
namespace {

// Delphi-style rounding of the impulse amounts: to the nearest whole number, halves to even.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

constexpr int kRunningJumpHeight = 80;   // pixels above the take-off Y
constexpr int kStandingJumpHeight = 65;  // pixels above the take-off Y

bool isDeadly(Sprite* partner) {
    return dynamic_cast<TRoboSprite*>(partner) || dynamic_cast<trobokannonesprite*>(partner) ||
           dynamic_cast<tfreiRobosprite*>(partner) || dynamic_cast<Tflugrobosprite*>(partner) ||
           dynamic_cast<trobolinksrechtssprite*>(partner) || dynamic_cast<trobolinksrechtssprite2*>(partner) ||
           dynamic_cast<TStachelSprite*>(partner);
}

}  // namespace

int TPlayerSprite::gravity() const { return roundEven(game_.state().impulseFactor * 20); }

const Picture* TPlayerSprite::pose(Pose p) {
    static constexpr std::array<const char*, 4> kSuffix = {"_r", "_l", "_r_stand", "_l_stand"};
    if (posesOf_ != playerNo) {
        poses_.fill(nullptr);
        posesOf_ = playerNo;
    }
    const Picture*& found = poses_[static_cast<std::size_t>(p)];
    if (!found) found = &picture("Player_" + std::to_string(playerNo) + kSuffix[static_cast<std::size_t>(p)]);
    return found;
}

void TPlayerSprite::DoMove(int moveCount) {
    ImageSprite::DoMove(moveCount);
    GameState& s = game_.state();
    const InputStates& in = game_.input();
    const PlayerControls& c = controlsOf(playerNo);
    const bool jump = in.held(c.jump), down = in.held(c.down), left = in.held(c.left), right = in.held(c.right),
               slow = in.held(c.slow);
    const int g = gravity();
    xSpeed = 0;
    yImpulse += down ? roundEven(s.impulseFactor * 50) : g;
    // Standing on a tile without the down control, yImpulse is exactly G here: letting go of the
    // key only counts in the air.
    if (!jump && yImpulse != g) jumpCut = true;
    if (!jumpSpent && jump && !jumpCut) {
        const bool running = left || right;
        const int height = running ? kRunningJumpHeight : kStandingJumpHeight;
        const int impulse = roundEven(s.impulseFactor * (running ? -160 : -120));
        if (yImpulse == g) jumpTopY = Y - height;  // standing, or just left a tile
        if (Y > jumpTopY)
            yImpulse = impulse;
        else
            jumpSpent = true;
    }
    if (reversed && game_.now() > s.redDiamondTick + kReversedMs) reversed = false;
    const int step = slow ? 1 : s.xStep;
    if (left) xSpeed = reversed ? step : -step;
    if (right) xSpeed = reversed ? -step : step;  // right is applied last and wins

    const bool exploding = Image && equalsIgnoreCase(Image->name, "explosion");
    if (!exploding) {
        AnimCount = 7;
        if (xSpeed > 0) {
            Image = pose(WalkRight);
        } else if (xSpeed < 0) {
            Image = pose(WalkLeft);
        } else {
            AnimCount = 0;
            const bool facingLeft = Image && (Image == pose(WalkLeft) || Image == pose(StandLeft));
            Image = pose(facingLeft ? StandLeft : StandRight);
            // The standing picture has a single pattern: the walk's pattern number would point past
            // it, and the player would vanish for the frame in which he stops.
            AnimPos = 0;
        }
        AnimLooped = true;
        AnimSpeed = 1.0;
        MoveAndCollide();
    }
    if (AnimSpeed == 0 && Image && equalsIgnoreCase(Image->name, "explosion")) s.players[playerNo].dead = true;
}

void TPlayerSprite::DoCollision(Sprite* partner, bool& done) {
    if (auto* heart = dynamic_cast<TherzSprite*>(partner)) takeHeart(game_, playerNo, *heart);
    if (dynamic_cast<TPlattformSprite*>(partner)) blocked = true;
    if (auto* diamond = dynamic_cast<tumkehrsteinsprite*>(partner)) {
        reversed = true;
        takeRedDiamond(game_, *diamond);
    }
    if (auto* g1 = dynamic_cast<TRubinSprite1*>(partner)) takeGem(game_, playerNo, *g1, 1);
    if (auto* g2 = dynamic_cast<TRubinSprite2*>(partner)) takeGem(game_, playerNo, *g2, 2);
    if (auto* g3 = dynamic_cast<TRubinSprite3*>(partner)) takeGem(game_, playerNo, *g3, 3);
    applyHealthBonus(game_, playerNo);
    if (isDeadly(partner)) Explode();
    done = false;
}

}  // namespace trivok
