// Map files: the bytes written, opening with the walker alternation, round trips, New, Open,
// Save, Save as, the close query, and every message on the way.
#include "EditorFixture.h"

#include <unistd.h>

#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "shared/MapFormat.h"

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

namespace {

// The messages the editor must show word for word. They are compared as exact strings, umlauts
// included.
const QString kNoHeart = QString::fromUtf8("Dieses Level wird nicht spielbar sein, da es kein Herz enthält!");
const QString kLoadFailed = "Die Karte konnte nicht geladen werden.";
const QString kSaveFailed = "Beim Speichern ist ein Fehler aufgetreten!";
const QString kAskNew = "Wollen Sie die aktuelle Map verwerfen und eine Neue erstellen?";
const QString kAskClose = "Wollen Sie die Datei vor dem Beenden speichern?";

}  // namespace

// Each entry takes 12 bytes: x as little-endian int32 at +0, y at +4 and the kind byte at +8. With
// 500 entries that fills 6000 bytes, and the entry count follows as a 16-bit value at offset 6000,
// in a file of 6004 bytes.
TEST_F(EditorTest, SaveWritesTheEntriesInKindOrderAtTheirOffsets) {
    put("plattform2_Image", 32, 64);       // kind 7
    put("grasmauerende_r_image", 64, 64);  // kind 8: written before 7
    put("herz_image", 8, 16);
    clickPalette("lokalbot_image");
    clickAt(104, 200);  // the worm's start
    // The saved entries below show the turn point ending at the third click, (296, 200), not at
    // this one.
    clickAt(202, 202);  // its turn point, picked up where it went on the worm's row
    clickAt(296, 200);
    put("herz_image", 800, 600);  // the grid can put an object just outside the area

    // The name is given without an extension. The dialog's default extension "map" is added, so
    // "level.map" is written and no file "level" appears.
    desktop.files.push_back(path("level"));
    menu("Speichern1");
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_TRUE(desktop.dialogs[0].save);
    EXPECT_EQ(desktop.dialogs[0].settings.title, "Map speichern");
    EXPECT_EQ(desktop.dialogs[0].settings.filters, QStringList({"Karten (*.map)", "Alle Dateien (*)"}));
    EXPECT_EQ(desktop.dialogs[0].settings.defaultExtension, "map");
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_FALSE(QFile::exists(path("level")));
    EXPECT_EQ(form->mapFileName, path("level.map"));
    EXPECT_FALSE(form->placement.modified);

    const std::vector<std::uint8_t> bytes = readBytes(path("level.map"));
    ASSERT_EQ(bytes.size(), 6004u);
    struct Expected {
        std::int32_t x, y;
        std::uint8_t kind;
    };
    // Kinds come out in the writer's own order (1, then 4, then 8 before 7), and within a kind in
    // slot order. The worm's start precedes its turn point.
    const Expected entries[] = {{8, 16, 1}, {800, 600, 1}, {104, 200, 4}, {296, 200, 4}, {64, 64, 8}, {32, 64, 7}};
    for (std::size_t n = 0; n < std::size(entries); ++n) {
        EXPECT_EQ(le32(bytes, 12 * n), entries[n].x) << "entry " << n + 1;
        EXPECT_EQ(le32(bytes, 12 * n + 4), entries[n].y) << "entry " << n + 1;
        EXPECT_EQ(bytes[12 * n + 8], entries[n].kind) << "entry " << n + 1;
    }
    // The count field holds the 6 entries written.
    EXPECT_EQ(le16(bytes, 6000), 6u);
}

// The game's reader turns the 4 entries into 3 objects, joining the worm's start and turn point
// into one. lokalbot2 is written as kind 5 and rubin5 as kind 43.
TEST_F(EditorTest, SavedMapIsWhatTheGameReads) {
    put("herz_image", 8, 16);
    clickPalette("lokalbot2_image");
    clickAt(104, 200);
    clickAt(298, 202);
    clickAt(296, 200);
    put("rubin5_image", 400, 400);
    desktop.files.push_back(path("game.map"));
    menu("Speichern1");
    const std::optional<MapFile> map = readMapFile(path("game.map").toStdString());
    ASSERT_TRUE(map);
    const std::vector<GameMapObject> objects = readGameObjects(*map);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].entry, (MapEntry{8, 16, 1}));
    EXPECT_EQ(objects[1].entry, (MapEntry{104, 200, 5}));
    ASSERT_TRUE(objects[1].turnPoint);
    EXPECT_EQ(*objects[1].turnPoint, (MapEntry{296, 200, 5}));
    EXPECT_EQ(objects[2].entry, (MapEntry{400, 400, 43}));
}

