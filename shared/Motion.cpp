// Places between the last two steps, with the rules for what jumps.
#include "shared/Motion.h"

#include <algorithm>
#include <cmath>

namespace trivok {

void MotionBetweenSteps::record(std::vector<SpritePlace> places) {
    before_ = std::move(newest_);
    std::sort(before_.begin(), before_.end(), [](const SpritePlace& a, const SpritePlace& b) { return a.id < b.id; });
    newest_ = std::move(places);
}

void MotionBetweenSteps::clear() {
    newest_.clear();
    before_.clear();
}

void MotionBetweenSteps::placesAt(double fraction, std::vector<SpritePlace>& out) const {
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Counted back from the newest place, so that the end of the way is that place exactly.
    const double back = 1.0 - fraction;
    out.assign(newest_.begin(), newest_.end());
    for (SpritePlace& p : out) {
        auto from = std::lower_bound(before_.begin(), before_.end(), p.id,
                                     [](const SpritePlace& a, std::uint64_t id) { return a.id < id; });
        if (from == before_.end() || from->id != p.id) continue;
        const double dx = p.x - from->x, dy = p.y - from->y;
        if (std::abs(dx) > kJumpPixels || std::abs(dy) > kJumpPixels) continue;
        p.x -= dx * back;
        p.y -= dy * back;
    }
}

}  // namespace trivok
