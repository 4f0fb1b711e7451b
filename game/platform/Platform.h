// The one interface through which the game reaches the machine: clock and waits, keyboard and
// joystick, the display, sound and music, message boxes and file dialogs, folders, and the
// message loop. Two implementations: the SDL2 front end users run, and the headless one that
// tests, tools and benchmarks run.
#pragma once
#include <cstdint>
#include <exception>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/Folders.h"
#include "game/platform/Keys.h"
#include "shared/Scaling.h"
#include "shared/Surface.h"

namespace trivok {

enum class MsgIcon { None, Error, Warning, Information, Confirmation };

// Buttons of a message box, combined as a bit set.
enum MsgButtons : unsigned { BtnOK = 1, BtnCancel = 2, BtnYes = 4, BtnNo = 8, BtnRetry = 16 };

enum class MsgAnswer { OK, Cancel, Yes, No, Retry, Close };
std::string_view answerName(MsgAnswer answer);
std::optional<MsgAnswer> answerFromName(std::string_view name);
// The answer a box gives when it is closed without a button: Cancel, else No, else OK.
MsgAnswer closeAnswer(unsigned buttons);

// The captions of a message box's buttons, in the game's current language (UTF-8).
struct ButtonLabels {
    std::string yes, no, ok, retry, cancel;
};

struct FileDialogRequest {
    bool save = false;
    std::string title;       // empty: the platform's own
    std::string filterName;  // "Saved Games"
    std::string pattern;     // "*.sav"
    std::string defaultExt;  // "sav": added to a name given without an extension
    std::string folder;      // where the dialog starts; empty: where the platform likes
};

// One saved game as the list of saved games shows it (UTF-8).
struct SavedGameListEntry {
    std::string path;
    std::string name;                   // the file's name without ".sav"
    std::string when;                   // when it was saved
    std::string level, players, lives;  // empty where the file cannot be read
};

// The words of the saved-games list, in the game's language (UTF-8).
struct SavedGameListTexts {
    std::string newGame, otherFolder;  // the items before and after the saved games
    std::string name, when, level, players, lives;  // the columns
    std::string empty;       // a load with no saved games in the folder
    std::string namePrompt;  // before the name of a new saved game
    std::string overwrite;   // asked before a saved game is replaced; "%1" stands for its name
    std::string hint, padHint;     // the keys of the list, for the keyboard and for a pad
    std::string space, erase, ok;  // the on-screen keyboard's wide keys
    ButtonLabels buttons;
};

// Choosing a saved game to write or to load: the list of those in the saved games' folder that
// the game shows in its window, and the desktop's file window for another folder. A headless run
// answers it from its script's "file" lines, as it answered the file window before.
struct SavedGameRequest {
    FileDialogRequest dialog;               // saving or loading, the folder, the file window's words
    std::vector<SavedGameListEntry> games;  // newest first
    SavedGameListTexts texts;
};

// The path with ".EXT" added when its name has no extension (nor is EXT empty).
std::string withDefaultExtension(const std::string& path, const std::string& ext);

// Thrown by a file dialog that could not be shown at all (no dialog program, or one that refused
// to start): unlike a cancel, the player never had the choice.
class FileDialogUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the user's locale (from the environment) writes text in UTF-8; false for a locale that
// is not installed.
bool userLocaleIsUtf8();

// Sets LC_ALL to a UTF-8 locale for as long as it lives, when the user's locale is none: the
// desktop's file window (zenity) refuses a title that a locale such as "C" cannot show.
class Utf8LocaleForDialogs {
public:
    Utf8LocaleForDialogs();
    ~Utf8LocaleForDialogs();
    Utf8LocaleForDialogs(const Utf8LocaleForDialogs&) = delete;
    Utf8LocaleForDialogs& operator=(const Utf8LocaleForDialogs&) = delete;

private:
    bool changed_ = false;
    std::optional<std::string> old_;
};

// The events the window receives; implemented by the game's window class.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void FormShow() = 0;
    virtual void FormKeyDown(KeyCode key, ShiftState shift) = 0;
    virtual void FormKeyPress(char key) = 0;  // Windows-1252
    // A pad's button went down, or a direction held on a pad repeats: menus and dialogs are
    // steered by these. Play reads the pads through their input states instead.
    virtual void FormPadButtonDown(PadButton /*button*/) {}
    virtual void DXTimer1Timer() = 0;
    virtual bool FormCloseQuery() = 0;
    virtual void FormDestroy() = 0;
    // An error that no handler caught: shown in an error box, and the program goes on.
    virtual void reportError(const std::string& message) = 0;
    // The picture to show `fraction` (0 to 1) of the way from the step before to the newest, for
    // a display faster than the steps; nullptr: the newest step's picture stands.
    virtual const Surface* pictureBetween(double /*fraction*/) { return nullptr; }
};

