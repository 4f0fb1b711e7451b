// The game's own menu: what it draws, how it is moved through and left, and every command.
#include "tests/shell/MenuFixture.h"

using namespace trivok;
using namespace trivok::test;

namespace {

// The two colours menu text is drawn in: headings and the selected item are red, all other items
// are white.
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);

// A text draw reduced to the fields these tests compare; the defaulted == compares every field, so
// a whole frame's text can be checked with one EXPECT_EQ on two vectors.
struct Text {
    std::string text;
    int x, y, size;
    Color color;
    bool operator==(const Text&) const = default;
};

// Keeps only the text draws, in draw order, and converts their Windows-1252 text to UTF-8, so
// expectations can be written as UTF-8 literals such as "Hintergründe".
std::vector<Text> texts(const std::vector<DrawRecord>& draws) {
    std::vector<Text> t;
    for (const DrawRecord& d : draws)
        if (d.isText) t.push_back({cp1252ToUtf8(d.text), d.x, d.y, d.size, d.color});
    return t;
}

// Lets gtest print a mismatching Text readably; the colour is printed in hex, and the stream is
// then switched back to decimal so later numbers on it are not printed in hex.
std::ostream& operator<<(std::ostream& o, const Text& t) {
    return o << "\"" << t.text << "\" at " << t.x << "," << t.y << " size " << t.size << " #" << std::hex << t.color
             << std::dec;
}

}  // namespace

// Two Downs from item 1 select item 3, which is then drawn red and one size larger (17 rather than
// 16) than the other items.
TEST(MenuDrawing, MainMenuInBothLanguages) {
    struct Case {
        const char* locale;
        std::vector<std::string> items;
    };
    // Each locale lists its 13 captions in menu order; only the language item is written in the
    // other language.
    const Case cases[] = {
        {"de_DE.UTF-8",
         {"Neues Spiel (F2)", "Spielstand laden", "Eigene Maps spielen", "Spielernamen", "Sound", "User Map",
          "Multiplayer: AUS", "Vollbild: AUS (F4)", "3D Beschleunigung: AUS", "Hintergründe: AN", "Credits",
          "Change Language", "Spiel beenden (ALT+F4)"}},
        {"en_US.UTF-8",
         {"New Game (F2)", "Load Savestate", "Play own maps", "Playername", "Sound", "User Map", "Multiplayer: OFF",
          "Full Screen: OFF (F4)", "3D Acceleration: OFF", "Backgrounds: ON", "Credits", "Sprache ändern",
          "Quit Game (ALT+F4)"}},
    };
    for (const Case& c : cases) {
        StartLanguage language(c.locale);
        MenuGame g;
        g.openMenu();
        g.tap(vk::Down);
        g.tap(vk::Down);  // item 3 selected
        std::vector<DrawRecord> draws = g.drawFrame();
        ASSERT_FALSE(draws.empty());
        // The logo picture is drawn before any text, so texts() drops it and the position is
        // checked here.
        EXPECT_FALSE(draws[0].isText);
        EXPECT_EQ(draws[0].picture, "trivok");
        EXPECT_EQ(draws[0].pattern, 0);
        EXPECT_EQ(draws[0].x, 250);
        EXPECT_EQ(draws[0].y, 20);
        // The version line at the bottom right and the heading come before the items.
        std::vector<Text> expected = {{"Trivok v1.03", 730, 585, 8, kWhite}, {"Main", 340, 225, 27, kRed}};
        // Items sit 25 pixels apart from y = 260: for i = 3, y = 235 + 75 = 310, with size 17 and
        // red because it is selected.
        for (int i = 1; i <= 13; ++i)
            expected.push_back({c.items[static_cast<std::size_t>(i - 1)], 310, 235 + 25 * i, i == 3 ? 17 : 16,
                                i == 3 ? kRed : kWhite});
        EXPECT_EQ(texts(draws), expected) << c.locale;
    }
}

