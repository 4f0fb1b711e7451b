// Typing the player names and choosing a map file of the program's folder in the menu.
#include "tests/shell/MenuFixture.h"

using namespace trivok;
using namespace trivok::test;

namespace {

// The menu open at the player names menu.
struct Names : MenuGame {
    Names() {
        f().game.players[1].name = "Ann";
        f().game.players[2].name = "Bo";
        openMenu();
        select(4);
        enter();
    }
    const std::string& name(int p) { return f().game.players[static_cast<std::size_t>(p)].name; }
};

// The menu open in the User Map menu, with the given map files in the program's folder.
struct Maps : MenuGame {
    explicit Maps(const std::vector<std::string>& files, const std::string& chosen = "") {
        for (const std::string& file : files) writeText(home.path() / file, std::string(6004, '\0'));
        f().game.userMapName = chosen;
        openMenu();
        select(6);
        enter();
    }
    void startEntry() {
        enter();
        EXPECT_TRUE(f().nameEditActive);
    }
    const std::string& chosen() { return f().game.userMapName; }
};

}  // namespace

TEST(NameEntry, TypedCharactersGoToTheChosenPlayerUpTo35) {
    Names g;
    g.enter();
    EXPECT_TRUE(g.f().nameEditActive);
    EXPECT_EQ(g.f().nameEditPlayer, 1);
    EXPECT_EQ(g.name(1), "Ann");  // Enter starts the entry and types nothing
    g.type("a\xE4");               // Windows-1252 "aä"
    EXPECT_EQ(g.name(1), "Ann" "a\xE4");
    g.type(std::string(40, 'x'));
    EXPECT_EQ(g.name(1).size(), 35u);
    EXPECT_EQ(g.name(1), "Anna\xE4" + std::string(30, 'x'));
    g.tap(vk::Back);
    EXPECT_EQ(g.name(1).size(), 34u);
    g.type("\t\x1b");  // control characters are not names
    EXPECT_EQ(g.name(1).size(), 34u);
    g.enter();
    EXPECT_FALSE(g.f().nameEditActive);
    EXPECT_EQ(g.f().nameEditPlayer, 0);
    EXPECT_EQ(g.name(1).size(), 34u);  // ending with Enter adds nothing
    EXPECT_EQ(g.name(2), "Bo");
}

TEST(NameEntry, BackspaceStopsAtAnEmptyName) {
    Names g;
    g.tap(vk::Down);
    g.enter();
    for (int i = 0; i < 5; ++i) g.tap(vk::Back);
    EXPECT_EQ(g.name(2), "");
    EXPECT_EQ(g.name(1), "Ann");
    g.type("Cy");
    EXPECT_EQ(g.name(2), "Cy");
}

TEST(NameEntry, SpaceStartingAnEntryAppendsABlankButEndingOneDoesNot) {
    Names g;
    g.tap(vk::Space);
    EXPECT_EQ(g.name(1), "Ann ");
    g.type("x");
    g.tap(vk::Space);  // ends the entry
    EXPECT_EQ(g.name(1), "Ann x");
    EXPECT_FALSE(g.f().nameEditActive);
}

TEST(NameEntry, EscapeEndsTheEntryButTheNameStillTakesCharacters) {
    Names g;
    g.enter();
    g.escape();
    EXPECT_FALSE(g.f().nameEditActive);
    EXPECT_EQ(g.f().nameEditPlayer, 1);
    g.select(4);
    g.enter();  // back in the player names menu, nothing started
    g.type("z");
    EXPECT_EQ(g.name(1), "Annz");
    // Choosing the same player's item now ends the entry instead of starting one.
    g.enter();
    EXPECT_TRUE(g.f().nameEditActive);
    EXPECT_EQ(g.f().nameEditPlayer, 0);
    g.type("q");
    EXPECT_EQ(g.name(1), "Annz");
}

TEST(MapChoice, TheListHoldsTheMapFilesOfTheProgramFolderSortedIgnoringCase) {
    Maps g({"beta.MAP", "alpha.map", "Another.map", "notes.txt", "map.bak", "gamma.map.txt", ".map"});
    std::filesystem::create_directory(g.home.path() / "folder.map");
    g.escape();
    g.openMenu();
    g.select(6);
    g.enter();
    EXPECT_EQ(g.f().mapList, (std::vector<std::string>{".map", "alpha.map", "Another.map", "beta.MAP"}));
}

TEST(MapChoice, UpAndDownBrowseThroughNone) {
    Maps g({"b.map", "a.map", "c.map"});
    g.startEntry();
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        g.tap(vk::Up);
        seen.push_back(g.chosen());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a.map", "b.map", "c.map", "", "a.map"}));
    EXPECT_EQ(g.f().menuSelected, 1);
    seen.clear();
    for (int i = 0; i < 5; ++i) {
        g.tap(vk::Down);
        seen.push_back(g.chosen());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "c.map", "b.map", "a.map", ""}));
}

TEST(MapChoice, BackspaceShortensTheShownNameButEveryKeyTakesTheListedNameAgain) {
    Maps g({"alpha.map"}, "alpha.map");
    g.startEntry();
    g.tap(vk::Back);
    EXPECT_EQ(g.chosen(), "alpha.ma");
    g.tap(vk::Back);
    EXPECT_EQ(g.chosen(), "alpha.ma");
    g.enter();  // leaving with Enter keeps the listed name
    EXPECT_EQ(g.chosen(), "alpha.map");
    EXPECT_FALSE(g.f().nameEditActive);
}