// Only the first 10 entries count. Kinds 0, 50, 52 and 255 have no picture and are dropped,
// leaving 6 sprites. Within kind 4 the first entry becomes the worm and the next one its turn
// point, even with a heart entry between them.
TEST_F(EditorTest, OpenReadsPairsByAlternationAndSkipsWhatHasNoPicture) {
    // Pairs need not be consecutive: the editor counts the halves within their kind.
    const auto bytes = mapBytes({{10, 20, 4},
                                 {30, 40, 1},
                                 {50, 60, 4},
                                 {1, 1, 0},
                                 {2, 2, 50},
                                 {3, 3, 52},
                                 {4, 4, 255},
                                 {70, 80, 5},
                                 {90, 100, 5},
                                 {-16, 900, 19},
                                 {500, 500, 1}},  // past the count: not read
                                10);
    writeBytes(path("a.map"), bytes);
    // Switching the grid off first makes the later check show that opening turns it back on.
    form->Raster1->trigger();
    desktop.files.push_back(path("a.map"));
    menu("ffnen1");
    EXPECT_TRUE(desktop.boxes.empty());
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_FALSE(desktop.dialogs[0].save);
    EXPECT_EQ(desktop.dialogs[0].settings.filters, QStringList({"Karten (*.map)", "Alle Dateien (*)"}));
    EXPECT_EQ(form->mapFileName, path("a.map"));
    EXPECT_FALSE(form->placement.modified);
    EXPECT_EQ(form->placement.currentKind, 0);
    EXPECT_TRUE(form->gridOn()) << "opening switches the grid back on";

    struct Slot {
        std::uint8_t kind;
        int slot;
        const char* picture;
        int x, y, number;
    };
    for (const Slot& s : {Slot{4, 1, "wurm_r", 10, 20, 1}, Slot{4, 2, "umkehrp", 50, 60, 1}, Slot{1, 1, "herz", 30, 40, 1},
                          Slot{5, 1, "kaefer_r", 70, 80, 1}, Slot{5, 2, "umkehrp2", 90, 100, 1},
                          Slot{19, 1, "gras1", -16, 900, 1}}) {
        // Slots are numbered from 1 within each kind, so object(4, 2) is the second kind-4 entry
        // read.
        ASSERT_NE(object(s.kind, s.slot), nullptr) << int(s.kind) << "/" << s.slot;
        EXPECT_EQ(pictureOf(s.kind, s.slot), s.picture);
        EXPECT_EQ(object(s.kind, s.slot)->X, s.x);
        EXPECT_EQ(object(s.kind, s.slot)->Y, s.y);
        EXPECT_EQ(object(s.kind, s.slot)->number, s.number);
    }
    EXPECT_EQ(slotsUsed(1), 1);
    EXPECT_EQ(slotsUsed(50), 0);
    EXPECT_EQ(form->placement.engine.spriteCount(), 6u);
    const Picture& herz = form->placement.engine.pictures().Find("herz");
    // Pixel (36, 46) of the drawing surface matches pixel (6, 6) of the heart picture, proving the
    // heart is drawn at (30, 40).
    EXPECT_EQ(form->surface.pixel(30 + 6, 40 + 6), herz.pixel(6, 6)) << "the opened map is shown";
}

// There are 15 entries but a count of 14, and padding filled with 0xA5. An unchanged map must be
// written back byte for byte, so even the entry past the count and the padding bytes have to come
// out the same.
TEST_F(EditorTest, AMapOpenedAndSavedUnchangedKeepsItsBytes) {
    // Entries in the writer's order, leftovers past the count and in the padding.
    std::vector<RawEntry> entries{{8, 8, 1},   {16, 8, 1},   {100, 300, 4}, {40, 300, 4}, {200, 100, 5},
                                  {260, 100, 5}, {0, 568, 10}, {32, 568, 18}, {64, 568, 7},  {96, 568, 19},
                                  {400, 200, 26}, {500, 200, 25}, {600, 100, 43}, {700, 400, 51}, {784, 592, 1}};
    auto original = mapBytes(entries, 14, 0xA5);
    writeBytes(path("round.map"), original);
    desktop.files.push_back(path("round.map"));
    menu("ffnen1");
    menu("Speichern1");
    EXPECT_TRUE(desktop.boxes.empty());
    // The only dialog is the one for opening; saving reuses the opened name.
    EXPECT_EQ(desktop.dialogs.size(), 1u) << "saved under its own name without a dialog";
    EXPECT_EQ(readBytes(path("round.map")), original);
}

