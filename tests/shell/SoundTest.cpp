// Effects and music in the game: the sound device follows the effects switch, songs are
// remembered while music is off, looping songs start again, and failures never stop the game.
#include <gtest/gtest.h>

#include "shared/IniFile.h"
#include "shared/Text.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneHelpers.h"

using namespace trivok;
using trivok::test::Harness;

namespace {

struct Sound {
    Harness h;
    Sound() { trivok::test::addSongs(h.home.path()); }
    TForm1& f() { return *h.form; }
    const std::string& musicCaption() { return f().menuCaption(2, kSoundMusicItem); }
    const std::string& effectsCaption() { return f().menuCaption(2, kSoundEffectsItem); }
    std::string song(const char* name) const { return (h.home.path() / (std::string(name) + ".mid")).string(); }
};

}  // namespace

TEST(Effects, PlayOnlyWhileTheDeviceRunsAndAlwaysShowInTheTrace) {
    Sound s;
    ASSERT_TRUE(s.h.platform.soundRunning());
    s.f().playEffect("Steam1");
    s.f().playEffect("herz");
    s.f().playEffect("herz");  // the same effect twice at once
    s.f().setEffects(false);
    EXPECT_FALSE(s.h.platform.soundRunning());
    EXPECT_EQ(s.effectsCaption(), "Effekte: AUS");
    s.f().playEffect("expl");  // silent, and no failure
    s.f().setEffects(true);
    EXPECT_TRUE(s.h.platform.soundRunning());
    EXPECT_EQ(s.effectsCaption(), "Effekte: AN");
    s.f().playEffect("diam");
    EXPECT_EQ(s.h.platform.wavesPlayed(), (std::vector<std::string>{"steam1", "herz", "herz", "diam"}));
    EXPECT_EQ(s.f().events.sounds, (std::vector<std::string>{"Steam1", "herz", "herz", "expl", "diam"}));
}

TEST(Effects, NoSoundDevice) {
    // At start: music and effects both go off, and the game runs silently.
    Sound s;
    s.h.platform.stopSound();
    s.h.platform.setSoundAvailable(false);
    s.f().FormShow();
    EXPECT_EQ(s.effectsCaption(), "Effekte: AUS");
    EXPECT_EQ(s.musicCaption(), "Musik: AUS");
    s.f().playEffect("menu");
    s.h.frames(200);  // the title asks for its song: only remembered
    EXPECT_TRUE(s.h.platform.wavesPlayed().empty());
    EXPECT_TRUE(s.h.platform.songsStarted().empty());
    EXPECT_TRUE(s.f().events.dialogs.empty());
    // Switching effects on reports the failure; the caption stays off.
    EXPECT_THROW(s.f().setEffects(true), std::runtime_error);
    EXPECT_EQ(s.effectsCaption(), "Effekte: AUS");
    EXPECT_FALSE(s.h.platform.soundRunning());
}

TEST(Effects, AStartWithoutASoundDeviceLeavesThePlayersChoiceInTheFile) {
    Sound s;
    s.h.platform.stopSound();
    s.h.platform.setSoundAvailable(false);
    s.f().FormShow();
    auto written = [&](const char* key) {
        EXPECT_TRUE(s.f().saveSettings());
        IniFile ini;
        EXPECT_EQ(ini.load(s.f().settingsPath()), IniFile::Load::Read);
        return ini.read("Main", key).value_or("?");
    };
    // Only this run goes without sound: the next start with a device plays it again.
    EXPECT_EQ(written("Musik"), "1");
    EXPECT_EQ(written("Effekte"), "1");
    // What the player switches himself is his choice again.
    s.f().setMusic(true);
    s.f().setMusic(false);
    EXPECT_EQ(written("Musik"), "0");
    EXPECT_EQ(written("Effekte"), "1");
}

