// The settings file: names, the chosen user map, the frame rate and the option states.
#include "game/shell/Unit1.h"

namespace trivok {

void TForm1::loadSettings() {
    // Without a settings file: player names from the start language, music, effects and
    // backgrounds on, windowed.
    game.players[1].name = text(TextId::TxtNoName);
    game.players[2].name = text(TextId::TxtNoName) + " 2";
    game.lastFps = 10;
    startFullScreen = false;
    rebuildMenus();
    menuCaption(2, kSoundMusicItem) = text(TextId::TxtMusicOn);
    menuCaption(2, kSoundEffectsItem) = text(TextId::TxtEffectsOn);
    menuCaption(0, kMainBackgroundsItem) = text(TextId::TxtBackgroundsOn);
}

void TForm1::saveSettings() {}

}  // namespace trivok
