// A run of the player's actions, one per frame, as a keyboard script of the game: what the map
// check and the solver hand to the game so that it plays the way they found.
#pragma once
#include <string>
#include <vector>

#include "game/sim/PlayerStates.h"

namespace trivok {

// The keys of player 1 (the game's defaults) that a script holds for an action.
std::vector<std::string> keysOf(const PlayerAction& action);

// The script that starts a new game with F2 on frame 1 and then holds, from frame 1 on, the keys
// of one action per frame (indices into playerActions()). It ends with a release after the last
// frame, also when nothing is held, so that a run of it plays every frame. `header` goes first.
std::string wayScript(const std::vector<int>& actions, const std::string& header = {});

}  // namespace trivok
