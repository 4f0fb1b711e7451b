// Where the game keeps its files: a portable program folder, or the per-user folders of an
// installed game, and that every file of the game follows that choice.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "shared/Folders.h"
#include "game/play/Highscores.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneHelpers.h"

using namespace trivok;
using trivok::test::TempFolder;

namespace {

// The facts of a program installed in /opt/game/bin for a user whose home is /home/ann.
FolderFacts installedFacts() {
    FolderFacts f;
    f.executableFolder = "/opt/game/bin";
    f.installedData = "/opt/game/share/trivok";
    f.installedDataHoldsSongs = true;
    f.home = "/home/ann";
    return f;
}

GameFolders perUser(std::string songs, std::string settings, std::string data) {
    GameFolders g;
    g.songs = std::move(songs);
    g.settings = std::move(settings);
    g.maps = g.highscores = g.savedGames = std::move(data);
    g.makeOnWrite = true;
    return g;
}

// Sets an environment variable (or unsets it, for nullptr) until the end of the scope.
class Environment {
public:
    Environment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~Environment() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct ChoiceCase {
    const char* what;
    std::string homeOption;
    void (*arrange)(FolderFacts&);
    GameFolders expected;
};

}  // namespace

TEST(Folders, TheRuleChoosesBetweenProgramFolderAndPerUserFolders) {
    const GameFolders xdgDefault =
        perUser("/opt/game/share/trivok", "/home/ann/.config/trivok", "/home/ann/.local/share/trivok");
    const ChoiceCase cases[] = {
        {"an installed program", "", [](FolderFacts&) {}, xdgDefault},
        {"--home wins over everything", "/tmp/h",
         [](FolderFacts& f) { f.executableFolderHoldsSongs = f.executableFolderWritable = true; },
         GameFolders::programFolder("/tmp/h")},
        {"a writable folder with the songs is a portable copy", "",
         [](FolderFacts& f) { f.executableFolderHoldsSongs = f.executableFolderWritable = true; },
         GameFolders::programFolder("/opt/game/bin")},
        // The superuser may write into /usr/bin: the songs beside the program are what make a copy portable.
        {"a writable folder without songs is installed", "", [](FolderFacts& f) { f.executableFolderWritable = true; },
         xdgDefault},
        {"a read-only folder with songs is installed", "", [](FolderFacts& f) { f.executableFolderHoldsSongs = true; },
         xdgDefault},
        {"a read-only copy without a share folder plays its own songs", "",
         [](FolderFacts& f) {
             f.executableFolderHoldsSongs = true;
             f.installedDataHoldsSongs = false;
         },
         perUser("/opt/game/bin", "/home/ann/.config/trivok", "/home/ann/.local/share/trivok")},
        {"the base folders of the environment", "",
         [](FolderFacts& f) {
             f.configHome = "/cfg";
             f.dataHome = "/data/";
         },
         perUser("/opt/game/share/trivok", "/cfg/trivok", "/data/trivok")},
        {"relative base folders count as not set", "",
         [](FolderFacts& f) {
             f.configHome = "cfg";
             f.dataHome = "./data";
         },
         xdgDefault},
        {"no home at all: the current folder", "", [](FolderFacts& f) { f.home.clear(); },
         perUser("/opt/game/share/trivok", "", "")},
        {"no home but base folders", "",
         [](FolderFacts& f) {
             f.home.clear();
             f.dataHome = "/data";
         },
         perUser("/opt/game/share/trivok", "", "/data/trivok")},
    };
    for (const ChoiceCase& c : cases) {
        FolderFacts facts = installedFacts();
        c.arrange(facts);
        const GameFolders got = chooseFolders(c.homeOption, facts);
        EXPECT_EQ(got, c.expected) << c.what << ": settings " << got.settings << ", data " << got.maps << ", songs "
                                   << got.songs;
    }
}

TEST(Folders, LookingAroundFindsSongsThePrefixAndTheEnvironment) {
    TempFolder prefix;
    const auto bin = prefix.path() / "bin", share = prefix.path() / "share" / "games" / "trivok";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
    std::ofstream(share / "bg.mid") << "MThd";
    // A folder of that name is no song.
    std::filesystem::create_directory(bin / "intro.mid");

    FolderFacts f;
    {
        Environment home("HOME", "/home/ann"), config("XDG_CONFIG_HOME", "/cfg"), data("XDG_DATA_HOME", nullptr);
        f = lookAround(bin.string());
    }
    EXPECT_EQ(f.installedData, share.string());
    EXPECT_TRUE(f.installedDataHoldsSongs);
    EXPECT_FALSE(f.executableFolderHoldsSongs);
    EXPECT_TRUE(f.executableFolderWritable);
    EXPECT_EQ(f.home, "/home/ann");
    EXPECT_EQ(f.configHome, "/cfg");
    EXPECT_EQ(f.dataHome, "");

    std::ofstream(bin / "credits.mid") << "MThd";
    EXPECT_TRUE(lookAround(bin.string()).executableFolderHoldsSongs);
    // Without $HOME the user database names the home.
    Environment noHome("HOME", nullptr);
    EXPECT_FALSE(lookAround(bin.string()).home.empty());
}

TEST(Folders, PerUserFoldersAreMadePrivateOnFirstWriteAndProgramFoldersNever) {
    TempFolder dir;
    const auto deep = dir.path() / "home" / ".local" / "share" / "trivok";
    GameFolders perUserFolders = perUser("", "", deep.string());
    ASSERT_TRUE(makeFolderFor(perUserFolders, deep.string()));
    for (const auto& made : {deep, deep.parent_path(), deep.parent_path().parent_path()}) {
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(makeFolderFor(perUserFolders, deep.string()));  // already there

    // A file where a folder should be.
    std::ofstream(dir.path() / "blocked") << "x";
    EXPECT_FALSE(makeFolderFor(perUserFolders, (dir.path() / "blocked" / "trivok").string()));

    const auto gone = dir.path() / "gone";
    EXPECT_TRUE(makeFolderFor(GameFolders::programFolder(gone.string()), gone.string()));
    EXPECT_FALSE(std::filesystem::exists(gone));
}

// A per-user folder that is there already is written in only when it is the player's alone: one
// anyone may write in, or another user's, is left alone and named at the start.
TEST(Folders, AForeignPerUserFolderIsNeverWrittenIn) {
    TempFolder dir;
    const auto mine = dir.path() / "mine", open = dir.path() / "open", theirs = dir.path() / "theirs";
    for (const auto& f : {mine, open, theirs}) std::filesystem::create_directory(f);
    ::chmod(mine.c_str(), 0700);
    ::chmod(open.c_str(), 0777);
    ::chmod(theirs.c_str(), 0700);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    }
    GameFolders folders = perUser("", mine.string(), open.string());
    folders.savedGames = theirs.string();
    EXPECT_TRUE(makeFolderFor(folders, mine.string()));
    EXPECT_FALSE(makeFolderFor(folders, open.string()));
    EXPECT_EQ(makeFolderFor(folders, theirs.string()), !root);
    // The start names the folders left alone.
    std::ostringstream told;
    reportForeignFolders(folders, told);
    EXPECT_EQ(told.str(), "trivok: " + open.string() + " may be written by other users: the game keeps nothing there\n" +
                              (root ? "trivok: " + theirs.string() + " belongs to another user: the game keeps nothing there\n"
                                    : std::string()));
    std::ostringstream none;
    reportForeignFolders(GameFolders::programFolder(open.string()), none);
    EXPECT_EQ(none.str(), "");
}

namespace {

// A headless platform that remembers the file dialogs it was asked for.
class DialogLogPlatform : public HeadlessPlatform {
public:
    explicit DialogLogPlatform(GameFolders folders) : HeadlessPlatform({}, std::move(folders)) {}
    std::optional<std::string> chooseSavedGame(const SavedGameRequest& request) override {
        requests.push_back(request.dialog);
        return HeadlessPlatform::chooseSavedGame(request);
    }
    std::vector<FileDialogRequest> requests;
};

// An installed game: the program in prefix/bin, its songs in prefix/share/games/trivok, the player's
// home empty, and a current folder of its own.
struct InstalledGame {
    TempFolder prefix, home, cwd;
    trivok::test::InFolder inCwd{cwd.path()};
    std::filesystem::path bin = prefix.path() / "bin";
    std::filesystem::path songs = prefix.path() / "share" / "games" / "trivok";
    std::filesystem::path config = home.path() / ".config" / "trivok";
    std::filesystem::path data = home.path() / ".local" / "share" / "trivok";
    std::unique_ptr<DialogLogPlatform> platform;
    std::unique_ptr<TForm1> form;

