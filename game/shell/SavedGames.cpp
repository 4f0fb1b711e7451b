// Saved games: offered when quitting from a running level, loaded from the menu.
#include "game/play/SavedGame.h"
#include "game/shell/Unit1.h"
#include "shared/Text.h"

namespace trivok {
namespace {

FileDialogRequest savedGameDialog(const GameFolders& folders, bool save, std::string title, bool writesFiles) {
    FileDialogRequest r;
    // The dialogs start in the saved games' folder; an installed game makes it first, so that
    // the dialog can open it (a replay makes nothing).
    if (!writesFiles || makeFolderFor(folders, folders.savedGames)) r.folder = folders.savedGames;
    r.save = save;
    r.title = std::move(title);
    r.filterName = "Saved Games";
    r.pattern = "*.sav";
    r.defaultExt = "sav";
    return r;
}

}  // namespace

void TForm1::saveGameOnQuit() {
    // Saving is offered only when the menu was called up during a level.
    if (previousScene == Gameplay &&
        showMessage(text(TextId::MsgSaveGamestate), MsgIcon::Confirmation, BtnYes | BtnNo) == MsgAnswer::Yes) {
        const SavedGame record = savedGameFrom(game, now());
        bool unavailable = false;
        const std::optional<std::string> path =
            showFileDialog(savedGameDialog(platform.folders(), true, cp1252ToUtf8(text(TextId::TxtSaveGameTitle)), writesFiles()), &unavailable);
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
    std::optional<std::string> path = showFileDialog(savedGameDialog(platform.folders(), false, cp1252ToUtf8(text(TextId::TxtLoadGameTitle)), writesFiles()));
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
