// Saved games in the menu: saving on the way out and loading, with their questions and messages.
#include <algorithm>
#include <chrono>
#include <fstream>

#include "game/play/GameRules.h"
#include "game/play/SavedGame.h"
#include "tests/shell/MenuFixture.h"
#include "tests/support/SceneHelpers.h"

using namespace trivok;
using namespace trivok::test;

namespace {

// A level running on a fixture map with two hearts and a gem, so a fresh build can be told apart.
struct Playing : MenuGame {
    // F2 starts a new game at once, so every Playing is already in a level of the fixture map
    // before any test step runs.
    explicit Playing(TempFolder& dir) : MenuGame(fixture(dir)) { tap(vk::F2); }
    // Static so that a BoxedGame can be built on the same map without the Playing constructor's
    // F2.
    static std::string fixture(TempFolder& dir) {
        std::vector<MapEntry> map = simpleLevel();
        // Two entries more than simpleLevel holds; the load test counts on them when it expects
        // two hearts left and a first gem in the level it builds.
        map.push_back({200, 560, 1});
        map.push_back({100, 560, 39});
        return writeMap(dir.path() / "level.map", map);
    }
    // Level 12, player 1 with 3 lives, 1250 points, health 40 and 95 seconds played.
    void arrangeLevel12() {
        GameState& s = f().game;
        s.levelState.number = 12;
        s.players[1].lives = 3;
        s.players[1].score = 1250;
        s.players[1].health = 40;
        // Moving the start back by 95 000 ms makes the play time 95 seconds, the value the save
        // stores as whole seconds.
        s.gameStartTick = platform.tickCount() - 95'000;
    }
    // The answer to the question and the path for the file dialog are set before item 13 is
    // entered, because both are asked for during that enter.
    void quitSavingTo(const std::string& path) {
        openMenu();
        answer(MsgAnswer::Yes);
        file(path);
        select(13);
        enter();
    }
    void load(const std::string& path) {
        // The menu is opened first, then the path is given, so the file dialog that item 2 opens
        // finds it.
        openMenu();
        file(path);
        select(2);
        enter();
    }
};

}  // namespace

TEST(SavedGames, SaveAtLevel12AndLoadItBack) {
    TempFolder dir;
    Playing g(dir);
    g.arrangeLevel12();
    // The path is given without the extension and the written file is looked for with ".sav"
    // added.
    const std::string path = (dir.path() / "game").string();  // the dialog adds ".sav"
    g.quitSavingTo(path);
    // The question comes first, then the file dialog, which shows the path with the extension.
    EXPECT_EQ(g.dialogTexts(), (std::vector<std::string>{"Spielstand Speichern?", path + ".sav"}));

    const std::string bytes = fileText(path + ".sav");
    // A saved game is exactly 40 bytes; the values are read below at fixed offsets.
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(int32At(bytes, 0), 12);
    EXPECT_EQ(int32At(bytes, 4), 1250);
    EXPECT_EQ(int32At(bytes, 8), 3);
    EXPECT_EQ(int32At(bytes, 16), 40);
    // The menu was open for one frame: still 95 whole seconds.
    EXPECT_EQ(int32At(bytes, 28), 95);
    // The bytes not checked above, 12 to 15, 20 to 27 and 32 to 39, make 20 bytes and are all zero
    // in this one-player save.
    EXPECT_EQ(bytes.substr(12, 4) + bytes.substr(20, 4) + bytes.substr(24, 4) + bytes.substr(32, 8), std::string(20, '\0'));

    // Loading it in another game: level 12 built fresh, the player's values back, no new-game reset.
    Playing other(dir);
    // A few frames pass in the second game before the load, so its clock and state have moved on
    // from the fresh start.
    other.frames(3);
    other.load(path + ".sav");
    const GameState& s = other.f().game;
    EXPECT_EQ(other.f().scene, Gameplay);
    EXPECT_EQ(s.levelState.number, 12);
    EXPECT_EQ(s.levelState.heartsLeft, 2);
    EXPECT_NE(s.levelState.gems1[1].sprite, nullptr);
    EXPECT_EQ(s.playerCount, 1);
    EXPECT_EQ(s.players[1].lives, 3);
    EXPECT_EQ(s.players[1].score, 1250);
    EXPECT_EQ(s.players[1].health, 40);
    EXPECT_EQ(s.players[1].carriedTime, 95);
    EXPECT_EQ(s.players[1].finalTime, 0);
    EXPECT_EQ(playTime(s, 1, other.platform.tickCount()), 95 + 1);  // the announcement and the pause since
    // Only the file name after the last '/' is compared, since the folder part depends on the
    // program folder.
    EXPECT_EQ(other.f().musicFile.substr(other.f().musicFile.rfind('/') + 1), "credits.mid");
    EXPECT_TRUE(other.f().musicLoop);
}

