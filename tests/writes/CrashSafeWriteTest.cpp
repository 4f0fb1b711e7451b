// Every file the game writes survives a crash and a full disk: a writer killed at any moment leaves
// the complete old file or the complete new one, and its temporary file goes with the next write;
// a write that finds the disk full leaves the old file whole and tells the player where the game
// tells him of a failed write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

#include "game/play/Highscores.h"
#include "game/play/SavedGame.h"
#include "shared/MapFormat.h"
#include "shared/Text.h"
#include "tests/support/Harness.h"

using namespace trivok;
using namespace trivok::test;

namespace {

// The files in the folder other than the target: temporary files left behind.
std::vector<std::string> leftovers(const std::filesystem::path& target) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path()))
        if (entry.path() != target) names.push_back(entry.path().filename().string());
    return names;
}

// One kind of file: a writer that writes version 0 or 1 of it through the game's own code.
struct FileKind {
    const char* name;
    std::filesystem::path path;
    std::function<bool(int version)> write;
};

// Writes the two versions in turn in a child process and kills it with SIGKILL at a random moment
// after its first write, `kills` times or more: until at least one kill has struck between the
// making of a temporary file and its rename, or the test would prove nothing (a busy machine can
// make the child slow to start, and some files spend little of their writing in that window).
// After each kill the file must be one version whole, and the next write (here) must leave no
// temporary file behind. Returns how many kills left a temporary file.
int killWritesAtRandom(const FileKind& kind, int kills, std::mt19937& random) {
    std::string versions[2];
    for (int v = 0; v < 2; ++v) {
        EXPECT_TRUE(kind.write(v)) << kind.name;
        versions[v] = fileText(kind.path);
    }
    EXPECT_NE(versions[0], versions[1]) << kind.name;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) kind.write(i % 2);
    const auto perWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 10;
    std::uniform_int_distribution<long> delay(0, 2 * perWrite.count() + 50);

    int struckMidWrite = 0;
    for (int k = 0; k < kills || (struckMidWrite == 0 && k < 20 * kills); ++k) {
        int started[2];
        if (::pipe(started) != 0) {
            ADD_FAILURE() << "no pipe";
            return struckMidWrite;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(started[0]);
            int v = k % 2;
            kind.write(v);
            const char ready = 1;
            if (::write(started[1], &ready, 1) != 1) ::_exit(1);
            for (;;) kind.write(v ^= 1);
        }
        EXPECT_GT(child, 0);
        ::close(started[1]);
        char ready = 0;
        const bool wrote = ::read(started[0], &ready, 1) == 1;
        ::close(started[0]);
        if (wrote) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!wrote) {
            ADD_FAILURE() << kind.name << ": the writer ended before its first write";
            return struckMidWrite;
        }
        const std::string now = fileText(kind.path);
        if (now != versions[0] && now != versions[1]) {
            ADD_FAILURE() << kind.name << ": after kill " << k << " the file is neither version (" << now.size() << " bytes)";
            return struckMidWrite;
        }
        if (!leftovers(kind.path).empty()) ++struckMidWrite;
        // The other version, so that the write changes the file (the settings skip a write that
        // would change nothing).
        if (!kind.write(now == versions[0] ? 1 : 0)) {
            ADD_FAILURE() << kind.name << ": the write after kill " << k << " failed";
            return struckMidWrite;
        }
        if (const auto left = leftovers(kind.path); !left.empty()) {
            ADD_FAILURE() << kind.name << ": after kill " << k << " and a write, " << left.front() << " is left";
            return struckMidWrite;
        }
    }
    return struckMidWrite;
}

bool showed(const TForm1& f, TextId message) {
    const std::string text = cp1252ToUtf8(f.text(message));
    for (const DialogRecord& d : f.events.dialogs)
        if (d.text.rfind(text, 0) == 0) return true;
    return false;
}

}  // namespace

