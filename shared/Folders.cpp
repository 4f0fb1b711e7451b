// The choice between a portable program folder and the per-user folders of an installed game.
#include "shared/Folders.h"

#include "shared/FileAccess.h"
#include "shared/IniFile.h"
#include "shared/Text.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

// Where the songs lie relative to the installed executable; set by the build from the install
// folders, so that a prefix moved elsewhere as a whole still finds them.
#ifndef TRIVOK_DATA_FROM_BIN
#define TRIVOK_DATA_FROM_BIN "../share/games/trivok"
#endif

namespace trivok {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 4> kSongFiles = {"intro.mid", "credits.mid", "gameover.mid", "bg.mid"};

bool holdsSongs(const std::string& folder) {
    std::error_code ec;
    for (std::string_view song : kSongFiles)
        if (fs::is_regular_file(fs::path(folder) / song, ec)) return true;
    return false;
}

// The base directory specification counts a relative path in its variables as not set.
std::string baseFolder(const std::string& variable, const std::string& home, std::string_view underHome) {
    if (!variable.empty() && variable.front() == '/') return variable;
    if (home.empty()) return {};
    return (fs::path(home) / underHome).string();
}

std::string gameFolderIn(const std::string& base) { return base.empty() ? std::string() : (fs::path(base) / "trivok").string(); }

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string userHome() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

GameFolders GameFolders::programFolder(const std::string& folder) {
    GameFolders f;
    f.songs = f.settings = f.maps = folder;
    return f;
}

GameFolders chooseFolders(const std::string& homeOption, const FolderFacts& facts) {
    if (!homeOption.empty()) return GameFolders::programFolder(homeOption);
    if (facts.executableFolderHoldsSongs && facts.executableFolderWritable)
        return GameFolders::programFolder(facts.executableFolder);
    GameFolders f;
    // A copy on a medium that takes no files (a read-only mount) still plays the songs it carries.
    f.songs = facts.installedDataHoldsSongs || !facts.executableFolderHoldsSongs ? facts.installedData
                                                                                 : facts.executableFolder;
    // Without any home the player's files stay in the current folder, where the highscore table
    // of a portable copy lives too.
    f.settings = gameFolderIn(baseFolder(facts.configHome, facts.home, ".config"));
    f.maps = f.highscores = f.savedGames = gameFolderIn(baseFolder(facts.dataHome, facts.home, ".local/share"));
    f.makeOnWrite = true;
    return f;
}

std::string userDataFolder() { return gameFolderIn(baseFolder(environment("XDG_DATA_HOME"), userHome(), ".local/share")); }

FolderFacts lookAround(const std::string& executableFolder) {
    FolderFacts facts;
    facts.executableFolder = executableFolder;
    facts.executableFolderHoldsSongs = holdsSongs(executableFolder);
    facts.executableFolderWritable = ::access(executableFolder.c_str(), W_OK | X_OK) == 0;
    facts.installedData = (fs::path(executableFolder) / TRIVOK_DATA_FROM_BIN).lexically_normal().string();
    while (facts.installedData.size() > 1 && facts.installedData.back() == '/') facts.installedData.pop_back();
    facts.installedDataHoldsSongs = holdsSongs(facts.installedData);
    facts.home = userHome();
    facts.configHome = environment("XDG_CONFIG_HOME");
    facts.dataHome = environment("XDG_DATA_HOME");
    return facts;
}

bool folderIsPlayers(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void reportForeignFolders(const GameFolders& folders, std::ostream& out) {
    if (!folders.makeOnWrite) return;
    std::vector<std::string> told;
    for (const std::string* folder : {&folders.settings, &folders.maps, &folders.highscores, &folders.savedGames}) {
        struct stat st {};
        if (folder->empty() || ::stat(folder->c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || folderIsPlayers(*folder) ||
            std::find(told.begin(), told.end(), *folder) != told.end())
            continue;
        told.push_back(*folder);
        out << "trivok: " << *folder << (st.st_uid == ::geteuid() ? " may be written by other users" : " belongs to another user")
            << ": the game keeps nothing there\n";
    }
}

bool makeFolderFor(const GameFolders& folders, const std::string& folder) {
    if (!folders.makeOnWrite || folder.empty()) return true;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return folderIsPlayers(folder);
    // One level at a time, so that every folder made gets mode 0700 (create_directories would
    // give the usual 0777 less the umask).
    fs::path made;
    for (const fs::path& part : fs::path(folder)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return fs::is_directory(folder, ec);
}

std::string fileIn(const std::string& folder, std::string_view name) {
    if (folder.empty() || fs::path(name).is_absolute()) return std::string(name);
    return (fs::path(folder) / name).string();
}

std::optional<std::string> readPadMappings(const std::string& folder, std::ostream& out) {
    const std::string path = fileIn(folder, kPadMappingsFile);
    std::string bytes;
    switch (readFileBytes(path, kMaxPadMappingsBytes, true, bytes)) {
        case ReadStatus::Read: return bytes;
        case ReadStatus::Missing: return std::nullopt;
        case ReadStatus::Failed: break;
    }
    out << "trivok: " << printable(path) << " is skipped: pad mappings are read only from a regular file of at most "
        << (kMaxPadMappingsBytes >> 20) << " MB\n";
    return std::nullopt;
}

void prepareTestGameFolder(const std::string& gameFolder, const std::string& folder, std::ostream& out) {
    // The folders the game would choose when the player starts it.
    const GameFolders player = chooseFolders({}, lookAround(gameFolder));
    IniFile settings;
    if (settings.load(fileIn(player.settings, kSettingsFileName)) == IniFile::Load::Read) {
        settings.write(kMainSection, kUserMapKey, "");
        settings.write(kMainSection, kFullScreenKey, "0");
        if (settings.read(kMainSection, kZoomKey)) settings.write(kMainSection, kZoomKey, "1");
        settings.save(fileIn(folder, kSettingsFileName));
    }
    if (const std::optional<std::string> pads = readPadMappings(player.settings, out)) replaceFile(fileIn(folder, kPadMappingsFile), *pads);
    for (std::string_view song : kSongFiles) {
        std::error_code ec;
        const fs::path file = fs::absolute(fileIn(player.songs, song), ec);
        if (!ec && fs::is_regular_file(file, ec)) fs::create_symlink(file, fs::path(folder) / song, ec);
    }
}

}  // namespace trivok
