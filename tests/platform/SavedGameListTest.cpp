// The list of saved games in the game's window: choosing, a new name typed or entered with the
// on-screen keyboard, and the question before a saved game is replaced.
#include <gtest/gtest.h>

#include "game/platform/SavedGameList.h"

using namespace trivok;

namespace {

SavedGameRequest request(bool save) {
    SavedGameRequest r;
    r.dialog.save = save;
    r.dialog.folder = "/saves";
    r.dialog.defaultExt = "sav";
    r.games = {{"/saves/newest.sav", "newest", "17.12.2026 10:00", "12", "1", "3"},
               {"/saves/older.sav", "older", "16.12.2026 09:00", "", "", ""}};
    r.texts.overwrite = "Den Spielstand „%1“ überschreiben?";
    r.texts.buttons = {"Ja", "Nein", "OK", "Wiederholen", "Abbrechen"};
    r.texts.space = "Leer";
    r.texts.erase = "Löschen";
    r.texts.ok = "OK";
    return r;
}

void keys(GameDialog& d, std::initializer_list<KeyCode> ks) {
    for (KeyCode k : ks) d.key(k, {});
}
void pad(GameDialog& d, std::initializer_list<PadButton> bs) {
    for (PadButton b : bs) d.padButton(b);
}
void type(GameDialog& d, const std::string& cp1252) {
    for (char c : cp1252) d.typed(c);
}

}  // namespace

TEST(SavedGameList, LoadingChoosesASavedGameOrTheOtherFolder) {
    const SavedGameRequest r = request(false);
    struct Case {
        bool otherFolder;
        std::vector<KeyCode> keys;
        SavedGameList::Outcome outcome;
        std::string path;
    };
    const Case cases[] = {
        {false, {vk::Return}, SavedGameList::Outcome::Chosen, "/saves/newest.sav"},
        {false, {vk::Down, vk::Space}, SavedGameList::Outcome::Chosen, "/saves/older.sav"},
        // The list stops at its ends.
        {false, {vk::Down, vk::Down, vk::Down, vk::Return}, SavedGameList::Outcome::Chosen, "/saves/older.sav"},
        {false, {vk::Up, vk::Return}, SavedGameList::Outcome::Chosen, "/saves/newest.sav"},
        {true, {vk::End, vk::Return}, SavedGameList::Outcome::OtherFolder, ""},
        {true, {vk::End, vk::Home, vk::Return}, SavedGameList::Outcome::Chosen, "/saves/newest.sav"},
        {true, {vk::Down, vk::Escape}, SavedGameList::Outcome::Cancelled, ""},
        // Letters do not start a name when loading.
        {false, {vk::letter('A')}, SavedGameList::Outcome::Open, ""},
    };
    for (const Case& c : cases) {
        SavedGameList list(r, c.otherFolder);
        for (KeyCode k : c.keys) list.key(k, {});
        list.typed('a');
        EXPECT_EQ(list.outcome(), c.outcome) << c.keys.size() << " keys";
        EXPECT_EQ(list.path(), c.path);
        EXPECT_FALSE(list.naming());
    }
    // The pad as the keys: the cross, A and B.
    SavedGameList padded(r, true);
    pad(padded, {PadButton::Down, PadButton::A});
    EXPECT_EQ(padded.path(), "/saves/older.sav");
    SavedGameList left(r, true);
    pad(left, {PadButton::Down, PadButton::B});
    EXPECT_EQ(left.outcome(), SavedGameList::Outcome::Cancelled);
}

