// The SDL2 front end: the real window, keyboard and joystick, SDL_mixer sound, the game's own
// dialogs drawn in its window, and the desktop's file window through zenity.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "game/platform/Headless.h"
#include "game/platform/PadInput.h"
#include "game/platform/Platform.h"
#include "game/platform/Script.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
struct _SDL_GameController;
struct Mix_Chunk;

namespace trivok {
class SongPlayer;
class SdlPicture;
class GameDialog;
class FramePacer;
}

namespace trivok {

class SdlPlatform : public Platform {
public:
    // Everything in one program folder, as with --home.
    explicit SdlPlatform(const std::string& programFolder);
    explicit SdlPlatform(GameFolders folders);
    ~SdlPlatform() override;

    std::uint32_t tickCount() override;
    void sleep(std::uint32_t ms) override;
    bool keyHeld(KeyCode key) override;
    std::uint64_t joystickStates() override { return padInput_[0].states(); }
    std::uint64_t secondPadStates() override { return padInput_[1].states(); }
    bool lastInputFromPad() const override { return lastInputFromPad_; }

    bool initDisplay(bool fullScreen) override;
    void finalizeDisplay() override;
    bool canDraw() override;
    void present(const Surface& surface) override;
    void hideCursor() override;
    void setWindowZoom(int zoom) override;
    void setDisplayStyle(const DisplayStyle& style) override;
    void setWindowSize(int width, int height) override;
    std::optional<std::pair<int, int>> playerWindowSize() const override { return playerSize_; }
    bool drawsBetweenSteps() const override { return smooth_; }
    // The style the command line chose: the settings file's is not taken then.
    void fixScale(ScaleMode mode) {
        scale_ = mode;
        scaleFixed_ = true;
    }
    void fixSmooth(bool on) {
        smooth_ = on;
        smoothFixed_ = true;
    }
    // The zoom the command line chose: the settings file's is not taken then.
    void fixWindowZoom(int zoom) {
        zoom_ = zoom;
        zoomFixed_ = true;
        zoomChosen_ = true;
    }
    // Where the window's top-left corner goes (its frame's, under a window manager); without it
    // the window opens in the middle of the screen.
    void placeWindow(int x, int y) { position_ = std::pair<int, int>{x, y}; }
    // Records the run: the clock becomes the headless one (50 ms a frame and the waits), so that
    // the recording plays back headless frame for frame.
    void setRecorder(ScriptRecorder* recorder) { recorder_ = recorder; }

    bool startSound() override;
    void stopSound() override;
    bool soundRunning() override { return effectsRunning_; }
    void playWave(std::string_view name) override;
    bool openMusic(const std::string& path) override;
    bool playMusic(bool loop) override;
    void stopMusic() override;
    bool musicOpen() override { return !musicPath_.empty(); }
    bool musicStopped() override;

    MsgAnswer messageBox(const std::string& text, MsgIcon icon, unsigned buttons, const ButtonLabels& labels) override;
    std::optional<std::string> chooseSavedGame(const SavedGameRequest& request) override;

    const GameFolders& folders() const override { return folders_; }
    int run(WindowEvents& window) override;
    void closeWindow() override { closeRequested_ = true; }
    void terminate() override { terminated_ = true; }

    // Called after each frame with its number (for screenshots of what the window shows).
    void setFrameObserver(std::function<void(int)> observer) { observer_ = std::move(observer); }
    // Saves what the window shows now as a PNG.
    bool saveScreenshot(const std::string& path);
    // Called after each picture shown, with the fraction of the step it was drawn at (1 for the
    // newest step's own picture).
    void setPresentObserver(std::function<void(double)> observer) { presentObserver_ = std::move(observer); }

