// Two game pads steer two players; pads plugged in and out while the game runs are taken up and
// let go. SDL's virtual joysticks stand in for the hardware, on its dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "game/platform/SdlPlatform.h"
#include "game/shell/Unit1.h"
#include "tests/platform/VirtualPad.h"
#include "tests/support/Harness.h"

using namespace trivok;
using trivok::test::VirtualPad;

// The player's own pad mappings are read from a small regular file beside his settings; anything
// else is skipped with a word: never waited for (a named pipe), never parsed for minutes.
TEST(Pads, OwnMappingsAreReadOnlyFromASmallRegularFile) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string guid = "03000000deadbeef0000000000000000";
    const std::string mapping = guid + ",Trivok Test Pad,a:b0,b:b1,leftx:a0,platform:Linux,\n";
    const std::string skipped = " is skipped: pad mappings are read only from a regular file of at most 1 MB\n";
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> arrange;
        bool read;
    };
    const Case cases[] = {
        {"a small file", [&](const std::filesystem::path& p) { std::ofstream(p) << mapping; }, true},
        {"a named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"a file over 1 MB", [&](const std::filesystem::path& p) { std::ofstream(p) << mapping << std::string(1 << 20, '#'); }, false},
    };
    for (const Case& c : cases) {
        test::TempFolder home;
        const auto file = home.path() / "gamecontrollerdb.txt";
        c.arrange(file);
        // After three seconds a writer frees a reader waiting on the pipe: a start that waited
        // shows as a slow one rather than one that never ends.
        std::atomic<bool> done{false};
        std::thread writer([&] {
            for (int i = 0; i < 200 && !done; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                if (i < 100) continue;
                const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        });
        const auto start = std::chrono::steady_clock::now();
        testing::internal::CaptureStderr();
        bool known = false;
        {
            SdlPlatform platform(home.path().string());
            char* found = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str()));
            known = found != nullptr;
            SDL_free(found);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        done = true;
        writer.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.what;
        EXPECT_EQ(known, c.read) << c.what;
        EXPECT_EQ(said, c.read ? std::string() : "trivok: " + file.string() + skipped) << c.what;
    }
}

TEST(Pads, TwoPadsSteerTwoPlayersAndArePluggedInAndOutWhileTheGamePlays) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);  // asked for: the platform then takes it as a display
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy display never gives the window the focus, without which SDL keeps pads quiet.
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    test::TempFolder home;
    SdlPlatform platform(home.path().string());
    TForm1 form(platform, "", 7u);
    ASSERT_FALSE(form.displayFailed);
    // Input states: 2 player 1 left, 3 player 1 right, 6 player 2 left, 8 player 2 right.
    test::FrameSteps steps;
    std::unique_ptr<VirtualPad> first, second, third;
    steps.at[1] = [&] {
        first = std::make_unique<VirtualPad>();
        second = std::make_unique<VirtualPad>();
        ASSERT_GE(first->index, 0) << SDL_GetError();
    };
    steps.at[4] = [&] {
        first->stick(-32768);
        second->stick(32767);
    };
    steps.at[7] = [&] {
        steps.expect(form.DXInput.held(2), "the first pad walks player 1 left");
        steps.expect(form.DXInput.held(8), "the second pad walks player 2 right");
        steps.expect(!form.DXInput.held(3) && !form.DXInput.held(6), "nothing else");
        first->unplug();
    };
    steps.at[10] = [&] {
        steps.expect(!form.DXInput.held(2), "a pad pulled out steers nobody");
        steps.expect(form.DXInput.held(8), "the other pad goes on steering player 2");
        third = std::make_unique<VirtualPad>();
    };
    steps.at[13] = [&] { third->stick(32767); };
    bool finished = false;
    steps.at[16] = [&] {
        steps.expect(form.DXInput.held(3), "a pad plugged in takes player 1's free place");
        steps.expect(form.DXInput.held(8), "player 2 keeps his pad");
        finished = true;
        platform.closeWindow();
    };
    steps.run(platform, form);
    EXPECT_TRUE(steps.failures.empty()) << ::testing::PrintToString(steps.failures);
    EXPECT_TRUE(finished);
}

// A pad alone leaves the title and steps through the menu, a held direction repeating as a held
// arrow key does; the run's recording plays back headless frame for frame.
TEST(Pads, APadSteersTheMenuWithRepeatAndItsRecordingPlaysBackHeadless) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    test::TempFolder home;
    struct Seen {
        int scene, menu, selected;
        std::uint64_t states;
        bool fromPad;
        bool operator==(const Seen&) const = default;
    };
    auto see = [](TForm1& form, Platform& platform) {
        return Seen{form.scene, form.menuCurrent, form.menuSelected, form.DXInput.states(), platform.lastInputFromPad()};
    };
    std::vector<Seen> window;
    ScriptRecorder recorder;
    ScriptHeader header;
    {
        SdlPlatform platform(home.path().string());
        platform.setRecorder(&recorder);
        TForm1 form(platform, "", 7u);
        ASSERT_FALSE(form.displayFailed);
        header.seed = 7u;
        header.language = form.language;
        header.settings = form.playSettings();
        recorder.setHeader(header);
        std::unique_ptr<VirtualPad> pad;
        test::FrameSteps steps;
        steps.at[1] = [&] { pad = std::make_unique<VirtualPad>(); };
        steps.at[3] = [&] { pad->button(PadButton::A, true); };
        steps.at[6] = [&] { pad->button(PadButton::A, false); };
        steps.at[7] = [&] { pad->button(PadButton::Down, true); };
        steps.at[22] = [&] { pad->button(PadButton::Down, false); };
        steps.at[24] = [&] { pad->stick(0, -32767); };  // up once, held for less than the pause
        steps.at[27] = [&] { pad->stick(0, 0); };
        steps.at[29] = [&] { platform.closeWindow(); };
        steps.run(platform, form, [&](int) { window.push_back(see(form, platform)); });
    }
    ASSERT_EQ(window.size(), 29u);
    EXPECT_EQ(window[4].scene, Menu) << "A left the title";
    EXPECT_TRUE(window[4].fromPad);
    // Down held for 15 frames: one step, then a step each 100 ms after the first 400 ms.
    const int held = window[22].selected;
    EXPECT_GE(held, 1 + 1 + 3) << recorder.text();
    EXPECT_LE(held, 1 + 1 + 5) << recorder.text();
    EXPECT_EQ(window[28].selected, held - 1);

    // The recording holds the pad, its repeats included, and plays back headless the same.
    std::string error;
    ScriptHeader back;
    auto script = parseScript(recorder.text(), "run.txt", error, &back);
    ASSERT_TRUE(script) << error;
    EXPECT_NE(recorder.text().find(" pad press a\n"), std::string::npos) << recorder.text();
    StartOptions start;
    start.language = back.language;
    start.settings = back.settings;
    HeadlessPlatform replay(*script, home.path().string());
    TForm1 form(replay, "", back.seed, start);
    std::vector<Seen> replayed;
    replay.setFrameObserver([&](int frame) {
        if (frame > 0) replayed.push_back(see(form, replay));
    });
    replay.run(form);
    EXPECT_TRUE(replayed == window) << recorder.text();
}
