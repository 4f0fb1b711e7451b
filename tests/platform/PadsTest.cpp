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
#include <map>
#include <thread>

#include "game/platform/SdlPlatform.h"
#include "game/shell/Unit1.h"
#include "tests/support/Harness.h"

using namespace trivok;

namespace {

// A virtual pad: attached at once, detached with the object.
struct VirtualPad {
    VirtualPad() {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }
    void unplug() {
        if (!joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        // The device index of an instance may have changed since it was attached.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    void stick(int x) { SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x)); }
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

}  // namespace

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
    std::map<int, std::function<void()>> steps;
    std::unique_ptr<VirtualPad> first, second, third;
    std::vector<std::string> failures;
    auto expect = [&](bool ok, const char* what) {
        if (!ok) failures.push_back(what);
    };
    steps[1] = [&] {
        first = std::make_unique<VirtualPad>();
        second = std::make_unique<VirtualPad>();
        ASSERT_GE(first->index, 0) << SDL_GetError();
    };
    steps[4] = [&] {
        first->stick(-32768);
        second->stick(32767);
    };
    steps[7] = [&] {
        expect(form.DXInput.held(2), "the first pad walks player 1 left");
        expect(form.DXInput.held(8), "the second pad walks player 2 right");
        expect(!form.DXInput.held(3) && !form.DXInput.held(6), "nothing else");
        first->unplug();
    };
    steps[10] = [&] {
        expect(!form.DXInput.held(2), "a pad pulled out steers nobody");
        expect(form.DXInput.held(8), "the other pad goes on steering player 2");
        third = std::make_unique<VirtualPad>();
    };
    steps[13] = [&] { third->stick(32767); };
    bool finished = false;
    steps[16] = [&] {
        expect(form.DXInput.held(3), "a pad plugged in takes player 1's free place");
        expect(form.DXInput.held(8), "player 2 keeps his pad");
        finished = true;
        platform.closeWindow();
    };
    platform.setFrameObserver([&](int frame) {
        if (auto step = steps.find(frame); step != steps.end()) step->second();
    });
    platform.run(form);
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    EXPECT_TRUE(finished);
}