TEST(Effects, OffInTheSettingsLeavesTheDeviceStoppedUntilSwitchedOn) {
    Sound s;
    s.h.platform.stopSound();
    s.f().menuCaption(2, kSoundEffectsItem) = s.f().text(TextId::TxtEffectsOff);
    s.f().FormShow();
    EXPECT_FALSE(s.h.platform.soundRunning());
    EXPECT_EQ(s.musicCaption(), "Musik: AN");  // music is not touched
    s.f().setEffects(true);
    EXPECT_TRUE(s.h.platform.soundRunning());
}

TEST(Music, OffOnlyRemembersAndSwitchingOnPlaysWithThePreviousLoop) {
    Sound s;
    s.f().setMusic(false);
    EXPECT_EQ(s.musicCaption(), "Musik: AUS");
    s.h.frames(160);  // the title asks for "intro", looping
    EXPECT_EQ(s.f().musicFile, s.song("intro"));
    EXPECT_TRUE(s.h.platform.songsStarted().empty());
    EXPECT_FALSE(s.f().musicLoop);  // never set while music was off
    s.f().setMusic(true);
    EXPECT_EQ(s.musicCaption(), "Musik: AN");
    ASSERT_EQ(s.h.platform.songsStarted().size(), 1u);
    EXPECT_EQ(s.h.platform.songsStarted()[0].path, s.song("intro"));
    EXPECT_FALSE(s.h.platform.songsStarted()[0].loop);  // played once
    s.h.platform.finishMusic();
    s.h.frames(3);
    EXPECT_FALSE(s.h.platform.musicPlaying());
}

TEST(Music, ALoopingSongStartsAgainWithinAFrameUntilMusicIsSwitchedOff) {
    Sound s;
    s.f().playMusic("bg", true);
    s.h.platform.finishMusic();
    s.h.frames(1);
    EXPECT_TRUE(s.h.platform.musicPlaying());
    ASSERT_EQ(s.h.platform.songsStarted().size(), 2u);
    EXPECT_EQ(s.h.platform.songsStarted()[1].path, s.song("bg"));
    EXPECT_TRUE(s.h.platform.songsStarted()[1].loop);
    s.f().setMusic(false);
    EXPECT_FALSE(s.h.platform.musicPlaying());  // at once
    s.h.platform.finishMusic();
    s.h.frames(5);
    EXPECT_FALSE(s.h.platform.musicPlaying());
    EXPECT_EQ(s.h.platform.songsStarted().size(), 2u);
    // On again: the song it was playing, looping as before.
    s.f().setMusic(true);
    EXPECT_TRUE(s.h.platform.musicPlaying());
    EXPECT_TRUE(s.h.platform.songsStarted().back().loop);
}

TEST(Music, MissingSongsWarnAtEveryRequestAndNeverStopTheGame) {
    Sound s;
    std::filesystem::remove(s.song("gameover"));
    s.f().playMusic("bg", true);
    s.f().playMusic("gameover", false);  // missing: the warning, and the loop setting stays
    s.f().playMusic("gameover", false);
    ASSERT_EQ(s.f().events.dialogs.size(), 2u);
    for (const DialogRecord& d : s.f().events.dialogs) EXPECT_EQ(d.text, "Der Mediaplayer funktioniert nicht!");
    EXPECT_TRUE(s.f().musicLoop);
    EXPECT_FALSE(s.h.platform.musicOpen());
    // The loop step leaves a player alone whose opening failed.
    s.h.frames(3);
    EXPECT_EQ(s.f().events.dialogs.size(), 2u);
    EXPECT_EQ(s.h.platform.songsStarted().size(), 1u);
    // Switching music on with the song missing reports it; the music stays off.
    s.f().setMusic(false);
    EXPECT_THROW(s.f().setMusic(true), std::runtime_error);
    EXPECT_EQ(s.musicCaption(), "Musik: AUS");
}

TEST(Music, ASongThatVanishesWhileLoopingWarnsOnce) {
    Sound s;
    s.f().playMusic("bg", true);
    std::filesystem::remove(s.song("bg"));
    s.h.platform.finishMusic();
    s.h.frames(5);
    ASSERT_EQ(s.f().events.dialogs.size(), 1u);
    EXPECT_EQ(s.f().events.dialogs[0].text, "Der Mediaplayer funktioniert nicht!");
}
