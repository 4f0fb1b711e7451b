// Finding the game, setting up a folder for a test game and starting it as a process of its own.
#include "editor/TestPlay.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "shared/Folders.h"

namespace trivok::editor {
namespace {

// The map's name in a test game's folder.
constexpr const char* kTestMapName = "Testkarte.map";

std::string localName(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString qtName(const std::string& path) { return QFile::decodeName(path.c_str()); }

// The folders the game in `gameFolder` chooses when the player starts it.
GameFolders playerFolders(const QString& gameFolder) { return chooseFolders({}, lookAround(localName(gameFolder))); }

}  // namespace

QString findGameProgram(const QString& editorFolder) {
    const QFileInfo beside(QDir(editorFolder).filePath("trivok"));
    if (!editorFolder.isEmpty() && beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
    return QStandardPaths::findExecutable("trivok");
}

QString ownMapsFolder(const QString& gameFolder) {
    const QString program = findGameProgram(gameFolder);
    const GameFolders player = playerFolders(program.isEmpty() ? gameFolder : QFileInfo(program).absolutePath());
    if (player.maps.empty() || !makeFolderFor(player, player.maps)) return {};
    return QFileInfo(qtName(player.maps)).absoluteFilePath();
}

void prepareTestHome(const QString& gameFolder, const QString& home) {
    prepareTestGameFolder(localName(gameFolder), localName(home));
}

TestPlay::~TestPlay() {
    for (Game& g : games_) {
        g.process->disconnect(this);
        g.process->terminate();
        if (!g.process->waitForFinished(2000)) {
            g.process->kill();
            g.process->waitForFinished(2000);
        }
        delete g.process;
    }
}

bool TestPlay::start(const QString& program, const MapFile& image, QPoint place, QString& error) {
    auto home = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath("trivmaker-test-XXXXXX"));
    const QString map = home->filePath(kTestMapName);
    if (!home->isValid() || !writeMapFile(localName(map), image)) {
        error = QString::fromUtf8("Die Karte für das Spiel konnte nicht geschrieben werden (%1).").arg(QDir::tempPath());
        return false;
    }
    prepareTestHome(QFileInfo(program).absolutePath(), home->path());

    auto* process = new QProcess;
    process->setProgram(program);
    // The test folder is the game's folder; "--" ends the game's options, so that no name of a
    // temporary folder is taken for one.
    process->setArguments({"--home", home->path(), "--position", QString("%1,%2").arg(place.x()).arg(place.y()), "--", map});
    process->setWorkingDirectory(home->path());  // where the game keeps its highscore table
    // What the game prints goes where the editor's own output goes; nothing piles up unread.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted(10000)) {
        error = QString::fromUtf8("Das Spiel „%1“ konnte nicht gestartet werden: %2").arg(program, process->errorString());
        delete process;
        return false;
    }
    process->closeWriteChannel();
    connect(process, &QProcess::finished, this, [this, process] { ended(process); });
    games_.push_back({std::move(home), process});
    return true;
}

void TestPlay::ended(QProcess* process) {
    const auto game = std::find_if(games_.begin(), games_.end(), [&](const Game& g) { return g.process == process; });
    if (game == games_.end()) return;
    process->deleteLater();
    games_.erase(game);  // removes the test folder
}

}  // namespace trivok::editor
