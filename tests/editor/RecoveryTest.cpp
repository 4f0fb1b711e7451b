// The safety net: the recovery copy of unsaved work, written on time and by a dying editor, and
// offered, restored or removed by the next start.
#include "EditorFixture.h"

#include <csignal>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "editor/Recovery.h"

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

namespace {

// Lists the full paths of the files ending in ".recovery" directly in the folder; an absent folder
// gives an empty list.
QStringList copiesIn(const QString& folder) {
    QStringList found;
    for (const QString& name : QDir(folder).entryList({"*.recovery"}, QDir::Files)) found << QDir(folder).filePath(name);
    return found;
}

// Keeps at most the first 6004 bytes of a copy, the part compared with a saved map; shorter input
// comes back whole.
std::vector<std::uint8_t> head(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 6004))};
}

}  // namespace

TEST_F(EditorTest, UnsavedWorkIsCopiedOnTimeAndTheCopyGoesWhenSaved) {
    const QString folder = path("data/trivok/recovery");
    // A 50 ms interval lets the test watch several timed copies within its short waits.
    form->recoveryTimer->setInterval(50);
    // Three ticks pass with an untouched map, so an empty folder shows that only unsaved work is
    // copied.
    QTest::qWait(150);
    EXPECT_TRUE(copiesIn(folder).isEmpty()) << "nothing unsaved, nothing copied";

    put("herz_image", 96, 96);
    ASSERT_TRUE(waitFor([&] { return copiesIn(folder).size() == 1; }, 10));
    const QString copy = copiesIn(folder).front();
    // Only the owner's bits may be set: group and others must not be able to read the copy.
    EXPECT_EQ(QFileInfo(copy).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0) << "the player's own";
    // A later change reaches the copy at the next tick.
    put("herz_image", 200, 96);
    // The second heart's x, 200, shows at byte 12 of the copy once the timer has rewritten it.
    ASSERT_TRUE(waitFor([&] { return le32(readBytes(copy), 12) == 200; }, 10));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "no map is written before a save";

    const std::vector<std::uint8_t> kept = readBytes(copy);
    const std::vector<std::uint8_t> saved = saveAs("level.map");
    // The copy may carry more than the map, so only its head is compared with the saved bytes.
    EXPECT_EQ(head(kept), saved) << "the copy holds what the save writes";
    EXPECT_TRUE(copiesIn(folder).isEmpty()) << "saved: the copy is gone";
    // A wait past three more ticks shows that a saved map is not copied again.
    QTest::qWait(150);
    EXPECT_TRUE(copiesIn(folder).isEmpty());

    // Unsaved again, then the window closed without saving: the copy goes with the answer "Nein".
    put("herz_image", 300, 96);
    ASSERT_TRUE(waitFor([&] { return copiesIn(folder).size() == 1; }, 10));
    // The close asks about the unsaved work, and "No" throws it away along with its copy.
    desktop.answers = {MsgAnswer::No};
    form->close();
    EXPECT_TRUE(copiesIn(folder).isEmpty());
}

