// The songs: one FluidSynth synthesizer for the whole run, fed into SDL_mixer's music stream.
// The synthesizer is made and the soundfont loaded once, on a worker thread while the game starts,
// so that starting a song only reads its MIDI file and never holds up a frame.
#pragma once
#include <future>
#include <memory>
#include <mutex>
#include <string>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace trivok {

class SongPlayer {
public:
    // Starts making the synthesizer for the mixer's output (sample rate, stereo 16 bit) and
    // loading the soundfont, and hooks the synthesizer into the mixer's music stream.
    SongPlayer(int sampleRate, std::string soundFont);
    ~SongPlayer();
    SongPlayer(const SongPlayer&) = delete;
    SongPlayer& operator=(const SongPlayer&) = delete;

    // Whether a synthesizer with its soundfont is there (waits for the loading to end).
    bool ready();
    // Plays a MIDI file from its start, once or looping; false when it cannot be played.
    bool play(const std::string& path, bool loop);
    void stop();
    // True when no song plays (never started, stopped, or played through).
    bool stopped();

private:
    static void render(void* self, unsigned char* stream, int length);
    void unhook();

    std::future<bool> loaded_;
    std::mutex lock_;  // the mixer's audio thread renders while the game starts and stops songs
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    bool hooked_ = false;
};

}  // namespace trivok
