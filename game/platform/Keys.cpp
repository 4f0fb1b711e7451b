// The table of key names and the characters keys type.
#include "game/platform/Keys.h"

#include <array>
#include <string>

#include "shared/Text.h"

namespace trivok {
namespace {

// Several names share one code ("Return", "Enter" and "Keypad Enter" are all vk::Return), so
// looking up a name by its code yields whichever entry comes first.
struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Keys with names other than their character; letters and digits are handled apart.
constexpr std::array<NamedKey, 63> kNamedKeys = {{
    {"Backspace", vk::Back},        {"Tab", vk::Tab},
    {"Return", vk::Return},         {"Enter", vk::Return},
    {"Escape", vk::Escape},         {"Space", vk::Space},
    {"PageUp", vk::Prior},          {"PageDown", vk::Next},
    {"End", vk::End},               {"Home", vk::Home},
    {"Left", vk::Left},             {"Up", vk::Up},
    {"Right", vk::Right},           {"Down", vk::Down},
    {"Insert", vk::Insert},         {"Delete", vk::Delete},
    {"Pause", vk::Pause},           {"CapsLock", vk::Capital},
    {"Left Shift", vk::LShift},     {"Right Shift", vk::RShift},
    {"Left Ctrl", vk::LControl},    {"Right Ctrl", vk::RControl},
    {"Left Alt", vk::LMenu},        {"Right Alt", vk::RMenu},
    {"Keypad 0", 0x60},             {"Keypad 1", 0x61},
    {"Keypad 2", 0x62},             {"Keypad 3", 0x63},
    {"Keypad 4", 0x64},             {"Keypad 5", 0x65},
    {"Keypad 6", 0x66},             {"Keypad 7", 0x67},
    {"Keypad 8", 0x68},             {"Keypad 9", 0x69},
    {"Keypad *", vk::Multiply},     {"Keypad +", vk::Add},
    {"Keypad -", vk::Subtract},     {"Keypad .", vk::Decimal},
    {"Keypad /", vk::Divide},       {"Keypad Enter", vk::Return},
    {"F1", 0x70},                   {"F2", 0x71},
    {"F3", 0x72},                   {"F4", 0x73},
    {"F5", 0x74},                   {"F6", 0x75},
    {"F7", 0x76},                   {"F8", 0x77},
    {"F9", 0x78},                   {"F10", 0x79},
    {"F11", 0x7A},                  {"F12", 0x7B},
    {";", 0xBA},                    {"=", 0xBB},
    {",", 0xBC},                    {"-", 0xBD},
    {".", 0xBE},                    {"/", 0xBF},
    {"`", 0xC0},                    {"[", 0xDB},
    {"\\", 0xDC},                   {"]", 0xDD},
    {"'", 0xDE},
}};

// Characters of the punctuation keys without and with Shift (US layout).
struct PunctKey {
    KeyCode key;
    char plain, shifted;
};
// Each code here also appears among the punctuation entries of kNamedKeys, so a key that can be
// named this way also types a character.
constexpr std::array<PunctKey, 11> kPunct = {{{0xBA, ';', ':'},
                                              {0xBB, '=', '+'},
                                              {0xBC, ',', '<'},
                                              {0xBD, '-', '_'},
                                              {0xBE, '.', '>'},
                                              {0xBF, '/', '?'},
                                              {0xC0, '`', '~'},
                                              {0xDB, '[', '{'},
                                              {0xDC, '\\', '|'},
                                              {0xDD, ']', '}'},
                                              {0xDE, '\'', '"'}}};
// This table is indexed by the digit, so '2' with Shift types kShiftedDigits[2], which is '@', and
// '0' types ')'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

// A single letter or digit goes through vk::letter, so "a" and "A" both give 0x41. Every other
// name, including single punctuation characters such as ";", is looked up in the table without
// regard to case. An unknown name gives nothing.
std::optional<KeyCode> keyFromName(std::string_view name) {
    if (name.size() == 1) {
        char c = name[0];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return vk::letter(c);
    }
    for (const NamedKey& k : kNamedKeys)
        if (equalsIgnoreCase(k.name, name)) return k.key;
    return std::nullopt;
}

// The letter and digit names are built once in a static array, so the returned view stays valid
// after the call. For shared codes, the first table entry wins: vk::Return gives "Return". A code
// with no name gives an empty view.
std::string_view keyName(KeyCode key) {
    static const std::array<std::string, 36> alnum = [] {
        std::array<std::string, 36> a;
        for (int i = 0; i < 26; ++i) a[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i) a[static_cast<std::size_t>(26 + i)] = std::string(1, static_cast<char>('0' + i));
        return a;
    }();
    if (key >= 'A' && key <= 'Z') return alnum[static_cast<std::size_t>(key - 'A')];
    if (key >= '0' && key <= '9') return alnum[static_cast<std::size_t>(26 + key - '0')];
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return k.name;
    return {};
}

// Letter codes are the upper-case characters, so without Shift the offset is moved: 'A' (65) - 65
// + 97 = 'a'. Keypad digits ignore Shift: 0x63 gives '3'.
std::optional<char> keyCharacter(KeyCode key, bool shift) {
    if (key >= 'A' && key <= 'Z') return static_cast<char>(shift ? key : key - 'A' + 'a');
    if (key >= '0' && key <= '9') return shift ? kShiftedDigits[key - '0'] : static_cast<char>(key);
    if (key >= 0x60 && key <= 0x69) return static_cast<char>('0' + (key - 0x60));
    // These keys type the same character with or without Shift.
    switch (key) {
        case vk::Space: return ' ';
        case vk::Return: return '\r';
        case vk::Back: return '\b';
        case vk::Escape: return '\x1b';
        case vk::Tab: return '\t';
        case vk::Multiply: return '*';
        case vk::Add: return '+';
        case vk::Subtract: return '-';
        case vk::Decimal: return '.';
        case vk::Divide: return '/';
        default: break;
    }
    // For example, 0xBA types ';', or ':' when Shift is held.
    for (const PunctKey& p : kPunct)
        if (p.key == key) return shift ? p.shifted : p.plain;
    return std::nullopt;
}

// Alt on its own blocks nothing. Ctrl+Alt blocks every key. Ctrl blocks letters and punctuation
// (Ctrl+A gives nothing) but lets Return, Backspace and Escape through.
std::optional<char> pressCharacter(KeyCode key, ShiftState shift) {
    if (shift.ctrl && shift.alt) return std::nullopt;
    std::optional<char> c = keyCharacter(key, shift.shift);
    if (c && shift.ctrl && *c != '\r' && *c != '\b' && *c != '\x1b') return std::nullopt;
    return c;
}

// Both the sided codes and the generic Shift, Control and Menu codes count as modifiers.
bool isModifierKey(KeyCode key) {
    return key == vk::LShift || key == vk::RShift || key == vk::LControl || key == vk::RControl || key == vk::LMenu ||
           key == vk::RMenu || key == vk::Shift || key == vk::Control || key == vk::Menu;
}

namespace {

// navigation is empty for buttons that have no meaning in menus and dialogs.
struct PadButtonEntry {
    PadButton button;
    std::string_view name;
    std::optional<KeyCode> navigation;
};

// The entries must stay in the same order as the PadButton enum, because padButtonName and
// padNavigationKey index this array by the enum's value; reordering either one would give wrong
// names and keys.
constexpr std::array<PadButtonEntry, 15> kPadButtons = {{
    {PadButton::A, "a", vk::Return},
    {PadButton::B, "b", vk::Escape},
    {PadButton::X, "x", std::nullopt},
    {PadButton::Y, "y", std::nullopt},
    {PadButton::Back, "back", vk::F4},
    {PadButton::Guide, "guide", std::nullopt},
    {PadButton::Start, "start", vk::F1},
    {PadButton::LeftStick, "leftstick", std::nullopt},
    {PadButton::RightStick, "rightstick", std::nullopt},
    {PadButton::LeftShoulder, "leftshoulder", std::nullopt},
    {PadButton::RightShoulder, "rightshoulder", std::nullopt},
    {PadButton::Up, "dpup", vk::Up},
    {PadButton::Down, "dpdown", vk::Down},
    {PadButton::Left, "dpleft", vk::Left},
    {PadButton::Right, "dpright", vk::Right},
}};

}  // namespace

// Matching ignores case, so "DPUP" finds PadButton::Up; an unknown name gives nothing.
std::optional<PadButton> padButtonFromName(std::string_view name) {
    for (const PadButtonEntry& e : kPadButtons)
        if (equalsIgnoreCase(e.name, name)) return e.button;
    return std::nullopt;
}

// Direct index by the enum value, which relies on the table order above.
std::string_view padButtonName(PadButton button) { return kPadButtons[static_cast<std::size_t>(button)].name; }

std::optional<KeyCode> padNavigationKey(PadButton button) {
    return kPadButtons[static_cast<std::size_t>(button)].navigation;
}

}  // namespace trivok
