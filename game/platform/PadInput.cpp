// A pad's buttons and stick as input states and menu directions; the repeat of a held direction.
#include "game/platform/PadInput.h"

#include <algorithm>

namespace trivok {
namespace {

// The stick counts for play past half its travel. For menus it pushes a direction there too,
// but lets go only back within a quarter, so that a stick resting near half its travel does
// not step through a menu by itself.
constexpr int kPushed = 16384, kLetGo = 8192;

constexpr int bitOf(PadButton b) { return static_cast<int>(b); }

}  // namespace

void PadInput::setButton(int button, bool down) {
    if (button < 0 || button >= 32) return;
    const std::uint32_t bit = std::uint32_t{1} << button;
    buttons_ = down ? buttons_ | bit : buttons_ & ~bit;
}

bool PadInput::moveStick(int x, int y, unsigned& pushed) {
    const std::uint64_t before = states();
    const unsigned holdsBefore = stickHolds_;
    x_ = std::clamp(x, kStickMin, kStickMax);
    y_ = std::clamp(y, kStickMin, kStickMax);
    // Up, down, left, right: how far the stick is pushed that way.
    const int travel[4] = {-y_, y_, -x_, x_};
    for (int d = 0; d < 4; ++d) {
        const unsigned bit = 1u << d;
        if (travel[d] > kPushed) stickHolds_ |= bit;
        else if (travel[d] <= kLetGo) stickHolds_ &= ~bit;
    }
    pushed = stickHolds_ & ~holdsBefore;
    return states() != before || stickHolds_ != holdsBefore;
}

bool PadInput::holds(PadButton direction) const {
    if (!isDirection(direction)) return false;
    return held(direction) || ((stickHolds_ >> (bitOf(direction) - bitOf(PadButton::Up))) & 1u);
}

std::uint64_t PadInput::states() const {
    std::uint64_t s = 0;
    const int travel[4] = {-y_, y_, -x_, x_};
    for (int d = 0; d < 4; ++d)
        if (travel[d] > kPushed || held(directionOfBit(d))) s |= std::uint64_t{1} << d;
    // The buttons off the cross count from bit 4 on, in their order.
    int state = 4;
    for (int b = 0; b < 32 && state < 36; ++b) {
        if (b >= bitOf(PadButton::Up) && b <= bitOf(PadButton::Right)) continue;
        if ((buttons_ >> b) & 1u) s |= std::uint64_t{1} << state;
        ++state;
    }
    return s;
}

void PadRepeat::pushed(int pad, PadButton direction, double nowMs) {
    active_ = true;
    pad_ = pad;
    direction_ = direction;
    nextMs_ = nowMs + kDelayMs;
}

void PadRepeat::released(int pad, PadButton direction) {
    if (active_ && pad == pad_ && direction == direction_) active_ = false;
}

std::optional<PadRepeat::Due> PadRepeat::due(double nowMs) {
    if (!active_ || nowMs < nextMs_) return std::nullopt;
    nextMs_ += kIntervalMs;
    if (nextMs_ <= nowMs) nextMs_ = nowMs + kIntervalMs;
    return Due{pad_, direction_};
}

}  // namespace trivok
