// Reading trivmaker's command line and the texts of --help and --version.
#include "editor/CommandLine.h"

namespace trivok::editor {

std::string editorUsageText() {
    return "Usage: trivmaker [OPTIONS] [MAP]\n"
           "  MAP                  a map file to open at start (\".map\" may be left out)\n"
           "  --                   ends the options: a MAP after it may start with \"-\"\n"
           "  --help, --version\n"
           "Qt's own options (-platform NAME, -style NAME, ...) are passed on to Qt.\n";
}

std::string editorVersionText() { return std::string("trivmaker ") + TRIVOK_VERSION + "\n"; }

std::optional<EditorOptions> parseEditorOptions(const std::vector<std::string>& args, std::string& error) {
    EditorOptions o;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a.empty() || a[0] != '-') break;
        if (a == "--help") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (i < args.size()) o.mapFile = args[i];
    // The editor opens one map; anything after it (an option typed last, say) would otherwise be
    // dropped without a word.
    if (i + 1 < args.size()) {
        error = "unexpected argument '" + args[i + 1] + "' after '" + args[i] + "' (options come first)";
        return std::nullopt;
    }
    return o;
}

}  // namespace trivok::editor
