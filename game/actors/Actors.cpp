// The actor base: step-wise movement, explosion, target choice, the enemies' collision response.
#include "game/actors/Actors.h"

#include "game/actors/Player.h"

namespace trivok {

void tlumosprite::MoveAndCollide() {
    const int surfaceWidth = Engine()->surfaceWidth();
    const int surfaceHeight = Engine()->surfaceHeight();
    const int v = yImpulse / 10;  // truncated toward zero
    int vs = v < 0 ? -v : v;
    const int dv = (v > 0) - (v < 0);
    int hs = xSpeed < 0 ? -xSpeed : xSpeed;
    const int dh = (xSpeed > 0) - (xSpeed < 0);
    while (hs > 0 || vs > 0) {
        blocked = false;
        if (hs > 0) {
            X += kStepPixels * dh;
            Collision();
            if (blocked || X < 0 || X + Width > surfaceWidth) {
                X -= kStepPixels * dh;
                hs = 0;
            } else {
                hs -= kStepPixels;
            }
        }
        blocked = false;
        if (vs > 0) {
            Y += kStepPixels * dv;
            Collision();
            if (blocked || Y < 0) {
                jumpCut = false;
                Y -= kStepPixels * dv;
                vs = 0;
                yImpulse = 0;
                jumpSpent = dv < 0;
            } else if (Y + Height > surfaceHeight && Collisioned) {
                Explode();  // fell off the bottom; the step is not counted
            } else {
                vs -= kStepPixels;
            }
        }
    }
}

void tlumosprite::Explode() {
    game_.playEffect("expl");
    Collisioned = false;
    setPictureAndSize("explosion");
    AnimCount = 5;  // one more than the picture has: the last step shows nothing
    AnimLooped = false;
    AnimSpeed = 0.5;
    AnimPos = 0;
}

int ChooseTarget(GameContext& game, const Sprite& enemy) {
    GameState& s = game.state();
    if (s.playerCount == 1) return 1;
    const PlayerRecord& p1 = s.players[1];
    const PlayerRecord& p2 = s.players[2];
    if (p1.dead != p2.dead) return p1.dead ? 2 : 1;
    // A player without an actor this level is out of the game; the other is chased.
    if (!p1.sprite) return 2;
    if (!p2.sprite) return 1;
    auto squared = [&](const Sprite& player) {
        long long dx = static_cast<long long>(enemy.X) - static_cast<long long>(player.X);
        long long dy = static_cast<long long>(enemy.Y) - static_cast<long long>(player.Y);
        return dx * dx + dy * dy;
    };
    return squared(*p1.sprite) >= squared(*p2.sprite) ? 2 : 1;
}

TPlayerSprite* targetSprite(GameContext& game, const Sprite& enemy) {
    return game.state().players[static_cast<std::size_t>(ChooseTarget(game, enemy))].sprite;
}

void EnemySprite::DoCollision(Sprite* partner, bool& done) {
    if (dynamic_cast<TPlattformSprite*>(partner)) blocked = true;
    done = false;
}

}  // namespace trivok
