// The input states the game reads (0 up, 1 down, 2 left, 3 right, 4.. buttons 1 to 32): each
// player's five controls and the buttons the scenes read. The key table, the pads, the players
// and the map check all take their numbers from here.
#pragma once

namespace trivok {

struct PlayerControls {
    int jump, down, left, right, slow;
};

// Player 1 steers with the arrows' states, player 2 with states of his own.
constexpr PlayerControls kPlayerOneControls{0, 1, 2, 3, 13};
constexpr PlayerControls kPlayerTwoControls{7, 11, 6, 8, 10};
constexpr const PlayerControls& controlsOf(int playerNo) { return playerNo == 2 ? kPlayerTwoControls : kPlayerOneControls; }

// Button 1 (Z, Space) leaves the title and the game-over scene; buttons 2, 6 and 9 are bound to
// keys as the game always bound them.
constexpr int kButton1 = 4;
constexpr int kButton2 = 5;
constexpr int kButton6 = 9;
constexpr int kButton9 = 12;

}  // namespace trivok