// A kind-4 start with no partner gets a turn point in slot 2 at its own position. Saving then
// writes 3 entries. The third sits at offset 24 (2 × 12), with x 120 and its kind byte at 32.
TEST_F(EditorTest, AWalkerWithoutItsTurnPointGetsOneWhereItStarts) {
    writeBytes(path("lone.map"), mapBytes({{8, 8, 1}, {120, 200, 4}}, 2));
    desktop.files.push_back(path("lone.map"));
    menu("ffnen1");
    EXPECT_EQ(slotsUsed(4), 2);
    EXPECT_EQ(pictureOf(4, 2), "umkehrp");
    EXPECT_EQ(object(4, 2)->X, 120);
    EXPECT_EQ(object(4, 2)->number, 1);
    menu("Speichern1");
    const auto bytes = readBytes(path("lone.map"));
    EXPECT_EQ(le16(bytes, 6000), 3u);
    EXPECT_EQ(le32(bytes, 24), 120);
    EXPECT_EQ(bytes[32], 4);
}

// Each case must fail without touching the current map, its name or its unsaved changes.
TEST_F(EditorTest, AMapThatCannotBeOpenedLeavesTheWorkAsItWas) {
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        QString message;
    };
    // 201 hearts exceed the 200 slots per kind. 199 worm entries make 99 pairs and a lone start,
    // and that start gets a turn point, giving 200 slots, which fits. 201 beetle entries likewise
    // need 202 slots, which does not fit; the message reports 202.
    std::vector<RawEntry> hearts(201, RawEntry{8, 8, 1});
    std::vector<RawEntry> worms(199, RawEntry{8, 8, 4});  // a lone start would need a 200th slot: fits
    std::vector<RawEntry> beetles(201, RawEntry{8, 8, 5});
    // The message says why on its second line.
    auto because = [](const char* reason) { return kLoadFailed + "\n" + QString::fromUtf8(reason); };
    std::vector<Case> cases = {
        {"short.map", std::vector<std::uint8_t>(6003, 0),
         because("Das ist keine Karte: Die Datei ist 6003 Bytes groß, eine Karte 6004 Bytes.")},
        {"missing.map", {}, because("Die Datei gibt es nicht.")},
        {"folder.map", {}, because("Das ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.")},
        {"hearts.map", mapBytes(hearts, 201), because("Sie enthält 201 Objekte der Art „Herz“, der Editor fasst höchstens 200 einer Art.")},
        {"beetles.map", mapBytes(beetles, 201), because("Sie enthält 202 Objekte der Art „Käfer“, der Editor fasst höchstens 200 einer Art.")},
    };
    // A folder with a map's name exercises the message about files that are not ordinary files.
    ASSERT_TRUE(QDir().mkpath(path("folder.map")));
    // The superuser reads whatever the permissions say.
    if (geteuid() != 0) cases.push_back({"secret.map", std::vector<std::uint8_t>(6004, 0), because("Keine Berechtigung, die Datei zu lesen.")});
    // The work is saved once as work.map, so each failed open can be checked against that name.
    put("dreck_image", 96, 96);
    desktop.files.push_back(path("work.map"));
    menu("Speichern1");
    desktop.boxes.clear();
    const Picture& herz = form->placement.engine.pictures().Find("herz");
    for (const Case& c : cases) {
        // Each round adds an unsaved heart. Open therefore asks to discard first (box 0), the
        // queued "Yes" agrees, and the load error becomes box 1.
        put("herz_image", 160, 96);  // an unsaved change
        const int live = form->placement.liveObjectCount();
        desktop.answers.push_back(MsgAnswer::Yes);  // discard the changes
        if (!c.bytes.empty()) writeBytes(path(c.file), c.bytes);
        // Only the owner's write permission is left, so reading fails.
        if (QString(c.file) == "secret.map") QFile::setPermissions(path(c.file), QFile::WriteOwner);
        desktop.files.push_back(path(c.file));
        menu("ffnen1");
        ASSERT_EQ(desktop.boxes.size(), 2u) << c.file;
        EXPECT_EQ(desktop.boxes[1].text.toStdString(), c.message.toStdString()) << c.file;
        EXPECT_EQ(desktop.boxes[1].icon, MsgIcon::Error);
        EXPECT_EQ(desktop.boxes[1].buttons, BoxOK);
        desktop.boxes.clear();
        // The map, its file name and its unsaved changes are still there.
        EXPECT_EQ(form->placement.liveObjectCount(), live) << c.file;
        EXPECT_EQ(form->mapFileName, path("work.map")) << c.file;
        EXPECT_TRUE(form->placement.modified) << c.file;
        EXPECT_EQ(form->surface.pixel(160 + 6, 96 + 6), herz.pixel(6, 6)) << c.file;
        // Read permission is restored so readBytes below can confirm that the failed open left the
        // file untouched.
        if (QString(c.file) == "secret.map") QFile::setPermissions(path(c.file), QFile::ReadOwner | QFile::WriteOwner);
        // A folder cannot be read as bytes, so it is left out of that check.
        if (QString(c.file) != "folder.map") {
            EXPECT_EQ(readBytes(path(c.file)), c.bytes) << c.file;
        }
    }
    // Saving writes the work under its own name.
    menu("Speichern1");
    EXPECT_TRUE(desktop.boxes.empty());
    // One dialog for the first save plus one per open; the final save reuses work.map without
    // asking.
    EXPECT_EQ(desktop.dialogs.size(), 1u + cases.size()) << "no dialog but the open dialogs";
    // The dreck plus one heart per failed case, since every heart survived its failed open.
    EXPECT_EQ(le16(readBytes(path("work.map")), 6000), 1u + cases.size());
    // 199 worm entries need 200 slots: that still opens.
    writeBytes(path("worms.map"), mapBytes(worms, 199));
    desktop.files.push_back(path("worms.map"));
    menu("ffnen1");
    EXPECT_TRUE(desktop.boxes.empty());
    // The just-saved work is unchanged, so no question is asked. The 199 worm entries fill all 200
    // worm slots, and no heart is left.
    EXPECT_EQ(slotsUsed(4), 200);
    EXPECT_EQ(slotsUsed(1), 0);
}

