// The "Karte" menu: the map check with its findings shown on the map and its warning after a
// save, and test play in the real game's place.
#include "EditorFixture.h"

#include <signal.h>

#include <chrono>
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "shared/FileAccess.h"
#include "shared/IniFile.h"

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

namespace {

// Pixels of a colour in the rectangle: the finding's frame colour unless told.
int findingPixels(const QImage& image, const QRect& r, QRgb colour = 0xFF00FF) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == colour) ++n;
    return n;
}

// A level without enemies: a floor, a heart on it far from the start and one on a ledge.
std::vector<RawEntry> openLevel() {
    std::vector<RawEntry> e;
    for (int x = 0; x < 800; x += 32) e.push_back({x, 592, 21});
    for (int x = 256; x < 384; x += 32) e.push_back({x, 496, 21});
    e.push_back({100, 575, 1});
    e.push_back({310, 470, 1});
    return e;
}
constexpr QRgb kWayColour = 0x3CFF3C;

// An environment variable set for one test and put back as it was.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// What the check says of a heart above every jump on the walled-in map, whose highest tile lies at
// y 496.
QString tooHigh(const char* at) {
    return QString::fromUtf8("Herz bei (%1) kann nicht erreicht werden: Es liegt höher, als ein Sprung von irgendeiner "
                             "Fläche reicht (kein Spieler kommt mit dem Kopf über y = 290).")
        .arg(at);
}

// A stand-in for the game at `file`: a shell script that runs `body` in the folder it lies in
// (as "$out") and then plays on for a minute.
void writeGame(const QString& file, const char* body) {
    QFile script(file);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QByteArray("#!/bin/sh\nout=\"$(dirname \"$0\")\"\n") + body + "exec sleep 60\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
}

const QString kGameMissing = QString::fromUtf8("Das Spiel „trivok“ wurde nicht gefunden");
const QString kHeartsOutOfReach = QString::fromUtf8("kann der Spieler nie erreichen");

}  // namespace

class MapCheckTest : public EditorTest {
protected:
    // Opens a map of these entries.
    void open(const std::vector<RawEntry>& entries) {
        writeBytes(path("check.map"), mapBytes(entries, static_cast<int>(entries.size())));
        form->openMap(path("check.map"));
        ASSERT_TRUE(desktop.boxes.empty());
    }
    QStringList findings() const {
        QStringList texts;
        for (int i = 0; i < form->checkWindow->findings->count(); ++i) texts << form->checkWindow->findings->item(i)->text();
        return texts;
    }
};

TEST_F(MapCheckTest, FindingsNameWhatTheGameWillDoAndShowTheirObject) {
    open(walledIn({{400, 100, 1},      // a heart out of the players' reach
                   {96, 584, 4},       // a worm standing in the ground
                   {200, 576, 4},
                   {96, 592, 10},
                   {810, 300, 39}}));  // a gem off the right edge
    check();
    EXPECT_EQ(form->checkWindow->summary->text(), "FEHLER: Ein Herz kann nicht erreicht werden.");
    // Every heart with its verdict: the one out of reach first, the one the player takes last.
    const QStringList expected{
        tooHigh("400, 100"),
        "Wurm bei (96, 584) steht in einer Kachel und kann sich nie bewegen.",
        QString::fromUtf8("Grüner Edelstein bei (810, 300) liegt außerhalb der Spielfläche."),
        "Herz bei (780, 575) ist erreichbar, in einem Bild.",
    };
    EXPECT_EQ(findings(), expected) << findings().join("|").toStdString();
    EXPECT_FALSE(form->shownFinding);

    struct Case {
        int row;
        ObjectRef object;
        QRect frameNear;  // where the frame shows; the frame of a finding off the area is pulled in
    };
    for (const Case& c : {Case{0, {1, 1}, {390, 90, 35, 35}}, Case{1, {4, 1}, {86, 574, 52, 26}},
                          Case{2, {39, 1}, {770, 290, 30, 35}}}) {
        form->checkWindow->findings->setCurrentRow(c.row);
        ASSERT_TRUE(form->shownFinding) << c.row;
        EXPECT_EQ(*form->shownFinding, c.object) << c.row;
        EXPECT_GT(findingPixels(shown(), c.frameNear), 30) << c.row;
        EXPECT_EQ(findingPixels(shown(), QRect(0, 0, 800, 600)), findingPixels(shown(), c.frameNear))
            << "only the chosen finding is framed";
    }
    // The map moves on; the findings stay until the next check, and a new map clears them.
    clickAt(404, 104, Qt::AltModifier);
    EXPECT_EQ(findings().size(), 4);
    check();
    EXPECT_EQ(findings(), expected.mid(1, 2) << "Herz bei (780, 575) ist erreichbar: Der gefundene Weg nimmt es in Bild 1.")
        << "the heart out of reach is gone";
    EXPECT_FALSE(form->shownFinding);
    // The menus' keys work from the findings window too.
    form->checkWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->checkWindow));
    QTest::keyClick(form->checkWindow->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(object(1, 1)->deleted) << "undone";
    // A new map clears them.
    desktop.answers.push_back(MsgAnswer::Yes);
    menu("Neu2");
    EXPECT_FALSE(form->checkWindow->isVisible());
    EXPECT_FALSE(form->shownFinding);
}

