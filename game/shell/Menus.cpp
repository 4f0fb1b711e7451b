// Building the menu tree.
#include "game/shell/Menus.h"

namespace trivok {

// Keeps at most kCaptionCapacity (50) characters: a 60-character caption comes back as its first
// 50, and a shorter one comes back unchanged.
std::string cutCaption(const std::string& s) { return s.size() > kCaptionCapacity ? s.substr(0, kCaptionCapacity) : s; }

// Submenu commands 1, 2 and 3 set here are positions in this same array, so the indices of the
// four menus must stay as they are.
void buildMenus(MenuSet& menus, const TextTable& texts, std::uint8_t language) {
    auto t = [&](TextId id) { return texts.get(language, id); };
    // Items count from 1, and i must lie in 1..13 because items[0] is unused.
    auto set = [](MenuRecord& m, int i, const std::string& caption, std::uint8_t command) {
        m.items[static_cast<std::size_t>(i)] = {cutCaption(caption), command};
    };

    MenuRecord& main = menus[0];
    main.title = "Main";
    set(main, 1, t(TextId::TxtNewGame), CmdNewGame);
    set(main, 2, t(TextId::TxtLoadSavestate), CmdLoadGame);
    set(main, 3, t(TextId::TxtPlayOwnMaps), CmdPlayOwnMaps);
    set(main, 4, t(TextId::TxtPlayerNames), 1);
    set(main, 5, t(TextId::TxtSound), 2);
    set(main, 6, t(TextId::TxtUserMap), 3);
    set(main, 7, t(TextId::TxtMultiplayerOff), CmdMultiplayer);
    set(main, 8, t(TextId::TxtFullScreenOff), CmdFullScreen);
    set(main, 9, t(TextId::Txt3DAccelerationOff), Cmd3DAcceleration);
    set(main, 10, t(TextId::TxtBackgroundsOn), CmdBackgrounds);
    set(main, 11, t(TextId::TxtCredits), CmdCredits);
    set(main, 12, t(TextId::TxtChangeLanguage), CmdChangeLanguage);
    set(main, 13, t(TextId::TxtQuitGame), CmdQuit);
    // 255 marks the top menu: menuBack from here returns to the scene the menu was opened from.
    main.parent = 255;
    main.itemCount = 13;

    MenuRecord& names = menus[1];
    names.title = cutCaption(t(TextId::TxtEnterPlayerNames));
    set(names, 1, "Player 1:", CmdEditPlayer1Name);
    set(names, 2, "Player 2:", CmdEditPlayer2Name);
    names.parent = 0;
    names.itemCount = 2;

    // Music and effects keep their state: the old caption in either language decides.
    MenuRecord& sound = menus[2];
    sound.title = "Sound";
    // The old caption is read before set overwrites it. On the very first build the captions are
    // still empty, so music and effects come out off until loadSettings sets them. Later builds
    // keep whatever either language's On caption said.
    const std::string& music = sound.items[kSoundMusicItem].caption;
    bool musicOn = music == texts.get(0, TextId::TxtMusicOn) || music == texts.get(1, TextId::TxtMusicOn);
    const std::string& effects = sound.items[kSoundEffectsItem].caption;
    bool effectsOn = effects == texts.get(0, TextId::TxtEffectsOn) || effects == texts.get(1, TextId::TxtEffectsOn);
    set(sound, kSoundMusicItem, t(musicOn ? TextId::TxtMusicOn : TextId::TxtMusicOff), CmdMusic);
    set(sound, kSoundEffectsItem, t(effectsOn ? TextId::TxtEffectsOn : TextId::TxtEffectsOff), CmdEffects);
    sound.parent = 0;
    sound.itemCount = 2;

    MenuRecord& userMap = menus[3];
    userMap.title = "User Map";
    set(userMap, 1, "Map:", CmdEditMapName);
    // Its parent is the main menu, but menuBack leaves this menu by starting a new game instead.
    userMap.parent = 0;
    userMap.itemCount = 1;
}

}  // namespace trivok