TEST_F(EditorTest, OpenKeepsTheMapUntilAFileIsChosenAndAsksBeforeDiscardingChanges) {
    put("herz_image", 96, 96);
    form->Raster1->trigger();
    writeBytes(path("other.map"), mapBytes({{200, 200, 10}}, 1));

    // No file is queued, so the dialog returns nothing. No box appears even though the map has
    // changes, so the file is chosen before the discard question is asked.
    menu("ffnen1");  // cancelled
    EXPECT_EQ(form->placement.liveObjectCount(), 1);
    EXPECT_TRUE(form->placement.modified);
    EXPECT_TRUE(desktop.boxes.empty());

    desktop.files.push_back(path("other.map"));
    desktop.answers.push_back(MsgAnswer::No);
    menu("ffnen1");
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, QString::fromUtf8("Wollen Sie die aktuelle Map verwerfen und eine andere öffnen?"));
    EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(desktop.boxes[0].buttons, BoxYes | BoxNo);
    EXPECT_EQ(object(1, 1)->deleted, 0);
    // The map never had a file, and refusing to discard must not give it the chosen name.
    EXPECT_TRUE(form->mapFileName.isEmpty());

    desktop.boxes.clear();
    // The name is given without an extension and still opens other.map. The only box is the
    // discard question.
    desktop.files.push_back(path("other"));  // typed without its extension
    desktop.answers.push_back(MsgAnswer::Yes);
    menu("ffnen1");
    EXPECT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(slotsUsed(1), 0);
    EXPECT_EQ(slotsUsed(10), 1);
    EXPECT_EQ(form->mapFileName, path("other.map"));
    // The grid, switched off above, is back on after opening.
    EXPECT_TRUE(form->gridOn());

    // Without changes nothing is asked.
    desktop.boxes.clear();
    desktop.files.push_back(path("other.map"));
    menu("ffnen1");
    EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(EditorTest, NewAsksOnlyWhenThereAreChanges) {
    writeBytes(path("m.map"), mapBytes({{8, 8, 1}}, 1));
    desktop.files.push_back(path("m.map"));
    menu("ffnen1");
    // An unchanged opened map is dropped without a question, and the file it came from stays as it
    // was.
    menu("Neu2");  // nothing changed since opening: nothing to lose, no question
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(slotsUsed(1), 0);
    EXPECT_TRUE(form->mapFileName.isEmpty()) << "saving the new map asks for a name";
    EXPECT_EQ(readBytes(path("m.map")), mapBytes({{8, 8, 1}}, 1));

    put("herz_image", 96, 96);
    put("herz_image", 160, 96);
    // The grid is switched off again so that New can be seen to turn it back on.
    form->Raster1->trigger();
    desktop.answers.push_back(MsgAnswer::No);
    menu("Neu2");
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, kAskNew);
    EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(desktop.boxes[0].buttons, BoxYes | BoxNo);
    EXPECT_EQ(slotsUsed(1), 2);

    desktop.answers.push_back(MsgAnswer::Yes);
    menu("Neu2");
    EXPECT_EQ(slotsUsed(1), 0);
    EXPECT_EQ(form->placement.engine.spriteCount(), 0u);
    EXPECT_TRUE(form->mapFileName.isEmpty());
    EXPECT_FALSE(form->placement.modified);
    EXPECT_TRUE(form->gridOn());
    // New clears the map but keeps the kind last put down, which Shift places again.
    EXPECT_EQ(form->placement.lastKind, 1) << "Shift still makes the kind last put down";
    // Pixel (100, 100) is where the heart at (96, 96) was drawn; 0 shows the surface was cleared.
    EXPECT_EQ(form->surface.pixel(100, 100), 0u);
    // The next objects take the freed slots.
    clickPalette("herz_image");
    EXPECT_EQ(form->placement.currentSlot, 1);
}

