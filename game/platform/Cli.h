// The command line of trivok and the keyboard scripts of headless runs.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/platform/Platform.h"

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
};

// Parses the arguments after the program name. On a bad option returns nothing and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usageText();

struct ScriptEvent {
    enum class Kind { Press, Release, Tap, Type, Answer, File, FileCancel };
    int frame = 0;
    Kind kind = Kind::Press;
    KeyCode key = 0;
    std::string text;  // Type: Windows-1252 characters; File: the path
    MsgAnswer answer = MsgAnswer::OK;
    int line = 0;
};

// Parses a script; on a bad line returns nothing and sets error to "FILE:LINE: what is wrong".
std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, const std::string& fileName, std::string& error);

}  // namespace trivok
