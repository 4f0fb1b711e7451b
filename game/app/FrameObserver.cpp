// The trace and the screenshots of a run.
#include "game/app/FrameObserver.h"

#include <iostream>

#include "game/shell/Trace.h"

namespace trivok {

// Only a reference to the options is kept: they must outlive the observer.
FrameObserver::FrameObserver(const Options& options, std::function<bool(const std::string&)> screenshot, bool flushEachLine)
    : options_(options), screenshot_(std::move(screenshot)), flushEachLine_(flushEachLine) {}

// Without a trace path there is nothing to open, which counts as success. An existing trace file
// is overwritten.
bool FrameObserver::openTrace() {
    if (options_.tracePath.empty()) return true;
    trace_.open(options_.tracePath, std::ios::binary | std::ios::trunc);
    if (trace_) return true;
    std::cerr << "trivok: cannot write the trace " << options_.tracePath << "\n";
    return false;
}

// Frame 0 and below are ignored. lastFrame_ keeps the number the closing line will carry.
void FrameObserver::frame(TForm1& form, int frame) {
    if (frame <= 0) return;
    lastFrame_ = frame;
    if (trace_.is_open()) {
        trace_ << traceLine(form, frame, false, TraceOptions{options_.traceSprites, options_.traceDraw}) << "\n";
        if (flushEachLine_) trace_.flush();
    } else {
        // Nobody reads the frame's events: they are dropped, as a trace line would take them.
        form.events = FrameEvents{};
    }
    // A failed screenshot is reported and sets status 1, but the run and the other screenshots go
    // on.
    for (const auto& [n, file] : options_.screenshots)
        if (n == frame && !screenshot_(file)) {
            std::cerr << "trivok: cannot write the screenshot " << file << "\n";
            status_ = 1;
        }
}

// With no frame run, the closing line carries frame 0. Without a trace nothing is written.
void FrameObserver::end(TForm1& form) {
    if (trace_.is_open()) trace_ << traceLine(form, lastFrame_, true, TraceOptions{options_.traceSprites, options_.traceDraw}) << "\n";
}

}  // namespace trivok
