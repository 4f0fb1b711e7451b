// TPlayerSprite: the figure a player steers with its five controls (jump, down, left, right, slow).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/actors/Actors.h"
#include "game/play/InputTable.h"

namespace trivok {

class TPlayerSprite : public tlumosprite {
public:
    using tlumosprite::tlumosprite;
    std::string_view className() const override { return "TPlayerSprite"; }

    std::uint8_t playerNo = 1;
    bool reversed = false;   // left and right swapped by the red diamond
    double jumpTopY = 0;     // the Y the current jump rises to

    void DoMove(int moveCount) override;
    void DoCollision(Sprite* partner, bool& done) override;

    // Gravity per move in tenths of a pixel (20 with the normal impulse factor).
    int gravity() const;

private:
    enum Pose { WalkRight, WalkLeft, StandRight, StandLeft };
    // The pose's picture ("Player_1_r", "Player_1_l_stand", ...), found once per player number:
    // every frame names one of them.
    const Picture* pose(Pose p);
    std::array<const Picture*, 4> poses_{};
    std::uint8_t posesOf_ = 0;
};

}  // namespace trivok
