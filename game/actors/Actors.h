// The game's sprite classes: the actor base tlumosprite with its step-wise movement, explosion
// and choice of target, the enemies and spikes, and the plain sprites (tiles, decorations,
// hearts, gems, red diamond) that mean something only to the actors touching them.
#pragma once
#include <cstdint>

#include "game/play/GameContext.h"
#include "shared/Sprite.h"

namespace trivok {

class TPlayerSprite;

// Base of every moving actor. Speeds are per move (one frame).
class tlumosprite : public ImageSprite {
public:
    explicit tlumosprite(GameContext& game) : game_(game) {}
    std::string_view className() const override { return "tlumosprite"; }

    bool jumpSpent = false;       // may not start or continue a jump
    std::int32_t xSpeed = 0;      // pixels per move, sign = direction
    std::int32_t yImpulse = 0;    // tenths of a pixel per move, negative = up
    bool blocked = false;         // the last collision walk met a tile
    bool jumpCut = false;         // the jump key was let go in the air

    // Moves by xSpeed and yImpulse div 10 in steps of 3 pixels, horizontal then vertical in each
    // pass, running the collision walk after every step and taking back a blocked step.
    void MoveAndCollide();
    // Turns the actor into an explosion that plays for ten moves and then shows nothing.
    void Explode();

    GameContext& game() { return game_; }

protected:
    GameContext& game_;
};

constexpr int kStepPixels = 3;  // every move is made in steps of 3 pixels

// The player (1 or 2) an enemy chases: the only player, the one alive, or the nearer one (a tie
// goes to player 2).
int ChooseTarget(GameContext& game, const Sprite& enemy);
// The sprite of the chosen player.
TPlayerSprite* targetSprite(GameContext& game, const Sprite& enemy);

// Enemies and spikes: a tile sets `blocked`; the walk goes on to the next partner.
class EnemySprite : public tlumosprite {
public:
    using tlumosprite::tlumosprite;
    void DoCollision(Sprite* partner, bool& done) override;
};

// Worm: patrols between its map point and its turn point.
class trobolinksrechtssprite : public EnemySprite {
public:
    using EnemySprite::EnemySprite;
    std::string_view className() const override { return "trobolinksrechtssprite"; }
    std::int32_t leftX = 0, rightX = 0;
    void DoMove(int moveCount) override;
};

// Beetle: follows a player's X inside its patrol range.
class trobolinksrechtssprite2 : public EnemySprite {
public:
    using EnemySprite::EnemySprite;
    std::string_view className() const override { return "trobolinksrechtssprite2"; }
    std::int32_t leftX = 0, rightX = 0;
    void DoMove(int moveCount) override;
};

// Dragon: flies straight at a player.
class TRoboSprite : public EnemySprite {
public:
    using EnemySprite::EnemySprite;
    std::string_view className() const override { return "TRoboSprite"; }
    void DoMove(int moveCount) override;
};

// Flying robot: chases a player, slides sideways off a tile while the player stands still.
class Tflugrobosprite : public EnemySprite {
public:
    using EnemySprite::EnemySprite;
    std::string_view className() const override { return "Tflugrobosprite"; }
    void DoMove(int moveCount) override;
};

// Free robot: sinks and rises through the level on timers, jumping up through tiles.
class tfreiRobosprite : public EnemySprite {
public:
    using EnemySprite::EnemySprite;
    std::string_view className() const override { return "tfreiRobosprite"; }
    std::uint32_t topTime = 0, bottomTime = 0;  // tick counts; 0 = unset
    void DoMove(int moveCount) override;
};

// Cannon ball: flies right from its cannon, follows the player's height, starts again from home.
class trobokannonesprite : public EnemySprite {
public:
    using EnemySprite::EnemySprite;
    std::string_view className() const override { return "trobokannonesprite"; }
    std::int32_t homeX = 0, homeY = 0;
    void DoMove(int moveCount) override;
};

// Spikes: never move; deadly to players.
class TStachelSprite : public EnemySprite {
public:
    using EnemySprite::EnemySprite;
    std::string_view className() const override { return "TStachelSprite"; }
};

// Solid tile: the only thing that blocks movement.
class TPlattformSprite : public ImageSprite {
public:
    std::string_view className() const override { return "TPlattformSprite"; }
};
// Decoration: drawn, no effect on anyone.
class TBGSprite : public ImageSprite {
public:
    std::string_view className() const override { return "TBGSprite"; }
};
class TherzSprite : public ImageSprite {
public:
    std::string_view className() const override { return "TherzSprite"; }
};
class TRubinSprite1 : public ImageSprite {
public:
    std::string_view className() const override { return "TRubinSprite1"; }
};
class TRubinSprite2 : public ImageSprite {
public:
    std::string_view className() const override { return "TRubinSprite2"; }
};
class TRubinSprite3 : public ImageSprite {
public:
    std::string_view className() const override { return "TRubinSprite3"; }
};
// The red diamond: swaps the taker's left and right for 10 seconds.
class tumkehrsteinsprite : public ImageSprite {
public:
    std::string_view className() const override { return "tumkehrsteinsprite"; }
};

}  // namespace trivok
