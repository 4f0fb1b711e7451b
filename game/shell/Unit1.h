// TForm1, the game's window: it owns every component of the game and runs everything from one
// frame timer through the scene machine (Title, Gameplay, GameOver, Menu).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "game/platform/Script.h"
#include "game/platform/OnScreenKeyboard.h"
#include "game/platform/Platform.h"
#include "game/play/GameContext.h"
#include "game/play/GameState.h"
#include "game/play/Highscores.h"
#include "game/shell/Controls.h"
#include "shared/IniFile.h"
#include "game/shell/Menus.h"
#include "game/shell/Texts.h"
#include "shared/Input.h"
#include "shared/Motion.h"
#include "shared/Picture.h"
#include "shared/Sprite.h"
#include "shared/Surface.h"

namespace trivok {

enum SceneId : std::uint8_t { SceneNone = 0, Title = 1, Gameplay = 2, GameOver = 3, Menu = 4 };

// What one frame did that a trace reports: effects and dialogs requested.
struct DialogRecord {
    std::string kind;  // "message" or "file"
    std::string text;  // UTF-8
    std::string answer;
};

struct FrameEvents {
    std::vector<std::string> sounds;
    std::vector<DialogRecord> dialogs;
    std::vector<DrawRecord> draws;
};

// How a window starts when it plays a recorded run instead of the player's own game.
struct StartOptions {
    std::optional<std::uint8_t> language;  // instead of the one of the user's locale
    // Set for a replay (--replay): the recording's settings, used instead of the settings file
    // (the defaults for any it lacks). A replay writes no file (settings, highscores, saved
    // games, folders for them): it only shows what was played.
    std::optional<std::vector<ScriptSetting>> settings;
    // Where those settings came from, as messages name it ("the recording run.txt").
    std::string settingsSource;
    // Full screen or a window for this run (the command line's choice); the settings file keeps
    // the player's own until he switches himself.
    std::optional<bool> fullScreen;
};

class TForm1 : public WindowEvents, public GameContext {
public:
    // firstArgument: the game's own argument ("-debug" or a map file; empty for none).
    TForm1(Platform& platform, std::string firstArgument, std::optional<std::uint32_t> seed = std::nullopt,
           StartOptions start = {});
    ~TForm1() override;

    // Window events.
    void FormCreate();
    void FormShow() override;
    void FormKeyDown(KeyCode key, ShiftState shift) override;
    void FormKeyPress(char key) override;
    void FormPadButtonDown(PadButton button) override;
    void DXTimer1Timer() override;
    bool FormCloseQuery() override;
    void FormDestroy() override;
    void reportError(const std::string& message) override;
    const Surface* pictureBetween(double fraction) override;

    // The scene machine.
    void switchScene(std::uint8_t n);
    void resetSceneClock();
    void updateSceneClock();
    void requestNewGame();
    // The player's switch between full screen and the window (F4, the menu).
    void toggleFullScreen();
    // The Gameplay scene's frame step: move, draw, and the decisions on level end and deaths.
    void gameplayTick();
    // Requests a switch that the frame step carries out after the scene step.
    void requestScene(std::uint8_t n);

    // Texts of the current language.
    const std::string& text(TextId id) const { return texts.get(language, id); }
    // What the actors use.
    GameState& state() override { return game; }
    const InputStates& input() const override { return DXInput; }
    std::uint32_t now() override { return platform.tickCount(); }

    // Menu captions that hold option states.
    std::string& menuCaption(int menu, int item) { return menus[static_cast<std::size_t>(menu)].items[static_cast<std::size_t>(item)].caption; }
    bool musicOn() const;
    bool effectsOn() const;
    bool backgroundsOn() const;

    // Components.
    Platform& platform;
    const PictureList& ImageList;
    Surface Draw;
    SpriteEngine DXSpriteEngine;
    InputStates DXInput;
    FrameRateMeter DXTimer1;

    // Window fields.
    std::uint8_t scene = SceneNone;
    std::uint8_t pendingScene = SceneNone;
    std::uint8_t previousScene = Title;
    std::uint32_t sceneElapsedMs = 0;
    std::uint32_t lastTick = 0;

