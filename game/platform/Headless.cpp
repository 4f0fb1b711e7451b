// Headless front end: frames driven by the virtual clock and the script.
#include "game/platform/Headless.h"

#include <algorithm>
#include <filesystem>

namespace trivok {

HeadlessPlatform::HeadlessPlatform(std::vector<ScriptEvent> script, const std::string& programFolder)
    : HeadlessPlatform(std::move(script), GameFolders::programFolder(programFolder)) {}

// stable_sort keeps events of the same frame in the order written. frames_ becomes the last
// event's frame + 1, so a script ending at frame 120 runs 121 frames.
HeadlessPlatform::HeadlessPlatform(std::vector<ScriptEvent> script, GameFolders folders)
    : script_(std::move(script)), folders_(std::move(folders)) {
    std::stable_sort(script_.begin(), script_.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    for (const auto& e : script_) frames_ = std::max(frames_, e.frame + 1);
}

bool HeadlessPlatform::keyHeld(KeyCode key) {
    switch (key) {
        // A generic modifier counts as held when either side, or the generic code itself, is held.
        case vk::Shift: return held_.count(vk::LShift) || held_.count(vk::RShift) || held_.count(vk::Shift);
        case vk::Control: return held_.count(vk::LControl) || held_.count(vk::RControl) || held_.count(vk::Control);
        case vk::Menu: return held_.count(vk::LMenu) || held_.count(vk::RMenu) || held_.count(vk::Menu);
        default: return held_.count(key) != 0;
    }
}

// Only the left and right codes count here: a script holding the generic vk::Shift makes keyHeld
// true but leaves this flag false.
ShiftState HeadlessPlatform::shiftState() const {
    auto has = [&](KeyCode a, KeyCode b) { return held_.count(a) || held_.count(b); };
    return {has(vk::LShift, vk::RShift), has(vk::LControl, vk::RControl), has(vk::LMenu, vk::RMenu)};
}

// When no display is available, this returns false and leaves fullScreen_ and displayReady_ as
// they were.
bool HeadlessPlatform::initDisplay(bool fullScreen) {
    if (!displayAvailable_) return false;
    fullScreen_ = fullScreen;
    displayReady_ = true;
    return true;
}

bool HeadlessPlatform::startSound() {
    soundRunning_ = soundAvailable_;
    return soundRunning_;
}

void HeadlessPlatform::playWave(std::string_view name) {
    if (soundRunning_) wavesPlayed_.emplace_back(name);
}

// Opening only checks that a regular file exists; the error_code turns a failing check into false
// rather than an exception. Any earlier playing state is reset.
bool HeadlessPlatform::openMusic(const std::string& path) {
    std::error_code ec;
    musicOpen_ = std::filesystem::is_regular_file(path, ec);
    musicPlaying_ = false;
    musicPath_ = musicOpen_ ? path : std::string();
    return musicOpen_;
}

bool HeadlessPlatform::playMusic(bool loop) {
    musicPlaying_ = musicOpen_;
    if (musicOpen_) songsStarted_.push_back({musicPath_, loop});
    return musicOpen_;
}

// Answers queued by Answer events are used in the order they arrived; with none queued, the answer
// comes from closeAnswer(buttons).
MsgAnswer HeadlessPlatform::messageBox(const std::string&, MsgIcon, unsigned buttons, const ButtonLabels&) {
    if (answers_.empty()) return closeAnswer(buttons);
    MsgAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

// File events queue a path and FileCancel queues nothing, which is returned as a cancelled dialog,
// as is an empty queue. A chosen path gets the dialog's default extension.
std::optional<std::string> HeadlessPlatform::chooseSavedGame(const SavedGameRequest& request) {
    if (files_.empty()) return std::nullopt;
    std::optional<std::string> f = files_.front();
    files_.pop_front();
    if (f) *f = withDefaultExtension(*f, request.dialog.defaultExt);
    return f;
}

// The key joins held_ before FormKeyDown, so the handler sees it held. Press events type a
// character; KeyDown events pass typing as false and type none.
void HeadlessPlatform::pressKey(WindowEvents& window, KeyCode key, bool typing) {
    lastInputFromPad_ = false;
    held_.insert(key);
    ShiftState s = shiftState();
    window.FormKeyDown(key, s);
    if (terminated_) return;
    // Alt+F4 belongs to the window system: it closes the window.
    if (key == vk::F4 && s.alt) {
        closeRequested_ = true;
        return;
    }
    if (!typing) return;
    if (std::optional<char> c = pressCharacter(key, s)) window.FormKeyPress(*c);
}

void HeadlessPlatform::pressPadButton(WindowEvents& window, int pad, PadButton button) {
    lastInputFromPad_ = true;
    pads_[static_cast<std::size_t>(pad)].setButton(static_cast<int>(button), true);
    window.FormPadButtonDown(button);
}

void HeadlessPlatform::movePadStick(WindowEvents& window, int pad, int x, int y) {
    unsigned pushed = 0;
    // Each direction newly pushed by the stick sets one of bits 0 to 3, and each of those becomes
    // one button-down event.
    pads_[static_cast<std::size_t>(pad)].moveStick(x, y, pushed);
    if (pushed) lastInputFromPad_ = true;
    for (int d = 0; d < 4 && !terminated_; ++d)
        if ((pushed >> d) & 1u) window.FormPadButtonDown(directionOfBit(d));
}

void HeadlessPlatform::deliver(WindowEvents& window, const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEvent::Kind::Press: pressKey(window, e.key, true); break;
        case ScriptEvent::Kind::KeyDown: pressKey(window, e.key, false); break;
        // A tapped key is released after the frame's step, so the game sees it held for exactly
        // one timer step.
        case ScriptEvent::Kind::Tap:
            pressKey(window, e.key, true);
            releaseAfterFrame_.push_back(e.key);
            break;
        // Only forgets the key: no key-up event reaches the window.
        case ScriptEvent::Kind::Release: held_.erase(e.key); break;
        case ScriptEvent::Kind::PadPress: pressPadButton(window, e.pad, e.button); break;
        case ScriptEvent::Kind::PadTap:
            pressPadButton(window, e.pad, e.button);
            padReleaseAfterFrame_.emplace_back(e.pad, e.button);
            break;
        case ScriptEvent::Kind::PadRelease:
            pads_[static_cast<std::size_t>(e.pad)].setButton(static_cast<int>(e.button), false);
            break;
        case ScriptEvent::Kind::PadStick: movePadStick(window, e.pad, e.x, e.y); break;
        case ScriptEvent::Kind::Type:
            lastInputFromPad_ = false;
            for (char c : e.text) {
                if (terminated_) break;
                window.FormKeyPress(c);
            }
            break;
        case ScriptEvent::Kind::Answer: answers_.push_back(e.answer); break;
        case ScriptEvent::Kind::File: files_.push_back(e.text); break;
        case ScriptEvent::Kind::FileCancel: files_.push_back(std::nullopt); break;
        case ScriptEvent::Kind::Close: closeRequested_ = true; break;
    }
}

void HeadlessPlatform::stepFrame(WindowEvents& window) {
    // The virtual clock advances before the timer runs. The observer runs before tapped keys and
    // buttons are released, so a trace of this frame still shows them held.
    tick_ += kFrameMs;
    guarded(window, [&] { window.DXTimer1Timer(); });
    if (observer_) observer_(frame_);
    for (KeyCode k : releaseAfterFrame_) held_.erase(k);
    releaseAfterFrame_.clear();
    for (const auto& [pad, button] : padReleaseAfterFrame_) pads_[static_cast<std::size_t>(pad)].setButton(static_cast<int>(button), false);
    padReleaseAfterFrame_.clear();
}

int HeadlessPlatform::run(WindowEvents& window) {
    guarded(window, [&] { window.FormShow(); });
    std::size_t next = 0;
    // Events due at this frame or earlier are delivered first, so events at frame 0 arrive in
    // frame 1. Then the frame is stepped; the loop stops early on termination or a close request.
    for (frame_ = 1; frame_ <= frames_ && !terminated_ && !closeRequested_; ++frame_) {
        beforeFrame();
        if (terminated_ || closeRequested_) break;
        while (next < script_.size() && script_[next].frame <= frame_ && !terminated_ && !closeRequested_) {
            const ScriptEvent& e = script_[next++];
            guarded(window, [&] { deliver(window, e); });
        }
        if (terminated_ || closeRequested_) break;
        stepFrame(window);
    }
    // The run ends as a user would end it: the close query, then the window is destroyed. A
    // terminated application skips the query, and a refused close still ends the run.
    if (!terminated_) {
        bool ok = true;
        guarded(window, [&] { ok = window.FormCloseQuery(); });
        (void)ok;
    }
    guarded(window, [&] { window.FormDestroy(); });
    // Frame 0 tells the observer that the run has ended, after the window is destroyed.
    if (observer_) observer_(0);
    return 0;
}

}  // namespace trivok
