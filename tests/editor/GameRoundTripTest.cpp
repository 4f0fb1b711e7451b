// A level made and saved in the editor, played by the game as its argument: the game builds
// exactly those objects (read from its headless trace).
#include "EditorFixture.h"

#include <QProcess>
#include <QTextStream>

using namespace trivok;
using namespace trivok::editor;
using namespace trivok::editor::test;

namespace {

int countOf(const QString& text, const QString& needle) { return text.count(needle); }

}  // namespace

TEST_F(EditorTest, TheGameBuildsWhatTheEditorSaved) {
    put("herz_image", 400, 560);
    put("herz_image", 104, 560);
    clickPalette("lokalbot_image");  // a worm from 200 to its turn point at 320
    clickAt(200, 576);
    clickAt(298, 578);
    clickAt(320, 576);
    put("rubin5_image", 40, 560);
    for (int x = 0; x < 800; x += 32) put("gras3_image", x, 592);
    desktop.files.push_back(path("made.map"));
    menu("Speichern1");

    QFile script(path("play.txt"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("1 tap F2\n");
    script.close();
    QProcess game;
    game.start(TRIVOK_GAME, {"--headless", "--home", dir.path(), "--frames", "2", "--trace-sprites", "--trace",
                             path("t.jsonl"), "--script", path("play.txt"), path("made.map")});
    ASSERT_TRUE(game.waitForFinished(60000));
    ASSERT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
    QFile traceFile(path("t.jsonl"));
    ASSERT_TRUE(traceFile.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(traceFile.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    const QString frame = lines[1];
    EXPECT_TRUE(frame.contains("\"scene\":2"));
    EXPECT_TRUE(frame.contains("\"heartsLeft\":2"));
    EXPECT_EQ(countOf(frame, "\"class\":\"TherzSprite\",\"picture\":\"herz\""), 2);
    EXPECT_TRUE(frame.contains("\"class\":\"TherzSprite\",\"picture\":\"herz\",\"x\":400,\"y\":560"));
    EXPECT_EQ(countOf(frame, "\"class\":\"trobolinksrechtssprite\""), 1);  // one worm; its turn point makes nothing
    EXPECT_EQ(countOf(frame, "\"class\":\"trobokannonesprite\""), 1);
    EXPECT_TRUE(frame.contains("\"picture\":\"kanone\",\"x\":40,\"y\":560"));
    EXPECT_EQ(countOf(frame, "\"picture\":\"gras3\""), 25);
    EXPECT_EQ(countOf(frame, "\"class\":\"TPlayerSprite\""), 1);
}