// The warning counts hearts still live on the map. A heart deleted with Alt-click counts as none,
// and in every case the file is still written.
TEST_F(EditorTest, HeartWarningLooksAtTheHeartsStillOnTheMap) {
    struct Case {
        const char* file;
        bool placeHeart, deleteHeart, warned;
    };
    for (const Case& c : {Case{"none.map", false, false, true}, Case{"deleted.map", true, true, true},
                          Case{"live.map", true, false, false}}) {
        // Starts each case from an empty map.
        form->neu();
        put("dreck_image", 32, 32);
        if (c.placeHeart) put("herz_image", 96, 96);
        // The Alt-click at (100, 100) lands on the heart at (96, 96) and deletes it.
        if (c.deleteHeart) clickAt(100, 100, Qt::AltModifier);
        desktop.files.push_back(path(c.file));
        menu("Speichern1");
        if (c.warned) {
            ASSERT_EQ(desktop.boxes.size(), 1u) << c.file;
            EXPECT_EQ(desktop.boxes[0].text, kNoHeart);
            EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Warning);
            EXPECT_EQ(desktop.boxes[0].buttons, BoxNone);
        } else {
            EXPECT_TRUE(desktop.boxes.empty()) << c.file;
        }
        desktop.boxes.clear();
        EXPECT_EQ(readBytes(path(c.file)).size(), 6004u) << "the warning does not stop the save";
    }
}

TEST_F(EditorTest, SaveReportsWhatWentWrong) {
    put("herz_image", 96, 96);
    // A folder is no file name.
    desktop.files.push_back(dir.path());
    menu("Speichern1");
    // The editor's own short message for a dialog result that is no file. The name is not taken
    // and the changes stay unsaved.
    EXPECT_EQ(takeBoxTexts(), std::vector<QString>{"fehler im Savedialog"});
    EXPECT_TRUE(form->mapFileName.isEmpty());
    EXPECT_TRUE(form->placement.modified);

    // A cancelled dialog writes nothing and says nothing.
    menu("Speichern1");
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_TRUE(form->placement.modified);

    // A file that cannot be written.
    desktop.files.push_back(path("no/such/folder/x.map"));
    menu("Speichern1");
    // A write that fails gives the error box, yet the name is already taken. Only modified stays
    // set.
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, kSaveFailed);
    EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(desktop.boxes[0].buttons, BoxOK);
    EXPECT_TRUE(form->placement.modified);
    EXPECT_EQ(form->mapFileName, path("no/such/folder/x.map"));
}

