// The Title scene: the opening screen, then the rising story or credits under the waving logo.
#include "game/shell/Unit1.h"

namespace trivok {

void TForm1::titleEnter() { sceneStartTick = platform.tickCount(); }

void TForm1::titleTick() {
    Draw.Fill(rgb(0, 0, 0));
    Draw.DrawPattern(ImageList.Find("trivok"), 0, 250, 20);
    DXInput.Update([this](KeyCode k) { return platform.keyHeld(k); }, platform.joystickStates());
    if (DXInput.held(4)) {
        switchScene(Menu);
        playEffect("boom");
    }
}

void TForm1::fillScrollTexts() {}

}  // namespace trivok
