// The GameOver scene: recording the result in "table.mid" of the current folder, the screen by
// end reason, Space for a new game, the time-out into the credits, and damaged or unwritable tables.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "game/play/Highscores.h"
#include "shared/Text.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneHelpers.h"

using namespace trivok;
using trivok::test::Harness;
using trivok::test::InFolder;
using trivok::test::TempFolder;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates the file and writes exactly these bytes, which lets a test plant damaged or odd-sized
// tables.
void writeBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                static_cast<std::streamsize>(bytes.size()));
}

// Stores a table in the game's own byte format, so a test can seed "table.mid" before a game ends.
void writeTable(const std::filesystem::path& p, const HighscoreTable& t) {
    auto bytes = encodeHighscores(t);
    writeBytes(p, {bytes.begin(), bytes.end()});
}

// A game on the spike level whose current folder is a fresh one, holding "table.mid".
struct Ending {
    // The folders are made before inCwd switches into cwd, and the harness is built after that, so
    // "table.mid" is looked for in the fresh folder. Members are destroyed in reverse order, so
    // the harness goes before inCwd and the folders.
    TempFolder cwd;
    TempFolder maps;
    std::unique_ptr<InFolder> inCwd = std::make_unique<InFolder>(cwd.path());
    std::unique_ptr<Harness> h;
    // An empty argument writes the spike level into the maps folder and uses its path; any other
    // argument goes to the harness as it is. Songs are added to the home folder, and draw
    // recording lets frame() return what was drawn.
    explicit Ending(std::string argument = "") {
        if (argument.empty()) argument = trivok::test::writeMap(maps.path() / "spikes.map", trivok::test::spikeLevel());
        h = std::make_unique<Harness>(argument);
        trivok::test::addSongs(h->home.path());
        h->form->recordDraws();
    }
    TForm1& f() { return *h->form; }
    std::filesystem::path table() const { return cwd.path() / "table.mid"; }
    // Ends a game directly with the given results (name, score, seconds played) of players 1 and 2.
    void enterWith(std::vector<std::tuple<std::string, int, int>> results, std::uint8_t reason = 0) {
        // The player count is set to the number of results, and the slots are filled from index 1,
        // so players[0] is not used. Lives are set to 0, and the switch into GameOver then records
        // the results, as the tests below check.
        f().game.playerCount = static_cast<std::uint8_t>(results.size());
        for (std::size_t p = 0; p < results.size(); ++p) {
            PlayerRecord& r = f().game.players[p + 1];
            std::tie(r.name, r.score, r.finalTime) = results[p];
            r.lives = 0;
        }
        f().game.endReason = reason;
        f().switchScene(GameOver);
    }
    std::vector<DrawRecord> frame() {
        // The event record is cleared before the single frame, so the returned draws belong to
        // that frame alone.
        f().events = FrameEvents{};
        h->frames(1);
        return f().events.draws;
    }
    // The texts drawn on table row i (0..9): y = 160 + 20 i.
    std::vector<DrawRecord> row(const std::vector<DrawRecord>& draws, int i) {
        // Table text is picked by size 10 and its row's height; for example, row 3 sits at y 220.
        std::vector<DrawRecord> r;
        for (const DrawRecord& d : draws)
            if (d.isText && d.size == 10 && d.y == 160 + 20 * i) r.push_back(d);
        return r;
    }
};

}  // namespace