TEST(SavedGames, ASavedGameDecidesTheNumberOfPlayers) {
    TempFolder dir;
    Playing g(dir);
    SavedGame two;
    two.level = 3;
    two.lives1 = 2;
    two.lives2 = 6;
    two.score2 = 75;
    two.health2 = 10;
    two.time2 = 30;
    // The flag set here decides on loading how many players the game has, whatever player 2's
    // fields hold.
    two.twoPlayers = 1;
    ASSERT_TRUE(writeSavedGame((dir.path() / "two.sav").string(), two));
    // A copy that differs only in the flag, so the two loads below test the flag alone.
    SavedGame one = two;
    one.twoPlayers = 0;
    ASSERT_TRUE(writeSavedGame((dir.path() / "one.sav").string(), one));

    g.load((dir.path() / "two.sav").string());
    EXPECT_EQ(g.f().game.playerCount, 2);
    EXPECT_EQ(g.f().game.players[2].lives, 6);
    EXPECT_EQ(g.f().game.players[2].score, 75);
    EXPECT_EQ(g.f().game.players[2].health, 10);
    EXPECT_EQ(g.f().game.players[2].carriedTime, 30);
    EXPECT_NE(g.f().game.players[2].sprite, nullptr);

    // Loading the one-player file after the two-player one takes player 2's actor away again.
    g.load((dir.path() / "one.sav").string());
    EXPECT_EQ(g.f().game.playerCount, 1);
    EXPECT_EQ(g.f().game.players[2].sprite, nullptr);
}

TEST(SavedGames, APlayer2SaveOfAOnePlayerGameIsZero) {
    TempFolder dir;
    Playing g(dir);
    // Values for a player 2 who does not play, to see whether the save writes them.
    g.f().game.players[2].lives = 9;
    g.f().game.players[2].score = 999;
    SavedGame r = savedGameFrom(g.f().game, g.platform.tickCount());
    EXPECT_EQ(r.twoPlayers, 0);
    // The OR of the four fields is zero only when each of them is zero.
    EXPECT_EQ(r.lives2 | r.score2 | r.health2 | r.time2, 0);
    // With two players the same values are written and the flag is set.
    g.f().game.playerCount = 2;
    r = savedGameFrom(g.f().game, g.platform.tickCount());
    EXPECT_EQ(r.twoPlayers, 1);
    EXPECT_EQ(r.lives2, 9);
    EXPECT_EQ(r.score2, 999);
}

TEST(SavedGames, AFileThatCannotBeLoadedIsRefusedWithoutTakingAnyValue) {
    TempFolder dir;
    SavedGame wild;
    // A level far out of range; it encodes to 40 bytes but a load must refuse it.
    wild.level = 70000;
    wild.lives1 = 1;
    SavedGameBytes wildBytes = encodeSavedGame(wild);
    SavedGame good;
    good.level = 2;
    good.lives1 = 1;
    good.score1 = 4242;
    SavedGameBytes goodBytes = encodeSavedGame(good);
    // One byte short of a saved game.
    writeText(dir.path() / "short.sav", std::string(goodBytes.begin(), goodBytes.begin() + 39));
    writeText(dir.path() / "empty.sav", "");
    writeText(dir.path() / "wild.sav", std::string(wildBytes.begin(), wildBytes.end()));
    // A folder with a saved game's name, which cannot be read as a file.
    std::filesystem::create_directory(dir.path() / "folder.sav");

    for (const char* name : {"short.sav", "empty.sav", "wild.sav", "folder.sav"}) {
        Playing g(dir);
        g.frames(2);
        // A copy of the state before the load, to show that a refused file changes none of it.
        const GameState before = g.f().game;
        g.load((dir.path() / name).string());
        // Each refusal ends with the same message, and the menu stays open.
        EXPECT_EQ(g.dialogTexts().back(), "Der Spielstand konnte nicht geladen werden!") << name;
        EXPECT_EQ(g.f().scene, Menu) << name;
        EXPECT_EQ(g.f().game.players[1].score, before.players[1].score);
        EXPECT_EQ(g.f().game.players[1].lives, before.players[1].lives);
        EXPECT_EQ(g.f().game.levelState.number, before.levelState.number);
        EXPECT_EQ(g.f().game.gameStartTick, before.gameStartTick);
    }

    // A longer file is a saved game followed by something else: its first 40 bytes are taken.
    writeText(dir.path() / "long.sav", std::string(goodBytes.begin(), goodBytes.end()) + "trailing");
    // A fresh game, so the values checked come from the long file alone.
    Playing g(dir);
    g.load((dir.path() / "long.sav").string());
    EXPECT_EQ(g.f().scene, Gameplay);
    EXPECT_EQ(g.f().game.players[1].score, 4242);
}

