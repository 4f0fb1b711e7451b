// Game pads below the game: their input states, the stick's directions for menus, the repeat of
// a held direction, and the script lines that press their buttons and move their sticks.
#include <gtest/gtest.h>

#include "game/platform/Headless.h"
#include "game/platform/PadInput.h"
#include "game/platform/Script.h"

using namespace trivok;

namespace {

std::uint64_t bit(int state) { return std::uint64_t{1} << state; }

}  // namespace

// The layout the players' controls are bound to: the cross and the stick as states 0 to 3, the
// other buttons from state 4 on in SDL's order (A 4, B 5, Back 8, Start 10, left shoulder 13).
TEST(PadInput, ButtonsAndStickAsInputStates) {
    struct Case {
        const char* what;
        std::vector<PadButton> buttons;
        int x, y;
        std::uint64_t states;
    };
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"A and B", {PadButton::A, PadButton::B}, 0, 0, bit(4) | bit(5)},
        {"Back, Start, left shoulder", {PadButton::Back, PadButton::Start, PadButton::LeftShoulder}, 0, 0, bit(8) | bit(10) | bit(13)},
        {"the right shoulder follows the cross's gap", {PadButton::RightShoulder}, 0, 0, bit(14)},
        {"the cross", {PadButton::Up, PadButton::Right}, 0, 0, bit(0) | bit(3)},
        {"the stick past half its travel", {}, -16385, 16385, bit(2) | bit(1)},
        {"the stick at half its travel", {}, 16384, -16384, 0},
        {"stick and cross the same way", {PadButton::Left}, -32768, 0, bit(2)},
    };
    for (const Case& c : cases) {
        PadInput pad;
        for (PadButton b : c.buttons) pad.setButton(static_cast<int>(b), true);
        unsigned pushed = 0;
        pad.moveStick(c.x, c.y, pushed);
        EXPECT_EQ(pad.states(), c.states) << c.what;
    }
}

// For menus the stick pushes a direction past half its travel and lets go only back within a
// quarter: a stick resting near the middle of its travel steps once, not with every tremble.
TEST(PadInput, TheStickPushesADirectionOnceUntilItComesBack) {
    PadInput pad;
    unsigned pushed = 0;
    struct Step {
        int y;
        unsigned pushed;
        bool seen;  // a change the game sees (states or menu directions)
    };
    const unsigned up = 1u << 0, down = 1u << 1;
    const Step steps[] = {
        {-20000, up, true},  {-15000, 0, true},  // below half: no more state 0, but still up for menus
        {-20000, 0, true},   {-12000, 0, true},  {-9000, 0, false},
        {-8000, 0, true},    {-20000, up, true},  // back within a quarter lets go; then up again
        {32767, down, true}, {30000, 0, false},
    };
    for (const Step& s : steps) {
        const bool seen = pad.moveStick(0, s.y, pushed);
        EXPECT_EQ(pushed, s.pushed) << s.y;
        EXPECT_EQ(seen, s.seen) << s.y;
    }
    EXPECT_TRUE(pad.holds(PadButton::Down));
    EXPECT_FALSE(pad.holds(PadButton::Up));
    pad.setButton(static_cast<int>(PadButton::Up), true);
    EXPECT_TRUE(pad.holds(PadButton::Up));
}

// A held direction repeats after 400 ms every 100 ms, as a held arrow key does; only the one
// pushed last, and only while it is held on the pad that pushed it.
TEST(PadRepeat, AfterAPauseAtASteadyRateWhileHeld) {
    PadRepeat r;
    EXPECT_FALSE(r.due(1000));
    r.pushed(0, PadButton::Down, 1000);
    EXPECT_FALSE(r.due(1399));
    ASSERT_TRUE(r.due(1400));
    EXPECT_FALSE(r.due(1450));
    auto again = r.due(1500);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->direction, PadButton::Down);
    // A game held up for a second gets one repeat, not ten.
    EXPECT_TRUE(r.due(2600));
    EXPECT_FALSE(r.due(2650));
    EXPECT_TRUE(r.due(2700));
    // Another pad's Up pushed later takes over; letting go of the first pad's Down changes nothing.
    r.pushed(1, PadButton::Up, 3000);
    r.released(0, PadButton::Down);
    auto up = r.due(3400);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->pad, 1);
    EXPECT_EQ(up->direction, PadButton::Up);
    r.released(1, PadButton::Up);
    EXPECT_FALSE(r.due(5000));
}

