// Typing the player names and choosing a user map in the menu.
#include "game/shell/Unit1.h"

namespace trivok {

void TForm1::rebuildMapList() {}

}  // namespace trivok
