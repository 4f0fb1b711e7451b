// The language-dependent texts of the game: one table with a German and an English row.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace trivok {

// The project's web address, shown on the opening screen and in a few texts. On the opening
// screen it must end before the closing parenthesis at x 565.
inline constexpr std::string_view kWebAddress = "www.lumo-team.test";

enum class TextId : std::uint8_t {
    MsgMediaPlayerFailed,
    MsgHighscoreSaveFailed,
    TxtNoUsermap,
    TxtBackgroundsOff,
    TxtScore,
    TxtHealth,
    TxtLives,
    MsgUsermapNotFound,
    TxtWin1,
    TxtWin2,
    TxtWin3,
    TxtWin4,
    TxtNoName,
    TxtNewGame,
    TxtPlayOwnMaps,
    TxtPlayerNames,
    TxtUserMap,
    TxtMultiplayerOff,
    TxtMultiplayerOn,
    TxtSound,
    TxtFullScreenOff,
    TxtFullScreenOn,
    Txt3DAccelerationOff,
    TxtBackgroundsOn,
    TxtCredits,
    TxtLoadSavestate,
    TxtQuitGame,
    TxtChangeLanguage,
    TxtEnterPlayerNames,
    TxtMusicOn,
    TxtMusicOff,
    TxtEffectsOn,
    TxtEffectsOff,
    MsgDisplayInitFailed,
    MsgSaveGamestate,
    MsgGamestateSaveFailed,
    MsgGamestateLoadFailed,
    MsgSettingsSaveFailed,
    MsgFileDialogFailed,
    // Captions of the message boxes' buttons and titles of the file dialogs.
    TxtButtonYes,
    TxtButtonNo,
    TxtButtonOK,
    TxtButtonRetry,
    TxtButtonCancel,
    TxtSaveGameTitle,
    TxtLoadGameTitle,
    // The list of saved games in the game's window, and its on-screen keyboard.
    TxtSavedGameNew,
    TxtSavedGameOtherFolder,
    TxtSavedGameName,
    TxtSavedGameWhen,
    TxtSavedGameLevel,
    TxtSavedGamePlayers,
    TxtSavedGameLives,
    TxtSavedGamesNone,
    TxtSavedGameNamePrompt,
    MsgSavedGameReplace,
    TxtSavedGamesHint,
    TxtSavedGamesPadHint,
    TxtKeySpace,
    TxtKeyDelete,
    // The title's and the game-over screen's prompts when the player's last input came from a pad.
    TxtPushPadA,
    TxtPushPadAToRestart,
    Count
};

constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::Count);

// Texts are Windows-1252 byte strings, like every string the game shows or stores.
class TextTable {
public:
    // Fills both rows.
    void fill();
    const std::string& get(std::uint8_t language, TextId id) const {
        return rows_[language == 1 ? 1 : 0][static_cast<std::size_t>(id)];
    }

private:
    std::array<std::array<std::string, kTextCount>, 2> rows_;
};

// The language of a locale name ("de_DE.UTF-8" German, "en_US" English, anything else German).
std::uint8_t languageFromLocale(std::string_view locale);
// The user's language from LC_ALL, then LC_MESSAGES, then LANG: 0 German, 1 English.
std::uint8_t userDefaultLanguage();

}  // namespace trivok