// How the window shows the play area, as the settings file chose it.
struct DisplayStyle {
    ScaleMode scale = ScaleMode::Fill;
    bool smooth = true;  // motion drawn between the steps at the display's rate
};

// Runs one event handler of the window; an error no handler caught is shown in an error box and
// the program goes on, as a desktop application's default error report does.
template <class Handler>
void guarded(WindowEvents& window, Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& ex) {
        window.reportError(ex.what());
    }
}

class Platform {
public:
    virtual ~Platform() = default;

    // Milliseconds of the system tick count.
    virtual std::uint32_t tickCount() = 0;
    // A blocking wait: no frame runs meanwhile.
    virtual void sleep(std::uint32_t ms) = 0;

    virtual bool keyHeld(KeyCode key) = 0;
    // Joystick 0 as input states: bit 0..3 stick and pad, bit 4 + i button i + 1.
    virtual std::uint64_t joystickStates() = 0;
    // The second game pad in the same layout (the game gives it to player 2).
    virtual std::uint64_t secondPadStates() { return 0; }
    // Whether the player's last input came from a game pad rather than the keyboard or the mouse:
    // the game then names the pad's buttons in its hints and offers its on-screen keyboard.
    virtual bool lastInputFromPad() const { return false; }

    // Display: initialise (window or desktop full screen), finalise, present the surface.
    virtual bool initDisplay(bool fullScreen) = 0;
    virtual void finalizeDisplay() = 0;
    virtual bool canDraw() = 0;
    virtual void present(const Surface& surface) = 0;
    virtual void hideCursor() = 0;
    // The window's size as a whole multiple of 800 x 600 (1 to 4), chosen in the settings file;
    // where the command line chose one, that one stays. Takes effect when the window opens.
    virtual void setWindowZoom(int) {}
    // The style from the settings file; where the command line chose, that stays.
    virtual void setDisplayStyle(const DisplayStyle&) {}
    // The window's size as the player last left it by resizing it (from the settings file); it
    // wins over the zoom. Takes effect when the window opens.
    virtual void setWindowSize(int /*width*/, int /*height*/) {}
    // The size the player gave the window, once he has resized it.
    virtual std::optional<std::pair<int, int>> playerWindowSize() const { return std::nullopt; }
    // Whether pictures are drawn between the steps: the window keeps what pictureBetween needs.
    virtual bool drawsBetweenSteps() const { return false; }

    // Sound effects (named waves of the program) and one music player.
    virtual bool startSound() = 0;
    virtual void stopSound() = 0;
    virtual bool soundRunning() = 0;
    virtual void playWave(std::string_view name) = 0;
    virtual bool openMusic(const std::string& path) = 0;
    // Plays the open song from its start. With loop, a player that can starts the song again
    // itself the moment it ends, so the frame's loop step finds it still playing; one that cannot
    // stops, and the loop step starts it again. A song that cannot be played is closed.
    virtual bool playMusic(bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicOpen() = 0;
    virtual bool musicStopped() = 0;

    // Modal dialogs; text is UTF-8. The window's front end draws them in the game's window.
    virtual MsgAnswer messageBox(const std::string& text, MsgIcon icon, unsigned buttons, const ButtonLabels& labels) = 0;
    // The saved game chosen (its path, ending in the default extension when the name was given
    // without one), or nothing when the player cancelled; throws FileDialogUnavailable when the
    // desktop's file window was asked for and could not be shown.
    virtual std::optional<std::string> chooseSavedGame(const SavedGameRequest& request) = 0;

    // Where the songs are and the player's files go (settings, own maps, highscores, saved games).
    virtual const GameFolders& folders() const = 0;

    // Runs the message loop until the window is closed or the application ends; returns the exit status.
    virtual int run(WindowEvents& window) = 0;
    // Asks the window to close (the close query runs first).
    virtual void closeWindow() = 0;
    // Ends the application at once, without the close query (the window is still destroyed).
    virtual void terminate() = 0;
};

}  // namespace trivok