// Holding Left on the spike level ends the game for the default player "Namenlos" with 50 points.
// The seeded entries give name, minutes, seconds and score, as the drawn rows below show.
TEST(GameOver, ALostGameIsRecordedAtItsRankInTableMid) {
    Ending e;
    writeTable(e.table(), {HighscoreEntry{"Ace", 9, 0, 100}, HighscoreEntry{"Quick", 0, 1, 50},
                           HighscoreEntry{"Slow", 99, 0, 50}, HighscoreEntry{"Low", 0, 5, 10}});
    e.h->tap(vk::F2);
    e.h->press(vk::Left);
    // Up to 400 frames are allowed for the game to reach GameOver.
    for (int i = 0; i < 400 && e.f().scene != GameOver; ++i) e.h->frames(1);
    ASSERT_EQ(e.f().scene, GameOver);
    const PlayerRecord& player = e.f().game.players[1];
    EXPECT_EQ(player.score, 50);
    ASSERT_GT(player.finalTime, 1);

    const auto bytes = fileBytes(e.table());
    // The file holds 10 records of 40 bytes each.
    ASSERT_EQ(bytes.size(), 400u);
    // Rank 3: behind the same score in a shorter time, ahead of the same score in a longer one.
    const std::size_t at = 2 * 40;
    const std::string name = "Namenlos";
    // In a record, byte 0 is the name length, the following bytes are the name with 0x4C added to
    // each character, byte 31 holds minutes, byte 32 seconds and byte 36 the score.
    ASSERT_EQ(bytes[at], name.size());
    for (std::size_t c = 0; c < name.size(); ++c)
        EXPECT_EQ(bytes[at + 1 + c], static_cast<std::uint8_t>(name[c] + 0x4C)) << c;
    // finalTime is in seconds and is stored split; for example, 125 s becomes minute byte 2 and
    // second byte 5.
    EXPECT_EQ(bytes[at + 31], player.finalTime / 60);
    EXPECT_EQ(bytes[at + 32], player.finalTime % 60);
    EXPECT_EQ(bytes[at + 36], 50);
    auto table = decodeHighscores(bytes);
    ASSERT_TRUE(table);
    const char* order[] = {"Ace", "Quick", "Namenlos", "Slow", "Low", "", "", "", "", ""};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ((*table)[i].name, order[i]);
    // After recording, the table in memory equals the one decoded from the file.
    EXPECT_EQ(e.f().highscoreTable, *table);
    // Entering GameOver starts "gameover.mid" from the home folder, looping.
    EXPECT_EQ(e.h->platform.songsStarted().back().path, (e.h->home.path() / "gameover.mid").string());
    EXPECT_TRUE(e.h->platform.songsStarted().back().loop);

    // The rows as drawn: name, score, minutes (two digits further left), colon, two-digit seconds.
    auto draws = e.frame();
    auto texts = [](const std::vector<DrawRecord>& row) {
        std::vector<std::tuple<std::string, int>> t;
        for (const DrawRecord& d : row) t.emplace_back(d.text, d.x);
        return t;
    };
    using Row = std::vector<std::tuple<std::string, int>>;
    // The name is drawn at x 200 and the score at 410. Minutes are right-aligned, so one digit
    // starts at 525 and two at 518, then the colon at 532 and two-digit seconds at 535. An empty
    // slot still draws all five texts, with zeros.
    EXPECT_EQ(texts(e.row(draws, 0)), (Row{{"Ace", 200}, {"100", 410}, {"9", 525}, {":", 532}, {"00", 535}}));
    EXPECT_EQ(texts(e.row(draws, 3)), (Row{{"Slow", 200}, {"50", 410}, {"99", 518}, {":", 532}, {"00", 535}}));
    EXPECT_EQ(texts(e.row(draws, 9)), (Row{{"", 200}, {"0", 410}, {"0", 525}, {":", 532}, {"00", 535}}));
}

// In the first game, One goes ahead of Two at the same result, in player order. In the second,
// Three is one second faster and goes first, while Four ties with One and Two and lands after
// them. The top entry's 124 s is stored as 2:04.
TEST(GameOver, BothPlayersEnterInOrderAndTiesKeepTheOlderAhead) {
    Ending e;
    e.enterWith({{"One", 300, 125}, {"Two", 300, 125}});
    // Going to the menu between the two endings lets the second switch into GameOver record
    // afresh.
    e.f().switchScene(Menu);
    e.enterWith({{"Three", 300, 124}, {"Four", 300, 125}});
    const char* order[] = {"Three", "One", "Two", "Four", "", "", "", "", "", ""};
    auto table = readHighscoreFile(e.table().string());
    ASSERT_TRUE(table);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ((*table)[i].name, order[i]) << i;
    EXPECT_EQ((*table)[0].minutes, 2);
    EXPECT_EQ((*table)[0].seconds, 4);
}

