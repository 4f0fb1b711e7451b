// The real window under Xvfb steered by a pad alone (one of SDL's virtual pads, so that no device
// is needed): from the title into the menu, full screen and back, and into the first level.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "game/platform/SdlPlatform.h"
#include "game/shell/Unit1.h"
#include "shared/Picture.h"
#include "tests/platform/VirtualPad.h"
#include "tests/support/Harness.h"

using namespace trivok;

TEST(PadWindow, APadAloneReachesALevelFromTheTitleWindowedAndInFullScreen) {
    ::unsetenv("SDL_VIDEODRIVER");
    // Without a window manager nobody gives the window the focus, without which SDL keeps pads quiet.
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    test::TempFolder home;
    // With its songs the game has nothing to say in a message box, which would wait for an answer.
    for (const char* song : {"intro.mid", "credits.mid", "gameover.mid", "bg.mid"})
        std::filesystem::copy_file(std::filesystem::path(TRIVOK_SOURCE_DIR) / "data" / "songs" / song, home.path() / song);
    SdlPlatform platform(home.path().string());
    TForm1 form(platform, "", 11u);
    ASSERT_FALSE(form.displayFailed) << "no X display";
    std::unique_ptr<test::VirtualPad> pad;
    test::FrameSteps steps;
    // A virtual pad reports only where it stands when SDL looks: a button is held for a few
    // frames, so that a frame made late by a screenshot cannot miss it.
    auto push = [&](int frame, PadButton b) {
        steps.at[frame] = [&, b] { pad->button(b, true); };
        steps.at[frame + 3] = [&, b] { pad->button(b, false); };
    };
    steps.at[2] = [&] { pad = std::make_unique<test::VirtualPad>(); };
    push(5, PadButton::A);
    steps.at[7] = [&] {
        steps.expect(form.scene == Menu, "A leaves the title for the menu");
        steps.expect(platform.lastInputFromPad(), "the pad was used last");
    };
    push(9, PadButton::Back);
    steps.at[14] = [&] {
        steps.expect(form.menuCaption(0, kMainFullScreenItem) == form.text(TextId::TxtFullScreenOn), "Back switches to full screen");
        pad->stick(0, 32767);
    };
    steps.at[16] = [&] { pad->stick(0, 0); };
    steps.at[18] = [&] { steps.expect(form.menuSelected == 2, "the stick steps down once"); };
    push(19, PadButton::Up);
    steps.at[23] = [&] {
        steps.expect(form.menuSelected == 1, "the cross steps up");
        steps.expect(platform.saveScreenshot((home.path() / "full.png").string()), "a screenshot in full screen");
    };
    push(24, PadButton::Back);
    push(29, PadButton::A);
    bool finished = false;
    steps.at[45] = [&] {
        steps.expect(form.scene == Gameplay, "A on the first item starts a new game");
        steps.expect(form.game.levelState.number == 1 && form.game.players[1].sprite, "the first level is played");
        steps.expect(form.menuCaption(0, kMainFullScreenItem) == form.text(TextId::TxtFullScreenOff), "back in the window");
        finished = true;
        platform.closeWindow();
    };
    steps.run(platform, form);
    EXPECT_TRUE(steps.failures.empty()) << ::testing::PrintToString(steps.failures);
    EXPECT_TRUE(finished);
    // The full-screen picture filled the screen of the X server.
    std::ifstream in(home.path() / "full.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Picture shot;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), shot));
    EXPECT_EQ(shot.width, 1024);
    EXPECT_EQ(shot.height, 768);
}