TEST(WindowPlace, BesideTheEditorWhereTheScreenHasRoomAndNeverOverTheMapWhereItCanBeHelped) {
    const QRect editor(0, 0, 1030, 680), map(216, 50, 800, 600);
    struct Case {
        QSize screen, window;
        QPoint place;
        const char* why;
    };
    for (const Case& c : {Case{{1920, 1080}, {804, 624}, {1030, 0}, "a test game right of the editor"},
                          Case{{1280, 1400}, {804, 624}, {0, 680}, "below it"},
                          Case{{1280, 1024}, {420, 280}, {0, 680}, "the findings below it"},
                          Case{{1440, 900}, {420, 280}, {1016, 50}, "over the editor's edge, beside the map"},
                          Case{{1024, 768}, {420, 280}, {0, 488}, "no room: where it covers the least of the map"}}) {
        EXPECT_EQ(placeBeside(QRect(QPoint(0, 0), c.screen), editor, map, c.window), c.place) << c.why;
    }
}

TEST_F(MapCheckTest, ABlockedStartFramesItsTileAndSearchesNoHeart) {
    open({{400, 560, 1}, {768, 560, 10}, {0, 592, 21}});
    check();
    EXPECT_EQ(form->checkWindow->summary->text(),
              "FEHLER: Der Startpunkt der Spieler liegt in einer Kachel, niemand kann sich bewegen.");
    const QStringList expected{QString("Der Startpunkt der Spieler liegt in einer Kachel: Dreck 1 bei (768, 560)."),
                               QString("Die Herzen wurden nicht gesucht: Der Spieler kann sich am Startpunkt nicht bewegen.")};
    EXPECT_EQ(findings(), expected) << findings().join("|").toStdString();
    form->checkWindow->findings->setCurrentRow(0);
    ASSERT_TRUE(form->shownFinding);
    EXPECT_EQ(*form->shownFinding, (ObjectRef{10, 1}));
    EXPECT_GT(findingPixels(shown(), QRect(758, 550, 42, 42)), 30);
}

TEST_F(MapCheckTest, AMapWithoutHeartsSaysWhatTheGameDoesWithIt) {
    open({{0, 592, 21}});
    check();
    EXPECT_EQ(form->checkWindow->summary->text(),
              QString::fromUtf8("FEHLER: Die Karte hat kein Herz, also beendet nichts das Level: Es läuft, bis die Spieler "
                                "sterben oder es verlassen."));
}

TEST_F(MapCheckTest, AMapThePlayersCanWinListsItsHeartsAsTaken) {
    open(walledIn({{96, 576, 4}, {200, 576, 4}, {96, 592, 10}}));
    check();
    EXPECT_EQ(form->checkWindow->summary->text(), "In Ordnung: Jedes Herz kann in einem Leben genommen werden.");
    EXPECT_EQ(findings(), QStringList("Herz bei (780, 575) ist erreichbar: Der gefundene Weg nimmt es in Bild 1."))
        << findings().join("|").toStdString();
    form->checkWindow->findings->setCurrentRow(0);
    ASSERT_TRUE(form->shownFinding);
    EXPECT_EQ(*form->shownFinding, (ObjectRef{1, 1}));
}

