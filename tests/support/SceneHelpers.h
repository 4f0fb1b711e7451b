// Helpers for the tests of the title and game-over scenes and the music: a current folder for a
// while, song files in the program's folder, and the texts a frame drew.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shared/Surface.h"

namespace trivok::test {

// Makes a folder the current one until the end of the scope ("table.mid" lives there).
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// Puts the four songs into a program folder; the headless music player only needs them to exist.
inline void addSongs(const std::filesystem::path& folder) {
    for (const char* name : {"intro", "credits", "gameover", "bg"}) std::ofstream(folder / (std::string(name) + ".mid")) << "MThd";
}

// The texts among the things drawn.
inline std::vector<DrawRecord> drawnTexts(const std::vector<DrawRecord>& draws) {
    std::vector<DrawRecord> texts;
    for (const DrawRecord& d : draws)
        if (d.isText) texts.push_back(d);
    return texts;
}

inline const DrawRecord* findText(const std::vector<DrawRecord>& draws, const std::string& text) {
    for (const DrawRecord& d : draws)
        if (d.isText && d.text == text) return &d;
    return nullptr;
}

}  // namespace trivok::test
