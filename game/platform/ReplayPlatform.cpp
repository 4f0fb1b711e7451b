// The replay's window: events and pace from SDL, everything else from the recording.
#include "game/platform/ReplayPlatform.h"

#include <SDL.h>

namespace trivok {

void ReplayPlatform::sleep(std::uint32_t ms) {
    SDL_Delay(ms);
    HeadlessPlatform::sleep(ms);
    nextFrame_ += ms;
}

void ReplayPlatform::beforeFrame() {
    // Between the recording's steps the window shows motion as the player's own game does.
    if (nextFrame_ == 0) nextFrame_ = SdlPlatform::clockMs();
    else screen_.stepTaken(nextFrame_ - kFrameMs);
    SDL_Event e;
    while (screen_.waitShowingMotion(*window_, nextFrame_, &e)) {
        const bool escape = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE;
        const bool closing = e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
        if (escape || closing) closeWindow();
    }
    nextFrame_ += kFrameMs;
}

}  // namespace trivok
