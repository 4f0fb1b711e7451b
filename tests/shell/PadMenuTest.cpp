// The game with a pad: leaving the title, the menu, play and the game-over screen, on any pad;
// and the prompts that name the pad's button when the pad was used last.
#include "game/actors/Player.h"
#include "tests/shell/MenuFixture.h"

using namespace trivok;
using namespace trivok::test;

namespace {

// The pads by their place: player 1's, player 2's, and a third that steers only menus.
constexpr int kFirst = 0, kSecond = 1, kThird = 2;

}  // namespace

// Every pad leaves the title with A (as Space) or starts a game with Start (as F2), and steps
// through the menu with the cross or the stick, A choosing and B going back.
TEST(PadMenu, AnyPadLeavesTheTitleAndStepsThroughTheMenu) {
    for (int pad : {kFirst, kSecond, kThird}) {
        MenuGame g;
        g.padTap(PadButton::B, pad);
        g.padTap(PadButton::Down, pad);
        EXPECT_EQ(g.f().scene, Title) << "B and the cross do nothing on the title";
        g.padTap(PadButton::A, pad);
        EXPECT_EQ(g.f().scene, Menu) << pad;
        EXPECT_TRUE(contains(g.f().events.sounds, "boom"));
        g.frames(1);
        g.stick(0, 32767, pad);
        g.stick(0, 30000, pad);  // still down: no second step
        EXPECT_EQ(g.f().menuSelected, 2);
        g.stick(0, 0, pad);
        g.padTap(PadButton::Down, pad);
        g.padTap(PadButton::Down, pad);
        g.padTap(PadButton::Down, pad);
        g.padTap(PadButton::Up, pad);
        g.padTap(PadButton::Down, pad);
        ASSERT_EQ(g.f().menuSelected, 5);
        g.padTap(PadButton::A, pad);  // Sound
        EXPECT_EQ(g.f().menuCurrent, 2);
        g.padTap(PadButton::A, pad);  // music off
        EXPECT_FALSE(g.f().musicOn());
        g.padTap(PadButton::B, pad);
        EXPECT_EQ(g.f().menuCurrent, 0);
        // Start closes the menu as F1 does, back to the title it was opened from.
        g.padTap(PadButton::Start, pad);
        g.frames(1);
        EXPECT_EQ(g.f().scene, Title);
        g.padTap(PadButton::Start, pad);
        EXPECT_EQ(g.f().scene, Gameplay) << "Start on the title starts a new game";
        EXPECT_EQ(g.f().game.levelState.number, 1);
    }
}

// A name entry is started with A, as with Return; while it runs A presses the on-screen
// keyboard's key, and B ends the entry and leaves the menu.
TEST(PadMenu, ANameEntryIsStartedWithAAndEndedWithB) {
    MenuGame g;
    g.openMenu();
    g.select(4);
    g.padTap(PadButton::A);
    g.padTap(PadButton::A);
    EXPECT_TRUE(g.f().nameEditActive);
    EXPECT_EQ(g.f().nameEditPlayer, 1);
    const std::string before = g.f().game.players[1].name;
    g.padTap(PadButton::Down);
    EXPECT_EQ(g.f().menuSelected, 1) << "the cross does not move away from the name being entered";
    g.padTap(PadButton::A);
    EXPECT_TRUE(g.f().nameEditActive);
    EXPECT_EQ(g.f().game.players[1].name, before + "N") << "the key below the keyboard's first";
    g.padTap(PadButton::B);
    EXPECT_FALSE(g.f().nameEditActive);
    EXPECT_EQ(g.f().menuCurrent, 0);
}