TEST(SavedGames, AMissingFileOrACancelledDialogLoadsNothingSilently) {
    TempFolder dir;
    Playing g(dir);
    // A missing file is no error: no message box, only the file dialog's own record with the path.
    g.load((dir.path() / "nothing.sav").string());
    EXPECT_EQ(g.f().scene, Menu);
    EXPECT_EQ(g.dialogTexts(), (std::vector<std::string>{(dir.path() / "nothing.sav").string()}));
    // Cleared so that the cancelled dialog below is the only record.
    g.f().events.dialogs.clear();
    // The dialog is set to be cancelled, then enter chooses the load item again, which is still
    // selected.
    g.fileCancel();
    g.enter();
    EXPECT_EQ(g.f().scene, Menu);
    ASSERT_EQ(g.f().events.dialogs.size(), 1u);
    EXPECT_EQ(g.f().events.dialogs[0].kind, "file");
    // A cancelled dialog gives no path, so nothing is loaded and no message follows.
    EXPECT_EQ(g.f().events.dialogs[0].text, "");
    EXPECT_EQ(g.f().events.dialogs[0].answer, "Cancel");
}

TEST(SavedGames, ALoadAfterANewGameCutShortByAMissingMapIsNoNewGame) {
    TempFolder dir;
    Playing g(dir);
    SavedGame r;
    r.level = 4;
    r.lives1 = 2;
    r.score1 = 300;
    ASSERT_TRUE(writeSavedGame((dir.path() / "g.sav").string(), r));
    // A map that is not there makes F2 end at the game-over screen before the new game is set up.
    g.f().game.userMapName = "missing.map";
    g.tap(vk::F2);  // the map is missing: the game-over screen, before the new game was set up
    ASSERT_EQ(g.f().scene, GameOver);
    // Cleared so the load builds its level from the fixture map.
    g.f().game.userMapName.clear();
    g.load((dir.path() / "g.sav").string());
    // The values come from the file and not from a new-game reset, which would give 5 lives.
    EXPECT_EQ(g.f().game.levelState.number, 4);
    EXPECT_EQ(g.f().game.players[1].score, 300);
    EXPECT_EQ(g.f().game.players[1].lives, 2);
}

TEST(SavedGames, TheQuestionAndTheErrorBox) {
    TempFolder dir;
    // BoxedGame records each message box with its text, icon, buttons and labels.
    BoxedGame g(Playing::fixture(dir));
    g.key(vk::F2);
    g.key(vk::F1);
    g.frames(1);
    g.answer(MsgAnswer::Yes);
    // The folder does not exist, so writing the saved game fails.
    g.file((dir.path() / "no-such-folder" / "x.sav").string());
    // Up and Return choose the item that quits, as select(13) does in the other tests.
    g.key(vk::Up);
    g.key(vk::Return);
    ASSERT_EQ(g.platform.boxes.size(), 2u);
    EXPECT_EQ(g.platform.boxes[0].text, "Spielstand Speichern?");
    EXPECT_EQ(g.platform.boxes[0].icon, MsgIcon::Confirmation);
    EXPECT_EQ(g.platform.boxes[0].buttons, unsigned{BtnYes | BtnNo});
    EXPECT_EQ(g.platform.boxes[1].text, "Beim Speichern ist ein Fehler aufgetreten!");
    EXPECT_EQ(g.platform.boxes[1].icon, MsgIcon::Error);
    EXPECT_EQ(g.platform.boxes[1].buttons, unsigned{BtnOK});
    // The failed save leaves no folder behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no-such-folder"));
    // Buttons and the dialog's title speak the game's language.
    EXPECT_EQ(g.platform.boxes[0].labels.yes, "Ja");
    EXPECT_EQ(g.platform.boxes[0].labels.no, "Nein");
    EXPECT_EQ(g.platform.boxes[1].labels.ok, "OK");
    ASSERT_EQ(g.platform.savedGameRequests.size(), 1u);
    EXPECT_TRUE(g.platform.savedGameRequests[0].dialog.save);
    EXPECT_EQ(g.platform.savedGameRequests[0].dialog.title, "Trivok – Spielstand speichern");
}