// Labels are drawn at x 180 and names at x 300 on the same rows, 260 and 285; names that are not
// being typed are red at size 17.
TEST(MenuDrawing, PlayerNamesMenuShowsTheNamesBesideTheItems) {
    MenuGame g;
    g.f().game.players[1].name = "Anna";
    g.f().game.players[2].name = "Bert";
    g.openMenu();
    g.select(4);
    g.enter();
    std::vector<Text> expected = {{"Trivok v1.03", 730, 585, 8, kWhite},
                                  {cp1252ToUtf8(g.f().text(TextId::TxtEnterPlayerNames)), 210, 225, 27, kRed},
                                  {"Player 1:", 180, 260, 17, kRed},
                                  {"Player 2:", 180, 285, 16, kWhite},
                                  {"Anna", 300, 260, 17, kRed},
                                  {"Bert", 300, 285, 17, kRed}};
    EXPECT_EQ(texts(g.drawFrame()), expected);
    // While player 2's name is typed, it is white.
    g.tap(vk::Down);
    g.enter();
    std::vector<Text> drawn = texts(g.drawFrame());
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[4], (Text{"Anna", 300, 260, 17, kRed}));
    EXPECT_EQ(drawn[5], (Text{"Bert", 300, 285, 17, kWhite}));
}

// With no map chosen, the value reads "<No Usermap>" in white until Enter starts the choice.
TEST(MenuDrawing, UserMapMenuShowsTheChoiceRedWhileItIsChosen) {
    StartLanguage language("en_US.UTF-8");
    MenuGame g;
    g.openMenu();
    g.select(6);
    g.enter();
    std::vector<Text> expected = {{"Trivok v1.03", 730, 585, 8, kWhite},
                                  {"User Map", 340, 225, 27, kRed},
                                  {"Map:", 310, 260, 17, kRed},
                                  {"<No Usermap>", 430, 260, 17, kWhite}};
    EXPECT_EQ(texts(g.drawFrame()), expected);
    g.enter();
    EXPECT_EQ(texts(g.drawFrame()).back(), (Text{"<No Usermap>", 430, 260, 17, kRed}));
}

// Clearing the recorded sounds first means only these four moves are counted, each playing "menu"
// once. Up from item 1 wraps to item 13, and Down from item 13 wraps to item 1.
TEST(MenuNavigation, UpAndDownWrapAroundWithTheMenuEffect) {
    MenuGame g;
    g.openMenu();
    g.f().events.sounds.clear();
    g.tap(vk::Up);
    EXPECT_EQ(g.f().menuSelected, 13);
    g.tap(vk::Down);
    EXPECT_EQ(g.f().menuSelected, 1);
    g.tap(vk::Down);
    EXPECT_EQ(g.f().menuSelected, 2);
    g.tap(vk::Up);
    EXPECT_EQ(g.f().menuSelected, 1);
    EXPECT_EQ(g.f().events.sounds, std::vector<std::string>(4, "menu"));
    // In the two-item Sound menu the wrap is at item 2.
    g.select(5);
    g.enter();
    g.tap(vk::Up);
    EXPECT_EQ(g.f().menuSelected, 2);
    g.tap(vk::Down);
    EXPECT_EQ(g.f().menuSelected, 1);
}

// For both the player names menu (4) and the User Map menu (6), the second Enter starts the entry.
// Up and Down must then neither move the selection nor play the menu sound.
TEST(MenuNavigation, UpAndDownDoNotMoveWhileANameOrMapIsEntered) {
    MenuGame g;
    g.openMenu();
    for (int submenu : {4, 6}) {
        g.select(submenu);
        g.enter();
        g.enter();  // the entry starts
        ASSERT_TRUE(g.f().nameEditActive);
        g.f().events.sounds.clear();
        g.tap(vk::Down);
        g.tap(vk::Up);
        EXPECT_EQ(g.f().menuSelected, 1);
        EXPECT_FALSE(contains(g.f().events.sounds, "menu"));
        g.enter();  // the entry ends
        // Setting the submenu back to the main menu directly lets the next pass select its item
        // from the main menu.
        g.f().menuCurrent = 0;
    }
}

// Escape returns to the main menu but keeps the submenu's selection, 2, rather than the main
// menu's item 4.
TEST(MenuNavigation, EscapeInASubmenuKeepsTheItemNumberAndEndsTheEntry) {
    MenuGame g;
    g.openMenu();
    g.select(4);
    g.enter();
    g.tap(vk::Down);
    g.enter();
    ASSERT_TRUE(g.f().nameEditActive);
    g.escape();
    EXPECT_EQ(g.f().menuCurrent, 0);
    EXPECT_EQ(g.f().menuSelected, 2);
    EXPECT_FALSE(g.f().nameEditActive);
    EXPECT_EQ(g.f().scene, Menu);
}

