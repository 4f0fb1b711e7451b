// The table of the editor's English texts and the choice of language.
#include "editor/Language.h"

#include <cstdlib>
#include <iterator>

namespace trivok::editor {

// Each row pairs a German text of the editor with its English one. translate and hasEnglish look a
// text up by comparing whole strings, so a key must match the German exactly, with its "&"
// accelerator mark, its line breaks, its typographic quotes and its placeholders such as %1. A
// German text without a row is shown in German even when English is chosen. If a German text were
// listed twice, translate would return the English of the first row. Placeholders and the date
// pattern row are looked up as they stand, with nothing filled in, so the English keeps the same
// %1, %2 or pattern letters.
const TextRow kEnglishTexts[] = {
    // The window and its menus.
    {"Der ultimative Trivmaker für DAS Spiel", "The ultimate Trivmaker for THE game"},
    {"Datei", "File"},
    {"&Neu...", "&New..."},
    {"Ö&ffnen...", "&Open..."},
    {"&Speichern", "&Save"},
    {"Speichern &unter ...", "Save &as ..."},
    {"&Beenden", "&Quit"},
    {"Bearbeiten", "Edit"},
    {"&Rückgängig", "&Undo"},
    {"&Wiederherstellen", "&Redo"},
    {"&Kopieren", "&Copy"},
    {"&Einfügen", "&Paste"},
    {"Optionen", "Options"},
    {"Raster", "Grid"},
    {"&Punktezeile", "&Score line"},
    {"&Startpunkt der Spieler", "Players' st&art"},
    {"&Laufwege der Würmer und Käfer", "&Ways of the worms and beetles"},
    {"&Kachelraster (32 Pixel)", "&Tile raster (32 pixels)"},
    {"&Hintergrund", "&Background"},
    {"Kein Hintergrund", "No background"},
    {"Sonnige Wiese", "Sunny meadow"},
    {"Sonnenuntergang", "Sunset"},
    {"Sternennacht", "Starry night"},
    {"Tiefer Wald", "Deep forest"},
    {"Schneeberge", "Snowy mountains"},
    {"Wüste", "Desert"},
    {"Kristallhöhle", "Crystal cave"},
    {"Gewitter", "Thunderstorm"},
    {"Bergsee", "Mountain lake"},
    {"Burg in der Dämmerung", "Castle at dusk"},
    {"Im kaputten Spiel", "Inside the broken game"},
    {"Karte", "Map"},
    {"&Prüfen", "&Check"},
    {"&Testen", "&Test"},
    // File dialogs.
    {"Map speichern", "Save map"},
    {"Karten (*.map)", "Maps (*.map)"},
    {"Alle Dateien (*)", "All files (*)"},
    // Message boxes.
    {"&Ja", "&Yes"},
    {"&Nein", "&No"},
    {"OK", "OK"},
    {"Abbrechen", "Cancel"},
    {"Warnung", "Warning"},
    {"Fehler", "Error"},
    {"Bestätigen", "Confirm"},
    {"Wollen Sie die aktuelle Map verwerfen und eine Neue erstellen?", "Do you want to discard the current map and make a new one?"},
    {"Wollen Sie die aktuelle Map verwerfen und eine andere öffnen?", "Do you want to discard the current map and open another one?"},
    {"Fehler in Neu.\nBitte beim Entwickler melden!", "Error in New.\nPlease report this to the developer!"},
    {"Die Karte konnte nicht geladen werden.", "The map could not be loaded."},
    {"Die Datei gibt es nicht.", "The file does not exist."},
    {"Das ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.",
     "This is no regular file but a folder, a device or a pipe."},
    {"Keine Berechtigung, die Datei zu lesen.", "No permission to read the file."},
    {"Das ist keine Karte: Die Datei ist %1 Bytes groß, eine Karte %2 Bytes.",
     "This is no map: the file has %1 bytes, a map has %2 bytes."},
    {"Die Datei konnte nicht gelesen werden.", "The file could not be read."},
    {"Sie enthält %1 Objekte der Art „%2“, der Editor fasst höchstens %3 einer Art.",
     "It holds %1 objects of the kind “%2”; the editor takes at most %3 of one kind."},
    {"Dieses Level wird nicht spielbar sein, da es kein Herz enthält!", "This level will not be playable, as it has no heart!"},
    {"fehler im Savedialog", "error in the save dialog"},
    {"Beim Speichern ist ein Fehler aufgetreten!", "An error occurred while saving!"},
    {"Die Karte enthält mehr als 500 Objekte und kann so nicht gespeichert werden.\n"
     "Bitte löschen Sie Objekte; ein Gegner mit seinem Umkehrpunkt zählt doppelt.",
     "The map holds more than 500 objects and cannot be saved like this.\n"
     "Please delete objects; an enemy with its turn point counts twice."},
    {"Von dieser Objektart sind alle 200 Plätze vergeben (gelöschte Objekte und Umkehrpunkte zählen mit).\n"
     "Speichern und erneut Öffnen gibt die Plätze gelöschter Objekte frei.",
     "All 200 places of this kind of object are taken (deleted objects and turn points count too).\n"
     "Saving and opening again frees the places of deleted objects."},
    {"Wollen Sie die Datei vor dem Beenden speichern?", "Do you want to save the file before quitting?"},
    {"Die Karte enthält mehr als 500 Objekte und kann so nicht getestet werden.\n"
     "Bitte löschen Sie Objekte; ein Gegner mit seinem Umkehrpunkt zählt doppelt.",
     "The map holds more than 500 objects and cannot be tested like this.\n"
     "Please delete objects; an enemy with its turn point counts twice."},
    {"Das Spiel „trivok“ wurde nicht gefunden: weder neben trivmaker (in %1) noch im Suchpfad (PATH).\n"
     "Ohne das Spiel kann die Karte nicht getestet werden.",
     "The game “trivok” was not found: neither beside trivmaker (in %1) nor on the search path (PATH).\n"
     "Without the game the map cannot be tested."},
    {"Die Karte konnte nicht geprüft werden: %1", "The map could not be checked: %1"},
    {"Die Karte ist gespeichert (%1).\n"
     "Aber %2 kann der Spieler nie erreichen: das Level ist so nicht zu schaffen.\n"
     "„Karte“ → „Prüfen“ (F7) zeigt, welche.",
     "The map is saved (%1).\n"
     "But the player can never reach %2: the level cannot be finished like this.\n"
     "“Map” → “Check” (F7) shows which."},
    {"ein Herz", "one heart"},
    {"%1 Herzen", "%1 hearts"},
    {"Der Editor wurde beendet, ohne dass die Änderungen an der Karte „%1“ gespeichert wurden.\n"
     "Eine Sicherungskopie vom %2 ist erhalten.\n\n"
     "Wollen Sie die Karte aus der Sicherungskopie wiederherstellen? („Nein“ löscht die Kopie.)",
     "The editor ended without saving the changes to the map “%1”.\n"
     "A recovery copy of %2 is kept.\n\n"
     "Do you want to restore the map from the recovery copy? (“No” deletes the copy.)"},
    {"dd.MM.yyyy 'um' HH:mm 'Uhr'", "yyyy-MM-dd 'at' HH:mm"},
    {"Die Karte für das Spiel konnte nicht geschrieben werden (%1).", "The map for the game could not be written (%1)."},
    {"Das Spiel „%1“ konnte nicht gestartet werden: %2", "The game “%1” could not be started: %2"},
    // The status line.
    {"Unbenannt", "Untitled"},
    {"Position: %1, %2", "Position: %1, %2"},
    {"1 Objekt", "1 object"},
    {"%1 Objekte", "%1 objects"},
    {"%1 kopiert", "%1 copied"},
    {"Malen: %1", "Painting: %1"},
    {"Einfügen: %1 an der Maus", "Paste: %1 at the mouse"},
    {"%1 an der Maus", "%1 at the mouse"},
    {"%1 bei (%2, %3)", "%1 at (%2, %3)"},
    {"%1 (gelöscht)", "%1 (deleted)"},
    {"Umkehrpunkt zu %1", "Turn point of %1"},
    {"Objekte: %1/%2", "Objects: %1/%2"},
    {" · gewählt: %1", " · chosen: %1"},
    {" · %1: %2/%3 Plätze", " · %1: %2/%3 places"},
    {"Die Karte wird geprüft …", "Checking the map …"},
    {"Das Spiel läuft mit dieser Karte.", "The game runs with this map."},
    // The palette: names, what the objects do, where a piece goes in a row.
    {"%1\n%2 · Art %3", "%1\n%2 · kind %3"},
    {"%1\n%2 · %3 · Art %4", "%1\n%2 · %3 · kind %4"},
    {"Herz", "Heart"},
    {"Drache", "Dragon"},
    {"Wurm", "Worm"},
    {"Käfer", "Beetle"},
    {"Baumstamm", "Tree trunk"},
    {"Grasmauer", "Grass wall"},
    {"Grasmauerende rechts", "Grass wall end, right"},
    {"Grasmauerende links", "Grass wall end, left"},
    {"Dreck 1", "Earth 1"},
    {"Dreck 2", "Earth 2"},
    {"Dreck 3", "Earth 3"},
    {"Dreck 4", "Earth 4"},
    {"Dreck 5", "Earth 5"},
    {"Dreck 6", "Earth 6"},
    {"Dreck 7", "Earth 7"},
    {"Dreck 8", "Earth 8"},
    {"Dreck 9", "Earth 9"},
    {"Gras 1", "Grass 1"},
    {"Gras 2", "Grass 2"},
    {"Gras 3", "Grass 3"},
    {"Gras 4", "Grass 4"},
    {"Gras 5", "Grass 5"},
    {"Baumkrone", "Tree crown"},
    {"Baumkrone 2", "Tree crown 2"},
    {"Baum 1", "Tree 1"},
    {"Baum 2", "Tree 2"},
    {"Baum 3", "Tree 3"},
    {"Baum 4", "Tree 4"},
    {"Baum 5", "Tree 5"},
    {"Baum 6", "Tree 6"},
    {"Baum 7", "Tree 7"},
    {"Baum 8", "Tree 8"},
    {"Baum 9", "Tree 9"},
    {"Baum 11", "Tree 11"},
    {"Baum 12", "Tree 12"},
    {"Baum 13", "Tree 13"},
    {"Baum 14", "Tree 14"},
    {"Grüner Edelstein", "Green gem"},
    {"Blauer Edelstein", "Blue gem"},
    {"Gelber Edelstein", "Yellow gem"},
    {"Roter Diamant", "Red diamond"},
    {"Kanone", "Cannon"},
    {"Plattform 6", "Platform 6"},
    {"Plattform 7", "Platform 7"},
    {"Plattform 8", "Platform 8"},
    {"Plattform 9", "Platform 9"},
    {"Flugroboter", "Flying robot"},
    {"Freier Roboter", "Free robot"},
    {"Stacheln", "Spikes"},
    {"Herz: alle einsammeln beendet das Level", "Heart: taking them all finishes the level"},
    {"Gegner: fliegt geradewegs auf den Spieler zu", "Enemy: flies straight at the player"},
    {"Gegner: läuft hin und her", "Enemy: walks to and fro"},
    {"Gegner: folgt dem Spieler auf seiner Strecke", "Enemy: follows the player along its way"},
    {"Kachel: fest, trägt den Spieler", "Tile: solid, carries the player"},
    {"Dekoration: nur gezeichnet", "Decoration: only drawn"},
    {"Edelstein: 5 Gesundheit", "Gem: 5 health"},
    {"Edelstein: 10 Gesundheit", "Gem: 10 health"},
    {"Edelstein: 15 Gesundheit", "Gem: 15 health"},
    {"Roter Diamant: vertauscht links und rechts", "Red diamond: swaps left and right"},
    {"Gegner: schießt Kugeln", "Enemy: shoots balls"},
    {"Gegner: fliegt auf den Spieler zu, rutscht von Kacheln", "Enemy: flies at the player, slides off tiles"},
    {"Gegner: steigt und sinkt, auch durch Kacheln", "Enemy: rises and sinks, through tiles too"},
    {"Stacheln: tödlich", "Spikes: deadly"},
    {"linkes Endstück einer Reihe", "left end piece of a row"},
    {"rechtes Endstück einer Reihe", "right end piece of a row"},
    {"Mittelstück einer Reihe", "middle piece of a row"},
};
// Taken from the array itself by std::size, so a row added to or removed from the table changes
// the count with it.
const std::size_t kEnglishTextCount = std::size(kEnglishTexts);

// The three values are checked in the order given: LC_ALL, then LC_MESSAGES, then LANG. Only the
// first one that is neither null nor empty decides, and the later ones are not looked at. For
// example, LC_ALL unset, LC_MESSAGES "" and LANG "en_GB.UTF-8" give English, while LC_ALL "C" with
// LANG "en_US.UTF-8" gives German, because "C" is the first value set.
Language languageOf(const char* lcAll, const char* lcMessages, const char* lang) {
    // Only a value whose text starts with the two letters "en" means English. Any other set value,
    // such as "de_DE", "fr_FR" or "C", means German.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return std::string_view(value).starts_with("en") ? Language::English : Language::German;
    // All three values are null or empty, so the default is German.
    return Language::German;
}

// The environment is read each time this is called, not stored. std::getenv returns null for an
// unset variable, which languageOf skips like an empty value.
Language desktopLanguage() { return languageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")); }

// The result is a view, never a copy. When a row matches, it points into the static table and
// lives as long as the program. When no row matches, or the language is German, it is the caller's
// own argument and lives only as long as that argument does.
std::string_view translate(Language language, std::string_view german) {
    // No lookup at all for German: the keys already are the German texts, so the argument is
    // handed back unchanged.
    if (language == Language::German) return german;
    // A linear scan of the whole table for each call, comparing characters with std::string_view
    // equality. The cost grows with the number of rows.
    for (const TextRow& row : kEnglishTexts)
        if (row.german == german) return row.english;
    // No row matched, so the text stays German. The view returned here refers to the caller's
    // string, not to the table.
    return german;
}

// Tells whether the table holds a row for this exact German text, whatever the chosen language is.
// It uses the same whole-string match as translate, so a text that fails here is shown in German
// under English too.
bool hasEnglish(std::string_view german) {
    // Same scan as in translate; it stops at the first matching row.
    for (const TextRow& row : kEnglishTexts)
        if (row.german == german) return true;
    // No row matched; an empty text also ends here unless an empty key is in the table.
    return false;
}

}  // namespace trivok::editor
