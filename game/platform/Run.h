// Running the game: the headless run with its script, trace and screenshots.
#pragma once
#include <fstream>
#include <string>

#include "game/platform/Cli.h"
#include "game/shell/Unit1.h"
#include "game/platform/Folders.h"

namespace trivok {

// The folder of the running executable.
std::string executableFolder();

// Opens the trace file the options name, if any; false (after telling the user) when it cannot be
// written.
bool openTrace(const Options& options, std::ofstream& trace);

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

}  // namespace trivok