// Maps (the editor saves through the same writer), the settings, the highscore table and saved
// games, each killed a hundred times at random moments of writing.
TEST(CrashSafeWrite, AKilledWriteLeavesTheOldOrTheNewFileWhole) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "map");
    std::filesystem::create_directories(dir.path() / "table");
    std::filesystem::create_directories(dir.path() / "sav");
    Harness game;  // its program folder holds nothing but the settings file

    MapFile maps[2];
    for (int v = 0; v < 2; ++v) {
        std::vector<MapEntry> entries;
        for (int i = 0; i < 480; ++i) entries.push_back({i * 7 + v, 300 + v, static_cast<std::uint8_t>(21 + v)});
        maps[v] = *layOutMap(entries);
    }
    HighscoreTable tables[2];
    for (int v = 0; v < 2; ++v)
        for (std::size_t i = 0; i < kHighscoreEntries; ++i) tables[v][i] = highscoreEntry("Player " + std::to_string(v), 60, 1000 * v + static_cast<int>(i));
    SavedGame records[2];
    records[0].level = 3;
    records[1].level = 30;

    const FileKind kinds[] = {
        {"map", dir.path() / "map" / "level.map", [&](int v) { return writeMapFile((dir.path() / "map" / "level.map").string(), maps[v]); }},
        {"settings", game.home.path() / "lumo.ini",
         [&](int v) {
             game.form->game.players[1].name = v ? "A new name" : "Old";
             return game.form->saveSettings();
         }},
        {"highscores", dir.path() / "table" / kHighscoreFileName,
         [&](int v) { return writeHighscoreFile((dir.path() / "table" / kHighscoreFileName).string(), tables[v]); }},
        {"saved game", dir.path() / "sav" / "game.sav", [&](int v) { return writeSavedGame((dir.path() / "sav" / "game.sav").string(), records[v]); }},
    };
    std::mt19937 random(1216);
    for (const FileKind& kind : kinds) {
        const int struck = killWritesAtRandom(kind, 100, random);
        EXPECT_GT(struck, 0) << kind.name << ": no kill struck inside a write";
        std::cout << kind.name << ": " << struck << " kills inside a write\n";
    }
}

// A full disk: the write fails, the old file stays whole and no temporary file is left; the game
// tells of a failed highscore table, a failed saved game and settings it could not keep.
TEST(CrashSafeWrite, AFullDiskKeepsTheOldFileAndIsReported) {
    TempFolder dir;
    const std::string mapPath = writeMap(dir.path() / "level.map", simpleLevel());
    const std::string before = fileText(mapPath);
    {
        FullDisk full;
        std::vector<MapEntry> bigger = simpleLevel();
        bigger.push_back({10, 10, 1});
        EXPECT_FALSE(writeMapFile(mapPath, *layOutMap(bigger)));
    }
    EXPECT_EQ(fileText(mapPath), before);
    EXPECT_TRUE(leftovers(mapPath).empty());

    // The highscore table, written by the game-over scene into the current folder.
    {
        const std::filesystem::path old = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        HighscoreTable table;
        table[0] = highscoreEntry("Ann", 100, 5000);
        ASSERT_TRUE(writeHighscoreFile(kHighscoreFileName, table));
        const std::string tableBefore = fileText(dir.path() / kHighscoreFileName);
        Harness game;
        game.form->game.players[1].name = "Bob";
        game.form->game.players[1].score = 9000;
        {
            FullDisk full;
            game.form->switchScene(GameOver);
        }
        std::filesystem::current_path(old);
        EXPECT_TRUE(showed(*game.form, TextId::MsgHighscoreSaveFailed));
        EXPECT_EQ(fileText(dir.path() / kHighscoreFileName), tableBefore);
    }

    // A saved game, written when the player quits from a level and says yes.
    {
        const std::string savPath = (dir.path() / "game.sav").string();
        SavedGame old;
        old.level = 7;
        ASSERT_TRUE(writeSavedGame(savPath, old));
        const std::string savBefore = fileText(savPath);
        Harness game(mapPath);
        game.tap(vk::F2);
        game.frames(1);
        game.tap(vk::F1);
        game.frames(1);
        game.answer(MsgAnswer::Yes);
        game.file(savPath);
        while (game.form->menuSelected != 13) game.tap(vk::Down);
        {
            FullDisk full;
            game.tap(vk::Return);
        }
        EXPECT_TRUE(showed(*game.form, TextId::MsgGamestateSaveFailed));
        EXPECT_EQ(fileText(savPath), savBefore);
    }
    // The settings, written when the window closes.
    {
        Harness game;
        game.form->game.players[1].name = "Changed";
        game.form->saveSettings();
        const std::string settingsBefore = fileText(game.home.path() / "lumo.ini");
        game.form->game.players[1].name = "Changed again";
        {
            FullDisk full;
            game.form->FormCloseQuery();
            game.form->FormDestroy();
        }
        EXPECT_TRUE(showed(*game.form, TextId::MsgSettingsSaveFailed));
        EXPECT_EQ(game.form->events.dialogs.size(), 1u) << "said once";
        EXPECT_EQ(fileText(game.home.path() / "lumo.ini"), settingsBefore);
        EXPECT_TRUE(leftovers(game.home.path() / "lumo.ini").empty());
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}
