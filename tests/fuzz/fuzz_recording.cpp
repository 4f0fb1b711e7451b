// Fuzz target: a recorded run as a replay plays it, header and all: whatever the recording holds,
// the game plays it through without a fault and writes no file.
#include <algorithm>

#include "game/app/Run.h"
#include "game/platform/Headless.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace trivok;

namespace {

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScriptHeader header;
    std::string error;
    const auto events = parseScript(text, "fuzz.txt", error, &header);
    if (!events) {
        fuzz::check(error.rfind("fuzz.txt:", 0) == 0, "a refused recording names the file and line");
        return 0;
    }
    for (const ScriptEvent& e : *events)
        fuzz::check(e.frame >= 1 && e.frame <= kMaxScriptFrame, "events come between frame 1 and the last a script may name");

    // The replay, in a folder of its own that is also the current one (the highscore table's), for
    // at most 40 frames.
    const fuzz::InScratchFolder here;
    const std::vector<std::filesystem::path> before = filesIn(fuzz::scratchFolder());
    Options options;
    options.replayPath = "fuzz.txt";
    const RecordedStart start = recordedStart(options, &header);
    HeadlessPlatform platform(*events, fuzz::scratchFolder().string());
    platform.setFrames(std::min(platform.frames(), 40));
    {
        TForm1 form(platform, start.argument, start.seed, start.start);
        platform.run(form);
    }
    fuzz::check(filesIn(fuzz::scratchFolder()) == before, "a replay writes no file");
    return 0;
}