TEST(SavedGameList, ANewSavedGameIsNamedWithTheKeyboard) {
    const SavedGameRequest r = request(true);
    struct Case {
        std::string typed;  // Windows-1252, after "Neuer Spielstand" was chosen with Return
        std::vector<KeyCode> keys;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"Mein Spiel", {vk::Return}, "/saves/Mein Spiel.sav"},
        {"J\xF6rg", {vk::Return}, "/saves/J\xC3\xB6rg.sav"},  // the file's name is UTF-8
        {"abc", {vk::Back, vk::Return}, "/saves/ab.sav"},
        {"kept.SAV", {vk::Return}, "/saves/kept.SAV"},
        // A blank at either end is dropped; a folder separator or control character is not taken.
        {"  a/b\x01  ", {vk::Return}, "/saves/ab.sav"},
        // No name, or one that names a folder, is not taken: the name stays open.
        {"", {vk::Return}, std::nullopt},
        {"..", {vk::Return}, std::nullopt},
        {"   ", {vk::Return}, std::nullopt},
        // Escape goes back to the list, which Escape then leaves.
        {"x", {vk::Escape, vk::Escape}, std::nullopt},
    };
    for (const Case& c : cases) {
        SavedGameList list(r, false);
        list.key(vk::Return, {});
        ASSERT_TRUE(list.naming());
        type(list, c.typed);
        for (KeyCode k : c.keys) list.key(k, {});
        EXPECT_EQ(list.outcome() == SavedGameList::Outcome::Chosen ? std::optional(list.path()) : std::nullopt, c.path)
            << c.typed;
    }
    // Typing in the list starts a new name; a name holds at most 40 characters.
    SavedGameList typing(r, false);
    typing.key(vk::Down, {});
    type(typing, std::string(50, 'q'));
    EXPECT_TRUE(typing.naming());
    EXPECT_EQ(typing.name(), std::string(SavedGameList::kNameCapacity, 'q'));
}

TEST(SavedGameList, ReplacingASavedGameIsAskedFirst) {
    const SavedGameRequest r = request(true);
    SavedGameList list(r, false);
    // The newest saved game, below "Neuer Spielstand": "Nein" goes back to the list.
    keys(list, {vk::Down, vk::Return});
    ASSERT_TRUE(list.asking());
    list.key(vk::letter('N'), {});
    EXPECT_FALSE(list.done());
    EXPECT_FALSE(list.asking());
    EXPECT_EQ(list.selected(), 1);
    // "Ja" (chosen first) replaces it.
    keys(list, {vk::Return, vk::Return});
    EXPECT_EQ(list.outcome(), SavedGameList::Outcome::Chosen);
    EXPECT_EQ(list.path(), "/saves/newest.sav");

    // A new name that is a saved game's of the list asks too, and "Nein" leaves the name open.
    SavedGameList named(r, false);
    named.key(vk::Return, {});
    type(named, "older");
    named.key(vk::Return, {});
    ASSERT_TRUE(named.asking());
    named.key(vk::Escape, {});
    EXPECT_TRUE(named.naming());
    EXPECT_EQ(named.name(), "older");
    keys(named, {vk::Return, vk::letter('J')});
    EXPECT_EQ(named.path(), "/saves/older.sav");
}

TEST(SavedGameList, APadNamesWithTheOnScreenKeyboard) {
    const SavedGameRequest r = request(true);
    SavedGameList list(r, false);
    // A on "Neuer Spielstand", A on the key under the cursor ("A"), up round to the last row
    // ("Ä"), right to "Ö".
    pad(list, {PadButton::A, PadButton::A, PadButton::Up, PadButton::A, PadButton::Right, PadButton::A});
    EXPECT_EQ(list.name(), "A\xC4\xD6");
    // Left past "Ä" round to the wide keys at the row's end: "OK", then "Löschen", which takes
    // "Ö" back.
    pad(list, {PadButton::Left, PadButton::Left, PadButton::Left, PadButton::A});
    EXPECT_EQ(list.name(), "A\xC4");
    // The keyboard keeps working beside it.
    type(list, "1");
    pad(list, {PadButton::Right, PadButton::A});
    EXPECT_EQ(list.outcome(), SavedGameList::Outcome::Chosen);
    EXPECT_EQ(list.path(), "/saves/A\xC3\x84" "1.sav");

    // B leaves the name for the list.
    SavedGameList back(r, false);
    pad(back, {PadButton::A, PadButton::A, PadButton::B});
    EXPECT_FALSE(back.naming());
    EXPECT_FALSE(back.done());
}

TEST(SavedGameList, TheMouseChoosesTheRowItClicksAsDrawn) {
    const SavedGameRequest r = request(false);
    SavedGameList list(r, true);
    Surface s;
    list.draw(s);
    // The rows stand one under the other from the top of the box; the second is the older game.
    int firstRow = -1;
    for (int y = 0; y < s.height() && firstRow < 0; ++y)
        if (s.pixel(400, y) == look::kChosen && s.pixel(400, y + 5) == look::kChosen && s.pixel(60, y + 5) == look::kChosen)
            firstRow = y;
    ASSERT_GE(firstRow, 0);
    list.pointer(400, firstRow + 24 + 5);
    EXPECT_EQ(list.selected(), 1);
    list.click(400, firstRow + 24 + 5);
    EXPECT_EQ(list.path(), "/saves/older.sav");
}
