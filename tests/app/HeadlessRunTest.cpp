// Whole headless runs through the program's own entry: script in, trace and screenshot out.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/support/Harness.h"
#include "game/app/Run.h"
#include "shared/Picture.h"

using namespace trivok;
using trivok::test::TempFolder;

namespace {

// Reads a file line by line; a file that cannot be opened gives an empty vector.
std::vector<std::string> lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Returns the raw text after "name": up to the next comma or closing brace, quotes included, or ""
// when the key is absent. For example, with {"frame":1,... the key is found at 1, the value starts
// at 1 + 5 + 3 = 9 and ends at the comma, giving "1". An array value is cut at its first comma.
std::string field(const std::string& line, const std::string& name) {
    auto pos = line.find("\"" + name + "\":");
    if (pos == std::string::npos) return "";
    pos += name.size() + 3;
    auto end = line.find_first_of(",}", pos);
    return line.substr(pos, end - pos);
}

// One headless run in its own temporary folder. go writes the script to s.txt and runs with a
// fixed seed of 5, tracing to t.jsonl. Extra arguments such as a map path or --frames are
// appended. It keeps the exit status and the trace lines.
struct HeadlessCase {
    TempFolder dir;
    std::vector<std::string> trace;
    int status = -1;
    int go(const std::string& script, std::vector<std::string> extra = {}) {
        std::ofstream(dir.path() / "s.txt") << script;
        std::vector<std::string> args = {"--headless", "--seed", "5", "--script", (dir.path() / "s.txt").string(),
                                         "--trace", (dir.path() / "t.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        auto o = parseOptions(args, error);
        EXPECT_TRUE(o) << error;
        // The game folders all come from the temporary folder, so maps placed there are found and
        // nothing is written outside it.
        status = runHeadless(*o, GameFolders::programFolder(dir.path().string()));
        trace = lines(dir.path() / "t.jsonl");
        return status;
    }
};

}  // namespace

TEST(HeadlessRun, ThreeFramesGiveThreeLinesAndAnEndLine) {
    HeadlessCase r;
    ASSERT_EQ(r.go("", {"--frames", "3"}), 0);
    ASSERT_EQ(r.trace.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(field(r.trace[static_cast<std::size_t>(i)], "frame"), std::to_string(i + 1));
        EXPECT_EQ(field(r.trace[static_cast<std::size_t>(i)], "scene"), "1");
        // The clock starts at 1000000 and gains 50 ms per frame, so frame 1 is at 1000050.
        EXPECT_EQ(field(r.trace[static_cast<std::size_t>(i)], "tick"), std::to_string(1000050 + 50 * i));
    }
    EXPECT_EQ(r.trace[3].rfind("{\"end\":true,", 0), 0u);
}

TEST(HeadlessRun, F1ShowsTheMenuInItsFrameAndF2LeadsToTheGame) {
    HeadlessCase r;
    std::string map = trivok::test::writeMap(r.dir.path() / "level.map", trivok::test::simpleLevel());
    // Each script line names a frame, an action and a key. The F1 tap at frame 2 shows in the
    // second trace line (scene 4, with the "menu" sound), the one at frame 4 is back in scene 1,
    // and F2 at frame 6 reaches scene 2.
    ASSERT_EQ(r.go("2 tap F1\n4 tap F1\n6 tap F2\n", {map}), 0);
    ASSERT_EQ(r.trace.size(), 8u);  // frames 1..7 and the end
    EXPECT_EQ(field(r.trace[0], "scene"), "1");
    EXPECT_EQ(field(r.trace[1], "scene"), "4");
    EXPECT_NE(r.trace[1].find("\"sounds\":[\"menu\"]"), std::string::npos);
    EXPECT_EQ(field(r.trace[3], "scene"), "1");
    EXPECT_EQ(field(r.trace[5], "scene"), "2");
}

TEST(HeadlessRun, AltF4ClosesTheWindow) {
    HeadlessCase r;
    ASSERT_EQ(r.go("2 press Left Alt\n2 tap F4\n", {"--frames", "10"}), 0);
    // Frame 1 ran; the close came before frame 2.
    ASSERT_EQ(r.trace.size(), 2u);
    EXPECT_EQ(field(r.trace[1], "frame"), "1");
}

TEST(HeadlessRun, ScreenshotIsAnEightHundredBySixHundredPicture) {
    HeadlessCase r;
    auto shot = (r.dir.path() / "f.png").string();
    // The picture is read back as PNG and must match the 800 by 600 surface.
    ASSERT_EQ(r.go("", {"--frames", "2", "--screenshot", "1:" + shot}), 0);
    std::ifstream in(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Picture p;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), p));
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.height, 600);
}

TEST(HeadlessRun, ABadScriptLineEndsWithStatusTwo) {
    for (const char* script : {"1 tap F1\n2 smash F2\n", "1 tap F1\n2147483647 tap F1\n"}) {
        HeadlessCase r;
        testing::internal::CaptureStderr();
        EXPECT_EQ(r.go(script, {"--frames", "3"}), 2) << script;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("s.txt:2: "), std::string::npos) << script;
    }
}

