// Running the game: the headless run with its script, trace and screenshots.
#pragma once
#include <fstream>
#include <string>

#include "game/platform/Script.h"
#include "game/shell/Unit1.h"
#include "shared/Folders.h"

namespace trivok {

// The folder of the running executable.
std::string executableFolder();

// Opens the trace file the options name, if any; false (after telling the user) when it cannot be
// written.
bool openTrace(const Options& options, std::ofstream& trace);

// Reads a script with its header; false after telling why on standard error.
bool readScript(const std::string& path, std::vector<ScriptEvent>& script, ScriptHeader& header);

// How a run starts when its script is a recording: seed, argument, language and settings.
struct RecordedStart {
    std::optional<std::uint32_t> seed;
    std::string argument;
    StartOptions start;
};
RecordedStart recordedStart(const Options& options, const ScriptHeader& header);

// Runs the game headless as the options say; returns the exit status (2 for a bad script).
int runHeadless(const Options& options, const GameFolders& folders);

}  // namespace trivok
