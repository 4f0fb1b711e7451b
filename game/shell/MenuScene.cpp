// The Menu scene: drawing the menu, navigation and the menu commands.
#include "game/shell/Unit1.h"
#include "shared/Text.h"

namespace trivok {
namespace {

constexpr std::string_view kVersionLine = "Trivok v" TRIVOK_VERSION;
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr int kItemTop = 235, kItemStep = 25;

// The player names menu is drawn further left to leave room for the names beside its items.
constexpr int titleX(int menu) { return menu == 1 ? 210 : 340; }
constexpr int itemX(int menu) { return menu == 1 ? 180 : 310; }

// The answers to the "3D acceleration" item, one row per language (UTF-8 here).
struct ThreeDTexts {
    std::string_view noAcceleration, donate, donateYes, rethink, thanks, thinkOfTheFun;
};
constexpr ThreeDTexts kThreeD[2] = {
    {"Es gibt keine 3D Beschleunigung!!",
     "Wenn Sie unbedingt 3D Beschleunigung wollen, sollten sie eine \r\nSpende an uns erwägen!",
     "Klasse! Unsere Kontonummer gibt's unter ", "Wollen Sie es sich nicht nochmal überlegen??", "Danke!",
     "Bedenken Sie mal wieviel Spaß Sie mit diesem Spiel haben!"},
    {"There is no 3D acceleration!!", "If you want 3D acceleration, you should \r\ndonate some money!!",
     "Cool! Our bank informations can be found at's ", "Don´t you want to rethink it???", "THANX!",
     "Just think of all the fun you have playing this game!!"},
};

}  // namespace

void TForm1::menuTick() {
    const MenuRecord& menu = menus[menuCurrent];
    const int m = menuCurrent;
    Draw.Fill(rgb(0, 0, 0));
    Draw.DrawPattern(ImageList.Find("trivok"), 0, 250, 20);
    Draw.TextOut(730, 585, kVersionLine, TextStyle{"Arial", 8, kWhite});
    Draw.TextOut(titleX(m), 225, menu.title, TextStyle{"Arial", 27, kRed});
    for (int i = 1; i <= menu.itemCount; ++i) {
        const bool selected = i == menuSelected;
        Draw.TextOut(itemX(m), kItemTop + kItemStep * i, menu.items[static_cast<std::size_t>(i)].caption,
                     TextStyle{"Arial", selected ? 17 : 16, selected ? kRed : kWhite});
    }
    if (m == 1)
        for (int j = 1; j <= 2; ++j) {
            const bool edited = nameEditActive && j == menuSelected;
            Draw.TextOut(300, kItemTop + kItemStep * j, game.players[static_cast<std::size_t>(j)].name,
                         TextStyle{"Arial", 17, edited ? kWhite : kRed});
        }
    if (nameKeyboardShown()) nameKeyboard->draw(Draw, (Surface::kWidth - OnScreenKeyboard::kWidth) / 2, 340);
    if (m == 3)
        Draw.TextOut(430, 260, game.userMapName.empty() ? text(TextId::TxtNoUsermap) : game.userMapName,
                     TextStyle{"Arial", 17, nameEditActive ? kRed : kWhite});
}

void TForm1::menuKeyDown(KeyCode key, ShiftState) {
    const std::uint8_t count = menus[menuCurrent].itemCount;
    if (key == vk::Escape) menuBack();
    if (key == vk::Up && !nameEditActive) {
        menuSelected = menuSelected > 1 ? static_cast<std::uint8_t>(menuSelected - 1) : count;
        playEffect("menu");
    }
    if (key == vk::Down && !nameEditActive) {
        menuSelected = menuSelected < count ? static_cast<std::uint8_t>(menuSelected + 1) : std::uint8_t{1};
        playEffect("menu");
    }
    if (nameKeyboardShown() && (key == vk::Up || key == vk::Down || key == vk::Left || key == vk::Right))
        nameKeyboard->key(key);
    // Every key re-selects the browsed map while the map entry is active.
    if (nameEditActive && menuCurrent == 3) browseMapList(key);
}

void TForm1::menuKeyPress(char key) {
    // The pad's A (Enter) presses the on-screen keyboard's key while it is shown.
    if (key == '\r' && nameKeyboardShown()) {
        pressNameKeyboard(nameKeyboard->current());
        return;
    }
    // Enter and Space run the selected item first; a Space that starts a name entry then counts
    // as the name's first character.
    if (key == '\r' || key == ' ') executeMenuCommand();
    nameEntryKeyPress(key);
}

void TForm1::executeMenuCommand() {
    const MenuRecord& menu = menus[menuCurrent];
    if (menuSelected < 1 || menuSelected > menu.itemCount) return;
    const std::uint8_t c = menu.items[menuSelected].command;
    if (c < 128) {
        if (c >= menus.size()) return;
        menuCurrent = c;
        menuSelected = 1;
        if (c == 3) rebuildMapList();
        return;
    }
    auto toggleNameEntry = [this](std::uint8_t player) {
        nameEditActive = !nameEditActive;
        nameEditPlayer = nameEditPlayer == 0 ? player : 0;
        // Each entry's keyboard starts at its first key, in the language shown.
        if (nameEditActive)
            nameKeyboard.emplace(text(TextId::TxtKeySpace), text(TextId::TxtKeyDelete), text(TextId::TxtButtonOK));
    };
    switch (c) {
        case CmdChangeLanguage:
            language = language == 1 ? 0 : 1;
            rebuildMenus();
            break;
        case CmdBackgrounds:
            menuCaption(0, kMainBackgroundsItem) = text(menuCaption(0, kMainBackgroundsItem) == text(TextId::TxtBackgroundsOff)
                                                             ? TextId::TxtBackgroundsOn
                                                             : TextId::TxtBackgroundsOff);
            break;
        case CmdLoadGame: loadGame(); break;
        case CmdPlayOwnMaps:
            game.ownMapsMode = true;
            playEffect("Steam1");
            game.newGamePending = true;
            game.gameStartTick = platform.tickCount();
            switchScene(Gameplay);
            break;
        case CmdCredits:
            creditsMode = true;
            switchScene(Title);
            break;
        case Cmd3DAcceleration: threeDAccelerationDialogs(); break;
        case CmdEditMapName: nameEditActive = !nameEditActive; break;
        case CmdNewGame: requestNewGame(); break;
        case CmdFullScreen: toggleFullScreen(); break;
        // The switches set their captions themselves, and leave them off when the device fails.
        case CmdEffects: setEffects(!effectsOn()); break;
        case CmdMusic: setMusic(!musicOn()); break;
        case CmdEditPlayer2Name: toggleNameEntry(2); break;
        case CmdEditPlayer1Name: toggleNameEntry(1); break;
        case CmdQuit: saveGameOnQuit(); break;
        case CmdMultiplayer: {
            const bool two = menuCaption(0, kMainMultiplayerItem) == text(TextId::TxtMultiplayerOff);
            menuCaption(0, kMainMultiplayerItem) = text(two ? TextId::TxtMultiplayerOn : TextId::TxtMultiplayerOff);
            game.playerCount = two ? 2 : 1;
            requestNewGame();
            break;
        }
        default: break;
    }
}

void TForm1::menuBack() {
    if (menus[menuCurrent].parent == 255) {
        // Back to where the menu was opened, as it was: no leave or enter step, the clock runs on.
        scene = previousScene;
    } else if (menuCurrent == 3) {
        // Leaving the map choice plays the chosen map.
        menuCurrent = 0;
        requestNewGame();
    } else {
        menuCurrent = menus[menuCurrent].parent;
    }
    nameEditActive = false;
}

void TForm1::threeDAccelerationDialogs() {
    const ThreeDTexts& t = kThreeD[language == 1 ? 1 : 0];
    auto say = [this](std::string_view utf8, MsgIcon icon, unsigned buttons, std::string_view tail = {}) {
        return showMessage(utf8ToCp1252(utf8) + std::string(tail), icon, buttons);
    };
    if (say(t.noAcceleration, MsgIcon::Error, BtnOK | BtnRetry) != MsgAnswer::Retry) return;
    if (say(t.donate, MsgIcon::Confirmation, BtnYes | BtnNo) == MsgAnswer::Yes) {
        say(t.donateYes, MsgIcon::Information, BtnOK, kWebAddress);
        return;
    }
    const bool rethought = say(t.rethink, MsgIcon::Warning, BtnYes | BtnNo) == MsgAnswer::Yes;
    say(rethought ? t.thanks : t.thinkOfTheFun, MsgIcon::None, BtnOK);
}

}  // namespace trivok
