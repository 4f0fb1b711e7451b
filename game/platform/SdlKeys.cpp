// SDL's keys and typed text in the game's terms.
#include "game/platform/SdlKeys.h"

#include "shared/Text.h"

namespace trivok {

// The result uses the game's Windows-style key codes. Letters become uppercase ASCII (SDLK_c gives
// 'C'), and a key not listed gives 0, which callers take as no key.
KeyCode toKeyCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>('0' + (k - SDLK_0));
    // SDL numbers F1 to F12 consecutively, so the offset carries over: SDLK_F5 gives vk::F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(vk::F1 + (k - SDLK_F1));
    // SDL puts its keypad 0 after keypad 9, so only 1 to 9 are mapped by offset; SDLK_KP_3 gives
    // Numpad0 + 3, and keypad 0 is handled in the switch.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(vk::Numpad0 + 1 + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_KP_0: return vk::Numpad0;
        case SDLK_BACKSPACE: return vk::Back;
        case SDLK_TAB: return vk::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return vk::Return;
        case SDLK_ESCAPE: return vk::Escape;
        case SDLK_SPACE: return vk::Space;
        case SDLK_PAGEUP: return vk::Prior;
        case SDLK_PAGEDOWN: return vk::Next;
        case SDLK_END: return vk::End;
        case SDLK_HOME: return vk::Home;
        case SDLK_LEFT: return vk::Left;
        case SDLK_UP: return vk::Up;
        case SDLK_RIGHT: return vk::Right;
        case SDLK_DOWN: return vk::Down;
        case SDLK_INSERT: return vk::Insert;
        case SDLK_DELETE: return vk::Delete;
        case SDLK_PAUSE: return vk::Pause;
        case SDLK_CAPSLOCK: return vk::Capital;
        case SDLK_LSHIFT: return vk::LShift;
        case SDLK_RSHIFT: return vk::RShift;
        case SDLK_LCTRL: return vk::LControl;
        case SDLK_RCTRL: return vk::RControl;
        case SDLK_LALT: return vk::LMenu;
        case SDLK_RALT: return vk::RMenu;
        case SDLK_KP_MULTIPLY: return vk::Multiply;
        case SDLK_KP_PLUS: return vk::Add;
        case SDLK_KP_MINUS: return vk::Subtract;
        case SDLK_KP_PERIOD: return vk::Decimal;
        case SDLK_KP_DIVIDE: return vk::Divide;
        case SDLK_SEMICOLON: return 0xBA;
        case SDLK_EQUALS: return 0xBB;
        case SDLK_COMMA: return 0xBC;
        case SDLK_MINUS: return 0xBD;
        case SDLK_PERIOD: return 0xBE;
        case SDLK_SLASH: return 0xBF;
        case SDLK_BACKQUOTE: return 0xC0;
        case SDLK_LEFTBRACKET: return 0xDB;
        case SDLK_BACKSLASH: return 0xDC;
        case SDLK_RIGHTBRACKET: return 0xDD;
        case SDLK_QUOTE: return 0xDE;
        default: return 0;
    }
}

// Each code point becomes one Windows-1252 byte. A code point that has no such byte
// (codePointToCp1252 gives a negative value) is dropped, so typed text can shrink or come out
// empty.
std::string typedText(const char* utf8) {
    std::string out;
    for (char32_t cp : utf8ToCodePoints(utf8))
        if (int b = codePointToCp1252(cp); b >= 0) out += static_cast<char>(b);
    return out;
}

}  // namespace trivok
