// The window's frame step, scene machine and the keys that work in every scene.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/Harness.h"
#include "shared/Text.h"

using namespace trivok;
using trivok::test::Harness;

namespace {
// True when the list holds the string; used for the sounds a step played.
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

TEST(SceneMachine, StartsInTheTitleScene) {
    Harness h;
    EXPECT_EQ(h.form->scene, Title);
    EXPECT_EQ(h.form->previousScene, Title);
    // The scene clock starts at the platform's fixed start tick.
    EXPECT_EQ(h.form->sceneStartTick, HeadlessPlatform::kStartTick);
    h.frames(3);
    EXPECT_EQ(h.form->scene, Title);
    // Each frame presents once.
    EXPECT_EQ(h.platform.presents(), 3);
}

TEST(SceneMachine, F1OpensTheMenuAfterTheSceneStepAndF1AgainReturns) {
    Harness h;
    h.frames(2);
    h.tap(vk::F1);
    EXPECT_EQ(h.form->scene, Title);  // a request, carried out by the next frame
    EXPECT_EQ(h.form->pendingScene, Menu);
    EXPECT_TRUE(contains(h.form->events.sounds, "menu"));
    h.frames(1);
    EXPECT_EQ(h.form->scene, Menu);
    EXPECT_EQ(h.form->previousScene, Title);
    EXPECT_EQ(h.form->pendingScene, SceneNone);
    // The tick is taken before the next frame; that frame adds 50 ms before the Title scene
    // starts.
    std::uint32_t before = h.platform.tickCount();
    h.tap(vk::F1);
    h.frames(1);
    EXPECT_EQ(h.form->scene, Title);
    EXPECT_EQ(h.form->previousScene, Menu);
    EXPECT_EQ(h.form->sceneStartTick, before + 50);  // the Title scene starts over
}

TEST(SceneMachine, SwitchLeavesResetsTheClockThenEnters) {
    Harness h;
    h.frames(4);
    // Four frames of 50 ms each give 200 ms since the scene began.
    h.form->updateSceneClock();
    EXPECT_EQ(h.form->sceneElapsedMs, 200u);
    h.form->creditsMode = true;
    h.form->switchScene(Menu);
    EXPECT_FALSE(h.form->creditsMode);  // leaving the Title scene
    EXPECT_EQ(h.form->sceneElapsedMs, 0u);
    // The clock restarts from the current tick, so the new scene counts from zero.
    EXPECT_EQ(h.form->lastTick, h.platform.tickCount());
    EXPECT_EQ(h.form->menuSelected, 1);  // entering the menu
    EXPECT_EQ(h.form->menuCurrent, 0);
}

TEST(SceneMachine, ADisplayThatCannotDrawSkipsTheWholeFrame) {
    Harness h;
    h.tap(vk::F1);
    // While nothing can be drawn, the pending switch is kept and no frame is presented.
    h.platform.setCanDraw(false);
    h.frames(3);
    EXPECT_EQ(h.form->scene, Title);
    EXPECT_EQ(h.form->pendingScene, Menu);
    EXPECT_EQ(h.platform.presents(), 0);
    h.platform.setCanDraw(true);
    h.frames(1);
    EXPECT_EQ(h.form->scene, Menu);
}

TEST(SceneMachine, F2StartsANewGameFromEveryScene) {
    // The same check from each of the four scenes in turn.
    for (std::uint8_t from : {Title, Gameplay, GameOver, Menu}) {
        trivok::test::TempFolder dir;
        Harness h(trivok::test::writeMap(dir.path() / "level.map", trivok::test::simpleLevel()));
        h.form->switchScene(from);
        std::uint32_t before = h.platform.tickCount();
        h.tap(vk::F2);
        EXPECT_EQ(h.form->scene, Gameplay) << int{from};
        EXPECT_FALSE(h.form->game.ownMapsMode);
        EXPECT_EQ(h.form->game.players[1].lives, 5);
        // The game's start tick is the tick before F2, although the level entry lasts at least 500
        // ms more.
        EXPECT_EQ(h.form->game.gameStartTick, before);
        EXPECT_TRUE(contains(h.form->events.sounds, "Steam1"));
        EXPECT_GE(h.platform.tickCount(), before + 500);  // the level entry blocks the program
    }
}

TEST(SceneMachine, F1ReturnToGameplayResumesTheLevelOtherEntriesRebuild) {
    trivok::test::TempFolder dir;
    Harness h(trivok::test::writeMap(dir.path() / "level.map", trivok::test::simpleLevel()));
    h.tap(vk::F2);
    h.frames(1);
    // An extra sprite whose presence shows whether the level was kept or built again.
    auto* marker = h.form->DXSpriteEngine.create<ImageSprite>();  // stands for the state of the running level
    marker->X = 5;
    std::size_t sprites = h.form->DXSpriteEngine.spriteCount();
    h.tap(vk::F1);
    h.frames(1);
    ASSERT_EQ(h.form->scene, Menu);
    h.tap(vk::F1);
    h.frames(1);
    ASSERT_EQ(h.form->scene, Gameplay);
    EXPECT_EQ(h.form->DXSpriteEngine.spriteCount(), sprites);  // the paused level goes on
    h.form->switchScene(Gameplay);  // any other entry builds the level again
    // The rebuilt level has the sprites it had before the marker was added.
    EXPECT_EQ(h.form->DXSpriteEngine.spriteCount(), sprites - 1);
}

TEST(SceneMachine, F1InTheUserMapMenuStartsANewGame) {
    trivok::test::TempFolder dir;
    Harness h(trivok::test::writeMap(dir.path() / "level.map", trivok::test::simpleLevel()));
    h.tap(vk::F1);
    h.frames(1);
    // With menuCurrent at 3, F1 starts level 1 at once, without waiting for a frame.
    h.form->menuCurrent = 3;
    h.tap(vk::F1);
    EXPECT_EQ(h.form->scene, Gameplay);
    EXPECT_EQ(h.form->game.levelState.number, 1);
}

TEST(SceneMachine, F4TogglesFullScreenButNotWithAlt) {
    Harness h;
    const std::string off = h.form->text(TextId::TxtFullScreenOff);
    EXPECT_EQ(h.form->menuCaption(0, kMainFullScreenItem), off);
    h.tap(vk::F4);
    EXPECT_TRUE(h.platform.fullScreen());
    EXPECT_EQ(h.form->menuCaption(0, kMainFullScreenItem), h.form->text(TextId::TxtFullScreenOn));
    h.tap(vk::F4);
    EXPECT_FALSE(h.platform.fullScreen());
    EXPECT_EQ(h.form->menuCaption(0, kMainFullScreenItem), off);
    // LMenu is the left Alt key, held down while F4 is tapped.
    h.press(vk::LMenu);
    h.tap(vk::F4);  // Alt+F4 closes the window instead
    EXPECT_FALSE(h.platform.fullScreen());
    EXPECT_EQ(h.form->menuCaption(0, kMainFullScreenItem), off);
}

TEST(SceneMachine, CtrlAltKeypadKeysSkipTheLevelAndAddLives) {
    Harness h;
    // 125 lives plus 5 is 130, which wraps in eight bits to -126.
    h.form->game.players[1].lives = 125;
    h.form->game.players[2].lives = 3;
    h.press(vk::LControl);
    h.press(vk::LMenu);
    h.tap(vk::Divide);
    EXPECT_EQ(h.form->game.players[1].lives, -126);  // eight bits wrap
    EXPECT_EQ(h.form->game.players[2].lives, 8);
    h.form->game.levelState.number = 4;
    int presents = h.platform.presents();
    // The level goes from 4 to 5 as a fresh level, Gameplay is requested, and one more frame is
    // presented.
    h.tap(vk::Multiply);
    EXPECT_EQ(h.form->game.levelState.number, 5);
    EXPECT_TRUE(h.form->game.freshLevel);
    EXPECT_EQ(h.form->pendingScene, Gameplay);
    EXPECT_EQ(h.platform.presents(), presents + 1);
    h.release(vk::LMenu);
    h.tap(vk::Divide);  // Ctrl alone is not enough
    EXPECT_EQ(h.form->game.players[2].lives, 8);
}

TEST(SceneMachine, FailedDisplayIsReportedAndClosesTheWindow) {
    // The second argument makes the display fail to start, which is reported once, in the game's
    // text.
    Harness h("", false);
    EXPECT_TRUE(h.form->displayFailed);
    ASSERT_EQ(h.form->events.dialogs.size(), 1u);
    EXPECT_EQ(h.form->events.dialogs[0].text, cp1252ToUtf8(h.form->text(TextId::MsgDisplayInitFailed)));
}

TEST(SceneMachine, TitleButtonOneOpensTheMenuWithABoom) {
    Harness h;
    // Space held through one frame is enough to leave the title.
    h.press(vk::Space);
    h.frames(1);
    EXPECT_EQ(h.form->scene, Menu);
    EXPECT_TRUE(contains(h.form->events.sounds, "boom"));
}

TEST(SceneMachine, MusicIsRememberedAndLoopsWhileOn) {
    Harness h;
    std::filesystem::path song = h.home.path() / "bg.mid";
    // A file with this name lets playMusic find "bg" in the program folder.
    std::ofstream(song) << "MThd";
    h.form->playMusic("bg", true);
    EXPECT_EQ(h.form->musicFile, song.string());
    EXPECT_TRUE(h.platform.musicPlaying());
    // The music ends, and the next frame starts it again because it was played with looping on.
    h.platform.finishMusic();
    h.frames(1);
    EXPECT_TRUE(h.platform.musicPlaying());  // started again within the frame
    h.form->playMusic("intro", false);       // no such file: the warning box
    ASSERT_FALSE(h.form->events.dialogs.empty());
    EXPECT_EQ(h.form->events.dialogs.back().text, "Der Mediaplayer funktioniert nicht!");
}
