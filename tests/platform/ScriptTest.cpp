// The keyboard scripts of headless runs: events, recordings and the recorder.
#include <gtest/gtest.h>

#include "game/platform/Script.h"

using namespace trivok;

TEST(Script, EventsCarryTheirFramesKeysAndTexts) {
    std::string error;
    auto s = parseScript("# a comment\n"
                         "2 tap F1\n"
                         "  3 press Left Shift   # held\n"
                         "3 press keypad *\n"
                         "4 type Jörg # not a comment\n"
                         "5 answer yes\n"
                         "6 file /tmp/x.sav\n"
                         "7 file-cancel\n"
                         "8 release Left Shift\n",
                         "s.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->size(), 8u);
    EXPECT_EQ((*s)[0].frame, 2);
    EXPECT_EQ((*s)[0].kind, ScriptEvent::Kind::Tap);
    EXPECT_EQ((*s)[0].key, vk::F1);
    EXPECT_EQ((*s)[1].key, vk::LShift);
    EXPECT_EQ((*s)[2].key, vk::Multiply);
    EXPECT_EQ((*s)[3].text, "J\xF6rg # not a comment");
    EXPECT_EQ((*s)[4].answer, MsgAnswer::Yes);
    EXPECT_EQ((*s)[5].text, "/tmp/x.sav");
    EXPECT_EQ((*s)[6].kind, ScriptEvent::Kind::FileCancel);
    EXPECT_EQ((*s)[7].kind, ScriptEvent::Kind::Release);
}

TEST(Script, ABadLineIsNamedWithFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    for (const Case& c : {Case{"1 tap F1\nx tap F2\n", "s.txt:2: a line starts with a frame number from 1 on and an event"},
                          Case{"0 tap F1\n", "s.txt:1: a line starts with a frame number from 1 on and an event"},
                          Case{"\n\n3 tap Hyper\n", "s.txt:3: unknown key 'Hyper'"},
                          Case{"1 jump\n", "s.txt:1: unknown event 'jump'"},
                          Case{"1 answer Maybe\n", "s.txt:1: unknown answer 'Maybe' (Yes, No, OK, Cancel, Retry or Close)"},
                          Case{"1 file\n", "s.txt:1: file needs a path"}}) {
        std::string error;
        EXPECT_FALSE(parseScript(c.text, "s.txt", error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(Keys, NamesAndTypedCharacters) {
    EXPECT_EQ(keyFromName("a"), KeyCode{'A'});
    EXPECT_EQ(keyFromName("Return"), vk::Return);
    EXPECT_EQ(keyFromName("keypad 8"), vk::Numpad8);
    EXPECT_EQ(keyName(vk::Numpad8), "Keypad 8");
    EXPECT_EQ(keyName(KeyCode{'Q'}), "Q");
    EXPECT_EQ(keyCharacter('A', false), 'a');
    EXPECT_EQ(keyCharacter('A', true), 'A');
    EXPECT_EQ(keyCharacter('1', true), '!');
    EXPECT_EQ(keyCharacter(vk::Space, false), ' ');
    EXPECT_EQ(keyCharacter(vk::Back, false), '\b');
    EXPECT_EQ(keyCharacter(vk::F1, false), std::nullopt);
    EXPECT_EQ(keyCharacter(vk::Left, false), std::nullopt);
}

// Pad buttons carry SDL's names and their place in the pad's input states; the cross, A, B, Start
// and Back stand for the keys that steer menus and dialogs.
TEST(Keys, PadButtonsNamesAndTheKeysTheyStandFor) {
    struct Case {
        std::string_view name;
        PadButton button;
        std::optional<KeyCode> key;
    };
    for (const Case& c : {Case{"a", PadButton::A, vk::Return}, Case{"B", PadButton::B, vk::Escape},
                          Case{"start", PadButton::Start, vk::F1}, Case{"back", PadButton::Back, vk::F4},
                          Case{"dpup", PadButton::Up, vk::Up}, Case{"dpdown", PadButton::Down, vk::Down},
                          Case{"dpleft", PadButton::Left, vk::Left}, Case{"dpright", PadButton::Right, vk::Right},
                          Case{"x", PadButton::X, std::nullopt}, Case{"rightshoulder", PadButton::RightShoulder, std::nullopt}}) {
        EXPECT_EQ(padButtonFromName(c.name), c.button) << c.name;
        EXPECT_EQ(padNavigationKey(c.button), c.key) << c.name;
    }
    EXPECT_EQ(padButtonName(PadButton::Start), "start");
    EXPECT_EQ(padButtonFromName("select"), std::nullopt);
    // Button n of the pad is bit 4 + n of its input states, in SDL's order: Start is SDL's sixth.
    EXPECT_EQ(static_cast<int>(PadButton::Start), 6);
}

// Frame numbers stop at a day of play, so that no run goes on for days and no frame count
// overflows; the refusal names the line.
TEST(Script, FrameNumbersEndAtADayOfPlay) {
    std::string error;
    EXPECT_TRUE(parseScript("1728000 tap A\n", "s.txt", error)) << error;
    for (const char* line : {"1728001 tap A\n", "2147483647 tap F1\n", "99999999999999999999 tap A\n"}) {
        EXPECT_FALSE(parseScript(std::string("# late\n") + line, "s.txt", error)) << line;
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
    }
}

TEST(Script, ARecordingsHeaderAndItsOwnEvents) {
    const std::string text =
        "# a recording\n"
        "seed 4711\n"
        "argument my #1.map\n"
        "language en\n"
        "setting [Main] Player1Name=\" Ann \"\n"
        "setting [Keys] Player1Left=\"X\"\n"
        "3 keydown 2\n"
        "3 type \"\n"
        "9 close\n";
    ScriptHeader header;
    std::string error;
    auto events = parseScript(text, "r.txt", error, &header);
    ASSERT_TRUE(events) << error;
    EXPECT_EQ(header.seed, 4711u);
    EXPECT_EQ(header.argument, "my #1.map");
    EXPECT_EQ(header.language, 1);
    ASSERT_EQ(header.settings.size(), 2u);
    EXPECT_EQ(header.settings[0].section, "Main");
    EXPECT_EQ(header.settings[0].key, "Player1Name");
    EXPECT_EQ(header.settings[0].value, " Ann ");
    ASSERT_EQ(events->size(), 3u);
    EXPECT_EQ((*events)[0].kind, ScriptEvent::Kind::KeyDown);
    EXPECT_EQ((*events)[0].key, '2');
    EXPECT_EQ((*events)[1].text, "\"");
    EXPECT_EQ((*events)[2].kind, ScriptEvent::Kind::Close);
    // A plain script takes no header lines: a recording runs only as a replay.
    EXPECT_FALSE(parseScript("seed 1\n", "s.txt", error));
    EXPECT_EQ(error, "s.txt:1: 'seed' is a line of a recorded run: play it with --replay");
    for (const char* bad : {"seed x\n", "language fr\n", "setting Main Key=1\n"})
        EXPECT_FALSE(parseScript(bad, "s.txt", error, &header)) << bad;
}

TEST(Script, TheRecorderPutsAnswersBeforeTheEventThatAskedAndWritesWhatTheKeyboardTyped) {
    ScriptHeader header;
    header.seed = 5;
    header.language = 0;
    header.settings = {{"Main", "Player1Name", "Ann "}};
    ScriptRecorder r;
    r.setHeader(header);
    r.setFrame(2);
    r.keyDown(vk::F1, {}, std::nullopt);
    r.keyUp(vk::F1);
    r.keyDown('A', {}, 'a');                 // the game would type the same: a press
    r.keyDown('2', {true, false, false}, '"');  // a German keyboard: '"', where the game would type '@'
    r.keyDown(vk::Return, {}, '\r');
    r.answer(MsgAnswer::Yes);  // two dialogs shown by the Return key's handler
    r.file(std::string("/tmp/x.sav"));
    r.setFrame(3);
    r.beginFrameStep();
    r.answer(MsgAnswer::OK);  // a dialog the frame step showed
    r.typed('\xE4');
    r.setFrame(4);
    r.close();
    const std::string text = r.text();
    EXPECT_NE(text.find("seed 5\nlanguage de\nsetting [Main] Player1Name=\"Ann \"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("2 press F1\n2 release F1\n2 press A\n2 keydown 2\n2 type \"\n2 answer Yes\n2 file /tmp/x.sav\n"
                        "2 press Return\n3 answer OK\n3 type \xC3\xA4\n4 close\n"),
              std::string::npos)
        << text;
    // And it reads back as it was meant.
    ScriptHeader back;
    std::string error;
    auto events = parseScript(text, "r.txt", error, &back);
    ASSERT_TRUE(events) << error;
    EXPECT_EQ(back.settings[0].value, "Ann ");
    EXPECT_EQ(events->size(), 11u);
}
