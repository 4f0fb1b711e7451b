// The headless run: script in, trace and screenshots out; what the run modes share.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/app/FrameObserver.h"
#include "game/platform/Headless.h"
#include "game/app/Run.h"
#include "game/shell/Unit1.h"

namespace trivok {

std::string executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

bool readScript(const std::string& path, std::vector<ScriptEvent>& script, ScriptHeader& header) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "trivok: cannot read the script " << path << "\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = parseScript(text.str(), path, error, &header);
    if (!parsed) {
        std::cerr << "trivok: " << error << "\n";
        return false;
    }
    script = std::move(*parsed);
    return true;
}

RecordedStart recordedStart(const Options& options, const ScriptHeader& header) {
    // What the command line gives wins over what the recording says.
    RecordedStart r;
    r.seed = options.seed ? options.seed : header.seed;
    r.argument = !options.gameArgument.empty() || !header.argument ? options.gameArgument : *header.argument;
    r.start.language = header.language;
    r.start.fullScreen = options.fullScreen;
    if (header.isRecording()) r.start.settings = header.settings;
    return r;
}

int runHeadless(const Options& options, const GameFolders& folders) {
    std::vector<ScriptEvent> script;
    ScriptHeader header;
    if (!options.scriptPath.empty() && !readScript(options.scriptPath, script, header)) return 2;
    const RecordedStart recorded = recordedStart(options, header);
    const TForm1* shown = nullptr;
    FrameObserver observer(
        options, [&](const std::string& file) { return writePngFile(file, shown->Draw.width(), shown->Draw.height(), shown->Draw.pixels()); },
        false);
    if (!observer.openTrace()) return 2;
    HeadlessPlatform platform(std::move(script), folders);
    if (options.frames) platform.setFrames(*options.frames);
    TForm1 form(platform, recorded.argument, recorded.seed, recorded.start);
    shown = &form;
    if (options.traceDraw) form.recordDraws();
    platform.setFrameObserver([&](int frame) {
        if (frame > 0) observer.frame(form, frame);
        else observer.end(form);
    });
    platform.run(form);
    if (form.displayFailed) return 1;
    return observer.status();
}

}  // namespace trivok
