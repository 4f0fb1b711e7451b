// Whole headless runs through the game's own entry, driven by scripts and checked through the
// trace and the files written: the menu from end to end, a saved game and its load in a second run.
#include <fstream>

#include "game/app/Run.h"
#include "tests/shell/MenuFixture.h"

using namespace trivok;
using namespace trivok::test;

namespace {

// A script with one key per frame, remembering the frames worth looking at.
struct Script {
    int frame = 1;
    std::string text;
    // An event delivered before the current frame, with no frame of its own.
    Script& before(const std::string& event) {
        text += std::to_string(frame) + " " + event + "\n";
        return *this;
    }
    Script& each(const std::string& event, int times = 1) {
        for (int i = 0; i < times; ++i) {
            before(event);
            ++frame;
        }
        return *this;
    }
    Script& wait(int frames) {
        frame += frames;
        return *this;
    }
    int last() const { return frame - 1; }  // the frame of the last event
};

// The raw JSON value after the k-th "name": of a line (strings keep their quotes).
std::string value(const std::string& line, const std::string& name, int k = 0) {
    std::size_t pos = 0;
    for (int i = 0; i <= k; ++i) {
        pos = line.find("\"" + name + "\":", pos);
        if (pos == std::string::npos) return "";
        pos += name.size() + 3;
    }
    return line.substr(pos, line.find_first_of(",}]", pos) - pos);
}

struct GameRun {
    std::vector<std::string> trace;  // trace[n - 1] is frame n; the end line last
    int status = -1;
    const std::string& frame(int n) { return trace.at(static_cast<std::size_t>(n - 1)); }
};

GameRun runGame(const std::filesystem::path& home, const std::string& script, std::vector<std::string> extra = {}) {
    const std::filesystem::path s = home / "script.txt", t = home / "trace.jsonl";
    writeText(s, script);
    std::vector<std::string> args = {"--headless", "--seed", "3", "--script", s.string(), "--trace", t.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    auto options = parseOptions(args, error);
    EXPECT_TRUE(options) << error;
    GameRun r;
    r.status = runHeadless(*options, GameFolders::programFolder(home.string()));
    std::ifstream in(t);
    for (std::string l; std::getline(in, l);) r.trace.push_back(l);
    return r;
}

// A level whose first heart and gem lie where the players start, and one more heart far away.
std::vector<MapEntry> startLevel() {
    std::vector<MapEntry> e = simpleLevel();
    e.push_back({780, 565, 1});
    e.push_back({775, 575, 39});
    e.push_back({20, 560, 1});
    return e;
}

}  // namespace

TEST(MenuScenario, FromTheMenuToASavedGameAndBackInASecondRun) {
    StartLanguage language("de_DE.UTF-8");
    TempFolder home;
    copySongs(home.path());
    writeMap(home.path() / "alpha.map", startLevel());
    writeMap(home.path() / "another.map", simpleLevel());
    const std::string saved = (home.path() / "run").string();

    Script s;
    s.each("tap F1");
    const int menuOpen = s.last();
    s.each("tap Down", 13);  // through every item and round to the first
    const int everyItem = s.last();
    // Both names.
    s.each("tap Down", 3).each("tap Return").each("tap Return").each("tap Backspace", 8).each("type Ann").each("tap Return");
    s.each("tap Down").each("tap Return").each("tap Backspace", 10).each("type Bob").each("tap Return").each("tap Escape");
    // The map by type-ahead, then played alone.
    s.each("tap Down", 4).each("tap Return").each("tap Return").each("type a").each("type a").each("type a");
    const int thirdA = s.last();
    s.each("tap Return").each("tap Escape");
    const int mapPlayed = s.last();
    s.wait(3);
    // Multiplayer: a two-player game on the chosen map.
    s.each("tap F1").each("tap Down", 6).each("tap Return");
    const int twoPlayers = s.last();
    s.wait(20);
    // The language switch, then back into the running level.
    s.each("tap F1").each("tap Up", 2).each("tap Return");
    const int english = s.last();
    s.each("tap Escape");
    const int resumed = s.last();
    s.wait(10);
    // Quit from the running level, saving.
    s.each("tap F1").each("tap Up");
    s.before("answer Yes").before("file " + saved).each("tap Return");
    const int quit = s.last();
    s.wait(5);

    GameRun first = runGame(home.path(), s.text, {"--trace-draw"});
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(value(first.frame(menuOpen), "scene"), "4");
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(value(first.frame(menuOpen + i), "selected"), std::to_string(i % 13 + 1));
    EXPECT_NE(first.frame(everyItem).find("\"sounds\":[\"menu\"]"), std::string::npos);
    EXPECT_EQ(value(first.frame(thirdA), "userMapName"), "\"alpha.map\"");
    EXPECT_EQ(value(first.frame(mapPlayed), "scene"), "2");
    EXPECT_NE(first.frame(mapPlayed).find("\"text\":\"Entering Usermap\""), std::string::npos);

    const std::string& two = first.frame(twoPlayers + 1);
    EXPECT_EQ(value(two, "playerCount"), "2");
    EXPECT_EQ(value(two, "name", 0), "\"Ann\"");
    EXPECT_EQ(value(two, "name", 1), "\"Bob\"");
    EXPECT_NE(two.find("{\"text\":\"Ann\",\"x\":10,\"y\":1,"), std::string::npos);   // the score line
    EXPECT_NE(two.find("{\"text\":\"Bob\",\"x\":410,\"y\":1,"), std::string::npos);

    EXPECT_NE(first.frame(english).find("{\"text\":\"Sprache ändern\",\"x\":310,\"y\":535,\"size\":17,\"color\":\"#ff0000\"}"),
              std::string::npos);
    EXPECT_EQ(value(first.frame(resumed), "scene"), "2");
    EXPECT_EQ(value(first.frame(resumed), "playerCount"), "2");

    // The quit ended the run before its next frame, after the question and the save dialog.
    ASSERT_EQ(first.trace.size(), static_cast<std::size_t>(quit));
    const std::string& end = first.trace.back();
    EXPECT_EQ(end.rfind("{\"end\":true,", 0), 0u);
    EXPECT_NE(end.find("{\"kind\":\"message\",\"text\":\"Save gamestate?\",\"answer\":\"Yes\"}"), std::string::npos);
    EXPECT_NE(end.find("{\"kind\":\"file\",\"text\":\"" + saved + ".sav\",\"answer\":\"OK\"}"), std::string::npos);

    const std::string bytes = fileText(saved + ".sav");
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(bytes[36], 1);
    const std::string ini = fileText(home.path() / "lumo.ini");
    EXPECT_NE(ini.find("Player1Name=Ann\n"), std::string::npos);
    EXPECT_NE(ini.find("Player2Name=Bob\n"), std::string::npos);
    EXPECT_NE(ini.find("Usermap=alpha.map\n"), std::string::npos);

    // The second run plays the other map, whose start is empty, then loads the file there: the
    // same level, lives, score, health and time.
    Script load;
    load.each("tap F1").each("tap Down", 5).each("tap Return").each("tap Return").each("tap Up").each("tap Return");
    load.each("tap Escape").wait(2);
    load.each("tap F1").each("tap Down");
    load.before("file " + saved + ".sav").each("tap Return");
    const int loaded = load.last();
    load.wait(2);
    GameRun second = runGame(home.path(), load.text);
    ASSERT_EQ(second.status, 0);
    const std::string& after = second.frame(loaded);
    EXPECT_EQ(value(after, "scene"), "2");
    EXPECT_EQ(value(after, "userMapName"), "\"another.map\"");
    EXPECT_NE(after.find("\"music\":{\"name\":\"credits\",\"loop\":true}"), std::string::npos);
    for (const char* field : {"level", "playerCount"}) EXPECT_EQ(value(after, field), value(end, field)) << field;
    for (int p = 0; p < 2; ++p) {
        for (const char* field : {"name", "lives", "score", "health"})
            EXPECT_EQ(value(after, field, p), value(end, field, p)) << field << " of player " << p + 1;
        EXPECT_EQ(value(after, "carriedTime", p), std::to_string(int32At(bytes, 28 + 4 * static_cast<std::size_t>(p))));
    }
    EXPECT_NE(value(end, "score", 0) + value(end, "score", 1), "00");  // the heart at the start was taken
}

// A player with only a pad (the third plugged in, which steers no player) goes from the title
// through the settings into a new game; the settings file keeps what he switched.
TEST(MenuScenario, FromTheTitleThroughTheSettingsIntoAGameWithAPadAlone) {
    StartLanguage language("de_DE.UTF-8");
    TempFolder home;
    copySongs(home.path());
    Script s;
    s.wait(2).each("pad 3 tap a");
    const int menuOpen = s.last();
    s.each("pad 3 stick 0 32767").each("pad 3 stick 0 0");
    const int stickDown = s.last();
    s.each("pad 3 tap dpdown", 3).each("pad 3 tap a");
    const int sound = s.last();
    s.each("pad 3 tap a").each("pad 3 tap dpdown").each("pad 3 tap a").each("pad 3 tap b");
    const int back = s.last();
    s.each("pad 3 tap dpup").each("pad 3 tap a");
    const int playing = s.last();
    s.wait(3);

    GameRun r = runGame(home.path(), s.text, {"--trace-draw"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(value(r.frame(menuOpen - 1), "scene"), "1");
    EXPECT_EQ(value(r.frame(menuOpen), "scene"), "4");
    EXPECT_EQ(value(r.frame(stickDown), "selected"), "2");
    EXPECT_EQ(value(r.frame(sound), "current"), "2");
    EXPECT_EQ(value(r.frame(back), "current"), "0");
    EXPECT_EQ(value(r.frame(back), "selected"), "2");  // the main menu keeps the item number
    EXPECT_NE(r.frame(back - 1).find("\"text\":\"Effekte: AUS\""), std::string::npos);
    EXPECT_EQ(value(r.frame(playing), "scene"), "2");
    EXPECT_EQ(value(r.frame(playing), "level"), "1");
    const std::string ini = fileText(home.path() / "lumo.ini");
    EXPECT_NE(ini.find("Musik=0\nEffekte=0\n"), std::string::npos) << ini;
}

TEST(MenuScenario, AFirstRunWithoutSettingsWritesAllEightKeys) {
    StartLanguage language("en_US.UTF-8");
    TempFolder home;
    GameRun r = runGame(home.path(), "", {"--frames", "2"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(fileText(home.path() / "lumo.ini"),
              "[Main]\nLastFPS=10\nPlayer1Name=No Name\nPlayer2Name=No Name 2\nUsermap=\nVollbild=0\nMusik=1\nEffekte=1\nBG=1\n" +
                  kGameKeysSection);
}

TEST(MenuScenario, QuittingFromTheTitleMenuEndsWithoutAQuestion) {
    TempFolder home;
    GameRun r = runGame(home.path(), "1 tap F1\n2 tap Up\n3 tap Return\n", {"--frames", "10"});
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.trace.size(), 3u);  // frames 1 and 2, then the end line
    EXPECT_NE(r.trace.back().find("\"dialogs\":[]"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(home.path() / "lumo.ini"));  // written on the way out
}
