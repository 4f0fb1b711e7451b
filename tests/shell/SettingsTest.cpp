// The settings file "lumo.ini": what is read at start, what is written at the close, and that
// nothing else in the file is lost on the way.
#include "game/actors/Player.h"
#include "game/shell/Controls.h"
#include "shared/IniFile.h"
#include "tests/shell/MenuFixture.h"
#include "tests/support/IniGenerator.h"

using namespace trivok;
using namespace trivok::test;

namespace {

const char* const kDefaultsGerman =
    "[Main]\nLastFPS=10\nPlayer1Name=Namenlos\nPlayer2Name=Namenlos 2\nUsermap=\nVollbild=0\nMusik=1\nEffekte=1\nBG=1\n";

// A window started on a program folder that holds the given settings file.
struct Started : MenuGame {
    explicit Started(const std::string& ini) {
        writeText(home.path() / "lumo.ini", ini);
        form = std::make_unique<TForm1>(platform, "", 1234u);
        form->FormShow();
    }
    std::filesystem::path ini() { return home.path() / "lumo.ini"; }
};

}  // namespace

// Over generated files: the values the game reads, written at the close, read again the same.
TEST(Settings, GeneratedFilesReadBackTheValuesWrittenAtTheClose) {
    struct Values {
        std::string name1, name2, userMap;
        std::int32_t lastFps;
        bool fullScreen, music, effects, backgrounds;
        bool operator==(const Values&) const = default;
    };
    auto valuesOf = [](const TForm1& f) {
        return Values{f.game.players[1].name, f.game.players[2].name, f.game.userMapName, f.game.lastFps,
                      f.startFullScreen,      f.musicOn(),            f.effectsOn(),      f.backgroundsOn()};
    };
    IniGenerator gen(4711);
    for (int round = 0; round < 40; ++round) {
        std::string text = gen.file();
        if (gen.chance(4)) text += "[Main]\nUsermap=" + std::string(1100, '\xE9') + "\n";  // 1023 characters, 2046 bytes written
        Started g(text);
        const Values read = valuesOf(g.f());
        g.frames(1);  // full screen is taken with the first frame
        g.restart();
        const Values again = valuesOf(g.f());
        EXPECT_TRUE(again == read) << testing::PrintToString(text) << " written as " << testing::PrintToString(fileText(g.ini()));
    }
}

TEST(Settings, WithoutAFileTheDefaultsAreUsedAndAllEightKeysWrittenAtTheClose) {
    struct Case {
        const char* locale;
        const char* name;
    };
    for (Case c : {Case{"de_DE.UTF-8", "Namenlos"}, Case{"en_US.UTF-8", "No Name"}}) {
        StartLanguage language(c.locale);
        MenuGame g;
        EXPECT_EQ(g.f().game.players[1].name, c.name);
        EXPECT_EQ(g.f().game.players[2].name, std::string(c.name) + " 2");
        EXPECT_EQ(g.f().game.lastFps, 10);
        EXPECT_TRUE(g.f().musicOn());
        EXPECT_TRUE(g.f().effectsOn());
        EXPECT_TRUE(g.f().backgroundsOn());
        EXPECT_FALSE(g.f().startFullScreen);
        EXPECT_FALSE(std::filesystem::exists(g.home.path() / "lumo.ini"));
        g.f().FormCloseQuery();
        std::string written = fileText(g.home.path() / "lumo.ini");
        EXPECT_EQ(written, "[Main]\nLastFPS=10\nPlayer1Name=" + std::string(c.name) + "\nPlayer2Name=" + c.name +
                               " 2\nUsermap=\nVollbild=0\nMusik=1\nEffekte=1\nBG=1\n" + kGameKeysSection);
        g.f().FormDestroy();  // the second closing step writes the same
        EXPECT_EQ(fileText(g.home.path() / "lumo.ini"), written);
    }
}

TEST(Settings, ValuesAreReadByTheRules) {
    Started g("[main]\n"
              "lastfps = 0x10\n"
              "Player1Name = \"" + std::string(40, 'N') + "\"\n"
              "Player2Name=J\xC3\xBCrgen\n"  // UTF-8 in the file, Windows-1252 in the game
              "Usermap=  level.map  \n"
              "Vollbild=1\n"
              "Musik=0\n"
              "Effekte=abc\n"
              "BG=0x0\n");
    EXPECT_EQ(g.f().game.lastFps, 16);
    EXPECT_EQ(g.f().game.players[1].name, std::string(35, 'N'));
    EXPECT_EQ(g.f().game.players[2].name, "J\xFCrgen");
    EXPECT_EQ(g.f().game.userMapName, "level.map");
    EXPECT_TRUE(g.f().startFullScreen);
    EXPECT_FALSE(g.f().musicOn());
    EXPECT_TRUE(g.f().effectsOn());  // not a number: the default
    EXPECT_FALSE(g.f().backgroundsOn());
    // Full screen starts with the first frame that can draw.
    g.frames(1);
    EXPECT_TRUE(g.platform.fullScreen());
    EXPECT_EQ(g.f().menuCaption(0, kMainFullScreenItem), g.f().text(TextId::TxtFullScreenOn));
}