TEST(MenuNavigation, EscapeInTheMainMenuGoesBackWithoutEnteringTheSceneAgain) {
    MenuGame g;
    // Three frames first, so the Title scene's clock has advanced before the menu opens.
    g.frames(3);
    const std::uint32_t titleStart = g.f().sceneStartTick;
    g.openMenu();
    g.frames(2);
    // The clock is refreshed before it is read, so the comparison after Escape sees the current
    // elapsed time.
    g.f().updateSceneClock();
    const std::uint32_t elapsed = g.f().sceneElapsedMs;
    g.escape();
    EXPECT_EQ(g.f().scene, Title);
    EXPECT_EQ(g.f().sceneStartTick, titleStart);  // the Title scene goes on where it was
    EXPECT_EQ(g.f().sceneElapsedMs, elapsed);     // and its clock was not reset
}

// F2 starts a level; comparing the sprite pointer afterwards shows that Escape resumed that level
// rather than building it again.
TEST(MenuNavigation, EscapeFromTheMainMenuResumesTheRunningLevel) {
    TempFolder dir;
    MenuGame g(writeMap(dir.path() / "level.map", simpleLevel()));
    g.tap(vk::F2);
    g.frames(2);
    const TPlayerSprite* actor = g.f().game.players[1].sprite;
    g.openMenu();
    g.escape();
    g.frames(1);
    EXPECT_EQ(g.f().scene, Gameplay);
    EXPECT_EQ(g.f().game.players[1].sprite, actor);  // the same level, not a new build
}

// Escape and F1 each leave the User Map menu straight into level 1, with the "Steam1" sound.
TEST(MenuNavigation, LeavingTheUserMapMenuStartsANewGameAtOnce) {
    for (KeyCode leave : {vk::Escape, vk::F1}) {
        TempFolder dir;
        MenuGame g(writeMap(dir.path() / "level.map", simpleLevel()));
        g.openMenu();
        g.select(6);
        g.enter();
        g.f().events.sounds.clear();
        g.tap(leave);
        EXPECT_EQ(g.f().scene, Gameplay) << leave;
        EXPECT_EQ(g.f().game.levelState.number, 1);
        EXPECT_TRUE(contains(g.f().events.sounds, "Steam1"));
    }
}

// Enter on the first item starts a one-player game with 5 lives.
TEST(MenuCommands, NewGameAndMultiplayerStartAGame) {
    TempFolder dir;
    MenuGame g(writeMap(dir.path() / "level.map", simpleLevel()));
    g.openMenu();
    g.enter();
    EXPECT_EQ(g.f().scene, Gameplay);
    EXPECT_EQ(g.f().game.playerCount, 1);
    EXPECT_EQ(g.f().game.players[1].lives, 5);

    // Multiplayer switches the number of players and starts again with it.
    for (int players : {2, 1}) {
        // The first pass switches to two players and the second back to one, each starting a new
        // game. The German captions come from the default start language.
        g.openMenu();
        g.select(7);
        g.enter();
        EXPECT_EQ(g.f().scene, Gameplay);
        EXPECT_EQ(g.f().game.playerCount, players);
        EXPECT_EQ(g.caption(0, 7), players == 2 ? "Multiplayer: AN" : "Multiplayer: AUS");
        // A second player sprite exists only in a two-player game.
        EXPECT_EQ(g.f().game.players[2].sprite != nullptr, players == 2);
    }
}

// map1.map in the program folder is the first numbered own map. simpleLevel holds one heart.
TEST(MenuCommands, OwnMapsPlayTheNumberedMapsOfTheProgramFolder) {
    MenuGame g;
    writeMap(g.home.path() / "map1.map", simpleLevel());
    g.openMenu();
    g.f().events.sounds.clear();
    g.select(3);
    g.enter();
    EXPECT_TRUE(g.f().game.ownMapsMode);
    EXPECT_TRUE(contains(g.f().events.sounds, "Steam1"));
    EXPECT_EQ(g.f().scene, Gameplay);
    EXPECT_EQ(g.f().game.levelState.heartsLeft, 1);
    // The clock has advanced 1000 ms for the announcement plus 500 ms of pause since the game
    // started.
    EXPECT_EQ(g.f().game.gameStartTick + 1000 + 500, g.platform.tickCount());  // announcement and pause since
}

