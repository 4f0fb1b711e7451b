// The headless front end: a virtual clock, a scripted keyboard, dialogs answered from the script,
// a silent sound device that remembers what it was asked to play, and no window.
#pragma once
#include <array>
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "game/platform/PadInput.h"
#include "game/platform/Script.h"
#include "game/platform/Platform.h"

namespace trivok {

class HeadlessPlatform : public Platform {
public:
    static constexpr std::uint32_t kStartTick = 1000000;
    static constexpr std::uint32_t kFrameMs = 50;

    // Everything in one program folder, as with --home.
    HeadlessPlatform(std::vector<ScriptEvent> script, const std::string& programFolder);
    HeadlessPlatform(std::vector<ScriptEvent> script, GameFolders folders);

    // Runs frames 1..frames, then closes the window as a user would.
    void setFrames(int frames) { frames_ = frames; }
    int frames() const { return frames_; }
    // Called after each frame with its number, and once more with 0 after the closing steps.
    void setFrameObserver(std::function<void(int frame)> observer) { observer_ = std::move(observer); }

    std::uint32_t tickCount() override { return tick_; }
    void sleep(std::uint32_t ms) override { tick_ += ms; }
    bool keyHeld(KeyCode key) override;
    std::uint64_t joystickStates() override { return pads_[0].states(); }
    std::uint64_t secondPadStates() override { return pads_[1].states(); }
    bool lastInputFromPad() const override { return lastInputFromPad_; }

    bool initDisplay(bool fullScreen) override;
    void finalizeDisplay() override { displayReady_ = false; }
    bool canDraw() override { return displayReady_ && canDraw_; }
    void present(const Surface&) override { ++presents_; }
    void hideCursor() override {}

    bool startSound() override;
    void stopSound() override { soundRunning_ = false; }
    bool soundRunning() override { return soundRunning_; }
    void playWave(std::string_view name) override;
    bool openMusic(const std::string& path) override;
    // The virtual player plays a song once, also when asked to loop: the frame's loop step is
    // what starts a finished song again here.
    bool playMusic(bool loop) override;
    void stopMusic() override { musicPlaying_ = false; }
    bool musicOpen() override { return musicOpen_; }
    bool musicStopped() override { return !musicPlaying_; }

    MsgAnswer messageBox(const std::string& text, MsgIcon icon, unsigned buttons, const ButtonLabels& labels) override;
    std::optional<std::string> chooseSavedGame(const SavedGameRequest& request) override;

    const GameFolders& folders() const override { return folders_; }
    int run(WindowEvents& window) override;
    void closeWindow() override { closeRequested_ = true; }
    void terminate() override { terminated_ = true; }

    // What tests may arrange and look at.
    void setCanDraw(bool can) { canDraw_ = can; }
    void setSoundAvailable(bool available) { soundAvailable_ = available; }
    void setDisplayAvailable(bool available) { displayAvailable_ = available; }
    bool fullScreen() const { return fullScreen_; }
    bool terminated() const { return terminated_; }
    int presents() const { return presents_; }
    const std::vector<std::string>& wavesPlayed() const { return wavesPlayed_; }
    bool musicPlaying() const { return musicPlaying_; }
    // Every start of a song, in order: its file and whether it was asked to loop.
    struct SongStart {
        std::string path;
        bool loop = false;
    };
    const std::vector<SongStart>& songsStarted() const { return songsStarted_; }
    // Lets the virtual song end, as if it had played through.
    void finishMusic() { musicPlaying_ = false; }
    // Delivers one event now, as the script would before a frame.
    void deliver(WindowEvents& window, const ScriptEvent& event);
    // Runs one frame: the clock advances by 50 ms, the frame timer fires, tapped keys come up.
    void stepFrame(WindowEvents& window);

protected:
    // Runs before the events of each frame are delivered: a windowed replay keeps time here.
    virtual void beforeFrame() {}

private:
    ShiftState shiftState() const;
    // The key goes down; with `typing`, the game also receives the character it types.
    void pressKey(WindowEvents& window, KeyCode key, bool typing);
    // A pad's button goes down (again: the repeat of a held one); its stick moves.
    void pressPadButton(WindowEvents& window, int pad, PadButton button);
    void movePadStick(WindowEvents& window, int pad, int x, int y);

    std::vector<ScriptEvent> script_;
    GameFolders folders_;
    int frames_ = 0;
    int frame_ = 0;
    std::function<void(int)> observer_;
    std::uint32_t tick_ = kStartTick;
    std::set<KeyCode> held_;
    std::vector<KeyCode> releaseAfterFrame_;
    std::array<PadInput, kMaxPads> pads_{};
    std::vector<std::pair<int, PadButton>> padReleaseAfterFrame_;
    bool lastInputFromPad_ = false;
    std::deque<MsgAnswer> answers_;
    std::deque<std::optional<std::string>> files_;
    bool displayReady_ = false, displayAvailable_ = true, canDraw_ = true, fullScreen_ = false;
    bool soundAvailable_ = true, soundRunning_ = false;
    bool musicOpen_ = false, musicPlaying_ = false;
    std::string musicPath_;
    std::vector<SongStart> songsStarted_;
    std::vector<std::string> wavesPlayed_;
    int presents_ = 0;
    bool closeRequested_ = false, terminated_ = false;
};

}  // namespace trivok
