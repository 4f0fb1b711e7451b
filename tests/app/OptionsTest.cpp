// trivok's command line: options first, then the game's own argument; bad options named.
#include <gtest/gtest.h>

#include "game/app/Options.h"

using namespace trivok;

// Everything up to the first argument that is not an option is read as options, and that argument,
// "level.map", becomes gameArgument. --trace-sprites turns on traceSprites alone and leaves
// traceDraw false.
TEST(Options, OptionsComeFirstAndTheFirstOtherArgumentIsTheGamesOwn) {
    std::string error;
    // --screenshot may be repeated. Each "N:FILE" is split at the colon into a (frame, file) pair,
    // and the pairs keep their given order, so "9:b.png" sits at index 1.
    auto o = parseOptions({"--headless", "--frames", "12", "--trace", "t.jsonl", "--trace-sprites", "--screenshot",
                           "3:a.png", "--screenshot", "9:b.png", "--seed", "77", "--home", "/tmp/h", "level.map"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->tracePath, "t.jsonl");
    EXPECT_TRUE(o->traceSprites);
    EXPECT_FALSE(o->traceDraw);
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[1], (std::pair<int, std::string>{9, "b.png"}));
    EXPECT_EQ(o->seed, 77u);
    EXPECT_EQ(o->home, "/tmp/h");
    EXPECT_EQ(o->gameArgument, "level.map");

    // "--" ends the options, so the next argument goes to the game even when it starts with
    // dashes.
    auto dashed = parseOptions({"--", "--weird.map"}, error);
    ASSERT_TRUE(dashed);
    EXPECT_EQ(dashed->gameArgument, "--weird.map");
    // --scale takes a word that is turned into a ScaleMode value. --present-log takes a file name
    // like --trace does.
    auto look = parseOptions({"--scale", "integer", "--no-smooth", "--present-log", "p.log"}, error);
    ASSERT_TRUE(look) << error;
    EXPECT_EQ(look->scale, ScaleMode::Integer);
    EXPECT_EQ(look->smooth, false);
    EXPECT_EQ(look->presentLog, "p.log");
    // --smooth sets the same field that --no-smooth cleared above, so both directions are checked.
    EXPECT_EQ(parseOptions({"--smooth"}, error)->smooth, true);

    // "-debug" is not refused as an unknown option but passed through as the game's argument,
    // unlike "-x" and "-help", which BadOptionsAreNamed expects to be refused.
    auto debug = parseOptions({"-debug"}, error);
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug->gameArgument, "-debug");
}

TEST(Options, ShortHelpAndVersionScreenModesAndAMapNamedLikeAnOption) {
    struct Case {
        std::vector<std::string> args;
        bool help, version;
        // Empty when neither --fullscreen nor --window was given, so "not asked" can be told apart
        // from "asked for the window".
        std::optional<bool> fullScreen;
        std::string argument;
    };
    // With both screen options the later one wins: "--fullscreen --window" gives false. After
    // "--", "-h" and "-v" are game arguments, so help and version stay false.
    for (const Case& c : {Case{{"-h"}, true, false, {}, ""}, Case{{"--help"}, true, false, {}, ""},
                          Case{{"-v"}, false, true, {}, ""}, Case{{"--version"}, false, true, {}, ""},
                          Case{{"--fullscreen", "a.map"}, false, false, true, "a.map"},
                          Case{{"--fullscreen", "--window"}, false, false, false, ""},
                          Case{{"--", "-h"}, false, false, {}, "-h"}, Case{{"--window", "--", "-v"}, false, false, false, "-v"}}) {
        std::string error;
        auto o = parseOptions(c.args, error);
        // Each message carries the case's first argument, so a failing case in the loop can be
        // told apart.
        ASSERT_TRUE(o) << c.args[0] << ": " << error;
        EXPECT_EQ(o->help, c.help) << c.args[0];
        EXPECT_EQ(o->version, c.version) << c.args[0];
        EXPECT_EQ(o->fullScreen, c.fullScreen) << c.args[0];
        EXPECT_EQ(o->gameArgument, c.argument) << c.args[0];
    }
    std::string error;
    // --position takes "X,Y" with a comma and no spaces, and either number may be negative.
    auto placed = parseOptions({"--position", "1040,-20"}, error);
    ASSERT_TRUE(placed) << error;
    EXPECT_EQ(placed->position, (std::pair<int, int>{1040, -20}));
}

TEST(Options, BadOptionsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // On each of these parseOptions returns no value and puts one message in error, naming the
    // offending argument in quotes.
    for (const Case& c : {Case{{"--fly"}, "unknown option '--fly'"},
                          Case{{"-x"}, "unknown option '-x'"},
                          Case{{"-"}, "unknown option '-'"},
                          Case{{"-help"}, "unknown option '-help'"},
                          Case{{"--position", "10"}, "option --position needs X,Y, not '10'"},
                          Case{{"--frames"}, "option --frames needs a value"},
                          Case{{"--frames", "ten"}, "option --frames needs a whole number, not 'ten'"},
                          Case{{"--frames", "1728001"}, "option --frames goes up to 1728000 (a day of play), not '1728001'"},
                          Case{{"--seed", "-4"}, "option --seed needs a whole number, not '-4'"},
                          Case{{"--screenshot", "shot.png"}, "option --screenshot needs N:FILE, not 'shot.png'"},
                          Case{{"level.map", "--headless"}, "unexpected argument '--headless' after 'level.map' (options come first)"},
                          Case{{"-debug", "level.map"}, "unexpected argument 'level.map' after '-debug' (options come first)"},
                          Case{{"--zoom", "5"}, "option --zoom needs 1, 2, 3 or 4, not '5'"},
                          Case{{"--scale", "fuellen"}, "option --scale needs fill or integer, not 'fuellen'"},
                          Case{{"--headless", "--record", "r.txt"},
                               "--record is for the window: a headless run is played from its script already"},
                          Case{{"--script", "a", "--replay", "b"}, "--script and --replay cannot be used together"},
                          Case{{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"}}) {
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(Options, CheckMapTakesEveryArgumentAfterItAsAMap) {
    std::string error;
    // --check-map takes every remaining argument as a map, even "--frames", so it must come last.
    // Without any file it is refused, and the message names it.
    auto o = parseOptions({"--headless", "--check-map", "a.map", "b.map", "--frames"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->checkMaps, (std::vector<std::string>{"a.map", "b.map", "--frames"}));
    EXPECT_FALSE(parseOptions({"--check-map"}, error));
    EXPECT_NE(error.find("--check-map"), std::string::npos);
    EXPECT_NE(usageText().find("--check-map FILE..."), std::string::npos);
}
