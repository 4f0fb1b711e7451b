// Saved games: offered when quitting from a running level, loaded from the menu.
#include "game/shell/Unit1.h"

namespace trivok {

void TForm1::saveGameOnQuit() {}

void TForm1::loadGame() {}

}  // namespace trivok