TEST(Settings, ANameThatIsNoUtf8IsTakenAsWindows1252) {
    // Control characters, DEL among them, are dropped: no name can be typed with them.
    Started g("[Main]\nPlayer1Name=J\xFCrgen\nPlayer2Name=a\x01\x02" "b\x7F" "c\n");
    EXPECT_EQ(g.f().game.players[1].name, "J\xFCrgen");
    EXPECT_EQ(g.f().game.players[2].name, "abc");
}

TEST(Settings, ReadingAndWritingBackKeepsEveryValueAndEveryOtherLine) {
    // The bytes Windows-1252 leaves undefined, as a hand edit or an older file holds them, and
    // lines of other sections with their own line ends and stray carriage returns.
    const std::string undefined = "Ren\x81\x8D\x8F\x90\x9D";
    const std::string others = "[Window]\r\nX=3\r\nNote=a\rb\r\r\nLF=only\n\r\n";
    Started g("[Main]\r\nPlayer1Name=" + undefined + "\r\nUsermap=" + undefined + ".map\r\n" + others);
    writeMap(g.home.path() / (cp1252ToUtf8(undefined) + ".map"), simpleLevel());
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(g.f().game.players[1].name, undefined) << "run " << run;
        EXPECT_EQ(g.f().game.userMapName, undefined + ".map") << "run " << run;
        const std::string text = fileText(g.ini());
        EXPECT_NE(text.find(others), std::string::npos) << "run " << run;
        g.restart();
        if (run > 0) {
            EXPECT_EQ(fileText(g.ini()), text) << "run " << run;  // a second write changes nothing
        }
    }
    // The chosen map is still found under its name.
    g.tap(vk::F2);
    EXPECT_EQ(g.f().scene, Gameplay);
    EXPECT_EQ(g.f().game.levelState.heartsLeft, 1);
}

TEST(Settings, AStartWithoutADisplayWritesNothing) {
    const std::string before = "[Main]\nVollbild=1\n";
    MenuGame g;
    writeText(g.home.path() / "lumo.ini", before);
    Harness noDisplay("", false);
    writeText(noDisplay.home.path() / "lumo.ini", before);
    ASSERT_TRUE(noDisplay.form->displayFailed);
    noDisplay.form->FormCloseQuery();
    noDisplay.form->FormDestroy();
    EXPECT_EQ(fileText(noDisplay.home.path() / "lumo.ini"), before);
    // A window that was shown writes its settings as always.
    g.f().FormCloseQuery();
    EXPECT_NE(fileText(g.home.path() / "lumo.ini"), before);
}

TEST(Settings, TheCommandLinesFullScreenChoiceIsForThisRunOnly) {
    for (const bool inFile : {false, true}) {
        MenuGame g;
        const std::string before = std::string("[Main]\nVollbild=") + (inFile ? "1" : "0") + "\n";
        writeText(g.home.path() / "lumo.ini", before);
        StartOptions start;
        start.fullScreen = !inFile;  // --fullscreen, or --window
        g.form = std::make_unique<TForm1>(g.platform, "", 1234u, start);
        g.f().FormShow();
        g.frames(2);
        EXPECT_EQ(g.platform.fullScreen(), !inFile);
        auto written = [&] {
            g.f().FormCloseQuery();
            IniFile ini;
            ini.load((g.home.path() / "lumo.ini").string());
            return ini.read("Main", "Vollbild").value_or("?");
        };
        EXPECT_EQ(written(), inFile ? "1" : "0") << "the player's own choice stays in the file";
        // Once the player switches himself, the file follows him.
        g.f().toggleFullScreen();
        g.f().toggleFullScreen();
        EXPECT_EQ(g.platform.fullScreen(), !inFile);
        EXPECT_EQ(written(), inFile ? "0" : "1");
    }
}

