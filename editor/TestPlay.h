// Test play: the map being edited, played by the real game in a window of its own while the
// editor stays open. The game runs with the player's own settings (names, keys, sound), in a
// folder of its own that holds the map, so that nothing of the player's game takes the place of
// the map under test and a test game leaves no trace in the player's files.
#pragma once
#include <memory>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>

#include "editor/Language.h"
#include "shared/MapFormat.h"

class QProcess;

namespace trivok::editor {

// The game program: "trivok" beside the editor (a build folder, an unpacked copy), else the one
// on the PATH (an installed game); empty when there is neither.
QString findGameProgram(const QString& editorFolder);

// The folder of the player's own maps that the game in `gameFolder` reads for "User Map" and
// "Play own maps", made when missing; empty when it cannot be had.
QString ownMapsFolder(const QString& gameFolder);

// Fills the folder a test game runs in (its --home): the player's settings file of the game in
// `gameFolder`, without a chosen user map (the game would play that in place of the map on its
// command line) and in a window of 800 x 600 rather than on the full screen or larger, so that
// the editor stays in view; his pad mappings; and the songs, linked. A player without a settings
// file gets none.
void prepareTestHome(const QString& gameFolder, const QString& home);

class TestPlay : public QObject {
public:
    TestPlay() = default;
    // Ends the games still running: their folders are temporary folders of this editor.
    ~TestPlay() override;

    // Writes the image into a new test folder (below the system's temporary folder) and starts
    // the program on it, its window's corner at `place` on the screen; the game ends with the
    // editor. Test folders that killed editors left behind are cleared first. False, with the
    // reason, when the folder cannot be made or the program does not start.
    bool start(const QString& program, const MapFile& image, QPoint place, QString& error);
    // Games started and not yet ended.
    int running() const { return static_cast<int>(games_.size()); }
    // The language of the reasons start() gives.
    Language language = Language::German;

private:
    struct Game {
        std::unique_ptr<QTemporaryDir> home;
        QProcess* process = nullptr;
    };
    void ended(QProcess* process);

    std::vector<Game> games_;
};

}  // namespace trivok::editor
