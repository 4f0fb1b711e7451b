// The command line and the keyboard script of headless runs.
#include <gtest/gtest.h>

#include "game/platform/Cli.h"

using namespace trivok;

// The parser takes leading "--" options, each with its value where it needs one, and the first
// other argument ("level.map") becomes the game's own. Repeated --screenshot options pile up in
// order, so index 1 is the second one, "9:b.png", split at the colon into frame 9 and the file
// name.
TEST(Options, OptionsComeFirstAndTheFirstOtherArgumentIsTheGamesOwn) {
    std::string error;
    auto o = parseOptions({"--headless", "--frames", "12", "--trace", "t.jsonl", "--trace-sprites", "--screenshot",
                           "3:a.png", "--screenshot", "9:b.png", "--seed", "77", "--home", "/tmp/h", "level.map"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->tracePath, "t.jsonl");
    EXPECT_TRUE(o->traceSprites);
    // Only flags named on the line are set: --trace-sprites was given, so traceSprites is true,
    // while traceDraw stays false because its option is absent.
    EXPECT_FALSE(o->traceDraw);
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[1], (std::pair<int, std::string>{9, "b.png"}));
    EXPECT_EQ(o->seed, 77u);
    EXPECT_EQ(o->home, "/tmp/h");
    EXPECT_EQ(o->gameArgument, "level.map");

    // A lone "--" ends the options, so a following argument that starts with dashes becomes the
    // game's argument instead of being refused as an unknown option.
    auto dashed = parseOptions({"--", "--weird.map"}, error);
    ASSERT_TRUE(dashed);
    EXPECT_EQ(dashed->gameArgument, "--weird.map");
    // A single-dash word is not parsed as an option and passes through whole as the game's
    // argument.
    auto debug = parseOptions({"-debug"}, error);
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug->gameArgument, "-debug");
}

// Each bad list must give no result and exactly the quoted message. The last two cases show that
// anything after the game's argument is refused, whether or not it looks like an option.
TEST(Options, BadOptionsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c : {Case{{"--fly"}, "unknown option '--fly'"},
                          Case{{"--frames"}, "option --frames needs a value"},
                          Case{{"--frames", "ten"}, "option --frames needs a whole number, not 'ten'"},
                          Case{{"--seed", "-4"}, "option --seed needs a whole number, not '-4'"},
                          Case{{"--screenshot", "shot.png"}, "option --screenshot needs N:FILE, not 'shot.png'"},
                          Case{{"level.map", "--headless"}, "unexpected argument '--headless' after 'level.map' (options come first)"},
                          Case{{"-debug", "level.map"}, "unexpected argument 'level.map' after '-debug' (options come first)"}}) {
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error));
        EXPECT_EQ(error, c.message);
    }
}

// Each line is a frame number, an event word and its operand, and leading spaces are allowed. "#"
// starts a comment except in a "type" line, which keeps the rest of the line. Key names may hold
// spaces, as in "Left Shift" and "keypad *".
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
    // Typed text is stored in Windows-1252, so "ö" becomes the single byte 0xF6, and the trailing
    // "# not a comment" stays part of the text.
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

// keyFromName accepts "a" for 'A' and "keypad 8" for Numpad8, while keyName gives back the
// capitalised "Keypad 8". keyCharacter turns a key and a shift state into the typed character,
// with shift choosing the upper row ('1' gives '!'). Keys that type nothing give nullopt.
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
