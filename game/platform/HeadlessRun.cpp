// The headless run: script in, trace and screenshots out.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/platform/Headless.h"
#include "game/platform/Run.h"
#include "game/shell/Trace.h"
#include "game/shell/Unit1.h"

namespace trivok {

// Reads the /proc/self/exe link to find the running program's folder. If the link cannot be read,
// the current directory is used instead; should that fail as well, the result is an empty string.
std::string executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

// An empty trace path means no trace was asked for, and that counts as success. Otherwise the file
// is truncated and opened in binary mode, and false is returned only when it cannot be opened.
bool openTrace(const Options& options, std::ofstream& trace) {
    if (options.tracePath.empty()) return true;
    trace.open(options.tracePath, std::ios::binary | std::ios::trunc);
    if (trace) return true;
    std::cerr << "trivok: cannot write the trace " << options.tracePath << "\n";
    return false;
}

// Exit codes: 2 when the script cannot be read or parsed, or when the trace cannot be opened
// (nothing has run yet); 1 when the display failed or a screenshot could not be written; 0
// otherwise. With no script path, the platform gets an empty event list.
int runHeadless(const Options& options, const GameFolders& folders) {
    std::vector<ScriptEvent> script;
    if (!options.scriptPath.empty()) {
        std::ifstream in(options.scriptPath, std::ios::binary);
        if (!in) {
            std::cerr << "trivok: cannot read the script " << options.scriptPath << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = parseScript(text.str(), options.scriptPath, error);
        if (!parsed) {
            std::cerr << "trivok: " << error << "\n";
            return 2;
        }
        script = std::move(*parsed);
    }
    std::ofstream trace;
    if (!openTrace(options, trace)) return 2;
    HeadlessPlatform platform(std::move(script), folders);
    // Without a frame count, the platform keeps its default of 0.
    if (options.frames) platform.setFrames(*options.frames);
    TForm1 form(platform, options.gameArgument, options.seed);
    if (options.traceDraw) form.recordDraws();
    TraceOptions traceOptions{options.traceSprites, options.traceDraw};
    int lastFrame = 0;
    int status = 0;
    // The closing call arrives with frame 0, so its trace line repeats the last real frame number
    // and is marked as the final one. Without a trace, form.events is reset to an empty
    // FrameEvents on each call instead of being written.
    platform.setFrameObserver([&](int frame) {
        if (frame > 0) lastFrame = frame;
        if (trace.is_open()) trace << traceLine(form, frame > 0 ? frame : lastFrame, frame == 0, traceOptions) << "\n";
        else form.events = FrameEvents{};
        // Screenshots are taken only on a real frame that matches a requested number, never on the
        // closing call. A failed write does not stop the run; it only makes the exit status 1.
        for (const auto& [n, file] : options.screenshots)
            if (n == frame && frame > 0 &&
                !writePngFile(file, form.Draw.width(), form.Draw.height(), form.Draw.pixels())) {
                std::cerr << "trivok: cannot write the screenshot " << file << "\n";
                status = 1;
            }
    });
    platform.run(form);
    // A failed display overrides the screenshot status.
    if (form.displayFailed) return 1;
    return status;
}

}  // namespace trivok
