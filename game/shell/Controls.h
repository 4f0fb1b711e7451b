// The players' five controls each and the keys that work them: the game's own keys, or keys a
// player chose in the settings file's [Keys] section.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/Keys.h"
#include "game/play/InputTable.h"

namespace trivok {

using KeySet = std::array<KeyCode, InputStates::kKeysPerState>;

struct Control {
    std::string_view iniKey;  // its key in [Keys]
    int state;                // the input state it sets
    KeySet gameKeys;          // the game's own keys for it
};

constexpr std::size_t kControlCount = 10;

// The game's key table for the players: player 1 on the arrows (or H, J, K, L and the keypad)
// with Shift to walk slowly, player 2 on A, W, D, S with Tab.
constexpr std::array<Control, kControlCount> kControls = {{
    {"Player1Left", kPlayerOneControls.left, {0x48, vk::Left, vk::Numpad4}},
    {"Player1Right", kPlayerOneControls.right, {0x4C, vk::Right, vk::Numpad6}},
    {"Player1Jump", kPlayerOneControls.jump, {0x4B, vk::Up, vk::Numpad8}},
    {"Player1Down", kPlayerOneControls.down, {0x4A, vk::Down, vk::Numpad2}},
    {"Player1Slow", kPlayerOneControls.slow, {vk::Shift, 0, 0}},
    {"Player2Left", kPlayerTwoControls.left, {0x41, 0, 0}},
    {"Player2Right", kPlayerTwoControls.right, {0x44, 0, 0}},
    {"Player2Jump", kPlayerTwoControls.jump, {0x57, 0, 0}},
    {"Player2Down", kPlayerTwoControls.down, {0x53, 0, 0}},
    {"Player2Slow", kPlayerTwoControls.slow, {vk::Tab, 0, 0}},
}};

using ControlKeys = std::array<KeySet, kControlCount>;

// The game's own keys for every control.
ControlKeys gameControlKeys();

// A list of up to three SDL key names separated by commas ("Left, H, Keypad 4"); nothing when a
// name is unknown, the list is empty or longer than three. Both keys of Shift, Ctrl or Alt
// ("Left Shift, Right Shift") are read as that modifier, which either of them works.
std::optional<KeySet> parseKeyList(std::string_view text);
// The names of a control's keys as parseKeyList reads them; Shift, Ctrl and Alt, which either of
// their two keys work, are written as both.
std::string keyListText(const KeySet& keys);

// The keys in force for the values of [Keys] (one per control, nothing where the file has none).
// Unknown names keep the game's keys; controls that would share a key keep the game's keys too.
// Each such refusal adds a warning in English.
struct ControlChoice {
    ControlKeys keys;
    std::vector<std::string> warnings;
};
ControlChoice chooseControlKeys(const std::array<std::optional<std::string>, kControlCount>& values);

}  // namespace trivok
