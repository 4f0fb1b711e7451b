// TPlayerSprite: the figure a player steers with its five controls (jump, down, left, right, slow).
#pragma once
#include <cstdint>
#include <string>

#include "game/actors/Actors.h"

namespace trivok {

// The input states of each player's controls.
struct PlayerControls {
    int jump, down, left, right, slow;
};
const PlayerControls& controlsOf(int playerNo);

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
    std::string pictureName(const char* suffix) const;
};

}  // namespace trivok
