// Sound effects and music: effects through the sound device, songs through the music player,
// both switched by the captions of the Sound menu.
#include "game/shell/Unit1.h"
#include "shared/Text.h"

namespace trivok {

void TForm1::playEffect(std::string_view name) {
    events.sounds.emplace_back(name);
    if (!platform.soundRunning()) return;
    platform.playWave(toLowerAscii(name));
}

void TForm1::playMusic(std::string_view name, bool loop) {
    std::string folder = platform.programFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    musicFile = folder + std::string(name) + ".mid";
    if (!musicOn()) return;
    platform.stopMusic();
    if (!platform.openMusic(musicFile)) {
        showMessage(text(TextId::MsgMediaPlayerFailed), MsgIcon::Warning, BtnOK);
        return;
    }
    musicLoop = loop;
    if (!platform.playMusic()) showMessage(text(TextId::MsgMediaPlayerFailed), MsgIcon::Warning, BtnOK);
}

void TForm1::startSoundDevice() {
    if (effectsOn() && !platform.startSound()) {
        // No sound device: the game runs silently, with music and effects shown as off.
        platform.stopSound();
        menuCaption(2, kSoundMusicItem) = text(TextId::TxtMusicOff);
        menuCaption(2, kSoundEffectsItem) = text(TextId::TxtEffectsOff);
    }
}

void TForm1::setEffects(bool) {}

void TForm1::setMusic(bool) {}

void TForm1::loopMusic() {
    if (musicLoop && platform.musicOpen() && platform.musicStopped() &&
        menuCaption(2, kSoundMusicItem) != text(TextId::TxtMusicOff)) {
        if (platform.openMusic(musicFile)) platform.playMusic();
    }
}

}  // namespace trivok
