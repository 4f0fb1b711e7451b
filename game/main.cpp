// trivok: reads the command line and runs the game in its window or headless.
#include <iostream>
#include <string>
#include <vector>

#include "game/app/CheckMapFiles.h"
#include "game/app/Options.h"
#include "game/app/Run.h"
#include "shared/Folders.h"

// Exits with 2 for a bad command line and 0 for help or version; help is checked before version,
// and map checking comes before any folder is chosen.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = trivok::parseOptions(args, error);
    if (!options) {
        std::cerr << "trivok: " << error << "\n" << trivok::usageText();
        return 2;
    }
    if (options->help) {
        std::cout << trivok::usageText();
        return 0;
    }
    if (options->version) {
        std::cout << "trivok " << TRIVOK_VERSION << "\n";
        return 0;
    }
    if (!options->checkMaps.empty()) return trivok::checkMapFiles(options->checkMaps, std::cout);
    // With --home the given folder is used with empty facts; only without it are facts gathered
    // around the executable's folder.
    const trivok::GameFolders folders =
        trivok::chooseFolders(options->home, options->home.empty() ? trivok::lookAround(trivok::executableFolder())
                                                                   : trivok::FolderFacts{});
    trivok::reportForeignFolders(folders, std::cerr);
    if (options->headless) return trivok::runHeadless(*options, folders);
    return trivok::runWindowed(*options, folders);
}
