// The SDL_mixer sound device and music player: overlapping effects, MIDI songs through
// FluidSynth, and what happens without a song, a soundfont or a sound device.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/platform/SdlPlatform.h"
#include "tests/support/Harness.h"

using namespace trivok;

namespace {

const std::string kSongs = std::string(TRIVOK_SOURCE_DIR) + "/data/songs/";
const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Each test chooses its audio driver and soundfonts before the platform opens the device.
struct Audio : ::testing::Test {
    void SetUp() override {
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_SOUNDFONTS");
    }
};

double msToOpen(SdlPlatform& p, const std::string& song) {
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(p.openMusic(song)) << song;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

TEST_F(Audio, NineWavesOverlap) {
    SdlPlatform p("");
    ASSERT_TRUE(p.startSound());
    const char* waves[] = {"steam1", "menu", "boom", "kanone", "expl", "herz", "extra", "diam", "diamrot"};
    // Each wave is converted when it first plays; on a busy machine the first ones could end while
    // the last are converted. Converted once, all ten below start within microseconds.
    for (const char* wave : waves) p.playWave(wave);
    p.stopSound();
    ASSERT_TRUE(p.startSound());
    for (const char* wave : waves) p.playWave(wave);
    p.playWave("Steam1");  // names compare without case
    p.playWave("no-such-wave");
    EXPECT_EQ(Mix_Playing(-1), 10);
    p.stopSound();
    EXPECT_EQ(Mix_Playing(-1), 0);
    p.playWave("boom");  // stopped: silent
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Audio, SongsPlayOnceOrLoopAndTheSameSongIsNotLoadedTwice) {
    if (!std::filesystem::exists(kSoundFont)) GTEST_SKIP() << "no TimGM6mb soundfont";
    SdlPlatform p("");
    msToOpen(p, kSongs + "gameover.mid");
    EXPECT_TRUE(p.musicOpen());
    EXPECT_TRUE(p.musicStopped());
    ASSERT_TRUE(p.playMusic(true));
    EXPECT_FALSE(p.musicStopped());
    p.stopMusic();
    EXPECT_TRUE(p.musicStopped());
    EXPECT_TRUE(p.musicOpen());
    // Asking for the same song again only rewinds it: no second soundfont load stalls a frame.
    EXPECT_LT(msToOpen(p, kSongs + "gameover.mid"), 20.0);
    ASSERT_TRUE(p.playMusic(false));
    EXPECT_FALSE(p.musicStopped());
    msToOpen(p, kSongs + "intro.mid");
    EXPECT_TRUE(p.musicStopped());  // the previous song was closed
}

TEST_F(Audio, MissingOrBrokenSongsCannotBeOpened) {
    SdlPlatform p("");
    std::filesystem::path broken = std::filesystem::temp_directory_path() / "trivok_broken_song.mid";
    std::ofstream(broken) << "MThd not really a song";
    EXPECT_FALSE(p.openMusic(kSongs + "no-such-song.mid"));
    EXPECT_FALSE(p.musicOpen());
    EXPECT_FALSE(p.playMusic(true));
    EXPECT_FALSE(p.openMusic(broken.string()));
    EXPECT_FALSE(p.musicOpen());
    EXPECT_TRUE(p.musicStopped());
    std::filesystem::remove(broken);
}

TEST_F(Audio, WithoutASoundfontTheSongsCountAsUnplayable) {
    // FluidSynth would play them in silence.
    setenv("SDL_SOUNDFONTS", "/nonexistent/none.sf2", 1);
    SdlPlatform p("");
    EXPECT_TRUE(p.startSound());  // effects still work
    EXPECT_FALSE(p.openMusic(kSongs + "intro.mid"));
    EXPECT_FALSE(p.musicOpen());
}

TEST_F(Audio, WithoutASoundDeviceNothingHangsOrFails) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto t0 = std::chrono::steady_clock::now();
    SdlPlatform p("");
    EXPECT_FALSE(p.startSound());
    EXPECT_FALSE(p.soundRunning());
    p.playWave("boom");
    p.stopSound();
    EXPECT_FALSE(p.openMusic(kSongs + "intro.mid"));
    EXPECT_FALSE(p.playMusic(true));
    p.stopMusic();
    EXPECT_TRUE(p.musicStopped());
    EXPECT_FALSE(p.startSound());  // asked again: still no device, at once
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 5.0);
}

TEST_F(Audio, ChangingSongsNeverHoldsUpAFrame) {
    // The soundfont is read once, while the game starts; a song change only reads the song, far
    // within the 50 ms of a frame (each change used to read the soundfont again, 100 ms or more).
    if (!std::filesystem::exists(kSoundFont)) GTEST_SKIP() << "no TimGM6mb soundfont";
    SdlPlatform p("");
    ASSERT_TRUE(p.startSound());
    ASSERT_TRUE(p.openMusic(kSongs + "intro.mid"));  // waits for the soundfont once, if it must
    for (int round = 0; round < 2; ++round)
        for (const char* song : {"bg.mid", "gameover.mid", "credits.mid", "intro.mid"}) {
            auto t0 = std::chrono::steady_clock::now();
            ASSERT_TRUE(p.openMusic(kSongs + song)) << song;
            ASSERT_TRUE(p.playMusic(true)) << song;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            EXPECT_LT(ms, 25.0) << song;
            EXPECT_FALSE(p.musicStopped()) << song;
        }
}