// Item 11 reuses the Title scene with credits mode set.
TEST(MenuCommands, CreditsShowTheTitleSceneInCreditsMode) {
    MenuGame g;
    g.openMenu();
    g.select(11);
    g.enter();
    EXPECT_EQ(g.f().scene, Title);
    EXPECT_TRUE(g.f().creditsMode);
}

// Each Enter toggles an option item and its caption. In the Sound submenu, the first Enter only
// opens it and later ones toggle Music (submenu 2, item 1).
TEST(MenuCommands, OptionItemsSwitchTheirCaptions) {
    StartLanguage language("en_US.UTF-8");
    MenuGame g;
    g.openMenu();
    g.select(10);
    g.enter();
    EXPECT_EQ(g.caption(0, 10), "Backgrounds: OFF");
    EXPECT_FALSE(g.f().backgroundsOn());
    g.enter();
    EXPECT_EQ(g.caption(0, 10), "Backgrounds: ON");

    g.select(8);
    g.enter();
    EXPECT_EQ(g.caption(0, 8), "Full Screen: ON (F4)");
    EXPECT_TRUE(g.platform.fullScreen());
    g.enter();
    EXPECT_FALSE(g.platform.fullScreen());

    g.select(5);
    g.enter();
    g.enter();
    EXPECT_EQ(g.caption(2, 1), "Music: OFF");
    g.enter();
    EXPECT_EQ(g.caption(2, 1), "Music: ON");
    g.tap(vk::Down);
    g.enter();
    EXPECT_EQ(g.caption(2, 2), "SoundFX: OFF");
    g.enter();
    EXPECT_EQ(g.caption(2, 2), "SoundFX: ON");
}

TEST(MenuCommands, LanguageSwitchResetsMultiplayerFullScreenAndBackgroundsButKeepsSound) {
    StartLanguage language("de_DE.UTF-8");
    TempFolder dir;
    MenuGame g(writeMap(dir.path() / "level.map", simpleLevel()));
    g.openMenu();
    g.select(7);
    g.enter();  // two players, a game starts
    g.openMenu();
    g.select(8);
    g.enter();  // full screen
    g.select(10);
    g.enter();  // backgrounds off
    g.select(5);
    g.enter();
    g.enter();  // music off
    g.escape();
    g.select(12);
    g.enter();

    // Language 1 shows English captions. The menu stays on item 12 of the main menu.
    EXPECT_EQ(g.f().language, 1);
    EXPECT_EQ(g.f().menuCurrent, 0);
    EXPECT_EQ(g.f().menuSelected, 12);
    EXPECT_EQ(g.caption(0, 12), "Sprache ändern");
    // Multiplayer, Full Screen and Backgrounds captions return to their starting text. The player
    // count and the platform's full-screen state are left as they were, while Music keeps its
    // setting.
    EXPECT_EQ(g.caption(0, 7), "Multiplayer: OFF");
    EXPECT_EQ(g.f().game.playerCount, 2);
    EXPECT_EQ(g.caption(0, 8), "Full Screen: OFF (F4)");
    EXPECT_TRUE(g.platform.fullScreen());
    EXPECT_EQ(g.caption(0, 10), "Backgrounds: ON");
    EXPECT_EQ(g.caption(2, 1), "Music: OFF");
    EXPECT_EQ(g.caption(2, 2), "SoundFX: ON");

    // The next full-screen command stays in full screen; only the one after returns to the window.
    g.select(8);
    g.enter();
    EXPECT_TRUE(g.platform.fullScreen());
    g.enter();
    EXPECT_FALSE(g.platform.fullScreen());

    g.select(12);
    g.enter();
    // Switching again restores German, and the Music caption still shows the setting kept from
    // before.
    EXPECT_EQ(g.f().language, 0);
    EXPECT_EQ(g.caption(0, 12), "Change Language");
    EXPECT_EQ(g.caption(2, 1), "Musik: AUS");
}

