// When pictures are drawn between the steps of the rules: at the display's rate, each at the
// fraction of the step's time that has passed since the newest step.
#pragma once

namespace trivok {

class FramePacer {
public:
    // stepMs: the rules' step (50 ms); displayHz: the display's refresh rate, 60 where it is not
    // known (0 or nonsense).
    FramePacer(double stepMs, double displayHz);

    double periodMs() const { return periodMs_; }
    // A step of the rules was due at `dueMs` (the step's place on the timer, not when it ran late).
    void stepTaken(double dueMs) { lastStepMs_ = dueMs; }
    // How far the picture drawn now lies between the step before and the newest, 0 to 1.
    double fraction(double nowMs) const;
    // When the next picture is due.
    double nextPictureMs() const { return nextPictureMs_; }
    // A picture was shown at nowMs: the next is due one period after the one before; a display
    // that fell behind by more than a period starts afresh instead of hurrying.
    void pictureShown(double nowMs);

private:
    double stepMs_, periodMs_;
    double lastStepMs_ = 0, nextPictureMs_ = 0;
};

}  // namespace trivok