// With a user map set, the table file is neither created nor rewritten, and nothing else is
// written beside it. The screen still shows what was read, or an empty first row when there was no
// file.
TEST(GameOver, WithAUserMapTheTableIsShownButNotTouched) {
    for (bool fileThere : {false, true}) {
        Ending e;
        const HighscoreTable stored{HighscoreEntry{"Kept", 1, 2, 500}};
        if (fileThere) writeTable(e.table(), stored);
        const auto before = fileThere ? fileBytes(e.table()) : std::vector<std::uint8_t>{};
        e.f().game.userMapName = "my.map";
        e.enterWith({{"Player", 9999, 10}});
        EXPECT_EQ(std::filesystem::exists(e.table()), fileThere);
        if (fileThere) {
            EXPECT_EQ(fileBytes(e.table()), before);
        }
        const auto files = std::distance(std::filesystem::directory_iterator(e.cwd.path()), {});
        EXPECT_EQ(files, fileThere ? 1 : 0);  // nothing written beside it either
        auto draws = e.frame();
        EXPECT_EQ(e.row(draws, 0).at(0).text, fileThere ? "Kept" : "");
    }
}

TEST(GameOver, TableFilesOfAnyLengthAndContent) {
    std::mt19937 random(11);
    // Random files shorter than, equal to and longer than 400 bytes always end up exactly 400
    // bytes. Every row draws five texts, and no name is longer than 30 characters. The fixed seed
    // 11 makes the junk the same on each run.
    for (std::size_t size : {0u, 1u, 39u, 399u, 400u, 401u, 4000u}) {
        Ending e;
        std::vector<std::uint8_t> junk(size);
        for (auto& b : junk) b = static_cast<std::uint8_t>(random());
        writeBytes(e.table(), junk);
        e.enterWith({{"Player", 50, 10}});
        auto draws = e.frame();
        EXPECT_EQ(e.f().scene, GameOver);
        EXPECT_EQ(fileBytes(e.table()).size(), 400u) << size;
        for (int i = 0; i < 10; ++i) {
            auto row = e.row(draws, i);
            ASSERT_EQ(row.size(), 5u);
            EXPECT_LE(row[0].text.size(), 30u);
        }
        if (size < 400) {
            // Too short to hold a table: counted as missing, so the player tops a fresh one.
            EXPECT_EQ(e.row(draws, 0).at(0).text, "Player") << size;
            EXPECT_EQ(e.row(draws, 1).at(0).text, "") << size;
        } else {
            // Every name shown is one the file holds, character for character.
            auto stored = decodeHighscores(junk);
            ASSERT_TRUE(stored);
            HighscoreTable expected = *stored;
            // highscoreEntry takes the seconds before the score, the reverse of enterWith's order,
            // so this is the same result of 50 points in 10 s.
            mergeHighscore(expected, highscoreEntry("Player", 10, 50));
            for (int i = 0; i < 10; ++i) EXPECT_EQ(e.row(draws, i).at(0).text, expected[static_cast<std::size_t>(i)].name);
        }
    }
}

