// The command line of trivok.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/Scaling.h"

namespace trivok {

struct Options {
    bool headless = false;
    std::string scriptPath;
    std::optional<int> frames;
    std::string tracePath;
    bool traceSprites = false;
    bool traceDraw = false;
    std::vector<std::pair<int, std::string>> screenshots;  // after frame N, save to file
    std::string home;                                      // empty: the executable's folder
    std::optional<std::uint32_t> seed;
    bool help = false;
    bool version = false;
    std::string gameArgument;            // "-debug" or a map file; empty when none
    std::vector<std::string> checkMaps;  // --check-map: the map files to check instead of playing
    std::string recordPath;              // --record: write the windowed run as a script
    std::string replayPath;              // --replay: play a recorded run back in the window
    std::optional<int> zoom;             // --zoom: the window at N times 800 x 600
    std::optional<ScaleMode> scale;      // --scale fill|integer
    std::optional<bool> smooth;          // --smooth, --no-smooth
    std::string presentLog;              // --present-log: one line per picture the window shows
    std::optional<bool> fullScreen;      // --fullscreen, --window: this run only, not the settings
    std::optional<std::pair<int, int>> position;  // --position: the window's top-left corner
};

// Parses the arguments after the program name. On a bad option returns nothing and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usageText();

}  // namespace trivok
