// The game's own menu tree: four menus of up to 13 items, whose captions also hold the on/off
// state of music, effects, backgrounds, full screen and multiplayer.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/shell/Texts.h"

namespace trivok {

enum MenuCommand : std::uint8_t {
    CmdChangeLanguage = 241,
    CmdBackgrounds = 242,
    CmdLoadGame = 243,
    CmdPlayOwnMaps = 244,
    CmdCredits = 245,
    Cmd3DAcceleration = 246,
    CmdEditMapName = 247,
    CmdNewGame = 248,
    CmdFullScreen = 249,
    CmdEffects = 250,
    CmdMusic = 251,
    CmdEditPlayer2Name = 252,
    CmdEditPlayer1Name = 253,
    CmdQuit = 254,
    CmdMultiplayer = 255,
};

struct MenuItem {
    std::string caption;  // at most 50 characters
    std::uint8_t command = 0;  // below 128: a submenu; from 128 on: an action
};

struct MenuRecord {
    std::string title;  // at most 50 characters
    std::array<MenuItem, 14> items;  // items[1] .. items[13]; items[0] unused
    std::uint8_t parent = 0;         // 255 for the main menu
    std::uint8_t itemCount = 0;
};

constexpr std::size_t kCaptionCapacity = 50;
std::string cutCaption(const std::string& s);

// Item numbers of the option captions.
constexpr int kMainMultiplayerItem = 7, kMainFullScreenItem = 8, kMainBackgroundsItem = 10;
constexpr int kSoundMusicItem = 1, kSoundEffectsItem = 2;

using MenuSet = std::array<MenuRecord, 4>;

// Fills all four menus in the given language. The multiplayer, full-screen and backgrounds items
// start over (off, off, on); music and effects keep their state across languages.
void buildMenus(MenuSet& menus, const TextTable& texts, std::uint8_t language);

}  // namespace trivok