TEST(MapChoice, TypeAheadStepsThroughTheNamesBeginningWithTheLetter) {
    struct Case {
        std::vector<std::string> files;
        std::string typed;
        std::vector<std::string> chosen;  // after each character
    };
    const Case cases[] = {
        {{"alpha.map", "another.map"}, "aaa", {"alpha.map", "another.map", "alpha.map"}},
        {{"alpha.map", "another.map", "beta.map"}, "aaab", {"alpha.map", "another.map", "alpha.map", "beta.map"}},
        // Capital names step as well: the letter is matched without regard to case.
        {{"Alpha.map", "Another.map", "beta.map"}, "aaa", {"Alpha.map", "Another.map", "Alpha.map"}},
        // A letter after every name gives the last one, again and again.
        {{"alpha.map", "beta.map"}, "zz", {"beta.map", "beta.map"}},
        // A letter no name begins with gives the first name after it.
        {{"alpha.map", "delta.map"}, "cc", {"delta.map", "delta.map"}},
        {{}, "a", {""}},
    };
    for (const Case& c : cases) {
        Maps g(c.files);
        g.startEntry();
        g.f().lastTypedKey = '*';
        std::vector<std::string> seen;
        for (char ch : c.typed) {
            g.type(std::string(1, ch));
            seen.push_back(g.chosen());
        }
        EXPECT_EQ(seen, c.chosen) << c.typed;
    }
}

TEST(MapChoice, BlanksAndTypingOutsideTheEntryChooseNothing) {
    Maps g({"alpha.map"});
    g.type("a");
    EXPECT_EQ(g.chosen(), "");  // the entry has not started
    g.startEntry();
    g.type(" ");  // Space ends the entry and is no letter of a name
    EXPECT_FALSE(g.f().nameEditActive);
    EXPECT_EQ(g.chosen(), "");
}

TEST(MapChoice, TheChosenMapIsLookedUpWhenTheMenuIsEntered) {
    struct Case {
        std::string fromSettings, expected;
        std::int32_t index;
    };
    for (const Case& c : {Case{"gone.map", "", TForm1::kNoUserMap}, Case{"BETA.map", "beta.map", 1},
                          Case{"", "", TForm1::kNoUserMap}, Case{"beta.map", "beta.map", 1}}) {
        Maps g({"alpha.map", "beta.map"}, c.fromSettings);
        EXPECT_EQ(g.chosen(), c.expected) << c.fromSettings;
        EXPECT_EQ(g.f().userMapIndex, c.index) << c.fromSettings;
    }
}

TEST(MapChoice, EveryOneOfMoreThan255MapsCanBeChosen) {
    std::vector<std::string> files;
    for (int i = 0; i < 300; ++i) files.push_back("m" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i) + ".map");
    Maps g(files);
    g.startEntry();
    for (int i = 0; i <= 255; ++i) g.tap(vk::Up);
    EXPECT_EQ(g.chosen(), "m255.map");
    g.tap(vk::Up);
    EXPECT_EQ(g.chosen(), "m256.map");
    // And the choice survives leaving the menu and entering it again.
    g.enter();
    g.f().menuCurrent = 0;
    g.select(6);
    g.enter();
    EXPECT_EQ(g.chosen(), "m256.map");
    EXPECT_EQ(g.f().userMapIndex, 256);
}

TEST(MapChoice, TheChosenMapIsPlayedWhenTheMenuIsLeft) {
    Maps g({"alpha.map"});
    std::vector<MapEntry> twoHearts = simpleLevel();
    twoHearts.push_back({200, 560, 1});
    writeMap(g.home.path() / "alpha.map", twoHearts);
    g.startEntry();
    g.type("a");
    g.escape();
    EXPECT_EQ(g.f().scene, Gameplay);
    EXPECT_EQ(g.f().game.levelState.heartsLeft, 2);
}

TEST(NameEntry, APadEntersTheNameWithTheOnScreenKeyboard) {
    Names g;
    g.padTap(PadButton::A);  // A on "Player 1:" starts the entry
    ASSERT_TRUE(g.f().nameEditActive);
    // The cross moves the keyboard's cursor (not the menu), A presses its key: "B", then round up
    // to the last row for "Ö", then left past "Ä" round to the wide keys at its end: "OK", then
    // "Löschen".
    g.padTap(PadButton::Right);
    g.padTap(PadButton::A);
    g.padTap(PadButton::Up);
    g.padTap(PadButton::A);
    EXPECT_EQ(g.name(1), "AnnB\xD6");
    EXPECT_EQ(g.f().menuSelected, 1);
    g.padTap(PadButton::Left);
    g.padTap(PadButton::Left);
    g.padTap(PadButton::Left);
    g.padTap(PadButton::A);
    EXPECT_EQ(g.name(1), "AnnB");
    // The keyboard is drawn in the menu while the pad was used last, and not once a key was typed.
    auto drawsKey = [&](const std::string& caption) {
        g.f().events.draws.clear();
        g.f().recordDraws();
        g.frames(1);
        g.f().Draw.setDrawLog(nullptr);
        return std::any_of(g.f().events.draws.begin(), g.f().events.draws.end(),
                           [&](const DrawRecord& d) { return d.isText && d.text == caption; });
    };
    EXPECT_TRUE(drawsKey("L\xF6schen"));
    g.type("o");
    EXPECT_EQ(g.name(1), "AnnBo");
    EXPECT_FALSE(drawsKey("L\xF6schen"));
    // The pad brings it back where its cursor was: "OK" ends the entry as choosing the item again does.
    g.padTap(PadButton::Right);
    EXPECT_TRUE(drawsKey("L\xF6schen"));
    g.padTap(PadButton::A);
    EXPECT_FALSE(g.f().nameEditActive);
    EXPECT_EQ(g.f().nameEditPlayer, 0);
    EXPECT_EQ(g.name(1), "AnnBo");
}