    // Shows pictures between the steps at the display's rate until `untilMs` (milliseconds of
    // SDL's clock) or until an event comes in: true when one came and is in `event`.
    bool waitShowingMotion(WindowEvents& window, double untilMs, SDL_Event* event);
    // A step of the rules ran; it was due at `dueMs`.
    void stepTaken(double dueMs);
    static double clockMs();
    // Takes a pad's event into its input states and the recording; returns the buttons it
    // pushed for menus (a button down, or the directions its stick newly holds); a pushed
    // direction starts repeating. With a window they go to it. Without one (a dialog's own loop
    // takes the event) only releases are recorded: the recording keeps the dialog's answer, and
    // nothing stays held in its replay.
    std::vector<PadButton> takePadEvent(const SDL_Event& e, WindowEvents* window);

private:
    // Shows the last frame presented again, as when the window was uncovered.
    void repaint();
    // The desktop's file window (zenity): the file chosen, nothing when cancelled; throws
    // FileDialogUnavailable when it could not be shown.
    std::optional<std::string> fileDialog(const FileDialogRequest& request);
    // Runs a dialog of the game's own in the window until it is done (SdlDialogs.cpp).
    void runDialog(GameDialog& dialog);
    // Draws the dialog over the dimmed picture of the last step and shows it.
    void showDialog(GameDialog& dialog, const std::vector<Color>& under);
    // The point of the play area under a point of the window; nothing on the borders.
    std::optional<std::pair<int, int>> playAreaPoint(int windowX, int windowY) const;
    bool openAudio();
    // A sound effect ready for the device, or nullptr when the game has no such wave.
    Mix_Chunk* wave(std::string_view name);
    void closeMusic();
    // Game pads: the first steers player 1, the second player 2, and every pad steers menus and
    // dialogs; plugged in and out at any time.
    void takeController(int deviceIndex);
    void letGoController(int instanceId);
    // The place of a pad in pads_, or -1 for a pad not taken.
    int padPlace(int instanceId) const;
    // A pad's button goes down or up, as takePadEvent takes it.
    void padButton(int place, PadButton button, bool down, WindowEvents* window, std::vector<PadButton>& pushed);
    // The direction pushed last on any pad repeats while it is held, as a held arrow key does.
    void repeatPadDirection(WindowEvents& window);
    // The largest zoom up to the one asked for whose window fits the usable screen, with a frame
    // of that many pixels across and down around it.
    int fittingZoom(int frameWidth, int frameHeight) const;
    // Shows the picture `fraction` of the way between the last two steps.
    void showPictureBetween(WindowEvents& window, double fraction);
    void handleEvent(WindowEvents& window, const SDL_Event& e);
    ShiftState shiftState() const;
    // A key came up: the game hears of it when it held the key.
    void keyReleased(KeyCode key);

    GameFolders folders_;
    bool videoReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPicture> picture_;
    ScaleMode scale_ = ScaleMode::Fill;
    bool smooth_ = true, scaleFixed_ = false, smoothFixed_ = false;
    bool zoomChosen_ = false;
    std::optional<std::pair<int, int>> savedSize_, playerSize_, openedSize_;
    std::unique_ptr<FramePacer> pacer_;
    const Surface* stepPicture_ = nullptr;  // the newest step's picture
    bool stepPictureNew_ = false;           // not shown yet
    bool showingMotion_ = false;            // a loop draws the pictures between the steps
    std::function<void(double)> presentObserver_;
    bool fullScreen_ = false;
    int windowX_ = 0, windowY_ = 0;
    bool placementSaved_ = false;
    bool active_ = true, minimized_ = false;
    std::set<KeyCode> held_;
    std::array<_SDL_GameController*, kMaxPads> pads_{};
    std::array<PadInput, kMaxPads> padInput_{};
    PadRepeat padRepeat_;
    bool lastInputFromPad_ = false;
    int zoom_ = 1;
    bool zoomFixed_ = false;
    std::optional<std::pair<int, int>> position_;
    ScriptRecorder* recorder_ = nullptr;
    std::uint32_t virtualTick_ = 1000000;
    bool audioOpen_ = false, audioFailed_ = false, effectsRunning_ = false;
    std::map<std::string, Mix_Chunk*> waves_;  // converted when first played; nullptr: no such wave
    std::unique_ptr<SongPlayer> songs_;  // with the sound device, when there is a soundfont
    std::string musicPath_;              // the song open, played from its start by playMusic
    bool closeRequested_ = false, terminated_ = false;
    std::function<void(int)> observer_;
    std::thread fontLookup_;  // the game's font, looked up while the window opens
    std::unique_ptr<Surface> dialogPicture_;  // what the window shows while a dialog is open
};

}  // namespace trivok
