// Saved games: offered when quitting from a running level, loaded from the menu, both chosen in
// the list of the saved games' folder.
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "game/play/SavedGame.h"
#include "game/shell/Unit1.h"
#include "shared/Text.h"

namespace trivok {
namespace {

// The most saved games the list reads and shows, the newest: a folder of thousands is no list
// anyone reads, and each one listed is a file opened.
constexpr std::size_t kMaxListed = 500;

struct Found {
    std::string path, name;
    std::time_t written = 0;
};

// The saved games of a folder (every regular file ending in ".sav", in any letter case), newest
// first; names written at the same second in the order of their names.
std::vector<Found> savedGamesIn(const std::string& folder) {
    std::vector<Found> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.size() <= 4 || !equalsIgnoreCase(std::string_view(file).substr(file.size() - 4), ".sav")) continue;
        const std::string path = fileIn(folder, file);
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        found.push_back({path, file.substr(0, file.size() - 4), st.st_mtime});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.written != b.written ? a.written > b.written : a.name < b.name;
    });
    if (found.size() > kMaxListed) found.resize(kMaxListed);
    return found;
}

std::string writtenAt(std::time_t t, std::uint8_t language) {
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&t, &local)) std::strftime(text, sizeof text, language == 1 ? "%Y-%m-%d %H:%M" : "%d.%m.%Y %H:%M", &local);
    return text;
}

}  // namespace

SavedGameRequest TForm1::savedGameRequest(bool save) {
    SavedGameRequest r;
    FileDialogRequest& d = r.dialog;
    // The list shows the saved games' folder; an installed game makes it first, so that the file
    // window can open it too (a replay makes nothing).
    const GameFolders& folders = platform.folders();
    if (!writesFiles() || makeFolderFor(folders, folders.savedGames)) d.folder = folders.savedGames;
    d.save = save;
    d.title = cp1252ToUtf8(text(save ? TextId::TxtSaveGameTitle : TextId::TxtLoadGameTitle));
    d.filterName = "Saved Games";
    d.pattern = "*.sav";
    d.defaultExt = "sav";
    for (const Found& f : savedGamesIn(d.folder)) {
        SavedGameListEntry e{f.path, f.name, writtenAt(f.written, language), {}, {}, {}};
        // Read as a load would read it: a file it would refuse shows no values.
        SavedGame g;
        if (readSavedGame(f.path, g) == SavedGameRead::Loaded) {
            e.level = std::to_string(g.level);
            e.players = g.twoPlayers ? "2" : "1";
            e.lives = std::to_string(g.lives1) + (g.twoPlayers ? " / " + std::to_string(g.lives2) : "");
        }
        r.games.push_back(std::move(e));
    }
    auto t = [this](TextId id) { return cp1252ToUtf8(text(id)); };
    r.texts = {t(TextId::TxtSavedGameNew), t(TextId::TxtSavedGameOtherFolder), t(TextId::TxtSavedGameName),
               t(TextId::TxtSavedGameWhen), t(TextId::TxtSavedGameLevel), t(TextId::TxtSavedGamePlayers),
               t(TextId::TxtSavedGameLives), t(TextId::TxtSavedGamesNone), t(TextId::TxtSavedGameNamePrompt),
               t(TextId::MsgSavedGameReplace), t(TextId::TxtSavedGamesHint), t(TextId::TxtSavedGamesPadHint),
               t(TextId::TxtKeySpace), t(TextId::TxtKeyDelete), t(TextId::TxtButtonOK), buttonLabels()};
    return r;
}

void TForm1::saveGameOnQuit() {
    // Saving is offered only when the menu was called up during a level.
    if (previousScene == Gameplay &&
        showMessage(text(TextId::MsgSaveGamestate), MsgIcon::Confirmation, BtnYes | BtnNo) == MsgAnswer::Yes) {
        const SavedGame record = savedGameFrom(game, now());
        bool unavailable = false;
        const std::optional<std::string> path = chooseSavedGame(true, &unavailable);
        // The player asked to keep his game and never got to say where: it goes on instead of
        // ending without it.
        if (unavailable) return;
        // A replay takes the recorded answer as the dialog's and never writes where it names.
        if (path && writesFiles() && !writeSavedGame(*path, record))
            showMessage(text(TextId::MsgGamestateSaveFailed), MsgIcon::Error, BtnOK);
    }
    // The program ends whatever else happened; the settings are written on the way out.
    platform.terminate();
}

void TForm1::loadGame() {
    std::optional<std::string> path = chooseSavedGame(false);
    if (!path) return;
    SavedGame record;
    switch (readSavedGame(*path, record)) {
        case SavedGameRead::Loaded: break;
        case SavedGameRead::Missing: return;
        case SavedGameRead::Unreadable:
        case SavedGameRead::TooShort:
        case SavedGameRead::OutOfRange:
            // Nothing of the file is taken; the player learns why the game goes on as it was.
            showMessage(text(TextId::MsgGamestateLoadFailed), MsgIcon::Error, BtnOK);
            return;
    }
    playMusic("credits", true);
    applySavedGame(game, record);
    game.freshLevel = true;
    // A loaded game is no new game, even when a new game's build was cut short by a missing map.
    game.newGamePending = false;
    game.gameStartTick = now();
    switchScene(Gameplay);
}

}  // namespace trivok
