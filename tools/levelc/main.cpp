// levelc SOURCE_DIR OUT_DIR: compiles every level source levelNN.txt of SOURCE_DIR into the built-in
// map OUT_DIR/mapN.map, exactly as the editor would save it. The committed maps in data/maps are
// its output for data/levels; running it again gives the same bytes.
//   levelc --list SOURCE_DIR: prints number, name, what the level brings in, and its idea.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelc/LevelSource.h"

namespace fs = std::filesystem;

namespace {

struct SourceFile {
    int number;
    fs::path path;
};

// The level sources of a folder by their number; false when there are none or a number is missing.
bool findSources(const fs::path& dir, std::vector<SourceFile>& sources) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // levelNN.txt, with any number of digits
        const std::string name = entry.path().filename().string();
        const std::string prefix = "level", suffix = ".txt";
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 4) continue;
        sources.push_back({std::stoi(digits), entry.path()});
    }
    if (ec || sources.empty()) {
        std::fprintf(stderr, "levelc: no level sources in %s\n", dir.c_str());
        return false;
    }
    std::sort(sources.begin(), sources.end(), [](const SourceFile& a, const SourceFile& b) { return a.number < b.number; });
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (sources[i].number != static_cast<int>(i) + 1) {
            // The game ends the adventure at the first missing number, so a gap would hide every later level.
            std::fprintf(stderr, "levelc: level %zu is missing in %s\n", i + 1, dir.c_str());
            return false;
        }
    return true;
}

std::optional<levelc::LevelSource> load(const SourceFile& source) {
    std::ifstream in(source.path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "levelc: cannot read %s\n", source.path.c_str());
        return std::nullopt;
    }
    std::string error;
    auto level = levelc::parseLevelSource(text.str(), source.path.string(), error);
    if (!level) {
        std::fprintf(stderr, "levelc: %s\n", error.c_str());
        return std::nullopt;
    }
    if (level->number != source.number) {
        std::fprintf(stderr, "levelc: %s says it is level %d\n", source.path.c_str(), level->number);
        return std::nullopt;
    }
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool list = !args.empty() && args[0] == "--list";
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: levelc SOURCE_DIR OUT_DIR\n       levelc --list SOURCE_DIR\n");
        return 2;
    }
    std::vector<SourceFile> sources;
    if (!findSources(args[list ? 1 : 0], sources)) return 1;
    const fs::path outDir = list ? fs::path() : fs::path(args[1]);
    std::error_code ec;
    if (!list) fs::create_directories(outDir, ec);
    int failures = 0;
    for (const SourceFile& source : sources) {
        auto level = load(source);
        if (!level) {
            ++failures;
            continue;
        }
        if (list) {
            std::printf("%2d | %s | %s | %s\n", level->number, level->name.c_str(), level->introduces.c_str(), level->idea.c_str());
            continue;
        }
        std::string error;
        auto map = levelc::buildMap(*level, error);
        const fs::path target = outDir / ("map" + std::to_string(level->number) + ".map");
        if (!map) {
            std::fprintf(stderr, "levelc: %s: %s\n", source.path.c_str(), error.c_str());
            ++failures;
        } else if (!trivok::writeMapFile(target.string(), *map)) {
            std::fprintf(stderr, "levelc: cannot write %s\n", target.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