    // Shell state.
    std::string firstArgument;
    std::uint8_t language = 0;
    TextTable texts;
    MenuSet menus{};
    std::uint8_t menuCurrent = 0;
    std::uint8_t menuSelected = 1;
    bool nameEditActive = false;
    std::uint8_t nameEditPlayer = 0;
    char lastTypedKey = '*';
    std::uint8_t typedRepeat = 0;
    std::int32_t userMapIndex = kNoUserMap;
    bool startFullScreen = false;
    bool displayFailed = false;
    // Player 1's x as the last picture shown drew it (between the steps too); -1 without him.
    double drawnPlayerX = -1;

    GameState game;
    std::mt19937 random;

    // Recorded for the trace since it was last taken.
    FrameEvents events;
    // Logs every text and picture drawn into events.draws.
    void recordDraws() { Draw.setDrawLog(&events.draws); }

    // Dialogs through the platform, remembered for the trace.
    MsgAnswer showMessage(const std::string& cp1252Text, MsgIcon icon, unsigned buttons);
    // The buttons of a message box speak the language the game shows.
    ButtonLabels buttonLabels() const;
    // The saved game chosen to write or to load, nothing when cancelled. When the desktop's file
    // window was asked for and could not be shown the player is told so and `unavailable` (if
    // given) is set.
    std::optional<std::string> chooseSavedGame(bool save, bool* unavailable = nullptr);
    // The list of the saved games' folder and the words to show it with.
    SavedGameRequest savedGameRequest(bool save);
    // Builds the menus in the current language, with the Title scene's scroll texts.
    void rebuildMenus();

    // ---- Sound effects and music (Sound.cpp)
    void playEffect(std::string_view name) override;
    void playMusic(std::string_view name, bool loop);
    // Starts the sound device when effects are on (the window being shown).
    void startSoundDevice();
    // The Sound menu's switches; each also sets its caption. The device runs exactly while effects are on.
    void setEffects(bool on);
    // Off stops the song; on plays the song last requested, looping as it did (sets the caption too).
    void setMusic(bool on);
    // The frame step's music loop: a finished song starts again while it should loop.
    void loopMusic();
    std::string musicFile;  // the song last requested, with its folder
    bool musicLoop = false;

    // ---- Title scene (TitleScene.cpp)
    void titleEnter();
    void titleTick();
    void fillScrollTexts();
    bool introMusicStarted = false;
    double scrollPos = 0;
    bool creditsMode = false;
    std::uint32_t sceneStartTick = 0;
    // Story (mode 0) and credits (mode 1) lines per language, Windows-1252: [language][mode][i - 1]
    // holds line i; lines a text does not have stay empty.
    static constexpr std::size_t kScrollLines = 70;
    std::array<std::array<std::array<std::string, kScrollLines>, 2>, 2> scrollTexts{};

    // ---- Game over and highscores (game/shell/GameOverScene.cpp)
    void gameOverEnter();
    void gameOverStep();
    void gameOverLeave();
    std::uint32_t gameOverTick = 0;
    // The ten best results, with plain names; read from "table.mid" at each game over.
    HighscoreTable highscoreTable{};
    // What this game-over screen shows (endReason on entering it): the menu in between clears endReason.
    std::uint8_t gameOverReason = 0;

    // ---- The menu, player names and the user-map choice (MenuScene.cpp, NameEntry.cpp)
    void menuTick();
    // Keys of the Menu scene, after the keys every scene has.
    void menuKeyDown(KeyCode key, ShiftState shift);
    void menuKeyPress(char key);
    void executeMenuCommand();
    void menuBack();
    // The "3D acceleration" item's dialogs in the current language.
    void threeDAccelerationDialogs();
    // The map files of the program's folder, sorted ignoring case; the chosen one looked up.
    void rebuildMapList();
    // Typed characters and Backspace for the names (menu 1) and the map choice (menu 3).
    void nameEntryKeyPress(char key);
    // Up and Down while the map entry is active: through the list and "none".
    void browseMapList(KeyCode key);
    void mapTypeAhead(char c);
    // The map at userMapIndex becomes the choice; any other index means none.
    void takeMapAtIndex();
    // userMapIndex of no map: never a position in mapList, however many maps there are.
    static constexpr std::int32_t kNoUserMap = -1;
    std::vector<std::string> mapList;  // Windows-1252 file names
    // The on-screen keyboard of a name entry, shown while the last input came from a pad: the
    // cross moves it and A presses its key; the keyboard types beside it.
    std::optional<OnScreenKeyboard> nameKeyboard;
    bool nameKeyboardShown() const;
    // A key of the on-screen keyboard pressed: a character typed, the last one taken back, or
    // the entry ended as choosing the player's item again ends it.
    void pressNameKeyboard(const OnScreenKeyboard::Press& press);

