// An editor that puts a heart down on a map and then waits to be ended, or crashes: how its
// recovery copy survives is the test. Arguments: the map's file name, then "wait" or "crash".
#include <csignal>
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "editor/build.h"

namespace {

// No one answers: every box is closed, every dialog cancelled.
class NoDesktop : public trivok::editor::EditorDesktop {
public:
    trivok::editor::MsgAnswer messageBox(QWidget*, const QString&, trivok::editor::MsgIcon, unsigned) override {
        return trivok::editor::MsgAnswer::Close;
    }
    std::optional<QString> openFileName(QWidget*, const trivok::editor::FileDialogSettings&) override { return {}; }
    std::optional<QString> saveFileName(QWidget*, const trivok::editor::FileDialogSettings&) override { return {}; }
    void movePointer(QPoint) override {}
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) return 2;
    NoDesktop desktop;
    trivok::editor::TForm1 form(desktop);
    trivok::editor::RecoveryKeeper::installSignalHandlers();
    form.show();
    form.mapFileName = QString::fromLocal8Bit(argv[1]);
    QTest::mouseClick(form.findChild<trivok::editor::PictureControl*>("herz_image"), Qt::LeftButton);
    const QPointF at(96, 96);
    QMouseEvent move(QEvent::MouseMove, at, form.Draw->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.Draw, &move);
    QTest::mouseClick(form.Draw, Qt::LeftButton, Qt::NoModifier, QPoint(96, 96));
    std::puts("ready");
    std::fflush(stdout);
    if (std::strcmp(argv[2], "crash") == 0) std::raise(SIGSEGV);
    return QApplication::exec();
}
