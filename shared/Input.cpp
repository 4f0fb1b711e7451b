// Input states and the frame rate meter.
#include "shared/Input.h"

namespace trivok {

void InputStates::assign(int state, std::array<KeyCode, kKeysPerState> keys) {
    if (state < 0 || state >= kStateCount) return;
    keys_[static_cast<std::size_t>(state)] = keys;
}

void InputStates::Update(const std::function<bool(KeyCode)>& keyHeld, std::uint64_t joystickStates) {
    // Joystick bits above state 35 are masked off, so states() never reports a state that has no
    // key slots.
    std::uint64_t s = joystickStates & ((std::uint64_t{1} << kStateCount) - 1);
    // A key code of 0 marks an unused slot and is never passed to keyHeld; the first held key
    // settles the state.
    for (int i = 0; i < kStateCount; ++i)
        for (KeyCode k : keys_[static_cast<std::size_t>(i)])
            if (k != 0 && keyHeld(k)) {
                s |= std::uint64_t{1} << i;
                break;
            }
    states_ = s;
}

void FrameRateMeter::reset(std::uint32_t now) {
    since_ = now;
    frames_ = 0;
}

void FrameRateMeter::frame(std::uint32_t now) {
    ++frames_;
    std::uint32_t elapsed = now - since_;
    if (elapsed >= 1000) {
        // Frames times 1000 over the elapsed milliseconds, truncated: 61 frames in 1016 ms give
        // 60.
        frameRate_ = static_cast<int>(static_cast<std::uint64_t>(frames_) * 1000u / elapsed);
        frames_ = 0;
        since_ = now;
    }
}

}  // namespace trivok
