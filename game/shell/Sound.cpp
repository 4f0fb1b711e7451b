// Sound effects and music: effects through the sound device, songs through the music player,
// both switched by the captions of the Sound menu.
#include <stdexcept>

#include "game/shell/Unit1.h"
#include "shared/Text.h"

namespace trivok {

void TForm1::playEffect(std::string_view name) {
    events.sounds.emplace_back(name);
    if (!platform.soundRunning()) return;
    platform.playWave(toLowerAscii(name));
}

void TForm1::playMusic(std::string_view name, bool loop) {
    musicFile = fileIn(platform.folders().songs, std::string(name) + ".mid");
    // With music off only the song is remembered: switching music on plays it.
    if (!musicOn()) return;
    platform.stopMusic();
    if (!platform.openMusic(musicFile)) {
        showMessage(text(TextId::MsgMediaPlayerFailed), MsgIcon::Warning, BtnOK);
        return;
    }
    musicLoop = loop;
    if (!platform.playMusic(musicLoop)) showMessage(text(TextId::MsgMediaPlayerFailed), MsgIcon::Warning, BtnOK);
}

void TForm1::startSoundDevice() {
    if (effectsOn() && !platform.startSound()) {
        // No sound device: the game runs silently, with music and effects shown as off. That is
        // this run's lot, not the player's choice: the settings file keeps what he chose.
        platform.stopSound();
        keptMusic_ = musicOn();
        keptEffects_ = true;
        menuCaption(2, kSoundMusicItem) = text(TextId::TxtMusicOff);
        menuCaption(2, kSoundEffectsItem) = text(TextId::TxtEffectsOff);
    }
}

void TForm1::setEffects(bool on) {
    if (!on) {
        keptEffects_.reset();
        platform.stopSound();
        menuCaption(2, kSoundEffectsItem) = text(TextId::TxtEffectsOff);
        return;
    }
    if (!platform.startSound()) {
        // The effects stay off; the error box tells why nothing is heard.
        platform.stopSound();
        throw std::runtime_error("The sound device could not be started.");
    }
    keptEffects_.reset();
    menuCaption(2, kSoundEffectsItem) = text(TextId::TxtEffectsOn);
}

void TForm1::setMusic(bool on) {
    if (!on) {
        keptMusic_.reset();
        platform.stopMusic();
        menuCaption(2, kSoundMusicItem) = text(TextId::TxtMusicOff);
        return;
    }
    // The song the current scene last asked for, looping as it was asked to; the music stays off
    // when it cannot be played.
    if (!musicFile.empty() && !(platform.openMusic(musicFile) && platform.playMusic(musicLoop)))
        throw std::runtime_error(cp1252ToUtf8(text(TextId::MsgMediaPlayerFailed)));
    keptMusic_.reset();
    menuCaption(2, kSoundMusicItem) = text(TextId::TxtMusicOn);
}

void TForm1::loopMusic() {
    if (!musicLoop || !platform.musicOpen() || !platform.musicStopped() ||
        menuCaption(2, kSoundMusicItem) == text(TextId::TxtMusicOff))
        return;
    // A song that cannot be opened again is closed, so the warning comes once and not every frame.
    if (!platform.openMusic(musicFile) || !platform.playMusic(musicLoop))
        showMessage(text(TextId::MsgMediaPlayerFailed), MsgIcon::Warning, BtnOK);
}

}  // namespace trivok