TEST(Settings, GarbageGivesTheDefaultsForWhatCannotBeRead) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
    const std::string files[] = {
        binary,
        "[Main]\nLastFPS=99999999999999999999999\nMusik=-\nBG=\x00\x01\n" + binary,
        "[Main]\nLastFPS=" + std::string(100000, '9') + "\nPlayer1Name=" + std::string(100000, 'x') + "\n",
        std::string(IniFile::kMaxFileSize + 10, '['),
        "",
    };
    for (const std::string& file : files) {
        StartLanguage language("de_DE.UTF-8");
        Started g(file);
        EXPECT_EQ(g.f().game.lastFps, 10);
        EXPECT_TRUE(g.f().musicOn());
        EXPECT_TRUE(g.f().effectsOn());
        EXPECT_TRUE(g.f().backgroundsOn());
        EXPECT_LE(g.f().game.players[1].name.size(), 35u);
    }
}

TEST(Settings, WritingKeepsTheRestOfTheFile) {
    Started g("; written by hand\r\n[Highscores]\r\nBest=Ann\r\n\r\n[Main]\r\nPlayer1Name=Old\r\nColour=blue\r\n\r\n[Window]\r\nX=3\r\n");
    g.f().game.players[1].name = "New One ";
    g.f().game.players[2].name = "\"Q\"";
    g.f().game.lastFps = 19;
    g.f().FormCloseQuery();
    EXPECT_EQ(fileText(g.ini()),
              "; written by hand\r\n[Highscores]\r\nBest=Ann\r\n\r\n[Main]\r\nPlayer1Name=\"New One \"\r\nColour=blue\r\n"
              "LastFPS=19\r\nPlayer2Name=\"\"Q\"\"\r\nUsermap=\r\nVollbild=0\r\nMusik=1\r\nEffekte=1\r\nBG=1\r\n\r\n"
              "[Window]\r\nX=3\r\n" + std::string("\r\n[Keys]\r\nPlayer1Left=H, Left, Keypad 4\r\nPlayer1Right=L, Right, Keypad 6\r\nPlayer1Jump=K, Up, Keypad 8\r\nPlayer1Down=J, Down, Keypad 2\r\nPlayer1Slow=Left Shift, Right Shift\r\nPlayer2Left=A\r\nPlayer2Right=D\r\nPlayer2Jump=W\r\nPlayer2Down=S\r\nPlayer2Slow=Tab\r\n"));
    // The names come back exactly, the blank at the end included.
    g.restart();
    EXPECT_EQ(g.f().game.players[1].name, "New One ");
    EXPECT_EQ(g.f().game.players[2].name, "\"Q\"");
}

TEST(Settings, OptionsNamesAndTheMapSurviveARestart) {
    StartLanguage language("en_US.UTF-8");
    MenuGame g;
    writeMap(g.home.path() / "cave.map", simpleLevel());
    g.openMenu();
    g.select(12);
    g.enter();  // German from here: the captions are compared in the language at the close
    g.select(10);
    g.enter();  // backgrounds off
    g.select(5);
    g.enter();
    g.tap(vk::Down);
    g.enter();  // effects off
    g.escape();
    g.select(4);
    g.enter();
    g.enter();
    g.type("Zed");
    g.enter();
    g.escape();
    g.select(8);
    g.enter();  // full screen
    g.select(6);
    g.enter();
    g.enter();
    g.type("c");
    g.enter();
    g.restart();
    EXPECT_EQ(g.f().game.players[1].name, "No NameZed");
    EXPECT_EQ(g.f().game.userMapName, "cave.map");
    EXPECT_FALSE(g.f().backgroundsOn());
    EXPECT_FALSE(g.f().effectsOn());
    EXPECT_TRUE(g.f().musicOn());
    EXPECT_TRUE(g.f().startFullScreen);
}