// The script named trivok stands in an otherwise empty folder, so the editor takes the game as
// installed and proposes its data folder for the player's maps.
TEST_F(EditorTest, TheFirstSaveDialogOpensWhereTheGameFindsThePlayersOwnMaps) {
    // An installed game (no songs beside it) reads them from $XDG_DATA_HOME/trivok, which is
    // not there yet.
    ASSERT_TRUE(QDir().mkpath(path("game")));
    QFile game(path("game/trivok"));
    ASSERT_TRUE(game.open(QIODevice::WriteOnly));
    game.write("#!/bin/sh\n");
    game.close();
    game.setPermissions(game.permissions() | QFile::ExeOwner);
    form->gameFolder = path("game");
    put("herz_image", 96, 96);
    saveAs("first.map");
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    // Here the game's data folder is "data/trivok" inside the test folder, and it is created when
    // missing.
    EXPECT_EQ(desktop.dialogs[0].settings.folder, path("data/trivok"));
    EXPECT_TRUE(QFileInfo(path("data/trivok")).isDir()) << "made when missing";
    saveAs("second.map");
    ASSERT_EQ(desktop.dialogs.size(), 2u);
    // From the second dialog on, no folder is given, so the dialog opens wherever it was left.
    EXPECT_TRUE(desktop.dialogs[1].settings.folder.isEmpty()) << "later dialogs open where the last one was left";
}

TEST_F(EditorTest, SaveAsWritesUnderTheNewNameAndACancelWritesNothing) {
    put("herz_image", 96, 96);
    desktop.files.push_back(path("first.map"));
    menu("Speichern2");
    const auto first = readBytes(path("first.map"));
    ASSERT_EQ(first.size(), 6004u);

    put("herz_image", 200, 200);
    // No file is queued, so Save as is cancelled: first.map keeps its bytes and the change stays
    // unsaved.
    menu("Speichern2");  // cancelled: the old file stays as it was
    EXPECT_EQ(desktop.dialogs.size(), 2u);
    EXPECT_EQ(readBytes(path("first.map")), first);
    EXPECT_TRUE(form->placement.modified);

    desktop.files.push_back(path("second.map"));
    menu("Speichern2");
    EXPECT_EQ(form->mapFileName, path("second.map"));
    // The count at offset 6000 holds the 2 hearts now on the map.
    EXPECT_EQ(le16(readBytes(path("second.map")), 6000), 2u);
    EXPECT_EQ(readBytes(path("first.map")), first);
    EXPECT_FALSE(form->placement.modified);
    // Replacing an existing file needs no question of the editor's own.
    put("herz_image", 296, 296);
    desktop.files.push_back(path("first.map"));
    menu("Speichern2");
    EXPECT_TRUE(desktop.boxes.empty());
    // first.map is overwritten with the 3 hearts and no box.
    EXPECT_EQ(le16(readBytes(path("first.map")), 6000), 3u);
}

// 200 of each dreck kind, plus 50 walkers with two places each, make 500 objects. The heart makes
// 501.
TEST_F(EditorTest, MoreThan500ObjectsAreNeverWritten) {
    for (const char* control : {"dreck_image", "dreck2_image"})
        for (int i = 0; i < 200; ++i) clickPalette(control);
    for (int i = 0; i < 50; ++i) clickPalette("lokalbot_image");
    clickPalette("herz_image");  // 501
    clickAt(400, 400);
    desktop.files.push_back(path("big.map"));
    menu("Speichern1");
    ASSERT_EQ(desktop.boxes.size(), 1u);
    // The box names the limit of 500, the error comes before any name is asked for, and no file is
    // created.
    EXPECT_TRUE(desktop.boxes[0].text.contains("500")) << desktop.boxes[0].text.toStdString();
    EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(desktop.dialogs.empty()) << "no name is asked for a map that cannot be written";
    EXPECT_FALSE(QFile::exists(path("big.map")));
    EXPECT_TRUE(form->placement.modified);

    // One object fewer fits exactly.
    desktop.boxes.clear();
    // Deleting one object leaves exactly 500, which are written.
    clickAt(20, 20, Qt::AltModifier);  // the first dreck1, left at (1, 1); the walkers' hit areas end before
    menu("Speichern1");
    EXPECT_TRUE(desktop.boxes.empty());
    const auto bytes = readBytes(path("big.map"));
    EXPECT_EQ(le16(bytes, 6000), 500u);
}

