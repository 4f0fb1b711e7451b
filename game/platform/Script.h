// The keyboard scripts of headless runs and replays, and the recorder that writes a windowed run as one.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/platform/Platform.h"

namespace trivok {

// A whole number written in decimal, nothing else around it (a script's frame, an option's value).
bool parseInteger(const std::string& text, long long& out);

struct ScriptEvent {
    // KeyDown: the key goes down without typing its character (a recorded run types what the
    // keyboard typed, which need not be what the key types on the game's US layout).
    // Close: the window is asked to close (its close button, or the end of a recorded run).
    // PadPress, PadRelease, PadTap: a button of pad `pad`; PadStick: its left stick moves to x, y.
    enum class Kind { Press, Release, Tap, Type, Answer, File, FileCancel, KeyDown, Close, PadPress, PadRelease, PadTap, PadStick };
    int frame = 0;
    Kind kind = Kind::Press;
    KeyCode key = 0;
    int pad = 0;  // 0 is player 1's pad
    PadButton button = PadButton::A;
    int x = 0, y = 0;
    std::string text;  // Type: Windows-1252 characters; File: the path
    MsgAnswer answer = MsgAnswer::OK;
    int line = 0;
};

// What a recorded run needs to play the same way elsewhere, from the lines of a script that have
// no frame number: "seed N", "argument TEXT", "language de|en", "setting [SECTION] KEY=VALUE".
struct ScriptSetting {
    std::string section, key, value;  // UTF-8, as the settings file holds them
};
struct ScriptHeader {
    std::optional<std::uint32_t> seed;
    std::optional<std::string> argument;
    std::optional<std::uint8_t> language;  // 0 German, 1 English
    std::vector<ScriptSetting> settings;
};

// The last frame a script or recording may name: a day of play at 20 frames a second. A run lasts
// until its last event (and a frame more), so this bounds it too.
constexpr int kMaxScriptFrame = 24 * 60 * 60 * 20;
// The largest script or recording read: a long day's recording takes a few megabytes.
constexpr std::size_t kMaxScriptBytes = 8u << 20;

// Parses a script; on a bad line returns nothing and sets error to "FILE:LINE: what is wrong".
// The header lines go to `header` when given: the script is then a recording. A plain script
// refuses them, so that a recording is never run as the player's own script by mistake.
std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, const std::string& fileName, std::string& error,
                                                    ScriptHeader* header = nullptr);

// Writes a run as a script while it happens: the header first, then each key, typed character
// and dialog answer at the frame before which it came. An answer goes before the event whose
// handler showed the dialog, or at the end of the frame's events when the frame step showed it.
class ScriptRecorder {
public:
    // What the recording's header says; set once the run's start is known.
    void setHeader(const ScriptHeader& header);
    // The frame the next events come before (the one the window runs next).
    void setFrame(int frame) { frame_ = frame; }
    // A key went down; `typed` is the character the keyboard typed with it, if any. Returns
    // nothing; the recorder writes "press" when the game would type the same character for the
    // key, otherwise "keydown" and, for a character, "type".
    void keyDown(KeyCode key, ShiftState shift, std::optional<char> typed);
    void keyUp(KeyCode key);
    // A character typed without a key the game knows (an umlaut, say).
    void typed(char cp1252);
    // A pad's button went down (also when a held direction repeats) or up; its stick moved.
    // Answers to dialogs the handler shows go before a press or a move, as before a key.
    void padButton(int pad, PadButton button, bool down);
    void padStick(int pad, int x, int y);
    // Marks the frame step: answers go after every event of the frame.
    void beginFrameStep();
    void answer(MsgAnswer answer);
    void file(const std::optional<std::string>& path);
    // The window was asked to close.
    void close();
    // The script so far.
    std::string text() const;

private:
    struct Line {
        int frame;
        std::string text;
    };
    void insert(std::string text);
    std::string head_;
    std::vector<Line> lines_;
    int frame_ = 1;
    std::size_t insertAt_ = 0;
};

}  // namespace trivok