TEST(Script, PadEventsNameThePadTheButtonAndTheStick) {
    std::string error;
    auto s = parseScript("2 pad press a\n"
                         "3 pad 2 release START\n"
                         "4 pad 16 tap dpdown # the last pad\n"
                         "5 pad stick -32768 32767\n"
                         "6 pad 3 stick 0 -100\n",
                         "s.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->size(), 5u);
    EXPECT_EQ((*s)[0].kind, ScriptEvent::Kind::PadPress);
    EXPECT_EQ((*s)[0].pad, 0);
    EXPECT_EQ((*s)[0].button, PadButton::A);
    EXPECT_EQ((*s)[1].kind, ScriptEvent::Kind::PadRelease);
    EXPECT_EQ((*s)[1].pad, 1);
    EXPECT_EQ((*s)[1].button, PadButton::Start);
    EXPECT_EQ((*s)[2].kind, ScriptEvent::Kind::PadTap);
    EXPECT_EQ((*s)[2].pad, 15);
    EXPECT_EQ((*s)[2].button, PadButton::Down);
    EXPECT_EQ((*s)[3].kind, ScriptEvent::Kind::PadStick);
    EXPECT_EQ((*s)[3].x, -32768);
    EXPECT_EQ((*s)[3].y, 32767);
    EXPECT_EQ((*s)[4].pad, 2);
    EXPECT_EQ((*s)[4].y, -100);
    for (const char* bad : {"1 pad\n", "1 pad press\n", "1 pad press select\n", "1 pad press a b\n", "1 pad 0 press a\n",
                            "1 pad 17 press a\n", "1 pad x press a\n", "1 pad stick 1\n", "1 pad stick 0 40000\n",
                            "1 pad stick a b\n", "1 pad wiggle\n"}) {
        EXPECT_FALSE(parseScript(bad, "s.txt", error)) << bad;
        EXPECT_EQ(error.rfind("s.txt:1: ", 0), 0u) << error;
    }
}

// A recorded pad reads back as the same events, and an answer to a dialog that a pad's button
// brought up goes before that button.
TEST(Script, TheRecorderWritesPadsAsScriptLines) {
    ScriptRecorder r;
    r.setHeader({});
    r.setFrame(3);
    r.padButton(0, PadButton::A, true);
    r.answer(MsgAnswer::Retry);
    r.padButton(0, PadButton::A, false);
    r.padStick(2, -20000, 5);
    r.padButton(1, PadButton::Up, true);
    const std::string text = r.text();
    EXPECT_NE(text.find("3 answer Retry\n3 pad press a\n3 pad release a\n3 pad 3 stick -20000 5\n3 pad 2 press dpup\n"),
              std::string::npos)
        << text;
    ScriptHeader header;
    std::string error;
    auto events = parseScript(text, "r.txt", error, &header);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 5u);
    EXPECT_EQ((*events)[3].pad, 2);
    EXPECT_EQ((*events)[3].x, -20000);
    EXPECT_EQ((*events)[4].button, PadButton::Up);
}

namespace {

// A window that remembers the pad buttons it is given for menus and the keys it gets.
struct PadWindow : WindowEvents {
    std::vector<PadButton> buttons;
    int keys = 0;
    void FormShow() override {}
    void FormKeyDown(KeyCode, ShiftState) override { ++keys; }
    void FormKeyPress(char) override {}
    void FormPadButtonDown(PadButton b) override { buttons.push_back(b); }
    void DXTimer1Timer() override {}
    bool FormCloseQuery() override { return true; }
    void FormDestroy() override {}
    void reportError(const std::string&) override {}
};

}  // namespace

// The headless pads: pad 1 and 2 are the players' input states, every pad's buttons and stick
// reach the window for menus, a tapped button comes up after its frame, and the last input
// tells whether the pad or the keyboard was used.
TEST(HeadlessPads, ScriptedPadsReachTheWindowAndTheInputStates) {
    std::string error;
    auto script = parseScript("1 pad tap a\n"
                              "1 pad 2 press dpleft\n"
                              "1 pad 5 stick 0 -32768\n"
                              "2 tap Space\n"
                              "3 pad 5 stick 0 -30000\n"
                              "3 pad 5 stick 0 0\n"
                              "3 pad 2 release dpleft\n"
                              "3 pad 2 press dpleft\n",
                              "s.txt", error);
    ASSERT_TRUE(script) << error;
    HeadlessPlatform platform(*script, "/nonexistent");
    platform.setFrames(3);
    PadWindow window;
    std::vector<std::uint64_t> first, second;
    std::vector<bool> fromPad;
    platform.setFrameObserver([&](int frame) {
        if (frame == 0) return;
        first.push_back(platform.joystickStates());
        second.push_back(platform.secondPadStates());
        fromPad.push_back(platform.lastInputFromPad());
    });
    platform.run(window);
    EXPECT_EQ(first, (std::vector<std::uint64_t>{bit(4), 0, 0}));
    EXPECT_EQ(second, (std::vector<std::uint64_t>{bit(2), bit(2), bit(2)}));
    EXPECT_EQ(fromPad, (std::vector<bool>{true, false, true}));
    // The fifth pad's stick pushes Up once; held a little less, and then let go, it pushes nothing.
    EXPECT_EQ(window.buttons, (std::vector<PadButton>{PadButton::A, PadButton::Left, PadButton::Up, PadButton::Left}));
    EXPECT_EQ(window.keys, 1);
}