TEST(Settings, AFailedWriteChangesNothingOnDisk) {
    Started g(std::string("; mine\n") + kDefaultsGerman + "[Other]\nkeep=1\n");
    const std::string before = fileText(g.ini());
    g.f().game.players[1].name = "Changed";

    bool written = true;
    {
        FullDisk full;
        written = g.f().saveSettings();
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(fileText(g.ini()), before);
    for (const auto& entry : std::filesystem::directory_iterator(g.home.path()))  // no temporary file left
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST(Settings, AFolderThatCannotBeWrittenLosesNothingAndSaysSoOnce) {
    MenuGame g;
    // A program folder that does not exist: nothing can be created there.
    std::filesystem::path gone = g.home.path() / "gone";
    HeadlessPlatform platform({}, gone.string());
    TForm1 form(platform, "", 1u);
    EXPECT_FALSE(form.saveSettings());
    EXPECT_TRUE(form.FormCloseQuery());
    form.FormDestroy();
    ASSERT_EQ(form.events.dialogs.size(), 1u);
    EXPECT_EQ(form.events.dialogs[0].text, "Die Einstellungen konnten nicht gespeichert werden:\n" + (gone / "lumo.ini").string());
    EXPECT_FALSE(std::filesystem::exists(gone));

    // A settings file that cannot be read is not replaced by one holding only the game's keys.
    std::filesystem::create_directory(g.home.path() / "lumo.ini");
    EXPECT_FALSE(g.f().saveSettings());
    EXPECT_TRUE(std::filesystem::is_directory(g.home.path() / "lumo.ini"));
}

TEST(Controls, KeyListsAreReadAndWrittenByTheirSdlNames) {
    struct Case {
        const char* text;
        std::optional<KeySet> keys;
    };
    const Case cases[] = {{"X", KeySet{'X', 0, 0}},
                          {" left shift ", KeySet{vk::LShift, 0, 0}},
                          {"Left, H, Keypad 4", KeySet{vk::Left, 'H', vk::Numpad4}},
                          {",", KeySet{0xBC, 0, 0}},
                          {"Right Alt, Q, Left Alt", KeySet{vk::Menu, 'Q', 0}},
                          {",, Keypad /", KeySet{0xBC, vk::Divide, 0}},
                          {"", std::nullopt},
                          {"Left,", std::nullopt},
                          {"Banana", std::nullopt},
                          {"A, B, C, D", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(parseKeyList(c.text), c.keys) << c.text;
    for (const Control& c : kControls) EXPECT_EQ(parseKeyList(keyListText(c.gameKeys)).has_value(), true) << c.iniKey;
    EXPECT_EQ(keyListText({vk::Shift, 0, 0}), "Left Shift, Right Shift");
}

// A hand-edited [Keys] line the game cannot take (a typo, a clash) plays with the game's keys and
// stays in the file as the player wrote it, for him to mend.
TEST(Controls, KeyLinesTheGameRefusesStayAsThePlayerWroteThem) {
    const std::string keys = "[Keys]\nPlayer1Left=Lefft, H ; my note\nPlayer2Jump = Space\nPlayer2Slow=Space\n";
    testing::internal::CaptureStderr();
    Started g(std::string(kDefaultsGerman) + keys);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g.f().controlKeys[0], kControls[0].gameKeys);
    EXPECT_EQ(g.f().controlKeys[7], kControls[7].gameKeys);
    testing::internal::CaptureStderr();
    g.restart();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fileText(g.ini()).find(std::string(kDefaultsGerman) + keys), 0u) << fileText(g.ini());
}

// A key value from a file goes to the terminal with its control characters escaped, and the
// warning names where it came from: the settings file, or the recording played back.
TEST(Controls, WarningsEscapeTheValueAndNameWhereItCameFrom) {
    const std::string hostile = "\x1B]0;owned\x07\x1B[2J\xC2\x9B";
    const std::string shown = "\\x1B]0;owned\\x07\\x1B[2J\\xC2\\x9B";
    testing::internal::CaptureStderr();
    Started fromFile("[Keys]\nPlayer1Left=" + hostile + "\n");
    std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warning, "trivok: " + fromFile.ini().string() + ": unknown key \"" + shown + "\" for Player1Left: the game's keys are kept\n");

    StartOptions replay;
    replay.settings = std::vector<ScriptSetting>{{"Keys", "Player1Left", hostile}};
    replay.settingsSource = "the recording r.txt";
    HeadlessPlatform platform({}, fromFile.home.path().string());
    testing::internal::CaptureStderr();
    TForm1 replayed(platform, "", 1u, replay);
    warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warning, "trivok: the recording r.txt: unknown key \"" + shown + "\" for Player1Left: the game's keys are kept\n");
}