    InstalledGame() {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(songs);
        trivok::test::addSongs(songs);
        FolderFacts facts;
        facts.executableFolder = bin.string();
        facts.executableFolderWritable = true;
        facts.installedData = songs.string();
        facts.installedDataHoldsSongs = true;
        facts.home = home.path().string();
        platform = std::make_unique<DialogLogPlatform>(chooseFolders("", facts));
        form = std::make_unique<TForm1>(*platform, "", 7u);
        form->FormShow();
    }
    static std::vector<std::string> names(const std::filesystem::path& folder) {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(folder)) found.push_back(e.path().filename().string());
        return found;
    }
};

}  // namespace

TEST(Folders, AnInstalledGameKeepsEveryFileOfThePlayerInHisFolders) {
    InstalledGame g;
    // Own maps are listed from, and played from, the data folder.
    std::filesystem::create_directories(g.data);
    trivok::test::writeMap(g.data / "mine.map", trivok::test::simpleLevel());
    trivok::test::writeMap(g.cwd.path() / "notmine.map", trivok::test::simpleLevel());
    g.form->rebuildMapList();
    EXPECT_EQ(g.form->mapList, std::vector<std::string>{"mine.map"});
    g.form->game.userMapName = "mine.map";
    g.form->requestNewGame();
    EXPECT_EQ(g.form->scene, Gameplay);
    EXPECT_EQ(g.form->game.endReason, 0);
    g.form->game.userMapName.clear();

    // The saved-game dialogs start in the data folder.
    std::filesystem::remove_all(g.data);
    g.form->loadGame();
    ASSERT_EQ(g.platform->requests.size(), 1u);
    EXPECT_EQ(g.platform->requests[0].folder, g.data.string());
    EXPECT_TRUE(std::filesystem::is_directory(g.data));

    // The highscore table goes to the data folder, made again when missing; the game-over song
    // comes from the prefix.
    std::filesystem::remove_all(g.data);
    g.form->events = FrameEvents{};
    g.form->game.playerCount = 1;
    g.form->game.players[1].lives = 0;
    g.form->game.players[1].score = 120;
    g.form->switchScene(GameOver);
    EXPECT_TRUE(g.form->events.dialogs.empty());
    EXPECT_EQ(g.form->musicFile, (g.songs / "gameover.mid").string());
    auto table = readHighscoreFile((g.data / "table.mid").string());
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0].score, 120);

    // The settings go to the config folder when the window closes.
    EXPECT_TRUE(g.form->FormCloseQuery());
    g.form->FormDestroy();
    EXPECT_TRUE(std::filesystem::is_regular_file(g.config / "lumo.ini"));
    EXPECT_EQ(InstalledGame::names(g.bin), std::vector<std::string>{});
    EXPECT_EQ(InstalledGame::names(g.cwd.path()), std::vector<std::string>{"notmine.map"});
}

TEST(Folders, APerUserFolderThatCannotBeMadeLosesOnlyWhatWouldGoThere) {
    InstalledGame g;
    // A file stands where the folders should be made.
    std::filesystem::create_directories(g.home.path() / ".local" / "share");
    std::ofstream(g.data) << "not a folder";
    std::ofstream(g.home.path() / ".config") << "not a folder";

    g.form->game.playerCount = 1;
    g.form->game.players[1].lives = 0;
    g.form->switchScene(GameOver);
    ASSERT_EQ(g.form->events.dialogs.size(), 1u);  // "Error Saving highscores", as for any table not written
    EXPECT_EQ(g.form->events.dialogs[0].kind, "message");

    // The dialog opens where it likes instead of a folder that is not there.
    g.form->loadGame();
    ASSERT_EQ(g.platform->requests.size(), 1u);
    EXPECT_EQ(g.platform->requests[0].folder, "");
    EXPECT_FALSE(g.form->saveSettings());
    EXPECT_TRUE(std::filesystem::is_regular_file(g.home.path() / ".config"));
}
