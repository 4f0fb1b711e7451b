// Finding the game, setting up a folder for a test game and starting it as a process of its own.
#include "editor/TestPlay.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "editor/Desktop.h"
#include "shared/Folders.h"

namespace trivok::editor {
namespace {

// The map's name in a test game's folder.
constexpr const char* kTestMapName = "Testkarte.map";

std::string localName(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString qtName(const std::string& path) { return QFile::decodeName(path.c_str()); }

// Test folders are "trivmaker-test-PID-XXXXXX", PID being the editor's.
const QString kFolderPrefix = QStringLiteral("trivmaker-test-");

// The system's temporary folder, also when TMPDIR names no folder (never the current one).
QString temporaryFolder() {
    const QFileInfo tmp(QDir::tempPath());
    return tmp.isAbsolute() && tmp.isDir() ? tmp.absoluteFilePath() : QStringLiteral("/tmp");
}

// Removes the test folders that editors of this user left behind when they were killed: those of
// an editor no longer running, untouched for a minute (its game may still be closing).
void removeStaleTestFolders(const QString& folder) {
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList entries =
        QDir(folder).entryInfoList({kFolderPrefix + "*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        const QStringList parts = entry.fileName().mid(kFolderPrefix.size()).split('-');
        bool number = false;
        const long long pid = parts.size() == 2 ? parts[0].toLongLong(&number) : 0;
        if (!number || pid <= 0 || pid == ::getpid() || entry.ownerId() != ::geteuid() || entry.lastModified().secsTo(now) < 60)
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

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
    prepareTestGameFolder(localName(gameFolder), localName(home), std::cerr);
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
    const QString temporary = temporaryFolder();
    removeStaleTestFolders(temporary);
    auto home = std::make_unique<QTemporaryDir>(QDir(temporary).filePath(kFolderPrefix + QString::number(::getpid()) + "-XXXXXX"));
    const QString map = home->filePath(kTestMapName);
    if (!home->isValid() || !writeMapFile(localName(map), image)) {
        error = translated(language, "Die Karte für das Spiel konnte nicht geschrieben werden (%1).").arg(temporary);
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
    // The game ends with its editor, also when the editor is killed: the kernel sends it SIGTERM
    // (it closes as from its close button) when the editor's thread that started it ends.
    const pid_t editor = ::getpid();
    process->setChildProcessModifier([editor] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != editor) ::_exit(127);  // the editor ended before the line above
    });
    process->start();
    if (!process->waitForStarted(10000)) {
        error = translated(language, "Das Spiel „%1“ konnte nicht gestartet werden: %2").arg(program, process->errorString());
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