TEST_F(MapCheckTest, TurnPointsLeftBehindAreFramedFindings) {
    open(walledIn({{200, 576, 4}, {5, 5, 4},            // its turn point where the editor put it
                   {400, 576, 4}, {600, 400, 4},        // off its worm's row
                   {300, 576, 5}, {500, 576, 5}}));     // a beetle as it should be
    check();
    EXPECT_EQ(form->checkWindow->summary->text(), "In Ordnung: Jedes Herz kann in einem Leben genommen werden.");
    const QStringList expected{
        "Der Umkehrpunkt von Wurm bei (200, 576) liegt noch bei (5, 5), wo der Editor ihn hingelegt hat.",
        "Der Umkehrpunkt von Wurm bei (400, 576) liegt bei (600, 400), nicht in seiner Reihe (das Spiel liest nur sein x).",
        "Herz bei (780, 575) ist erreichbar: Der gefundene Weg nimmt es in Bild 1."};
    EXPECT_EQ(findings(), expected) << findings().join("|").toStdString();
    struct Case {
        int row;
        ObjectRef object;
        QRect frameNear;
    };
    for (const Case& c : {Case{0, {4, 2}, {0, 0, 30, 30}}, Case{1, {4, 4}, {590, 390, 40, 30}}}) {
        form->checkWindow->findings->setCurrentRow(c.row);
        ASSERT_TRUE(form->shownFinding) << c.row;
        EXPECT_EQ(*form->shownFinding, c.object) << c.row;
        EXPECT_GT(findingPixels(shown(), c.frameNear), 30) << c.row;
    }
}

// The check cannot settle the heart sealed in a box on this open map within its budget: the save
// says so, where it used to say nothing.
TEST_F(MapCheckTest, SavingAMapTheCheckCannotDecideWarnsAfterTheSave) {
    form->openMap(TRIVOK_SOURCE_DIR "/tests/sim/hostile.map");
    put("dreck_image", 0, 560);
    desktop.files.push_back(path("open.map"));
    menu("Speichern2");
    ASSERT_TRUE(waitFor([&] { return !form->checking(); }));
    QTest::qWait(0);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text,
              QString::fromUtf8("Die Karte ist gespeichert (open.map).\nAber für ein Herz konnte die Prüfung nicht entscheiden, "
                                "ob der Spieler es erreicht: Die Suche hat ihre Grenze erreicht.\n„Karte“ → „Prüfen“ (F7) "
                                "zeigt, welche."));
    EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Warning);
}

TEST_F(MapCheckTest, ChecksTheMapOnScreenWithTheObjectHangingAtTheMouse) {
    open(walledIn({}));
    // A heart taken from the palette and carried up high: it is part of the map where it hangs.
    clickPalette("herz_image");
    moveTo(400, 100);
    check();
    EXPECT_EQ(findings(), QStringList({tooHigh("400, 96"), "Herz bei (780, 575) ist erreichbar, in einem Bild."}))
        << findings().join("|").toStdString();
    EXPECT_EQ(form->placement.currentKind, 0) << "F7 is a key: it let go of the heart";
}