TEST(SavedGames, WithoutAFileDialogQuittingKeepsTheGameTheSaveWasAskedFor) {
    TempFolder dir;
    BoxedGame g(Playing::fixture(dir));
    // With no file dialog to open, the quit must not go on and lose the game.
    g.platform.dialogsOpen = false;
    g.key(vk::F2);
    g.key(vk::F1);
    g.frames(1);
    g.answer(MsgAnswer::Yes);
    g.key(vk::Up);
    g.key(vk::Return);
    ASSERT_EQ(g.platform.boxes.size(), 2u);
    // The message names the helper program the dialog needs.
    EXPECT_EQ(g.platform.boxes[1].text, "Der Dateidialog konnte nicht geöffnet werden (ist zenity installiert?).");
    EXPECT_EQ(g.platform.boxes[1].icon, MsgIcon::Error);
    EXPECT_FALSE(g.platform.terminated()) << "the game the player wanted to keep was thrown away";
    // The menu stays open with the game still running behind it.
    EXPECT_EQ(g.form->scene, Menu);
    EXPECT_TRUE(std::any_of(g.form->events.dialogs.begin(), g.form->events.dialogs.end(),
                            [](const DialogRecord& d) { return d.kind == "file" && d.answer == "Failed"; }));
    // Loading says so too, and leaves the game as it is.
    g.form->loadGame();
    // A load tried without a dialog shows the same message as a third box.
    ASSERT_EQ(g.platform.boxes.size(), 3u);
    EXPECT_EQ(g.platform.boxes[2].text, g.platform.boxes[1].text);
    EXPECT_EQ(g.form->scene, Menu);
}

TEST(SavedGames, DialogsFollowTheLanguageShown) {
    TempFolder dir;
    BoxedGame g(Playing::fixture(dir));
    g.key(vk::F1);
    g.frames(1);
    // The language is changed and the menus are built again before the dialog opens, so the
    // dialog's title follows it.
    g.form->language = 1;
    g.form->rebuildMenus();
    g.file((dir.path() / "missing.sav").string());
    g.form->loadGame();
    ASSERT_EQ(g.platform.savedGameRequests.size(), 1u);
    EXPECT_FALSE(g.platform.savedGameRequests[0].dialog.save);
    EXPECT_EQ(g.platform.savedGameRequests[0].dialog.title, "Trivok – Load gamestate");
    // All four buttons are asked for so that each label can be checked in English.
    g.form->showMessage("?", MsgIcon::Confirmation, BtnYes | BtnNo | BtnRetry | BtnCancel);
    ASSERT_EQ(g.platform.boxes.size(), 1u);
    const ButtonLabels& l = g.platform.boxes[0].labels;
    EXPECT_EQ(std::vector<std::string>({l.yes, l.no, l.ok, l.retry, l.cancel}),
              std::vector<std::string>({"Yes", "No", "OK", "Retry", "Cancel"}));
    // Switching back changes the labels of the next box at once, without building the menus again.
    g.form->language = 0;
    g.form->showMessage("?", MsgIcon::Error, BtnOK | BtnRetry | BtnCancel);
    EXPECT_EQ(g.platform.boxes[1].labels.retry, "Wiederholen");
    EXPECT_EQ(g.platform.boxes[1].labels.cancel, "Abbrechen");
}