    // ---- Settings file (Settings.cpp)
    void loadSettings();
    // The settings that change how a game plays and looks, as the settings file holds them now:
    // what a recording carries so that it plays the same elsewhere.
    std::vector<ScriptSetting> playSettings();
    // False while a recorded run is replayed: it shows the game and leaves every file alone.
    bool writesFiles() const { return !start_.settings; }
    // The players' keys of the [Keys] section, installed in the key table.
    void loadControlKeys(const IniFile& ini);
    ControlKeys controlKeys = gameControlKeys();
    // False when the file could not be written (nothing on disk is changed then). A file that
    // already holds every value is left as it is.
    bool saveSettings();
    // Saves at the close and tells the player, once, when the file could not be written.
    void saveSettingsOrSay();
    std::string settingsPath();

    // ---- Saved games (game/shell/SavedGames.cpp)
    void saveGameOnQuit();
    void loadGame();

private:
    void installKeyTable();
    // Button 1 (Space) pushed on the title or the game-over screen: on to the menu, or a new game.
    void pushButton1();
    // Refreshes the input states from the keys held and both game pads.
    void readInput();
    void switchScene(std::uint8_t n, bool menuReturn);
    void leaveScene();
    void enterScene();
    // The Gameplay scene: entry (builds the level), tick, and the level builder.
    void gameplayEnter();
    void drawScoreLine();
    // The level's still picture: the background, the frame and the sprites drawn first that have
    // not changed since it was made. Most of a level never moves; drawing all of it again in every
    // frame was most of a frame's work. Made again whenever those sprites change.
    struct StillPicture {
        std::vector<Color> pixels;
        std::vector<Sprite::Look> looks;
        int background = -2;
    };
    StillPicture still_;
    // The leading sprites' looks in this frame and the frame before. Every buffer here is reused
    // from frame to frame: a level runs for hours without a new allocation for its picture.
    std::vector<Sprite::Look> looks_, lastLooks_;
    void drawLevelPicture();
    // Motion between the steps (SmoothMotion.cpp): what the level's picture holds under the
    // sprites drawn after the still picture, and where every sprite stood after the last steps.
    void keepMotion(std::size_t firstMoving);
    bool markMovingRows(std::vector<std::uint8_t>& rows);
    struct InBetween {
        MotionBetweenSteps motion;
        std::vector<Sprite*> sprites;  // in the order of motion.newest()
        std::vector<SpritePlace> places;
        std::vector<std::pair<double, double>> kept;
        std::vector<Color> base;
        std::size_t firstMoving = 0;
        std::uint64_t step = 0;  // the step they were kept in
        // Which sprites are on their way between the two steps, and the rows the last picture of
        // this step drew them in: the next picture of the same step puts back only those rows
        // and the rows they move into. Off where a sprite's rows cannot be told.
        std::vector<std::uint8_t> moving, rows;
        bool rowsKnown = false;
        std::uint64_t pictureStep = 0;
        std::unique_ptr<Surface> picture;
    };
    InBetween between_;
    std::uint64_t stepsTaken_ = 0;
    // The player's name as far as it fits into `width` pixels, ending in an ellipsis when cut.
    std::string fittedName(const std::string& name, const TextStyle& style, int width);
    void drawDebugOverlay();
    void buildLevel();
    // Empties the sprite world and drops every reference into it (player actors, the red diamond).
    void clearWorld();
    bool debugOverlay() const { return firstArgument == "-debug"; }
    StartOptions start_;
    bool settingsFailureShown_ = false;
    // The player's own music and effects choices while this run goes without them (no sound
    // device at the start): written to the settings file until he switches the item himself.
    std::optional<bool> keptMusic_, keptEffects_;
    // Likewise the file's full-screen choice while the command line chose otherwise for this run.
    std::optional<bool> keptFullScreen_;
    void switchFullScreen();
    bool menuReturnPending_ = false;  // the pending switch is F1 closing the menu
    bool returnFromMenu_ = false;     // the switch under way is that return: the scene resumes
};

}  // namespace trivok