// Each of the three blocks makes the write fail. Each time, exactly one dialog reports it, the
// scene still becomes GameOver and the new result is in the table in memory. Only the read-only
// file can still be read, so "Old" shows in row 1; in the other cases the table starts empty.
TEST(GameOver, AnUnwritableTableKeepsWhatIsThereAndTheGameGoesOn) {
    enum class Block { FolderGone, TableIsAFolder, ReadOnlyTable };
    for (Block block : {Block::FolderGone, Block::TableIsAFolder, Block::ReadOnlyTable}) {
        Ending e;
        std::vector<std::uint8_t> before;
        switch (block) {
            // Removing the current folder leaves nowhere to read or write "table.mid".
            case Block::FolderGone: std::filesystem::remove_all(e.cwd.path()); break;
            case Block::TableIsAFolder: std::filesystem::create_directory(e.table()); break;
            case Block::ReadOnlyTable:
                writeTable(e.table(), {HighscoreEntry{"Old", 3, 0, 70}});
                before = fileBytes(e.table());
                // With only read permission left, the file's content can be read but not
                // rewritten.
                std::filesystem::permissions(e.table(), std::filesystem::perms::owner_read);
                break;
        }
        e.enterWith({{"New", 80, 10}});
        ASSERT_EQ(e.f().events.dialogs.size(), 1u);
        EXPECT_EQ(e.f().events.dialogs[0].text, "Beim Speichern der Highscores ist ein Fehler aufgetreten!");
        if (block == Block::TableIsAFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(e.table()));
        }
        if (block == Block::ReadOnlyTable) {
            EXPECT_EQ(fileBytes(e.table()), before);
        }
        auto draws = e.frame();
        EXPECT_EQ(e.f().scene, GameOver);
        EXPECT_EQ(e.row(draws, 0).at(0).text, "New");  // the table in memory has the result
        EXPECT_EQ(e.row(draws, 1).at(0).text, block == Block::ReadOnlyTable ? "Old" : "");
    }
}

// Reason 0 shows "Game Over", reason 1 the missing-user-map message and reason 2 the four win
// lines. The hall picture comes first only when backgrounds are on. All text, the table rows
// included, is white over the hall and red without it.
TEST(GameOver, ScreenByReasonWithOrWithoutTheHall) {
    struct Case {
        std::uint8_t reason;
        bool backgrounds;
        std::vector<std::tuple<TextId, int, int, int>> lines;  // text, x, y, size; TextId::Count: "Game Over"
    };
    const Case cases[] = {
        {0, true, {{TextId::Count, 240, 100, 40}}},
        {0, false, {{TextId::Count, 240, 100, 40}}},
        {1, true, {{TextId::MsgUsermapNotFound, 40, 100, 16}}},
        {2, false,
         {{TextId::TxtWin1, 130, 50, 16}, {TextId::TxtWin2, 130, 80, 16}, {TextId::TxtWin3, 130, 100, 16}, {TextId::TxtWin4, 130, 120, 16}}},
    };
    for (const Case& c : cases) {
        Ending e;
        // The backgrounds setting is taken from the menu item's caption, so the test sets the
        // caption to the on or off label.
        e.f().menuCaption(0, kMainBackgroundsItem) = e.f().text(c.backgrounds ? TextId::TxtBackgroundsOn : TextId::TxtBackgroundsOff);
        e.enterWith({{"P", 1, 1}}, c.reason);
        auto draws = e.frame();
        const Color text = c.backgrounds ? rgb(255, 255, 255) : rgb(255, 0, 0);
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(!draws[0].isText && draws[0].picture == "hall" && draws[0].x == 0 && draws[0].y == 0, c.backgrounds);
        for (const auto& [id, x, y, size] : c.lines) {
            const std::string want = id == TextId::Count ? "Game Over" : e.f().text(id);
            const DrawRecord* d = trivok::test::findText(draws, want);
            ASSERT_NE(d, nullptr) << want;
            EXPECT_EQ(std::tuple(d->x, d->y, d->size, d->color), std::tuple(x, y, size, text)) << want;
        }
        for (const DrawRecord& d : e.row(draws, 0)) EXPECT_EQ(d.color, text);
        EXPECT_EQ(c.reason != 0, trivok::test::findText(draws, "Game Over") == nullptr);
    }
}

