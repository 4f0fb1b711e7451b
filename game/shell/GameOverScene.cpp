// The GameOver scene: the result recorded in the highscore table, the table shown until Space
// starts a new game or the time-out leads to the credits.
#include "game/play/GameRules.h"
#include "game/play/Highscores.h"
#include "game/shell/Unit1.h"

namespace trivok {
namespace {

constexpr std::uint32_t kTimeoutMs = 42000;

// The columns of a table row.
constexpr int kFirstRowY = 160, kRowHeight = 20;
constexpr int kNameX = 200, kScoreX = 410, kLongMinutesX = 518, kMinutesX = 525, kColonX = 532, kSecondsX = 535;

struct ReasonLine {
    int x, y, size;
    TextId id;
};

// What endReason 1 (the user map not found) and 2 (the adventure completed) show.
constexpr ReasonLine kUsermapNotFound[] = {{40, 100, 16, TextId::MsgUsermapNotFound}};
constexpr ReasonLine kAdventureCompleted[] = {
    {130, 50, 16, TextId::TxtWin1},
    {130, 80, 16, TextId::TxtWin2},
    {130, 100, 16, TextId::TxtWin3},
    {130, 120, 16, TextId::TxtWin4},
};

}  // namespace

void TForm1::gameOverEnter() {
    gameOverTick = platform.tickCount();
    // The F1 return from the menu shows the same screen again: its result is recorded already and
    // its song still plays. Only the time-out starts over.
    if (returnFromMenu_) return;
    gameOverReason = game.endReason;
    playMusic("gameover", true);
    const std::string tablePath = fileIn(platform.folders().highscores, kHighscoreFileName);
    if (std::optional<HighscoreTable> stored = readHighscoreFile(tablePath)) highscoreTable = *stored;
    // With a user map chosen nothing is recorded.
    if (!game.userMapName.empty()) return;
    for (int p = 1; p <= game.playerCount; ++p) {
        const PlayerRecord& r = game.players[static_cast<std::size_t>(p)];
        // A player still in the game when it ended (a map file missing in the own-maps series) gets
        // the time played until now.
        mergeHighscore(highscoreTable, highscoreEntry(r.name, playTime(game, p, now()), r.score));
    }
    // A recorded run played back shows the result but keeps the player's own table as it is.
    if (!writesFiles()) return;
    if (!makeFolderFor(platform.folders(), platform.folders().highscores) || !writeHighscoreFile(tablePath, highscoreTable))
        showMessage(text(TextId::MsgHighscoreSaveFailed), MsgIcon::Error, BtnOK);
}

void TForm1::gameOverStep() {
    if (platform.tickCount() - gameOverTick > kTimeoutMs) {
        creditsMode = true;
        switchScene(Title);
    }
    Draw.Fill(rgb(0, 0, 0));
    Color color = rgb(255, 0, 0);
    if (backgroundsOn()) {
        Draw.DrawPattern(ImageList.Find("hall"), 0, 0, 0);
        color = rgb(255, 255, 255);
    }
    auto write = [&](int x, int y, int size, std::string_view s) { Draw.TextOut(x, y, s, TextStyle{"Arial", size, color}); };
    auto writeLines = [&](std::span<const ReasonLine> lines) {
        for (const ReasonLine& l : lines) write(l.x, l.y, l.size, text(l.id));
    };
    switch (gameOverReason) {
        case 0: write(240, 100, 40, "Game Over"); break;
        case 1: writeLines(kUsermapNotFound); break;
        case 2: writeLines(kAdventureCompleted); break;
        default: break;
    }
    for (std::size_t i = 0; i < highscoreTable.size(); ++i) {
        const HighscoreEntry& e = highscoreTable[i];
        const int y = kFirstRowY + kRowHeight * static_cast<int>(i);
        write(kNameX, y, 10, e.name);
        write(kScoreX, y, 10, std::to_string(e.score));
        write(e.minutes > 9 ? kLongMinutesX : kMinutesX, y, 10, std::to_string(e.minutes));
        write(kColonX, y, 10, ":");
        std::string seconds = std::to_string(e.seconds);
        if (e.seconds < 10) seconds.insert(seconds.begin(), '0');  // always two digits
        write(kSecondsX, y, 10, seconds);
    }
    if ((sceneElapsedMs / 300) % 2 == 0) {
        const std::string_view prompt =
            platform.lastInputFromPad() ? std::string_view(text(TextId::TxtPushPadAToRestart)) : "PUSH Space Bar to Restart";
        Draw.TextOut(120, 500, prompt, TextStyle{"Arial", 30, rgb(255, 255, 255)});
    }
    updateSceneClock();
    readInput();
    // The time-out may have led to the title already: Space still starts the new game then.
    if (DXInput.held(kButton1)) requestNewGame();
}

void TForm1::gameOverLeave() { game.endReason = 0; }

}  // namespace trivok