TEST(Controls, ChosenKeysSteerThePlayersAndClashesKeepTheGamesKeys) {
    testing::internal::CaptureStderr();
    Started g("[Main]\nPlayer1Name=Ann\n[Keys]\nPlayer1Left=X\nPlayer1Right=C\nPlayer1Jump=Banana\n"
              "Player2Left=Left\nPlayer2Jump=Space\nPlayer2Slow=Space\nPlayer2Down=Right Shift\n");
    const std::string warnings = testing::internal::GetCapturedStderr();
    const ControlKeys k = g.f().controlKeys;
    EXPECT_EQ(k[0], (KeySet{'X', 0, 0}));                           // chosen
    EXPECT_EQ(k[1], (KeySet{'C', 0, 0}));                           // chosen
    EXPECT_EQ(k[2], kControls[2].gameKeys);                         // unknown name
    EXPECT_EQ(k[5], (KeySet{vk::Left, 0, 0}));                      // Left is free now that X walks left
    EXPECT_EQ(k[7], kControls[7].gameKeys);                         // Space twice: both refused
    EXPECT_EQ(k[9], kControls[9].gameKeys);
    EXPECT_EQ(k[8], kControls[8].gameKeys);                         // Right Shift works player 1's Shift too
    EXPECT_NE(warnings.find("Banana"), std::string::npos);
    EXPECT_NE(warnings.find("Player2Jump and Player2Slow"), std::string::npos);
    EXPECT_NE(warnings.find("Player1Slow and Player2Down"), std::string::npos);

    // X walks player 1 left; the arrow no longer does (it is player 2's now).
    g.tap(vk::F2);
    ASSERT_NE(g.f().game.players[1].sprite, nullptr);
    const double start = g.f().game.players[1].sprite->X;
    g.press('X');
    g.frames(5);
    g.release('X');
    EXPECT_LT(g.f().game.players[1].sprite->X, start);
    const double afterX = g.f().game.players[1].sprite->X;
    g.press(vk::Left);
    g.frames(5);
    g.release(vk::Left);
    EXPECT_EQ(g.f().game.players[1].sprite->X, afterX);

    // The keys in force are written back after [Main], and read back the same.
    g.restart();
    const std::string file = fileText(g.ini());
    EXPECT_NE(file.find("[Keys]\nPlayer1Left=X\nPlayer1Right=C\nPlayer1Jump=Banana\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\nPlayer1Slow=Left Shift, Right Shift\n"), std::string::npos) << file;
    EXPECT_LT(file.find("BG=1"), file.find("[Keys]"));
    EXPECT_EQ(g.f().controlKeys, k);
}

namespace {

// A window that keeps the display style and size the settings file gave it, and a size the player
// resized it to.
class DisplayPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    void setDisplayStyle(const DisplayStyle& s) override { style = s; }
    void setWindowSize(int w, int h) override { size = {w, h}; }
    std::optional<std::pair<int, int>> playerWindowSize() const override { return resized; }
    std::optional<DisplayStyle> style;
    std::optional<std::pair<int, int>> size, resized;
};

}  // namespace

TEST(Settings, HowTheWindowShowsTheGameIsReadAndWrittenBack) {
    struct Case {
        const char* lines;
        ScaleMode scale;
        bool smooth;
        std::optional<std::pair<int, int>> size;
    };
    const Case cases[] = {
        {"", ScaleMode::Fill, true, std::nullopt},
        {"Skalierung=ganzzahlig\nFluessig=0\nFensterbreite=1000\nFensterhoehe=750\n", ScaleMode::Integer, false,
         std::pair{1000, 750}},
        {"Skalierung=\"Ganzzahlig\"\nFluessig=1\n", ScaleMode::Integer, true, std::nullopt},
        // Nonsense keeps the defaults; a size needs both keys within bounds.
        {"Skalierung=gross\nFluessig=ja\nFensterbreite=50\nFensterhoehe=750\n", ScaleMode::Fill, true, std::nullopt},
        {"Fensterbreite=1000\n", ScaleMode::Fill, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TempFolder home;
        writeText(home.path() / "lumo.ini", std::string("[Main]\n") + c.lines);
        DisplayPlatform platform({}, home.path().string());
        TForm1 form(platform, "", 1u);
        ASSERT_TRUE(platform.style);
        EXPECT_EQ(platform.style->scale, c.scale);
        EXPECT_EQ(platform.style->smooth, c.smooth);
        EXPECT_EQ(platform.size, c.size);
    }

    // The style stays as the player wrote it; the window's size is written once the player has
    // resized it.
    TempFolder home;
    writeText(home.path() / "lumo.ini", "[Main]\nSkalierung=ganzzahlig\n");
    DisplayPlatform platform({}, home.path().string());
    {
        TForm1 form(platform, "", 1u);
        platform.resized = std::pair{1234, 900};
        form.FormDestroy();
    }
    IniFile ini;
    ASSERT_EQ(ini.load((home.path() / "lumo.ini").string()), IniFile::Load::Read);
    EXPECT_EQ(ini.read("Main", "Skalierung"), "ganzzahlig");
    EXPECT_EQ(ini.read("Main", "Fluessig"), std::nullopt);
    EXPECT_EQ(ini.read("Main", "Fensterbreite"), "1234");
    EXPECT_EQ(ini.read("Main", "Fensterhoehe"), "900");
}
