// Game pads for tests of the SDL front end: one of SDL's virtual joysticks, which SDL takes as a
// game controller with its buttons and axes in SDL's order, so that no device is needed; and the
// steps a test takes between the frames of a window's run.
#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/platform/Keys.h"
#include "game/platform/SdlPlatform.h"

namespace trivok::test {

// Attached at once (SDL's joystick part must be running), detached with the object.
struct VirtualPad {
    VirtualPad() {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    void unplug() {
        if (!joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        // The device index of an instance may have changed since it was attached.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    void stick(int x, int y = 0) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
    }
    void button(PadButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, static_cast<int>(b), down ? SDL_PRESSED : SDL_RELEASED);
    }
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

// Steps taken after given frames of a window's run, and what they found wrong on the way.
struct FrameSteps {
    std::map<int, std::function<void()>> at;
    std::vector<std::string> failures;
    void expect(bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    }
    // Runs the window until a step closes it; `everyFrame` is called after each frame first.
    void run(SdlPlatform& platform, WindowEvents& window, std::function<void(int)> everyFrame = {}) {
        platform.setFrameObserver([&](int frame) {
            if (everyFrame) everyFrame(frame);
            if (auto step = at.find(frame); step != at.end()) step->second();
        });
        platform.run(window);
    }
};

}  // namespace trivok::test
