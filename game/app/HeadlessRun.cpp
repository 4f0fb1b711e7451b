// The headless run: script in, trace and screenshots out; what the run modes share.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game/app/FrameObserver.h"
#include "game/platform/Headless.h"
#include "game/app/Run.h"
#include "game/shell/Unit1.h"
#include "shared/FileAccess.h"
#include "shared/Text.h"

namespace trivok {

std::string executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

bool readScript(const std::string& path, std::vector<ScriptEvent>& script, ScriptHeader* header) {
    const char* what = header ? "the recording " : "the script ";
    std::string text;
    // Only a regular file of a sane size: a named pipe is never waited for, a device never read
    // without end, a folder is no empty script.
    if (const ReadStatus read = readFileBytes(path, kMaxScriptBytes, true, text); read != ReadStatus::Read) {
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        const std::string why = read == ReadStatus::Missing                 ? "there is no such file"
                                : std::filesystem::is_directory(status)     ? "it is a folder"
                                : !std::filesystem::is_regular_file(status) ? "it is no regular file"
                                : std::filesystem::file_size(path, ec) > kMaxScriptBytes
                                    ? "it is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB"
                                    : "it cannot be read";
        std::cerr << "trivok: cannot read " << what << printable(path) << ": " << why << "\n";
        return false;
    }
    std::string error;
    auto parsed = parseScript(text, path, error, header);
    if (!parsed) {
        // The line's words are the file's: no control character of theirs reaches the terminal.
        std::cerr << "trivok: " << printable(error) << "\n";
        return false;
    }
    script = std::move(*parsed);
    return true;
}

RecordedStart recordedStart(const Options& options, const ScriptHeader* replayed) {
    RecordedStart r{options.seed, options.gameArgument, {}};
    r.start.fullScreen = options.fullScreen;
    if (!replayed) return r;
    // What the command line gives wins over what the recording says.
    if (!r.seed) r.seed = replayed->seed;
    if (options.gameArgument.empty() && replayed->argument) r.argument = *replayed->argument;
    r.start.language = replayed->language;
    // Whatever the recording holds, the replay plays with its settings (the defaults for those it
    // lacks) and leaves the player's files alone: the command line made it a replay.
    r.start.settings = replayed->settings;
    r.start.settingsSource = "the recording " + options.replayPath;
    return r;
}

int runHeadless(const Options& options, const GameFolders& folders) {
    std::vector<ScriptEvent> script;
    ScriptHeader header;
    const bool replay = !options.replayPath.empty();
    if (replay ? !readScript(options.replayPath, script, &header)
               : !options.scriptPath.empty() && !readScript(options.scriptPath, script, nullptr))
        return 2;
    const RecordedStart recorded = recordedStart(options, replay ? &header : nullptr);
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
