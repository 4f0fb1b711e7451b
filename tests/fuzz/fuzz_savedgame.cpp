// Fuzz target: a saved game read as the menu's "load" reads it, and the game loaded from it
// through the menu and played for a second.
#include "game/play/SavedGame.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/Harness.h"

using namespace trivok;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeScratchFile("game.sav", {data, size});
    SavedGame record;
    const SavedGameRead read = readSavedGame(path, record);
    fuzz::check((read == SavedGameRead::TooShort) == (size < kSavedGameSize), "only a file under 40 bytes is too short");
    if (read == SavedGameRead::Loaded) {
        fuzz::check(fitsGameState(record), "a loaded record fits the game state");
        fuzz::check(decodeSavedGame(encodeSavedGame(record)) == record, "a record is written as it was read");
    }

    // Menu, "load a saved game", the file chosen in the dialog.
    const fuzz::InScratchFolder here;
    test::Harness game;
    game.tap(vk::F1);
    game.frames(1);
    game.tap(vk::Down);
    game.file(path);
    game.tap(vk::Return);
    game.frames(1);
    if (read == SavedGameRead::Loaded) {
        fuzz::check(game.form->game.playerCount == (record.twoPlayers ? 2 : 1), "the loaded game has the record's players");
        fuzz::check(game.form->game.players[1].score == record.score1, "the loaded game has the record's score");
    }
    game.press(vk::Right);
    game.frames(20);
    game.form->FormCloseQuery();
    game.form->FormDestroy();
    return 0;
}