// Only a regular file of a sane size is a script or a recording: anything else is refused at once
// with a message that names it, never waited for, read without end or taken as empty.
TEST(HeadlessRun, WhatIsNoScriptFileIsRefusedByName) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    std::ofstream(dir.path() / "huge");
    // Grows the empty file to one byte over the limit, which the message below calls 8 MB.
    std::filesystem::resize_file(dir.path() / "huge", kMaxScriptBytes + 1);
    // A FIFO, a character device, a folder, an oversized file and a missing path, each with the
    // reason expected in the message.
    const std::pair<std::string, std::string> cases[] = {{(dir.path() / "pipe").string(), "it is no regular file"},
                                                         {"/dev/zero", "it is no regular file"},
                                                         {(dir.path() / "folder").string(), "it is a folder"},
                                                         {(dir.path() / "huge").string(), "it is larger than 8 MB"},
                                                         {(dir.path() / "missing").string(), "there is no such file"}};
    for (const auto& [path, why] : cases)
        for (const std::string mode : {"--script", "--replay"}) {
            std::string error;
            auto o = parseOptions({"--headless", mode, path}, error);
            ASSERT_TRUE(o) << error;
            testing::internal::CaptureStderr();
            EXPECT_EQ(runHeadless(*o, GameFolders::programFolder(dir.path().string())), 2) << path;
            // The whole of stderr must be this single line, so no other output may accompany the
            // refusal.
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "trivok: cannot read the " + std::string(mode == "--script" ? "script " : "recording ") + path + ": " + why + "\n");
        }
}

TEST(HeadlessRun, TracedRunsEndTheAdventureAndTheOwnMapsWithoutAnActorLeft) {
    // The whole adventure skipped through: the build after the last level fails and ends the game.
    {
        HeadlessCase r;
        std::string script = "1 tap F2\n3 press Left Ctrl\n3 press Left Alt\n";
        // 36 taps of Keypad * with Left Ctrl and Left Alt still pressed, one every second frame
        // from frame 4 to frame 74.
        for (int i = 0; i < 36; ++i) script += std::to_string(4 + 2 * i) + " tap Keypad *\n";
        ASSERT_EQ(r.go(script, {"--frames", "90", "--trace-sprites"}), 0);
        ASSERT_EQ(r.trace.size(), 91u);
        // From frame 81 to the end line, the trace must stay in scene 3 with endReason 2 and show
        // no actor, although --trace-sprites is on.
        for (std::size_t i = 80; i < r.trace.size(); ++i) {
            EXPECT_EQ(field(r.trace[i], "scene"), "3") << i;
            EXPECT_EQ(field(r.trace[i], "endReason"), "2") << i;
            EXPECT_EQ(r.trace[i].find("\"actor\":{"), std::string::npos) << r.trace[i];
        }
    }
    // The own maps: map1 is played, there is no map2.
    {
        HeadlessCase r;
        trivok::test::writeMap(r.dir.path() / "map1.map", trivok::test::simpleLevel());
        const std::string script =
            "2 tap F1\n4 tap Down\n5 tap Down\n6 tap Return\n8 press Left Ctrl\n8 press Left Alt\n9 tap Keypad *\n";
        ASSERT_EQ(r.go(script, {"--frames", "20"}), 0);
        EXPECT_EQ(field(r.trace[7], "scene"), "2");
        EXPECT_EQ(field(r.trace[8], "level"), "2");
        EXPECT_EQ(field(r.trace[8], "scene"), "3");
        // The ninth line shows level 2 in scene 3 with endReason 1, since no map2 exists.
        EXPECT_EQ(field(r.trace[8], "endReason"), "1");
        for (std::size_t i = 8; i < r.trace.size(); ++i)
            EXPECT_EQ(r.trace[i].find("\"actor\":{"), std::string::npos) << r.trace[i];
    }
}

// A recording is passed between players: played with --replay it shows the game and writes
// nothing, whatever it holds. This one has no header at all, quits from a level, says yes to
// saving and names a file of the player's; run as the player's own script, it does save there.
TEST(HeadlessRun, AReplayWritesNoFileWhateverTheRecordingHolds) {
    for (const std::string mode : {"--script", "--replay"}) {
        TempFolder dir;
        const std::string map = trivok::test::writeMap(dir.path() / "level.map", trivok::test::simpleLevel());
        const auto victim = dir.path() / "thesis.txt";
        std::ofstream(victim) << "my thesis";
        std::ofstream(dir.path() / "run.txt") << "2 tap F2\n6 tap F1\n8 tap Up\n9 answer Yes\n9 file " << victim.string()
                                              << "\n9 tap Return\n";
        GameFolders folders;
        folders.settings = (dir.path() / "config").string();
        folders.maps = folders.highscores = folders.savedGames = (dir.path() / "data").string();
        // makeOnWrite lets a run create these folders when it writes, so their absence after the
        // replay shows that nothing was written to them.
        folders.makeOnWrite = true;
        std::string error;
        auto o = parseOptions({"--headless", mode, (dir.path() / "run.txt").string(), map}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(runHeadless(*o, folders), 0) << mode;
        std::ifstream in(victim);
        const std::string now{std::istreambuf_iterator<char>(in), {}};
        if (mode == "--script") {
            EXPECT_NE(now, "my thesis") << "the script never reached the saving";
            // The script run also writes the settings file into the config folder.
            EXPECT_TRUE(std::filesystem::exists(dir.path() / "config" / "lumo.ini"));
        } else {
            EXPECT_EQ(now, "my thesis");
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "config"));
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"));
        }
    }
}