// An editor with a heart put down, ended in each of the ways an editor dies: the next start finds
// its copy, names its map and time, and restores it.
TEST_F(EditorTest, AKilledOrCrashedEditorLeavesACopyTheNextStartRestores) {
    // Each case sets the host's timer interval and the way the host is ended.
    struct Case {
        const char* what;
        const char* mode;
        int interval;  // ms between copies
        int signal;    // sent by the test; 0: the editor crashes by itself
    };
    const Case cases[] = {
        {"killed (SIGKILL) after a copy was written on time", "wait", 100, SIGKILL},
        {"ended with SIGTERM before any copy was due", "wait", 3600000, SIGTERM},
        {"crashed (SIGSEGV) before any copy was due", "crash", 3600000, 0},
    };
    // Numbers a data folder per case, so each run starts with an empty recovery folder.
    int n = 0;
    for (const Case& c : cases) {
        const QString data = path(qPrintable(QString("dead%1").arg(n++)));
        const QString folder = data + "/trivok/recovery";
        const QString map = path("level.map");
        QProcess editor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // With an hour's interval no timed copy is written, so any copy found must come from the
        // dying editor itself.
        env.insert("TRIVMAKER_RECOVERY_MS", QString::number(c.interval));
        editor.setProcessEnvironment(env);
        editor.start(RECOVERY_HOST, {map, c.mode});
        ASSERT_TRUE(editor.waitForStarted()) << c.what;
        // Waits for the host's "ready" or for its exit, since the crash case may end as soon as it
        // has printed.
        ASSERT_TRUE(waitFor([&] { return editor.readAllStandardOutput().contains("ready") || editor.state() == QProcess::NotRunning; }, 30))
            << c.what;
        if (c.signal == SIGKILL) {
            // SIGKILL cannot be caught, so this case needs the timed copy to exist before the
            // kill.
            ASSERT_TRUE(waitFor([&] { return copiesIn(folder).size() == 1; }, 10)) << c.what;
            EXPECT_TRUE(findLeftCopies(folder.toStdString()).empty()) << "a running editor's copy is not offered";
        }
        if (c.signal) ::kill(static_cast<pid_t>(editor.processId()), c.signal);
        ASSERT_TRUE(editor.waitForFinished(30000)) << c.what;
        // Each of the three ends, SIGTERM included, must be seen as a crash exit.
        EXPECT_EQ(editor.exitStatus(), QProcess::CrashExit) << c.what;

        const QStringList copies = copiesIn(folder);
        ASSERT_EQ(copies.size(), 1) << c.what;
        // Points this process at the dead editor's data folder, so offerRecovery searches there.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        desktop.boxes.clear();
        desktop.answers = {MsgAnswer::Yes};
        form->offerRecovery();
        ASSERT_EQ(desktop.boxes.size(), 1u) << c.what;
        // The copy's modification time, in the form the box must show.
        const QString when = QFileInfo(copies.front()).lastModified().toString("dd.MM.yyyy 'um' HH:mm 'Uhr'");
        EXPECT_TRUE(desktop.boxes[0].text.contains(QString::fromUtf8("„level.map“"))) << desktop.boxes[0].text.toStdString();
        EXPECT_TRUE(desktop.boxes[0].text.contains(when)) << desktop.boxes[0].text.toStdString();
        EXPECT_EQ(desktop.boxes[0].buttons, BoxYes | BoxNo);
        // The restored map holds the host's one heart at the point it clicked.
        ASSERT_EQ(slotsUsed(1), 1) << c.what;
        EXPECT_EQ(object(1, 1)->X, 96);
        EXPECT_EQ(object(1, 1)->Y, 96);
        EXPECT_EQ(form->mapFileName, map);
        EXPECT_TRUE(form->placement.modified) << "restored work is unsaved work";
        // Restoring moves the work into this editor, whose own copy replaces the old file.
        EXPECT_FALSE(QFile::exists(copies.front())) << "this editor's own copy took over";
        EXPECT_FALSE(QFile::exists(map)) << "nothing is written over the map";
    }
    // Undone back to the restored map, it still has something to save.
    put("herz_image", 200, 200);
    // Undo goes back only to the restored map, which was never saved.
    menu("Rueckgaengig1");
    EXPECT_TRUE(form->placement.modified);
}

TEST_F(EditorTest, ACopyDeclinedIsRemovedAndOneNotAnsweredStays) {
    const QString folder = path("data/trivok/recovery");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder is made owner-only.
    QFile(folder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::vector<MapEntry> heart = {{64, 64, 1}};
    const std::optional<MapFile> image = layOutMap(heart);
    ASSERT_TRUE(image);
    const QString copy = folder + "/trivmaker-1-1.recovery";
    // A valid copy of a one-heart map with an empty name, so the box calls it "Unbenannt".
    writeBytes(copy, copyBytes(*image, ""));
    writeBytes(folder + "/trivmaker-2-2.recovery", {1, 2, 3});  // no copy: never offered

    // This editor's own copy, of unsaved work, is not offered to itself.
    put("herz_image", 96, 96);
    // Closing the box is no answer: the copy stays and the map on screen is untouched.
    desktop.answers = {MsgAnswer::Close};
    form->offerRecovery();
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_TRUE(desktop.boxes[0].text.contains(QString::fromUtf8("„Unbenannt“"))) << desktop.boxes[0].text.toStdString();
    EXPECT_TRUE(QFile::exists(copy)) << "closed without an answer: kept for the next start";
    EXPECT_EQ(object(1, 1)->X, 96);

    // "No" removes the copy without loading it.
    desktop.answers = {MsgAnswer::No};
    form->offerRecovery();
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(slotsUsed(1), 1) << "the map on screen stays";
    // With the copy gone and the broken file never offered, the next offer shows no box.
    desktop.boxes.clear();
    form->offerRecovery();
    EXPECT_TRUE(desktop.boxes.empty());
}
