// Running the game: the headless run with its script, trace and screenshots.
#pragma once
#include <string>

#include "game/platform/Cli.h"

namespace trivok {

// The folder of the running executable.
std::string executableFolder();

// Runs the game headless as the options say; returns the exit status (2 for a bad script).
int runHeadless(const Options& options, const std::string& home);

}  // namespace trivok
