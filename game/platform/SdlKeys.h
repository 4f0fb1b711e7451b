// What SDL's keyboard reports, in the game's terms: its key codes and the Windows-1252 text typed.
#pragma once
#include <SDL_keycode.h>

#include <string>

#include "game/platform/Keys.h"

namespace trivok {

// The game's key for an SDL key; 0 for a key the game does not know.
KeyCode toKeyCode(SDL_Keycode k);
// The Windows-1252 characters of text SDL reports as typed; one byte per character, so the rest
// is not taken.
std::string typedText(const char* utf8);

}  // namespace trivok
