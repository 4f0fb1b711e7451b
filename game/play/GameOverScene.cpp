// The GameOver scene: the result recorded in the highscore table, the table shown until Space
// starts a new game or the time-out leads to the credits.
#include "game/shell/Unit1.h"

namespace trivok {

void TForm1::gameOverEnter() { gameOverTick = platform.tickCount(); }

void TForm1::gameOverStep() {}

void TForm1::gameOverLeave() { game.endReason = 0; }

}  // namespace trivok
