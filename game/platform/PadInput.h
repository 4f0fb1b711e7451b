// A game pad as the game sees it (the buttons held and where its left stick stands), and the
// repeat of a held direction in menus. Both front ends keep one PadInput per pad, fed from the
// pad's events, so that a recorded pad plays back headless exactly as it steered the window.
#pragma once
#include <cstdint>
#include <optional>

#include "game/platform/Keys.h"

namespace trivok {

// The most pads a run keeps: player 1's, player 2's and more that steer only menus and dialogs.
constexpr int kMaxPads = 16;

class PadInput {
public:
    // Stick positions run from -32768 to 32767 on each axis, up and left negative.
    static constexpr int kStickMin = -32768, kStickMax = 32767;

    // Button n of the pad's buttons in SDL's order (PadButton's, and beyond it the extra buttons
    // some pads have) goes down or up.
    void setButton(int button, bool down);
    bool held(PadButton button) const { return (buttons_ >> static_cast<int>(button)) & 1u; }
    // The left stick stands at x, y now. `pushed` gets the directions it newly holds for menus
    // (bit n for PadButton::Up + n). Returns whether anything the game sees changed: the input
    // states or a direction held for menus.
    bool moveStick(int x, int y, unsigned& pushed);
    int stickX() const { return x_; }
    int stickY() const { return y_; }
    // Whether the cross or the stick holds a direction (PadButton::Up .. Right) for menus.
    bool holds(PadButton direction) const;
    // The pad's input states: bit 0 to 3 up, down, left, right (stick or cross), bit 4 + n the
    // n-th button not on the cross.
    std::uint64_t states() const;

private:
    std::uint32_t buttons_ = 0;
    int x_ = 0, y_ = 0;
    unsigned stickHolds_ = 0;  // the directions the stick holds for menus, bit n for Up + n
};

// Which PadButton a direction bit of PadInput::moveStick stands for.
constexpr PadButton directionOfBit(int bit) { return static_cast<PadButton>(static_cast<int>(PadButton::Up) + bit); }
constexpr bool isDirection(PadButton b) { return b >= PadButton::Up && b <= PadButton::Right; }

// A held direction repeats in menus as a held arrow key does: after a pause, at a steady rate.
// As on a keyboard only the direction pushed last repeats, whichever pad pushed it.
class PadRepeat {
public:
    static constexpr double kDelayMs = 400, kIntervalMs = 100;
    void pushed(int pad, PadButton direction, double nowMs);
    // The repeat stops when its direction is no longer held on its pad.
    void released(int pad, PadButton direction);
    void stop() { active_ = false; }
    // When the next repeat is due, if one is running: a loop that waits for events wakes then.
    std::optional<double> nextMs() const { return active_ ? std::optional<double>(nextMs_) : std::nullopt; }
    struct Due {
        int pad;
        PadButton direction;
    };
    // The repeat due by `nowMs`, if any; each call gives at most one and schedules the next. A
    // repeat missed by more than an interval (the game was busy) is given once, not caught up.
    std::optional<Due> due(double nowMs);

private:
    bool active_ = false;
    int pad_ = 0;
    PadButton direction_ = PadButton::Up;
    double nextMs_ = 0;
};

}  // namespace trivok
