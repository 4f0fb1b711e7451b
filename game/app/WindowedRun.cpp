// The windowed runs: the player's own game (recorded if asked) and a recording played back.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>

#include "game/app/FrameObserver.h"
#include "game/app/Run.h"
#include "game/platform/ReplayPlatform.h"
#include "game/platform/SdlPlatform.h"
#include "shared/FileAccess.h"

namespace trivok {
namespace {

// The command line's choices for the window, and the log of the pictures shown: when each was shown (ms
// since the first), the frame, the fraction of the step it was drawn at and player 1's x in it.
bool takeDisplayOptions(const Options& options, SdlPlatform& screen, const TForm1* const& form,
                        const FrameObserver& observer, std::ofstream& log) {
    if (options.zoom) screen.fixWindowZoom(*options.zoom);
    if (options.position) screen.placeWindow(options.position->first, options.position->second);
    if (options.scale) screen.fixScale(*options.scale);
    if (options.smooth) screen.fixSmooth(*options.smooth);
    if (options.presentLog.empty()) return true;
    log.open(options.presentLog, std::ios::binary | std::ios::trunc);
    if (!log) {
        std::cerr << "trivok: cannot write " << options.presentLog << "\n";
        return false;
    }
    screen.setPresentObserver([&log, &form, &observer, start = -1.0](double fraction) mutable {
        const double now = SdlPlatform::clockMs();
        if (start < 0) start = now;
        log << std::fixed << std::setprecision(3) << now - start << ' ' << observer.lastFrame() << ' ' << fraction << ' '
            << (form ? form->drawnPlayerX : -1) << '\n';
    });
    return true;
}

int runReplay(const Options& options, const GameFolders& folders) {
    std::vector<ScriptEvent> script;
    ScriptHeader header;
    if (!readScript(options.replayPath, script, &header)) return 2;
    std::optional<SdlPlatform> screen;
    FrameObserver observer(options, [&](const std::string& f) { return screen->saveScreenshot(f); }, true);
    if (!observer.openTrace()) return 2;
    const RecordedStart recorded = recordedStart(options, &header);
    screen.emplace(folders);
    std::ofstream presentLog;
    const TForm1* shown = nullptr;
    if (!takeDisplayOptions(options, *screen, shown, observer, presentLog)) return 2;
    ReplayPlatform platform(std::move(script), folders, *screen);
    if (options.frames) platform.setFrames(*options.frames);
    TForm1 form(platform, recorded.argument, recorded.seed, recorded.start);
    shown = &form;
    if (options.traceDraw) form.recordDraws();
    platform.setFrameObserver([&](int frame) { observer.frame(form, frame); });
    platform.run(form);
    observer.end(form);
    if (form.displayFailed) return 1;
    return observer.status();
}

}  // namespace

int runWindowed(const Options& options, const GameFolders& folders) {
    if (!options.replayPath.empty()) return runReplay(options, folders);
    std::optional<SdlPlatform> platform;
    FrameObserver observer(options, [&](const std::string& f) { return platform->saveScreenshot(f); }, true);
    if (!observer.openTrace()) return 2;
    platform.emplace(folders);
    std::ofstream presentLog;
    const TForm1* shown = nullptr;
    if (!takeDisplayOptions(options, *platform, shown, observer, presentLog)) return 2;
    // A recorded run keeps the headless clock and a known seed, so that it plays back exactly.
    ScriptRecorder recorder;
    std::optional<std::uint32_t> seed = options.seed;
    if (!options.recordPath.empty()) {
        platform->setRecorder(&recorder);
        if (!seed) seed = static_cast<std::uint32_t>(std::random_device{}());
    }
    StartOptions start;
    start.fullScreen = options.fullScreen;
    TForm1 form(*platform, options.gameArgument, seed, start);
    shown = &form;
    if (!options.recordPath.empty()) {
        ScriptHeader header;
        header.seed = seed;
        header.argument = options.gameArgument;
        header.language = form.language;
        header.settings = form.playSettings();
        recorder.setHeader(header);
    }
    if (options.traceDraw) form.recordDraws();
    platform->setFrameObserver([&](int frame) {
        observer.frame(form, frame);
        // --frames ends a windowed run too, as if the window had been closed.
        if (options.frames && frame >= *options.frames) platform->closeWindow();
    });
    platform->run(form);
    observer.end(form);
    int status = observer.status();
    if (!options.recordPath.empty() && !replaceFile(options.recordPath, recorder.text())) {
        std::cerr << "trivok: cannot write the recording " << options.recordPath << "\n";
        status = 1;
    }
    if (form.displayFailed) return 1;
    return status;
}

}  // namespace trivok
