// trivmaker's command line: the map to open at start, --help and --version.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace trivok::editor {

struct EditorOptions {
    bool help = false;
    bool version = false;
    std::string mapFile;  // empty: start with an empty map
};

// Parses the arguments after the program name: options first, then at most one map; "--" ends
// the options, so a map whose name starts with "-" can be given after it. On a bad option or a
// second argument returns nothing and sets error.
std::optional<EditorOptions> parseEditorOptions(const std::vector<std::string>& args, std::string& error);
std::string editorUsageText();
std::string editorVersionText();

}  // namespace trivok::editor
