// What every run mode does after each frame: a line of the trace, the screenshots asked for, and
// the closing line when the run ends.
#pragma once
#include <fstream>
#include <functional>
#include <string>

#include "game/app/Options.h"
#include "game/shell/Unit1.h"

namespace trivok {

class FrameObserver {
public:
    // `screenshot` saves what the run shows now; false when the file cannot be written. A windowed
    // run flushes every trace line, so that a run killed midway leaves every frame it showed.
    FrameObserver(const Options& options, std::function<bool(const std::string&)> screenshot, bool flushEachLine);
    // Opens the trace file the options name, if any; false (after telling the user) when it
    // cannot be written.
    bool openTrace();
    // After frame `frame` (1 onwards).
    void frame(TForm1& form, int frame);
    // The closing line, numbered by the last frame run.
    void end(TForm1& form);
    // 1 when a screenshot could not be written, else 0.
    int status() const { return status_; }
    // The last frame run, 0 before the first.
    int lastFrame() const { return lastFrame_; }

private:
    const Options& options_;
    std::function<bool(const std::string&)> screenshot_;
    bool flushEachLine_;
    std::ofstream trace_;
    int lastFrame_ = 0;
    int status_ = 0;
};

}  // namespace trivok
