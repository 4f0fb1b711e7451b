// What the actors and the pickup rules need of the game around them: its state, the input
// states, the clock and the sound effects. The window implements it; tests can too.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/play/GameState.h"
#include "shared/Input.h"

namespace trivok {

class GameContext {
public:
    virtual ~GameContext() = default;
    virtual GameState& state() = 0;
    virtual const InputStates& input() const = 0;
    // The system tick count in milliseconds.
    virtual std::uint32_t now() = 0;
    virtual void playEffect(std::string_view name) = 0;
};

}  // namespace trivok
