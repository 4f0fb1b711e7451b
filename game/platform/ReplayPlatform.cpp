// The replay's window: events and pace from SDL, everything else from the recording.
#include "game/platform/ReplayPlatform.h"

#include <SDL.h>

#include <algorithm>

namespace trivok {

void ReplayPlatform::sleep(std::uint32_t ms) {
    SDL_Delay(ms);
    HeadlessPlatform::sleep(ms);
    nextFrame_ += ms;
}

void ReplayPlatform::beforeFrame() {
    if (nextFrame_ == 0) nextFrame_ = SDL_GetTicks();
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            const bool escape = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE;
            const bool closing = e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
            if (escape || closing) closeWindow();
        }
        const int wait = static_cast<int>(nextFrame_ - SDL_GetTicks());
        if (wait <= 0) break;
        SDL_Delay(static_cast<std::uint32_t>(std::min(wait, 10)));
    }
    nextFrame_ += kFrameMs;
}

}  // namespace trivok