// The editor closes on an unchanged map, on "No", and on "Yes" when the save succeeds. "Cancel",
// closing the box, and "Yes" whose save dialog is cancelled all keep it open.
TEST_F(EditorTest, CloseQueryAsksAboutChangesAndClosesOnlyWhenTheyAreSafe) {
    struct Case {
        const char* name;
        bool modified;
        bool named;                         // the map has a file already
        std::optional<MsgAnswer> answer;   // to the close question
        bool closes;
        bool written;
    };
    const Case cases[] = {
        {"unchanged", false, false, std::nullopt, true, false},
        {"no", true, false, MsgAnswer::No, true, false},
        {"cancel", true, true, MsgAnswer::Cancel, false, false},
        {"frame", true, true, MsgAnswer::Close, false, false},
        {"yes-named", true, true, MsgAnswer::Yes, true, true},
        {"yes-dialog-cancelled", true, false, MsgAnswer::Yes, false, false},
    };
    for (const Case& c : cases) {
        auto window = std::make_unique<TForm1>(desktop);
        window->show();
        desktop.boxes.clear();
        const QString file = path(c.name) + ".map";
        if (c.named) window->mapFileName = file;
        if (c.modified) {
            // Puts down a real heart so that the map has an object.
            window->placement.placeNewObject(1);
            window->placement.mousePress(false, false);
        }
        // modified is then forced to the case's value, independent of what the placement set.
        window->placement.modified = c.modified;
        if (c.answer) desktop.answers.push_back(*c.answer);
        window->findChild<QAction*>("Beenden")->trigger();
        EXPECT_EQ(!window->isVisible(), c.closes) << c.name;
        if (c.modified) {
            ASSERT_GE(desktop.boxes.size(), 1u) << c.name;
            EXPECT_EQ(desktop.boxes[0].text, kAskClose);
            EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Question);
            EXPECT_EQ(desktop.boxes[0].buttons, BoxYes | BoxNo | BoxCancel);
        } else {
            EXPECT_TRUE(desktop.boxes.empty()) << c.name;
        }
        EXPECT_EQ(QFile::exists(file), c.written) << c.name;
        // Clears the flag so the window has nothing to ask about when the loop discards it.
        window->placement.modified = false;
    }
}

TEST_F(EditorTest, AMapNamedOnTheCommandLineOpensWithoutADialog) {
    writeBytes(path("given.map"), mapBytes({{8, 8, 1}, {120, 200, 4}, {300, 200, 4}}, 3));
    // Three entries: a heart and one worm pair, which makes two kind-4 slots.
    form->openMap(dir.filePath("given"));  // the extension may be left out, as in the dialog
    EXPECT_TRUE(desktop.dialogs.empty());
    EXPECT_EQ(slotsUsed(4), 2);
    menu("Speichern1");
    EXPECT_TRUE(desktop.dialogs.empty()) << "saved under the name it was opened with";
    EXPECT_EQ(le16(readBytes(path("given.map")), 6000), 3u);

    // A name that is no map: reported, and the map stays with its own name.
    form->openMap(path("missing.map"));
    EXPECT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(slotsUsed(4), 2);
    EXPECT_EQ(form->mapFileName, path("given.map"));
    EXPECT_FALSE(QFileInfo::exists(path("missing.map")));
}

// The five entries use the int32 extremes in both coordinates. After opening, a click and a save,
// the file must come back byte for byte.
TEST_F(EditorTest, ObjectsAtExtremePositionsAreDrawnAndSavedAsTheyWere) {
    // Any 32-bit position can stand in a map file; drawing such an object must not overflow its
    // far edge, and saving keeps the position (the game pulls it in when it builds the level).
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max(), kMin = std::numeric_limits<std::int32_t>::min();
    // The two kind-4 entries form one walker, start and turn point, at opposite corners of the
    // int32 range.
    auto original = mapBytes({{kMax, kMax, 1}, {100, 100, 1}, {kMin, kMax, 4}, {kMax, kMin, 4}, {kMin, kMin, 21}}, 5);
    writeBytes(path("far.map"), original);
    form->openMap(path("far.map"));
    EXPECT_TRUE(desktop.boxes.empty());
    clickAt(kGridSize * 3, kGridSize * 3);
    menu("Speichern1");
    EXPECT_EQ(readBytes(path("far.map")), original);
}