TEST_F(MapCheckTest, SavingAMapWithAHeartOutOfReachWarnsAfterTheSave) {
    struct Case {
        const char* file;
        std::vector<RawEntry> entries;
        bool warned;
    };
    const Case cases[] = {
        {"high.map", walledIn({{400, 100, 1}}), true},
        {"fine.map", walledIn({}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        desktop.boxes.clear();
        open(c.entries);
        put("dreck_image", 0, 560);  // a change, then Save as
        desktop.files.push_back(path(c.file));
        menu("Speichern2");
        EXPECT_EQ(readBytes(path(c.file)).size(), 6004u) << "the save goes ahead at once";
        EXPECT_FALSE(form->placement.modified);
        ASSERT_TRUE(waitFor([&] { return !form->checking(); }));
        QTest::qWait(0);
        if (c.warned) {
            ASSERT_EQ(desktop.boxes.size(), 1u);
            EXPECT_TRUE(desktop.boxes[0].text.contains(kHeartsOutOfReach)) << desktop.boxes[0].text.toStdString();
            EXPECT_TRUE(desktop.boxes[0].text.contains(c.file));
            EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Warning);
        } else {
            EXPECT_TRUE(desktop.boxes.empty()) << desktop.boxes[0].text.toStdString();
        }
    }
}

TEST_F(EditorTest, TestPlayStartsTheGameOnTheMapWithThePlayersSettings) {
    // The player's settings, as the game keeps them when it is installed.
    ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
    ASSERT_TRUE(QDir().mkpath(path("config/trivok")));
    IniFile settings;
    settings.write("Main", "Player1Name", "Anna");
    settings.write("Main", "Usermap", "own.map");
    settings.write("Main", "Vollbild", "1");
    settings.write("Main", "Zoom", "3");
    ASSERT_TRUE(settings.save(path("config/trivok/lumo.ini").toStdString()));
    const std::string pads = "03000000deadbeef0000000000000000,Pad,a:b0,platform:Linux,\n";
    ASSERT_TRUE(replaceFile(path("config/trivok/gamecontrollerdb.txt").toStdString(), pads));

    // A game that notes how it was started and what it was given, then plays on.
    ASSERT_TRUE(QDir().mkpath(path("game")));
    writeGame(path("game/trivok"), "printf '%s\\n' \"$@\" > \"$out/args.tmp\"\n"
                                    "pwd >> \"$out/args.tmp\"\n"
                                    "cp \"$6\" \"$out/played.map\"\n"
                                    "cp \"$2/lumo.ini\" \"$out/lumo.ini\"\n"
                                    "cp \"$2/gamecontrollerdb.txt\" \"$out/pads.txt\"\n"
                                    "mv \"$out/args.tmp\" \"$out/args\"\n");
    form->gameFolder = path("game");

    put("herz_image", 96, 96);
    const std::vector<std::uint8_t> map = saveAs("level.map");
    put("herz_image", 200, 96);  // test play takes the map as it is on screen, saved or not
    const MapFile image = form->placement.buildMapFile(form->workingImage).value();
    const std::vector<std::uint8_t> onScreen(image.bytes.begin(), image.bytes.end());
    // The check after the save warns of the heart out of reach; the game starts without a word.
    ASSERT_TRUE(waitFor([&] { return !form->checking(); }));
    QTest::qWait(0);
    desktop.boxes.clear();
    key(Qt::Key_F9);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(path("game/args")); }, 20));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(form->testGamesRunning(), 1);

    QFile argsFile(path("game/args"));
    ASSERT_TRUE(argsFile.open(QIODevice::ReadOnly));
    const QStringList args = QString::fromLocal8Bit(argsFile.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 7) << args.join(' ').toStdString();
    const QString home = args[1];
    EXPECT_EQ(args[0], "--home");
    // The game's window goes where the editor's windows go: beside it, off the drawing area.
    EXPECT_EQ(args[2], "--position");
    const QPoint place = placeBeside(form->screen()->availableGeometry(), form->frameGeometry(), form->drawAreaOnScreen(),
                                     QSize(800, 600) + form->frameGeometry().size() - form->geometry().size());
    EXPECT_EQ(args[3], QString("%1,%2").arg(place.x()).arg(place.y()));
    EXPECT_EQ(args[4], "--");
    EXPECT_EQ(QFileInfo(args[5]).absolutePath(), QFileInfo(home).absoluteFilePath()) << "the map lies in the game's folder";
    EXPECT_EQ(QFileInfo(args[6]).canonicalFilePath(), QFileInfo(home).canonicalFilePath()) << "and it runs there";
    EXPECT_EQ(readBytes(path("game/played.map")), onScreen);
    EXPECT_NE(onScreen, map);

    IniFile played;
    ASSERT_EQ(played.load(path("game/lumo.ini").toStdString()), IniFile::Load::Read);
    EXPECT_EQ(played.read("Main", "Player1Name"), "Anna");
    EXPECT_EQ(played.read("Main", "Usermap"), "") << "a chosen user map would be played in place of this one";
    EXPECT_EQ(played.read("Main", "Vollbild"), "0") << "in a window beside the editor";
    EXPECT_EQ(played.read("Main", "Zoom"), "1") << "small enough to fit beside it";
    IniFile own;
    ASSERT_EQ(own.load(path("config/trivok/lumo.ini").toStdString()), IniFile::Load::Read);
    EXPECT_EQ(own.read("Main", "Usermap"), "own.map") << "the player's own settings stay as they were";
    EXPECT_EQ(readBytes(path("game/pads.txt")), std::vector<std::uint8_t>(pads.begin(), pads.end())) << "his pads work too";

    // The editor goes on while the game runs; closing it ends the game and clears its folder.
    put("herz_image", 304, 96);
    EXPECT_EQ(slotsUsed(1), 3);
    EXPECT_TRUE(QFileInfo::exists(home));
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(home));
}

