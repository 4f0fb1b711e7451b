// The display's clock beside the rules' clock.
#include "shared/FramePacing.h"

#include <algorithm>

namespace trivok {

// A rate outside 20 to 1000 Hz counts as 60, so 144 gives a period of about 6.94 ms and 0 gives
// 16.67 ms.
FramePacer::FramePacer(double stepMs, double displayHz)
    : stepMs_(stepMs), periodMs_(1000.0 / (displayHz >= 20 && displayHz <= 1000 ? displayHz : 60.0)) {}

double FramePacer::fraction(double nowMs) const { return std::clamp((nowMs - lastStepMs_) / stepMs_, 0.0, 1.0); }

void FramePacer::pictureShown(double nowMs) {
    nextPictureMs_ += periodMs_;
    // When the display fell a whole period behind, the missed slots are dropped rather than drawn
    // in a burst.
    if (nextPictureMs_ <= nowMs) nextPictureMs_ = nowMs + periodMs_;
}

}  // namespace trivok
