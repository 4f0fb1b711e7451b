// Where the game finds its songs and keeps the player's files: beside the program in a copy the
// player carries around (a build folder, an unpacked copy), in the desktop's per-user folders when
// the program is installed where it cannot write.
#pragma once
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace trivok {

// The folders the game reads and writes. An empty folder is the current one.
struct GameFolders {
    std::string songs;       // intro.mid, credits.mid, gameover.mid, bg.mid
    std::string settings;    // lumo.ini
    std::string maps;        // the own maps: the User Map menu's list and "Play own maps"
    std::string highscores;  // table.mid
    std::string savedGames;  // where the saved-game dialogs start; empty: where the dialog likes
    // Per-user folders are made when a file is first written into them; a program folder that is
    // not there is never made (a mistyped --home should not leave folders behind).
    bool makeOnWrite = false;

    // Everything in the program's folder, the highscore table in the current folder: the game as
    // it runs from its build folder or an unpacked copy, and with --home.
    static GameFolders programFolder(const std::string& folder);
    bool operator==(const GameFolders&) const = default;
};

// What the choice of folders looks at, gathered from the machine by lookAround().
struct FolderFacts {
    std::string executableFolder;
    bool executableFolderHoldsSongs = false;
    bool executableFolderWritable = false;
    std::string installedData;  // share/games/trivok of the prefix the executable is installed in
    bool installedDataHoldsSongs = false;
    std::string home;        // $HOME, else the user's home from the user database; may be empty
    std::string configHome;  // $XDG_CONFIG_HOME as set: maybe empty or relative
    std::string dataHome;    // $XDG_DATA_HOME as set
};

// The one rule: --home names the program's folder. Without it, a program folder the user may
// write that holds the songs is a portable copy, kept as it is; any other (an installed program)
// takes its songs from the prefix's share/games/trivok and keeps the settings in
// $XDG_CONFIG_HOME/trivok and the own maps, the highscore table and the saved games in
// $XDG_DATA_HOME/trivok.
GameFolders chooseFolders(const std::string& homeOption, const FolderFacts& facts);

// The player's data folder of the game, $XDG_DATA_HOME/trivok (by default ~/.local/share/trivok),
// from this process's environment; empty when there is no home at all.
std::string userDataFolder();

// The facts of this machine for a program in `executableFolder`.
FolderFacts lookAround(const std::string& executableFolder);

// Makes `folder` and the folders above it for a file about to be written there, when `folders`
// says so; new folders are private to the user (mode 0700), as per-user folders are. True when
// the folder is there afterwards (or need not be made), and is the player's to write in.
bool makeFolderFor(const GameFolders& folders, const std::string& folder);

// Whether an existing per-user folder is the player's: he owns it and no one else may write in
// it. Another user's folder, or one that others may write in, may hold links planted there to
// make the game overwrite some other file of the player's; the game writes nothing into it.
bool folderIsPlayers(const std::string& folder);
// Tells on `out` of each per-user folder that is there but not the player's, and why.
void reportForeignFolders(const GameFolders& folders, std::ostream& out);

// The path of a file in a folder; an empty folder is the current one, an absolute name stays.
std::string fileIn(const std::string& folder, std::string_view name);

// The settings file, its main section and the keys a test game sets.
constexpr std::string_view kSettingsFileName = "lumo.ini";
constexpr std::string_view kMainSection = "Main";
constexpr std::string_view kUserMapKey = "Usermap";
constexpr std::string_view kFullScreenKey = "Vollbild";
constexpr std::string_view kZoomKey = "Zoom";

// The file of the player's own pad mappings (SDL's mapping lines) in his settings folder, and the
// most of it read: a few thousand mappings. The pad library parses them in quadratic time, deaf
// to every signal, so that a huge file would keep the game in its start for minutes.
inline constexpr std::string_view kPadMappingsFile = "gamecontrollerdb.txt";
inline constexpr std::size_t kMaxPadMappingsBytes = 1u << 20;
// The player's pad mappings in `folder`: nothing when there are none; nothing, and a word on
// `out` why, when the file is no regular file or larger than kMaxPadMappingsBytes.
std::optional<std::string> readPadMappings(const std::string& folder, std::ostream& out);

// Sets `folder` up as the program folder of a test game started from the editor: the settings
// of the player who would start the game in `gameFolder`, with no user map chosen and in a
// window of 800 x 600 (at its smallest, so that it fits beside the editor), his pad mappings
// (a word on `out` when they are skipped), and links to that game's songs.
void prepareTestGameFolder(const std::string& gameFolder, const std::string& folder, std::ostream& out);

}  // namespace trivok