namespace {

// Whether the process has ended: gone, or a zombie its new parent has yet to collect.
bool ended(const QString& pid) {
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

}  // namespace

// An editor killed while its test game runs takes the game along; the folder it could not clear
// goes with the next test play, which runs in the system's temporary folder also when TMPDIR
// points nowhere.
TEST_F(EditorTest, AKilledEditorTakesItsTestGameAlongAndTheNextTestPlayClearsUp) {
    ASSERT_TRUE(QDir().mkpath(path("tmp")) && QDir().mkpath(path("game")));
    auto tmp = std::make_unique<ScopedEnv>("TMPDIR", QFile::encodeName(path("tmp")));
    // A game that notes its process and folder, then plays on.
    writeGame(path("game/trivok"), "printf '%s\\n%s\\n' $$ \"$2\" > \"$out/started.tmp\"\n"
                                    "mv \"$out/started.tmp\" \"$out/started\"\n");
    auto started = [&] {
        QFile f(path("game/started"));
        if (!waitFor([&] { return f.exists(); }, 20) || !f.open(QIODevice::ReadOnly)) return QStringList();
        const QStringList lines = QString::fromLocal8Bit(f.readAll()).split('\n', Qt::SkipEmptyParts);
        f.remove();
        return lines;
    };

    QProcess editor;
    editor.start(TESTPLAY_HOST, {path("game/trivok")});
    ASSERT_TRUE(editor.waitForStarted());
    const QStringList first = started();
    ASSERT_EQ(first.size(), 2);
    EXPECT_TRUE(first[1].startsWith(path("tmp") + "/trivmaker-test-")) << first[1].toStdString();
    ::kill(static_cast<pid_t>(editor.processId()), SIGKILL);
    editor.waitForFinished();
    EXPECT_TRUE(waitFor([&] { return ended(first[0]); }, 10)) << "the test game outlived its editor";
    ASSERT_TRUE(QFileInfo::exists(first[1]));

    // The next test play: a fresh folder of the dead editor stays a minute (its game may still be
    // closing), an older one goes.
    form->gameFolder = path("game");
    put("herz_image", 96, 96);
    key(Qt::Key_F9);
    const QStringList second = started();
    ASSERT_EQ(second.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(first[1]));
    const std::filesystem::path stale = QFile::encodeName(first[1]).toStdString();
    std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
    key(Qt::Key_F9);
    ASSERT_EQ(started().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(first[1]));
    EXPECT_TRUE(QFileInfo::exists(second[1])) << "a running editor's folder stays";

    tmp.reset();
    tmp = std::make_unique<ScopedEnv>("TMPDIR", QByteArray("/nowhere/at/all"));
    key(Qt::Key_F9);
    const QStringList nowhere = started();
    ASSERT_EQ(nowhere.size(), 2);
    EXPECT_TRUE(nowhere[1].startsWith("/tmp/trivmaker-test-")) << nowhere[1].toStdString();
}

TEST_F(EditorTest, TestPlayWithoutTheGameSaysWhereItLooked) {
    ScopedEnv noGameOnPath("PATH", QFile::encodeName(dir.path()));
    put("herz_image", 96, 96);
    key(Qt::Key_F9);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_TRUE(desktop.boxes[0].text.startsWith(kGameMissing)) << desktop.boxes[0].text.toStdString();
    EXPECT_TRUE(desktop.boxes[0].text.contains(form->gameFolder));
    EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(form->testGamesRunning(), 0);
    EXPECT_EQ(slotsUsed(1), 1) << "the map stays as it was";
}

// When the check finds a way through every heart, the editor draws it over the map ("Optionen" →
// "Weg der Lösung") until the next check or map.
TEST_F(MapCheckTest, TheWayFoundIsDrawnOverTheMap) {
    open(openLevel());
    EXPECT_EQ(findingPixels(shown(), QRect(0, 0, 800, 600), kWayColour), 0);
    check();
    const std::vector<QPoint>& way = form->checkWindow->way();
    ASSERT_GT(way.size(), 10u);
    EXPECT_EQ(way.front(), QPoint(769, 548)) << "from the players' start";
    // Along the floor to the far heart, then up to the ledge.
    EXPECT_GT(findingPixels(shown(), QRect(100, 540, 600, 60), kWayColour), 200);
    EXPECT_GT(findingPixels(shown(), QRect(0, 0, 800, 600), kWayColour), findingPixels(shown(), QRect(0, 530, 800, 70), kWayColour))
        << "it goes up to the ledge too";
    menu("Loesungsweg1");
    EXPECT_EQ(findingPixels(shown(), QRect(0, 0, 800, 600), kWayColour), 0) << "switched off";
    menu("Loesungsweg1");
    EXPECT_GT(findingPixels(shown(), QRect(0, 0, 800, 600), kWayColour), 200);
    desktop.answers.push_back(MsgAnswer::Yes);
    menu("Neu2");
    EXPECT_EQ(findingPixels(shown(), QRect(0, 0, 800, 600), kWayColour), 0) << "a new map has no way yet";
}

// "Karte" → "Lösung zeigen": the game replays the way the check found, from a new game on. The
// recording it is given, played headless, wins the level without losing a life.
TEST_F(MapCheckTest, ShowingTheSolutionHasTheGameReplayTheWayToTheLevelsEnd) {
    ASSERT_TRUE(QDir().mkpath(path("game")));
    // A game that keeps what it was given, then plays on.
    writeGame(path("game/trivok"), "printf '%s\\n' \"$@\" > \"$out/args.tmp\"\n"
                                    "cp \"$6\" \"$out/way.txt\"\n"
                                    "cp \"${10}\" \"$out/played.map\"\n"
                                    "mv \"$out/args.tmp\" \"$out/args\"\n");
    form->gameFolder = path("game");
    open(openLevel());
    menu("LoesungZeigen1");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(path("game/args")); }, 60));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(form->testGamesRunning(), 1);
    EXPECT_FALSE(form->checkWindow->way().empty()) << "the way is drawn too";
    QFile argsFile(path("game/args"));
    ASSERT_TRUE(argsFile.open(QIODevice::ReadOnly));
    const QStringList args = QString::fromLocal8Bit(argsFile.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 10) << args.join(' ').toStdString();
    EXPECT_EQ(args[4], "--replay");
    EXPECT_EQ(args[6], "--frames");
    EXPECT_EQ(args[8], "--");

    QProcess game;
    game.start(TRIVOK_GAME, {"--headless", "--home", path("game"), "--trace", path("t.jsonl"), "--replay", path("game/way.txt"), "--",
                             path("game/played.map")});
    ASSERT_TRUE(game.waitForFinished(60000));
    ASSERT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
    QFile traceFile(path("t.jsonl"));
    ASSERT_TRUE(traceFile.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(traceFile.readAll()).split('\n', Qt::SkipEmptyParts);
    const QRegularExpression state(R"("level":(\d+),.*"players":\[\{"name":"[^"]*","lives":(\d+))");
    int won = 0;  // the frame at which level 2 began
    for (qsizetype i = 0; i < lines.size() && !won; ++i) {
        const QRegularExpressionMatch m = state.match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << lines[i].left(200).toStdString();
        EXPECT_EQ(m.captured(2).toInt(), 5) << "a life lost by frame " << i + 1;
        if (m.captured(1) == "2") won = static_cast<int>(i) + 1;
    }
    EXPECT_GT(won, 0) << "the level was not won: " << lines.value(lines.size() - 2).left(300).toStdString();
    EXPECT_LE(won, args[7].toInt()) << "the game is shown the level's end";
}
