// Fuzz target: the highscore table read by the game-over scene, a result recorded in it and
// written back, and the table drawn.
#include "game/play/Highscores.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/Harness.h"

using namespace trivok;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeScratchFile(kHighscoreFileName, {data, size});
    const std::optional<HighscoreTable> stored = decodeHighscores({data, size});
    fuzz::check(stored.has_value() == (size >= kHighscoreFileSize), "a table is read exactly when the file holds 400 bytes");
    if (stored)
        for (const HighscoreEntry& e : *stored) fuzz::check(e.name.size() <= kHighscoreNameCapacity, "names fit 30 characters");

    // The game keeps the table in the current folder.
    const fuzz::InScratchFolder here;
    test::Harness game;
    PlayerRecord& player = game.form->game.players[1];
    player.name = "Fuzz";
    player.score = 4711;
    player.finalTime = 754;  // 12:34
    game.form->game.playerCount = 1;
    game.form->switchScene(GameOver);
    game.frames(2);

    // The table on disk is the stored one (or an empty one) with the result merged in.
    HighscoreTable expected = stored.value_or(HighscoreTable{});
    mergeHighscore(expected, highscoreEntry(player.name, player.finalTime, player.score));
    const std::optional<HighscoreTable> written = readHighscoreFile(path);
    fuzz::check(written.has_value(), "the table is written back whole");
    fuzz::check(game.form->highscoreTable == expected, "the game holds the table with the result merged in");
    fuzz::check(*written == decodeHighscores(encodeHighscores(expected)), "the table written is the one the game holds");
    game.form->FormCloseQuery();
    game.form->FormDestroy();
    return 0;
}
