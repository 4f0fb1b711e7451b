// An editor reduced to its test play: starts the game program named on the command line on a small
// map, as the editor's F9 does, and runs until it is killed.
#include <QCoreApplication>
#include <QString>
#include <vector>

#include "editor/TestPlay.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    const std::vector<trivok::MapEntry> heart = {{400, 560, 1}};
    const std::optional<trivok::MapFile> image = trivok::layOutMap(heart);
    trivok::editor::TestPlay play;
    QString error;
    if (!image || !play.start(QString::fromLocal8Bit(argv[1]), *image, QPoint(0, 0), error)) return 1;
    return QCoreApplication::exec();
}
