// The text table in both languages and the choice of the start language.
#include "game/shell/Texts.h"

#include <cstdlib>

#include "shared/Text.h"

namespace trivok {
namespace {

// One text in both languages; `id` says where `fill` puts it, so the rows may be listed in any
// order.
struct Row {
    TextId id;
    std::string_view german, english;  // UTF-8 here, stored as Windows-1252
};

// Only the count of rows is checked, not the ids. A row that repeated an id would overwrite that
// id's texts and leave another id's two strings empty.
constexpr Row kRows[] = {
    {TextId::MsgMediaPlayerFailed, "Der Mediaplayer funktioniert nicht!", "Mediaplayer doesnt work!"},
    {TextId::MsgHighscoreSaveFailed, "Beim Speichern der Highscores ist ein Fehler aufgetreten!", "Error Saving highscores"},
    {TextId::TxtNoUsermap, "<Keine Usermap>", "<No Usermap>"},
    {TextId::TxtBackgroundsOff, "Hintergründe: AUS", "Backgrounds: OFF"},
    {TextId::TxtScore, "Punkte: ", "Score: "},
    {TextId::TxtHealth, "Health: ", "Health: "},
    {TextId::TxtLives, "Leben:  ", "Lives: "},
    {TextId::MsgUsermapNotFound, "Die Usermap konnte nicht gefunden werden", "Error loading Usermap"},
    {TextId::TxtWin1, "Herzlichen Glückwunsch. Sie haben das Abenteuer überlebt!", "Congratulations! You survived the adventure!"},
    {TextId::TxtWin2, "Da wir nie gedacht hätten, daß dies je einer schafft,", "We did not expect anyone to make it, therefore,"},
    {TextId::TxtWin3, "gibt es keine Schlußanimation! (Die hätte unser Budget", "here is no ending sequence! (We weren´t able to"},
    {TextId::TxtWin4, "", ""},  // ends with the web address, filled below
    {TextId::TxtNoName, "Namenlos", "No Name"},
    {TextId::TxtNewGame, "Neues Spiel (F2)", "New Game (F2)"},
    {TextId::TxtPlayOwnMaps, "Eigene Maps spielen", "Play own maps"},
    {TextId::TxtPlayerNames, "Spielernamen", "Playername"},
    {TextId::TxtUserMap, "User Map", "User Map"},
    {TextId::TxtMultiplayerOff, "Multiplayer: AUS", "Multiplayer: OFF"},
    {TextId::TxtMultiplayerOn, "Multiplayer: AN", "Multiplayer: ON"},
    {TextId::TxtSound, "Sound", "Sound"},
    {TextId::TxtFullScreenOff, "Vollbild: AUS (F4)", "Full Screen: OFF (F4)"},
    {TextId::TxtFullScreenOn, "Vollbild: AN (F4)", "Full Screen: ON (F4)"},
    {TextId::Txt3DAccelerationOff, "3D Beschleunigung: AUS", "3D Acceleration: OFF"},
    {TextId::TxtBackgroundsOn, "Hintergründe: AN", "Backgrounds: ON"},
    {TextId::TxtCredits, "Credits", "Credits"},
    {TextId::TxtLoadSavestate, "Spielstand laden", "Load Savestate"},
    {TextId::TxtQuitGame, "Spiel beenden (ALT+F4)", "Quit Game (ALT+F4)"},
    // Each row names the switch in the language it switches to.
    {TextId::TxtChangeLanguage, "Change Language", "Sprache ändern"},
    {TextId::TxtEnterPlayerNames, "Spielernamen eingeben", "Enter Playernames"},
    {TextId::TxtMusicOn, "Musik: AN", "Music: ON"},
    {TextId::TxtMusicOff, "Musik: AUS", "Music: OFF"},
    {TextId::TxtEffectsOn, "Effekte: AN", "SoundFX: ON"},
    {TextId::TxtEffectsOff, "Effekte: AUS", "SoundFX: OFF"},
    {TextId::MsgDisplayInitFailed, "Direct Draw konnte nicht initialisiert werden!!", "Direct Draw could not be initialized!"},
    {TextId::MsgSaveGamestate, "Spielstand Speichern?", "Save gamestate?"},
    {TextId::MsgGamestateSaveFailed, "Beim Speichern ist ein Fehler aufgetreten!", "Error saving Gamestate"},
    // A saved game that is cut short, unreadable or holds values no game can have.
    {TextId::MsgGamestateLoadFailed, "Der Spielstand konnte nicht geladen werden!", "Error loading Gamestate"},
    {TextId::MsgSettingsSaveFailed, "Die Einstellungen konnten nicht gespeichert werden:", "Error saving settings:"},
    // No file dialog could be opened (zenity missing or failing): nothing was chosen or cancelled.
    {TextId::MsgFileDialogFailed, "Der Dateidialog konnte nicht geöffnet werden (ist zenity installiert?).",
     "The file dialog could not be opened (is zenity installed?)."},
    {TextId::TxtButtonYes, "Ja", "Yes"},
    {TextId::TxtButtonNo, "Nein", "No"},
    {TextId::TxtButtonOK, "OK", "OK"},
    {TextId::TxtButtonRetry, "Wiederholen", "Retry"},
    {TextId::TxtButtonCancel, "Abbrechen", "Cancel"},
    {TextId::TxtSaveGameTitle, "Trivok – Spielstand speichern", "Trivok – Save gamestate"},
    {TextId::TxtLoadGameTitle, "Trivok – Spielstand laden", "Trivok – Load gamestate"},
    {TextId::TxtSavedGameNew, "Neuer Spielstand", "New saved game"},
    {TextId::TxtSavedGameOtherFolder, "Anderer Ordner …", "Other folder …"},
    {TextId::TxtSavedGameName, "Name", "Name"},
    {TextId::TxtSavedGameWhen, "Gespeichert", "Saved"},
    {TextId::TxtSavedGameLevel, "Level", "Level"},
    {TextId::TxtSavedGamePlayers, "Spieler", "Players"},
    {TextId::TxtSavedGameLives, "Leben", "Lives"},
    {TextId::TxtSavedGamesNone, "Keine Spielstände in diesem Ordner", "No saved games in this folder"},
    {TextId::TxtSavedGameNamePrompt, "Name:", "Name:"},
    // %1 stands for the saved game's name.
    {TextId::MsgSavedGameReplace, "Den Spielstand „%1“ überschreiben?", "Replace the saved game “%1”?"},
    {TextId::TxtSavedGamesHint, "Pfeiltasten: wählen   Enter: nehmen   Esc: zurück", "Arrows: choose   Enter: take   Esc: back"},
    {TextId::TxtSavedGamesPadHint, "Kreuz: wählen   A: nehmen   B: zurück", "Cross: choose   A: take   B: back"},
    {TextId::TxtKeySpace, "Leer", "Space"},
    {TextId::TxtKeyDelete, "Löschen", "Delete"},
    {TextId::TxtPushPadA, "A-Taste drücken", "PUSH Button A"},
    {TextId::TxtPushPadAToRestart, "Neues Spiel mit A-Taste", "PUSH Button A to Restart"},
};
// Ties the table to the enum: adding a `TextId` without a row, or a row without a `TextId`, stops
// the build.
static_assert(std::size(kRows) == kTextCount, "every text has a row");

}  // namespace

// Row 0 of `rows_` takes the German column and row 1 the English column, matching `get`, which
// sends language 1 to English and any other value to German. Each string is converted from UTF-8
// to Windows-1252, so "ü" ends as the single byte the game's text drawing expects.
void TextTable::fill() {
    for (const Row& r : kRows) {
        rows_[0][static_cast<std::size_t>(r.id)] = utf8ToCp1252(r.german);
        rows_[1][static_cast<std::size_t>(r.id)] = utf8ToCp1252(r.english);
    }
    // `TxtWin4` is built here because it needs `kWebAddress`. Its empty row in `kRows` is
    // overwritten after the loop.
    const std::string web(kWebAddress);
    // The closing ")" ends the parenthesis opened in `TxtWin3` ("(Die hätte unser Budget" / "(We
    // weren´t able to"), so the four win lines read as one sentence.
    rows_[0][static_cast<std::size_t>(TextId::TxtWin4)] = utf8ToCp1252("auch gesprengt; Spendenaddresse unter ") + web + ")";
    rows_[1][static_cast<std::size_t>(TextId::TxtWin4)] = "afford it, anyway; Donate us money! " + web + ")";
}

// Only a primary part equal to "en", in any case, gives English. For example "EN_us" becomes "en"
// and returns 1. "de_DE.UTF-8", "fr", "C", "POSIX" and the empty string all return 0.
std::uint8_t languageFromLocale(std::string_view locale) {
    // The primary language is the part before '_', '.' or '@': "de" German, "en" English.
    std::size_t end = locale.find_first_of("_.@");
    // With no separator, `find_first_of` returns `npos`, and `substr(0, npos)` keeps the whole
    // name, so "en" alone still counts.
    std::string primary = toLowerAscii(locale.substr(0, end));
    if (primary == "en") return 1;
    return 0;
}

// The first variable that is set and non-empty decides, even when its language is neither. For
// example, LC_ALL="fr_FR" gives 0 without LANG being read. An empty value is skipped like an unset
// one.
std::uint8_t userDefaultLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return languageFromLocale(value);
    }
    // No variable set: German.
    return 0;
}

}  // namespace trivok