// The prompt shows while elapsed ms / 300 is even: it shows from 0 to 299 ms, hides from 300 to
// 599 ms, and so on. Space then starts Gameplay with the "Steam1" sound and clears the end reason.
TEST(GameOver, PromptBlinksAndSpaceStartsANewGame) {
    Ending e;
    e.enterWith({{"P", 1, 1}});
    for (int i = 0; i < 30; ++i) {
        const std::uint32_t shownAt = e.f().sceneElapsedMs;  // the prompt is decided before the clock moves on
        const std::vector<DrawRecord> draws = e.frame();
        const DrawRecord* d = trivok::test::findText(draws, "PUSH Space Bar to Restart");
        EXPECT_EQ(d != nullptr, (shownAt / 300) % 2 == 0) << shownAt;
        if (d) {
            EXPECT_EQ(std::tuple(d->x, d->y, d->size, d->color), std::tuple(120, 500, 30, rgb(255, 255, 255)));
        }
    }
    e.h->press(vk::Space);
    e.frame();
    EXPECT_EQ(e.f().scene, Gameplay);
    EXPECT_EQ(e.f().events.sounds.front(), "Steam1");
    EXPECT_EQ(e.f().game.endReason, 0);
}

TEST(GameOver, AfterFortyTwoSecondsTheTitleShowsTheCredits) {
    Ending e;
    e.enterWith({{"P", 1, 1}});
    // Each frame counts 50 ms, so the 841st frame passes 42 s and switches to the title in credits
    // mode, clearing the end reason.
    for (int frame = 1; frame <= 840; ++frame) e.frame();  // 42000 ms: not yet more than 42 s
    EXPECT_EQ(e.f().scene, GameOver);
    e.frame();
    EXPECT_EQ(e.f().scene, trivok::Title);
    EXPECT_TRUE(e.f().creditsMode);
    EXPECT_EQ(e.f().game.endReason, 0);
    // 160 more frames are 8 s after the switch, by which time the credits song has started,
    // looping.
    for (int frame = 1; frame < 160; ++frame) e.frame();
    auto draws = e.frame();  // 8 s later: the credits and their song
    EXPECT_EQ(e.h->platform.songsStarted().back().path, (e.h->home.path() / "credits.mid").string());
    EXPECT_TRUE(e.h->platform.songsStarted().back().loop);
    // Setting scrollPos brings credit lines on screen, drawn at x 200 in size 15.
    e.f().scrollPos = 100;
    draws = e.frame();
    bool creditsLine = false;
    for (const DrawRecord& d : draws) creditsLine |= d.isText && d.size == 15 && d.x == 200;
    EXPECT_TRUE(creditsLine);
}

// The result is recorded once, with reason 2. The table file is then deleted, so the trip through
// the menu must neither read nor write it, nor start another song, while the table in memory still
// matches what was written.
TEST(GameOver, ReturningFromTheMenuShowsTheSameScreenWithoutRecordingAgain) {
    Ending e;
    e.enterWith({{"Once", 70, 30}}, 2);
    const auto written = fileBytes(e.table());
    const std::size_t songs = e.h->platform.songsStarted().size();
    std::filesystem::remove(e.table());
    // 700 frames are 35 s, short of the 42 s time-out, before F1 opens the menu.
    e.h->frames(700);
    e.h->tap(vk::F1);
    e.frame();
    EXPECT_EQ(e.f().scene, Menu);
    e.h->frames(200);
    e.h->tap(vk::F1);
    e.frame();
    EXPECT_EQ(e.f().scene, GameOver);
    EXPECT_FALSE(std::filesystem::exists(e.table()));  // neither read nor written again
    EXPECT_EQ(e.h->platform.songsStarted().size(), songs);
    EXPECT_EQ(e.f().highscoreTable, decodeHighscores(written));
    auto draws = e.frame();
    int shown = 0;
    for (int i = 0; i < 10; ++i) shown += e.row(draws, i).at(0).text == "Once";
    EXPECT_EQ(shown, 1);
    EXPECT_NE(trivok::test::findText(draws, e.f().text(TextId::TxtWin1)), nullptr);  // still the adventure's end
    // The 42 seconds count from the return.
    for (int frame = 0; frame < 800; ++frame) e.frame();
    EXPECT_EQ(e.f().scene, GameOver);
}
