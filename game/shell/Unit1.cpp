// TForm1: start-up, the frame step, the scene machine and the keys that work in every scene.
#include "game/shell/Unit1.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "game/play/GameRules.h"
#include "shared/Text.h"

namespace trivok {

TForm1::TForm1(Platform& p, std::string argument, std::optional<std::uint32_t> seed, StartOptions start)
    : platform(p),
      ImageList(embeddedPictures()),
      DXSpriteEngine(ImageList, Surface::kWidth, Surface::kHeight),
      firstArgument(std::move(argument)),
      start_(std::move(start)) {
    random.seed(seed ? *seed : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    installKeyTable();
    FormCreate();
}

TForm1::~TForm1() { Draw.setDrawLog(nullptr); }

void TForm1::installKeyTable() {
    // Up to three keys per input state: the players' controls, and button 1 that the Title and
    // GameOver scenes read.
    for (std::size_t c = 0; c < kControlCount; ++c) DXInput.assign(kControls[c].state, controlKeys[c]);
    DXInput.assign(kButton1, {0x5A, vk::Space, 0});
    DXInput.assign(kButton2, {0x58, vk::Return, 0});
    DXInput.assign(kButton6, {vk::Return, 0, 0});
    DXInput.assign(kButton9, {vk::F2, 0, 0});
}

void TForm1::readInput() {
    // The second game pad steers player 2: its stick or pad and its first button as his keys.
    const std::uint64_t second = platform.secondPadStates();
    std::uint64_t pads = platform.joystickStates();
    auto take = [&](int from, int state) {
        if ((second >> from) & 1u) pads |= std::uint64_t{1} << state;
    };
    const PlayerControls& two = kPlayerTwoControls;
    take(0, two.jump);  // up: jump
    take(1, two.down);
    take(2, two.left);
    take(3, two.right);
    take(kButton1, two.jump);  // button 1: jump too
    DXInput.Update([this](KeyCode k) { return platform.keyHeld(k); }, pads);
}

void TForm1::FormCreate() {
    language = start_.language ? *start_.language : userDefaultLanguage();
    texts.fill();
    lastTypedKey = '*';
    typedRepeat = 0;
    userMapIndex = kNoUserMap;
    previousScene = Title;
    game.ownMapsMode = false;
    creditsMode = false;
    loadSettings();
    menuSelected = 1;
    menuCurrent = 0;
    platform.hideCursor();
    nameEditPlayer = 0;
    nameEditActive = false;
    game.impulseFactor = 1.0;
    game.playerCount = 1;
    game.newGamePending = false;
    game.freshLevel = false;
    if (!platform.initDisplay(false)) {
        displayFailed = true;
        showMessage(text(TextId::MsgDisplayInitFailed), MsgIcon::Error, BtnOK);
        platform.closeWindow();
    }
    // The 256-colour table only matters in palette display modes, which this display never uses.
    switchScene(Title);
}

void TForm1::FormShow() {
    startSoundDevice();
    DXTimer1.reset(platform.tickCount());
}

void TForm1::rebuildMenus() {
    buildMenus(menus, texts, language);
    fillScrollTexts();
}

bool TForm1::musicOn() const { return menus[2].items[kSoundMusicItem].caption == text(TextId::TxtMusicOn); }
bool TForm1::effectsOn() const { return menus[2].items[kSoundEffectsItem].caption == text(TextId::TxtEffectsOn); }
bool TForm1::backgroundsOn() const { return menus[0].items[kMainBackgroundsItem].caption == text(TextId::TxtBackgroundsOn); }

void TForm1::resetSceneClock() {
    sceneElapsedMs = 0;
    lastTick = platform.tickCount();
}

void TForm1::updateSceneClock() {
    std::uint32_t now = platform.tickCount();
    if (now != lastTick) {
        sceneElapsedMs += now - lastTick;
        lastTick = now;
    }
}

void TForm1::leaveScene() {
    readInput();
    switch (scene) {
        case Title: creditsMode = false; break;
        case Gameplay: game.currentFps = DXTimer1.FrameRate(); break;
        case GameOver: gameOverLeave(); break;
        default: break;
    }
}

void TForm1::enterScene() {
    switch (scene) {
        case Title: titleEnter(); break;
        case Gameplay: gameplayEnter(); break;
        case GameOver: gameOverEnter(); break;
        case Menu:
            menuSelected = 1;
            menuCurrent = 0;
            // The menu starts at the main menu, where nothing is typed: an entry cut short by a
            // new game (F2) must not keep Up and Down from moving there.
            nameEditActive = false;
            break;
        default: break;
    }
}

void TForm1::switchScene(std::uint8_t n) { switchScene(n, false); }

void TForm1::switchScene(std::uint8_t n, bool menuReturn) {
    leaveScene();
    scene = n;
    resetSceneClock();
    returnFromMenu_ = menuReturn;
    enterScene();
    returnFromMenu_ = false;
}

void TForm1::requestScene(std::uint8_t n) {
    pendingScene = n;
    menuReturnPending_ = false;
}

void TForm1::requestNewGame() {
    playEffect("Steam1");
    game.ownMapsMode = false;
    game.newGamePending = true;
    game.gameStartTick = platform.tickCount();
    switchScene(Gameplay);
}

void TForm1::toggleFullScreen() {
    keptFullScreen_.reset();
    switchFullScreen();
}

void TForm1::switchFullScreen() {
    const std::string& caption = menuCaption(0, kMainFullScreenItem);
    bool toFullScreen = caption == texts.get(0, TextId::TxtFullScreenOff) || caption == texts.get(1, TextId::TxtFullScreenOff);
    menuCaption(0, kMainFullScreenItem) = text(toFullScreen ? TextId::TxtFullScreenOn : TextId::TxtFullScreenOff);
    platform.finalizeDisplay();
    if (!platform.initDisplay(toFullScreen))
        throw std::runtime_error(cp1252ToUtf8(text(TextId::MsgDisplayInitFailed)));
}

MsgAnswer TForm1::showMessage(const std::string& cp1252Text, MsgIcon icon, unsigned buttons) {
    std::string utf8 = cp1252ToUtf8(cp1252Text);
    MsgAnswer answer = platform.messageBox(utf8, icon, buttons, buttonLabels());
    events.dialogs.push_back({"message", utf8, std::string(answerName(answer))});
    return answer;
}

std::optional<std::string> TForm1::chooseSavedGame(bool save, bool* unavailable) {
    std::optional<std::string> path;
    try {
        path = platform.chooseSavedGame(savedGameRequest(save));
    } catch (const FileDialogUnavailable&) {
        events.dialogs.push_back({"file", "", "Failed"});
        showMessage(text(TextId::MsgFileDialogFailed), MsgIcon::Error, BtnOK);
        if (unavailable) *unavailable = true;
        return std::nullopt;
    }
    events.dialogs.push_back({"file", path.value_or(""), path ? "OK" : "Cancel"});
    return path;
}

ButtonLabels TForm1::buttonLabels() const {
    auto label = [this](TextId id) { return cp1252ToUtf8(text(id)); };
    return {label(TextId::TxtButtonYes), label(TextId::TxtButtonNo), label(TextId::TxtButtonOK),
            label(TextId::TxtButtonRetry), label(TextId::TxtButtonCancel)};
}

void TForm1::reportError(const std::string& message) {
    MsgAnswer answer = platform.messageBox(message, MsgIcon::Error, BtnOK, buttonLabels());
    events.dialogs.push_back({"message", message, std::string(answerName(answer))});
}

void TForm1::DXTimer1Timer() {
    ++stepsTaken_;
    DXTimer1.frame(platform.tickCount());
    readInput();
    if (!platform.canDraw()) return;
    switch (scene) {
        case Title: titleTick(); break;
        case Gameplay: gameplayTick(); break;
        case GameOver: gameOverStep(); break;
        case Menu: menuTick(); break;
        default: break;
    }
    if (pendingScene != SceneNone) {
        std::uint8_t target = pendingScene;
        bool menuReturn = menuReturnPending_;
        menuReturnPending_ = false;
        switchScene(target, menuReturn);
        pendingScene = SceneNone;
    }
    loopMusic();
    game.xStep = 15;
    if (startFullScreen) {
        startFullScreen = false;
        switchFullScreen();
    }
    platform.present(Draw);
}

void TForm1::FormKeyDown(KeyCode key, ShiftState shift) {
    const bool ctrlAlt = shift.ctrl && shift.alt;
    if (key == vk::Multiply && ctrlAlt) {
        // Level skip.
        game.levelState.number = nextLevelNumber(game.levelState.number);
        game.freshLevel = true;
        requestScene(Gameplay);
        platform.present(Draw);
    }
    if (key == vk::Divide && ctrlAlt) {
        for (int p = 1; p <= 2; ++p)
            game.players[static_cast<std::size_t>(p)].lives =
                static_cast<std::int8_t>(static_cast<std::uint8_t>(game.players[static_cast<std::size_t>(p)].lives) + 5);
    }
    if (key == vk::F1) {
        if (scene != Menu) {
            requestScene(Menu);
            nameEditActive = false;
            previousScene = scene;
        } else if (menuCurrent == 3) {
            requestNewGame();
        } else {
            requestScene(previousScene);
            menuReturnPending_ = true;
            previousScene = Menu;
        }
        playEffect("menu");
    }
    if (key == vk::F2) requestNewGame();
    if (key == vk::F4 && !shift.alt) toggleFullScreen();
    if (scene == Menu) menuKeyDown(key, shift);
}

void TForm1::FormPadButtonDown(PadButton button) {
    std::optional<KeyCode> key = padNavigationKey(button);
    if (!key) return;
    switch (scene) {
        case Gameplay:
            // The pads steer the players here: a jump must not choose or go back as well. Only
            // the menu (Start) and full screen (Back) are theirs in play.
            if (*key != vk::F1 && *key != vk::F4) return;
            break;
        case Title:
        case GameOver:
            // A leaves these screens as Space does, on every pad; Start starts a game from the title.
            if (button == PadButton::A) return pushButton1();
            if (scene == Title && *key == vk::F1) key = vk::F2;
            break;
        default: break;
    }
    // Then the key as the keyboard gives it: the key-down event and the character it types.
    FormKeyDown(*key, ShiftState{});
    if (const std::optional<char> c = keyCharacter(*key, false)) FormKeyPress(*c);
}

void TForm1::pushButton1() {
    if (scene == Title) {
        switchScene(Menu);
        playEffect("boom");
    } else if (scene == GameOver) {
        requestNewGame();
    }
}

void TForm1::FormKeyPress(char key) {
    // Typed characters matter only in the menu.
    if (scene == Menu) menuKeyPress(key);
}

// A start that never showed a window (no usable display) has nothing of the player's to keep: the
// menu captions it would write from were never shown or chosen.
bool TForm1::FormCloseQuery() {
    if (!displayFailed) saveSettingsOrSay();
    return true;
}

void TForm1::FormDestroy() {
    if (!displayFailed) saveSettingsOrSay();
}

void TForm1::saveSettingsOrSay() {
    if (saveSettings() || settingsFailureShown_) return;
    // Said once: the close query and the end of the window both save.
    settingsFailureShown_ = true;
    showMessage(text(TextId::MsgSettingsSaveFailed) + "\n" + utf8ToCp1252(settingsPath()), MsgIcon::Error, BtnOK);
}

}  // namespace trivok
