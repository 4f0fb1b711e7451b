// One FluidSynth synthesizer for every song, rendering into SDL_mixer's music stream.
#include "game/platform/SdlMusic.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>

namespace trivok {

SongPlayer::SongPlayer(int sampleRate, std::string soundFont) {
    // Making the synthesizer takes some 10 ms and reading the soundfont 100 ms or more: both happen
    // on a worker thread, so that the first frames never wait for them. The mixer renders silence
    // until the synthesizer is there.
    loaded_ = std::async(std::launch::async, [this, sampleRate, font = std::move(soundFont)] {
        fluid_settings_t* settings = new_fluid_settings();
        if (!settings) return false;
        fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
        // The songs are quiet General MIDI arrangements; the synthesizer's default gain is too
        // soft beside the effects.
        fluid_settings_setnum(settings, "synth.gain", 0.6);
        fluid_synth_t* synth = new_fluid_synth(settings);
        if (!synth || fluid_synth_sfload(synth, font.c_str(), 1) == FLUID_FAILED) {
            // Without a soundfont the songs would play in silence: no synthesizer at all then.
            if (synth) delete_fluid_synth(synth);
            delete_fluid_settings(settings);
            return false;
        }
        std::lock_guard<std::mutex> guard(lock_);
        settings_ = settings;
        synth_ = synth;
        return true;
    });
    Mix_HookMusic(&SongPlayer::render, this);
    hooked_ = true;
}

SongPlayer::~SongPlayer() {
    unhook();
    if (loaded_.valid()) loaded_.wait();
    if (player_) delete_fluid_player(player_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

void SongPlayer::unhook() {
    if (!hooked_) return;
    Mix_HookMusic(nullptr, nullptr);
    hooked_ = false;
}

bool SongPlayer::ready() {
    if (loaded_.valid()) loaded_.get();
    return synth_ != nullptr;
}

void SongPlayer::render(void* self, unsigned char* stream, int length) {
    auto* p = static_cast<SongPlayer*>(self);
    std::unique_lock<std::mutex> guard(p->lock_, std::try_to_lock);
    const int frames = length / 4;  // stereo, 16 bit
    if (!guard.owns_lock() || !p->synth_ || !p->player_) {
        SDL_memset(stream, 0, static_cast<std::size_t>(length));
        return;
    }
    fluid_synth_write_s16(p->synth_, frames, stream, 0, 2, stream, 1, 2);
}

bool SongPlayer::play(const std::string& path, bool loop) {
    if (!ready()) return false;
    fluid_player_t* next = new_fluid_player(synth_);
    if (!next) return false;
    if (fluid_player_add(next, path.c_str()) != FLUID_OK) {
        delete_fluid_player(next);
        return false;
    }
    fluid_player_set_loop(next, loop ? -1 : 1);
    std::lock_guard<std::mutex> guard(lock_);
    if (player_) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
    }
    // The last song's notes end with it.
    fluid_synth_all_sounds_off(synth_, -1);
    fluid_synth_system_reset(synth_);
    player_ = next;
    return fluid_player_play(player_) == FLUID_OK;
}

void SongPlayer::stop() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!player_) return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
    if (synth_) fluid_synth_all_sounds_off(synth_, -1);
}

bool SongPlayer::stopped() {
    std::lock_guard<std::mutex> guard(lock_);
    return !player_ || fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING;
}

}  // namespace trivok