// The 3D item shows a chain of message boxes: OK ends at the first box. Retry asks for a donation,
// where Yes shows the web address and No asks again. On that last question, Yes thanks the player
// and No gives a final remark. The case lists pair answers with the boxes expected.
TEST(MenuCommands, ThreeDAccelerationDialogs) {
    struct Box {
        std::string text;
        MsgIcon icon;
        unsigned buttons;
    };
    const std::string web(kWebAddress);
    const Box deNone{"Es gibt keine 3D Beschleunigung!!", MsgIcon::Error, BtnOK | BtnRetry};
    const Box deDonate{"Wenn Sie unbedingt 3D Beschleunigung wollen, sollten sie eine \r\nSpende an uns erwägen!",
                       MsgIcon::Confirmation, BtnYes | BtnNo};
    const Box deRethink{"Wollen Sie es sich nicht nochmal überlegen??", MsgIcon::Warning, BtnYes | BtnNo};
    const Box enNone{"There is no 3D acceleration!!", MsgIcon::Error, BtnOK | BtnRetry};
    const Box enDonate{"If you want 3D acceleration, you should \r\ndonate some money!!", MsgIcon::Confirmation,
                       BtnYes | BtnNo};
    const Box enRethink{"Don´t you want to rethink it???", MsgIcon::Warning, BtnYes | BtnNo};
    struct Case {
        const char* locale;
        std::vector<MsgAnswer> answers;
        std::vector<Box> boxes;
    };
    using A = MsgAnswer;
    const Case cases[] = {
        {"de_DE.UTF-8", {A::OK}, {deNone}},
        {"de_DE.UTF-8",
         {A::Retry, A::Yes},
         {deNone, deDonate, {"Klasse! Unsere Kontonummer gibt's unter " + web, MsgIcon::Information, BtnOK}}},
        {"de_DE.UTF-8", {A::Retry, A::No, A::Yes}, {deNone, deDonate, deRethink, {"Danke!", MsgIcon::None, BtnOK}}},
        {"de_DE.UTF-8",
         {A::Retry, A::No, A::No},
         {deNone, deDonate, deRethink, {"Bedenken Sie mal wieviel Spaß Sie mit diesem Spiel haben!", MsgIcon::None, BtnOK}}},
        {"en_US.UTF-8", {A::OK}, {enNone}},
        {"en_US.UTF-8",
         {A::Retry, A::Yes},
         {enNone, enDonate, {"Cool! Our bank informations can be found at's " + web, MsgIcon::Information, BtnOK}}},
        {"en_US.UTF-8", {A::Retry, A::No, A::Yes}, {enNone, enDonate, enRethink, {"THANX!", MsgIcon::None, BtnOK}}},
        {"en_US.UTF-8",
         {A::Retry, A::No, A::No},
         {enNone, enDonate, enRethink, {"Just think of all the fun you have playing this game!!", MsgIcon::None, BtnOK}}},
    };
    for (const Case& c : cases) {
        StartLanguage language(c.locale);
        BoxedGame g;
        g.key(vk::F1);
        g.frames(1);
        while (g.form->menuSelected != 9) g.key(vk::Down);
        // Every answer is lined up before Return, and each box the command shows takes the next
        // one in order.
        for (MsgAnswer a : c.answers) g.answer(a);
        g.key(vk::Return);
        ASSERT_EQ(g.platform.boxes.size(), c.boxes.size()) << c.locale << " after " << c.answers.size() << " answers";
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(g.platform.boxes[i].text, c.boxes[i].text);
            EXPECT_EQ(g.platform.boxes[i].icon, c.boxes[i].icon) << c.boxes[i].text;
            EXPECT_EQ(g.platform.boxes[i].buttons, c.boxes[i].buttons) << c.boxes[i].text;
        }
        // The caption never changes.
        EXPECT_EQ(g.form->menuCaption(0, 9), g.form->text(TextId::Txt3DAccelerationOff));
    }
}

// F2 starts a game while a map is still being chosen. The entry flag must not survive that, or Up
// and Down would stay locked the next time the menu opens.
TEST(MenuNavigation, AnEntryCutShortByANewGameDoesNotLockTheMenuLater) {
    TempFolder dir;
    MenuGame g(writeMap(dir.path() / "level.map", simpleLevel()));
    g.openMenu();
    g.select(6);
    g.enter();
    g.enter();  // choosing a map
    g.tap(vk::F2);
    ASSERT_EQ(g.f().scene, Gameplay);
    // Later the menu is entered from the title screen with Space, not with F1.
    g.f().switchScene(Title);
    g.frames(1);
    g.press(vk::Space);
    g.frames(1);
    g.release(vk::Space);
    ASSERT_EQ(g.f().scene, Menu);
    EXPECT_FALSE(g.f().nameEditActive);
    g.tap(vk::Down);
    // Down moving to item 2 shows the entry no longer blocks navigation.
    EXPECT_EQ(g.f().menuSelected, 2);
}