// In play the pads steer the players: A is player 2's jump and chooses nothing, B and the cross
// go nowhere; Start opens the menu and closes it again over the same level, Back switches full
// screen, on any pad.
TEST(PadMenu, InPlayOnlyStartAndBackLeaveTheSteering) {
    TempFolder dir;
    MenuGame g(writeMap(dir.path() / "level.map", simpleLevel()));
    g.padTap(PadButton::Start, kThird);
    g.frames(2);
    ASSERT_EQ(g.f().scene, Gameplay);
    const TPlayerSprite* actor = g.f().game.players[1].sprite;
    g.pad(ScriptEvent::Kind::PadPress, PadButton::A, kSecond);
    g.pad(ScriptEvent::Kind::PadPress, PadButton::B, kFirst);
    g.pad(ScriptEvent::Kind::PadPress, PadButton::Down, kThird);
    g.frames(1);
    EXPECT_TRUE(g.f().DXInput.held(kPlayerTwoControls.jump));
    EXPECT_TRUE(g.f().DXInput.held(kButton2)) << "player 1's B is his pad's button 2";
    EXPECT_EQ(g.f().scene, Gameplay);
    EXPECT_EQ(g.f().pendingScene, SceneNone);

    g.padTap(PadButton::Back, kThird);
    EXPECT_TRUE(g.platform.fullScreen());
    g.padTap(PadButton::Back, kFirst);
    EXPECT_FALSE(g.platform.fullScreen());

    g.padTap(PadButton::Start, kSecond);
    g.frames(1);
    EXPECT_EQ(g.f().scene, Menu);
    // A held from play chooses nothing in the menu until it is pushed again.
    EXPECT_EQ(g.f().menuCurrent, 0);
    g.padTap(PadButton::Start, kSecond);
    g.frames(1);
    EXPECT_EQ(g.f().scene, Gameplay);
    EXPECT_EQ(g.f().game.players[1].sprite, actor) << "the same level goes on";
}

// On the game-over screen A starts a new game as Space does, on any pad; Start opens the menu.
TEST(PadMenu, AOnTheGameOverScreenStartsANewGame) {
    TempFolder dir;
    MenuGame g(writeMap(dir.path() / "level.map", simpleLevel()));
    g.f().switchScene(GameOver);
    g.frames(1);
    g.padTap(PadButton::Start, kThird);
    g.frames(1);
    ASSERT_EQ(g.f().scene, Menu);
    g.padTap(PadButton::Start, kThird);
    g.frames(1);
    ASSERT_EQ(g.f().scene, GameOver);
    g.padTap(PadButton::A, kThird);
    EXPECT_EQ(g.f().scene, Gameplay);
    EXPECT_EQ(g.f().game.players[1].lives, 5);
}

// The title's and the game-over screen's prompts name the pad's A button, in the game's
// language, while the pad was the last thing used; the keyboard's Space Bar again after a key.
TEST(PadHints, ThePromptsNameTheButtonOfWhatWasUsedLast) {
    // The prompt a scene draws within its next blink (it shows 300 ms of every 600).
    auto prompt = [](MenuGame& g, int y) {
        for (int i = 0; i < 12; ++i)
            for (const DrawRecord& d : g.drawFrame())
                if (d.isText && d.y == y && d.size == 30) return cp1252ToUtf8(d.text);
        return std::string("none");
    };
    struct Case {
        std::uint8_t language;
        const char *title, *restart;
    };
    for (const Case& c : {Case{0, "A-Taste drücken", "Neues Spiel mit A-Taste"}, Case{1, "PUSH Button A", "PUSH Button A to Restart"}}) {
        MenuGame g;
        g.f().language = c.language;
        g.frames(160);  // the opening screen
        EXPECT_EQ(prompt(g, 546), "PUSH Space Bar");
        g.stick(-32768, 0, kThird);
        EXPECT_EQ(prompt(g, 546), c.title);
        g.tap(vk::Left);
        EXPECT_EQ(prompt(g, 546), "PUSH Space Bar");
        g.padTap(PadButton::Back);
        g.padTap(PadButton::Back);
        g.f().switchScene(GameOver);
        EXPECT_EQ(prompt(g, 500), c.restart);
        g.type("x");
        EXPECT_EQ(prompt(g, 500), "PUSH Space Bar to Restart");
    }
}
