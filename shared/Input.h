// Input states: 36 numbered states (0 up, 1 down, 2 left, 3 right, 4..35 buttons 1 to 32), each
// bound to up to three keys, recomputed once per frame from the held keys and the joystick.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

namespace trivok {

// Keys are numbered by the virtual-key codes of the game's key table (0x41 'A', 0x26 up, ...).
using KeyCode = std::uint16_t;

class InputStates {
public:
    static constexpr int kStateCount = 36;
    static constexpr int kKeysPerState = 3;

    // Binds a state to up to three keys (0 = unused).
    void assign(int state, std::array<KeyCode, kKeysPerState> keys);
    const std::array<KeyCode, kKeysPerState>& keysOf(int state) const { return keys_[static_cast<std::size_t>(state)]; }
    // Recomputes the held states: a state is held when one of its keys is held or the joystick
    // reports it (bit n of joystickStates is state n).
    void Update(const std::function<bool(KeyCode)>& keyHeld, std::uint64_t joystickStates);
    // Holds exactly the given states, as Update does with no key held: asking every key for each
    // of the map check's moves was a tenth of its work.
    void setHeld(std::uint64_t states) { states_ = states & ((std::uint64_t{1} << kStateCount) - 1); }
    bool held(int state) const { return state >= 0 && state < kStateCount && ((states_ >> state) & 1u) != 0; }
    std::uint64_t states() const { return states_; }

private:
    std::array<std::array<KeyCode, kKeysPerState>, kStateCount> keys_{};
    std::uint64_t states_ = 0;
};

// The frame rate a timer achieves: frames counted over each second of the clock.
class FrameRateMeter {
public:
    void reset(std::uint32_t now);
    void frame(std::uint32_t now);
    int FrameRate() const { return frameRate_; }

private:
    std::uint32_t since_ = 0;
    int frames_ = 0;
    int frameRate_ = 0;
};

}  // namespace trivok