TEST(SavedGames, ALoadedTwoPlayerGameWithOnePlayerOutOfLivesRestartsWhenTheOtherDies) {
    // Each player in turn is the one saved with no lives left.
    for (int out : {1, 2}) {
        TempFolder dir;
        Playing g(dir);
        SavedGame r;
        r.level = 4;
        r.lives1 = out == 1 ? 0 : 3;
        r.lives2 = out == 2 ? 0 : 3;
        r.twoPlayers = 1;
        const std::string path = (dir.path() / "g.sav").string();
        ASSERT_TRUE(writeSavedGame(path, r));
        g.load(path);
        ASSERT_EQ(g.f().scene, Gameplay);
        GameState& s = g.f().game;
        // With players 1 and 2, 3 - out is the other one.
        const int alive = 3 - out;
        // The player out of lives has no actor and counts as dead.
        EXPECT_EQ(s.players[out].sprite, nullptr) << out;
        EXPECT_TRUE(s.players[out].dead && s.players[out].deathCounted) << out;
        ASSERT_NE(s.players[alive].sprite, nullptr) << out;
        // The other one dies: the level starts again for him at once.
        s.players[alive].dead = true;
        g.frames(1);
        // He loses one of his 3 lives and gets a new actor in the same frame, and the game goes
        // on.
        EXPECT_EQ(s.players[alive].lives, 2) << out;
        EXPECT_NE(s.players[alive].sprite, nullptr) << out;
        EXPECT_FALSE(s.players[alive].dead) << out;
        EXPECT_EQ(g.f().scene, Gameplay) << out;
    }
}

TEST(SavedGames, NoQuestionUnlessTheMenuWasOpenedDuringALevel) {
    TempFolder dir;
    Playing g(dir);
    g.tap(vk::F1);
    g.frames(1);
    g.file((dir.path() / "x.sav").string());
    // The answer No is given before the quit, so no file dialog opens and no file is written.
    g.answer(MsgAnswer::No);
    g.select(13);
    g.enter();
    EXPECT_EQ(g.dialogTexts(), (std::vector<std::string>{"Spielstand Speichern?"}));  // No: no dialog, no file
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.sav"));

    // Opened from the title screen there is no level to keep, so the quit asks nothing.
    MenuGame title;  // the menu opened on the title screen
    title.openMenu();
    title.select(13);
    title.enter();
    EXPECT_TRUE(title.f().events.dialogs.empty());
}

TEST(SavedGames, TheListShowsTheFolderNewestFirstWithWhatALoadWouldTake) {
    TempFolder saves;
    // The saves folder is the working folder for this test, so the plain names below are written
    // into it.
    InFolder inSaves(saves.path());
    BoxedGame g;
    const auto now = std::filesystem::file_time_type::clock::now();
    // Each file is written, then dated back by the given seconds, which sets the order the list
    // must show.
    auto save = [&](const std::string& name, SavedGame record, int secondsAgo) {
        ASSERT_TRUE(writeSavedGame(name, record));
        std::filesystem::last_write_time(name, now - std::chrono::seconds(secondsAgo));
    };
    SavedGame one;
    one.level = 3;
    one.lives1 = 4;
    save("old.sav", one, 300);
    SavedGame two = one;
    two.level = 7;
    two.lives1 = 2;
    two.lives2 = 1;
    two.twoPlayers = 1;
    // The upper-case extension is still listed as a saved game.
    save("two.SAV", two, 100);
    // A file a load would refuse is listed without values; a folder or another file is not listed.
    std::ofstream("broken.sav") << "short";
    std::filesystem::last_write_time("broken.sav", now - std::chrono::seconds(200));
    std::filesystem::create_directory("folder.sav");
    std::ofstream("notes.txt") << "x";
    g.form->loadGame();
    ASSERT_EQ(g.platform.savedGameRequests.size(), 1u);
    const std::vector<SavedGameListEntry>& games = g.platform.savedGameRequests[0].games;
    // Newest first: two.SAV at 100 s ago, broken.sav at 200 s, old.sav at 300 s; the folder and
    // notes.txt are left out.
    ASSERT_EQ(games.size(), 3u);
    auto shown = [](const SavedGameListEntry& e) { return e.path + "|" + e.name + "|" + e.level + "|" + e.players + "|" + e.lives; };
    // Two players show both lives, player 1's first, as "2 / 1".
    EXPECT_EQ(shown(games[0]), "two.SAV|two|7|2|2 / 1");
    EXPECT_EQ(shown(games[1]), "broken.sav|broken|||");
    EXPECT_EQ(shown(games[2]), "old.sav|old|3|1|4");
    // The date in the German way, as the game speaks German.
    EXPECT_EQ(games[0].when.size(), std::string("17.12.2026 10:00").size());
    EXPECT_EQ(games[0].when[2], '.');
    const SavedGameListTexts& t = g.platform.savedGameRequests[0].texts;
    EXPECT_EQ(t.newGame, "Neuer Spielstand");
    EXPECT_EQ(t.otherFolder, "Anderer Ordner …");
    EXPECT_EQ(t.overwrite, "Den Spielstand „%1“ überschreiben?");
}
