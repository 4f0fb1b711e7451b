// The Menu scene: drawing the menu, navigation and the menu commands.
#include "game/shell/Unit1.h"

namespace trivok {

void TForm1::menuTick() {}

void TForm1::menuKeyDown(KeyCode, ShiftState) {}

void TForm1::menuKeyPress(char) {}

void TForm1::executeMenuCommand() {}

void TForm1::menuBack() {}

}  // namespace trivok
