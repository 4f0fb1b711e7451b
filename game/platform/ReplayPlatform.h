// A recorded run played back in a window: the recording's keys, pads, answers and clock, at the
// pace of the frame timer, with the real picture and sound. The keyboard and the pads do nothing
// but Escape, which ends the show, as the window's close button does.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/platform/Headless.h"
#include "game/platform/SdlPlatform.h"

namespace trivok {

class ReplayPlatform : public HeadlessPlatform {
public:
    ReplayPlatform(std::vector<ScriptEvent> script, const GameFolders& folders, SdlPlatform& screen)
        : HeadlessPlatform(std::move(script), folders), screen_(screen) {}

    void sleep(std::uint32_t ms) override;

    bool initDisplay(bool fullScreen) override { return screen_.initDisplay(fullScreen); }
    void finalizeDisplay() override { screen_.finalizeDisplay(); }
    bool canDraw() override { return screen_.canDraw(); }
    void present(const Surface& surface) override { screen_.present(surface); }
    void hideCursor() override { screen_.hideCursor(); }
    void setWindowZoom(int zoom) override { screen_.setWindowZoom(zoom); }
    void setDisplayStyle(const DisplayStyle& style) override { screen_.setDisplayStyle(style); }
    bool drawsBetweenSteps() const override { return screen_.drawsBetweenSteps(); }
    int run(WindowEvents& window) override {
        window_ = &window;
        return HeadlessPlatform::run(window);
    }

    bool startSound() override { return screen_.startSound(); }
    void stopSound() override { screen_.stopSound(); }
    bool soundRunning() override { return screen_.soundRunning(); }
    void playWave(std::string_view name) override { screen_.playWave(name); }
    bool openMusic(const std::string& path) override { return screen_.openMusic(path); }
    bool playMusic(bool loop) override { return screen_.playMusic(loop); }
    void stopMusic() override { screen_.stopMusic(); }
    bool musicOpen() override { return screen_.musicOpen(); }
    bool musicStopped() override { return screen_.musicStopped(); }

protected:
    void beforeFrame() override;

private:
    SdlPlatform& screen_;
    WindowEvents* window_ = nullptr;
    double nextFrame_ = 0;
};

}  // namespace trivok
