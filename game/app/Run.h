// The game's run modes: headless with its script, in a window, or a recording played back in one.
#pragma once
#include <string>

#include "game/app/Options.h"
#include "game/platform/Script.h"
#include "game/shell/Unit1.h"
#include "shared/Folders.h"

namespace trivok {

// The folder of the running executable.
std::string executableFolder();

// Reads a script, or with `header` a recorded run and its header; false after telling why on
// standard error.
bool readScript(const std::string& path, std::vector<ScriptEvent>& script, ScriptHeader* header);

// How a run starts: from the command line, and for a replay (--replay) also from the
// recording's header: seed, argument, language and settings. A replay writes no file.
struct RecordedStart {
    std::optional<std::uint32_t> seed;
    std::string argument;
    StartOptions start;
};
RecordedStart recordedStart(const Options& options, const ScriptHeader* replayed);

// Runs the game headless as the options say; returns the exit status (2 for a bad script).
int runHeadless(const Options& options, const GameFolders& folders);
// Runs the game in its window, or plays a recording back there (--replay); the exit status.
int runWindowed(const Options& options, const GameFolders& folders);

}  // namespace trivok
