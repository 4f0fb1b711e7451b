// Key codes of the game (the virtual-key numbers its key table uses) and their names, which are
// SDL's key names ("A", "Space", "Left Shift", "Keypad *").
#pragma once
#include <optional>
#include <string_view>

#include "shared/Input.h"

namespace trivok {

namespace vk {
constexpr KeyCode Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                  Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22,
                  End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D,
                  Delete = 0x2E, Numpad0 = 0x60, Numpad2 = 0x62, Numpad4 = 0x64, Numpad6 = 0x66, Numpad8 = 0x68,
                  Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, F2 = 0x71,
                  F4 = 0x73, LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4,
                  RMenu = 0xA5;
constexpr KeyCode letter(char c) { return static_cast<KeyCode>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }
}  // namespace vk

struct ShiftState {
    bool shift = false, ctrl = false, alt = false;
};

// The key of an SDL key name, ignoring letter case; nothing for an unknown name.
std::optional<KeyCode> keyFromName(std::string_view name);
// The SDL key name of a key ("" for a code without a name).
std::string_view keyName(KeyCode key);
// The character a key types (Windows-1252), or nothing: letters in lower case, upper case with
// Shift; digits and punctuation of a US layout; Space, Return (13), Backspace (8), Escape (27), Tab (9).
std::optional<char> keyCharacter(KeyCode key, bool shift);
// The character the game receives when a key is pressed with the modifiers held: none for Ctrl+Alt
// chords, and with Ctrl only Return, Backspace and Escape still type.
std::optional<char> pressCharacter(KeyCode key, ShiftState shift);
// A generic modifier (Shift, Ctrl, Alt) is held when either of its left or right keys is held.
bool isModifierKey(KeyCode key);

// The buttons of a game pad in SDL's order, so that bit 4 + n of a pad's input states is button n
// (the cross is counted with the stick, in bits 0 to 3, and has no button bit).
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    Up, Down, Left, Right  // the cross
};
// SDL's names of the buttons, as pad mappings write them ("a", "start", "dpup"), ignoring case.
std::optional<PadButton> padButtonFromName(std::string_view name);
std::string_view padButtonName(PadButton button);
// The key a pad button stands for in menus and dialogs: the cross as the arrow keys, A as Return,
// B as Escape, Start as F1, Back as F4; nothing for the others.
std::optional<KeyCode> padNavigationKey(PadButton button);

}  // namespace trivok
