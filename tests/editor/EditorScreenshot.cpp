// editor_screenshot MAP OUT.png: the picture of the editor in its guide (docs/editor.md), made on
// the offscreen platform from the real window: the map opened with every view of "Optionen" on,
// a group of objects chosen with Ctrl+drag, the pointer over a heart that the status line names.
#include <iostream>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "editor/build.h"

namespace {

using namespace trivok::editor;

// Answers nothing: the pictured steps show no box and no dialog.
class SilentDesktop : public EditorDesktop {
public:
    MsgAnswer messageBox(QWidget*, const QString& text, MsgIcon, unsigned) override {
        std::cerr << "editor_screenshot: unexpected message: " << text.toStdString() << "\n";
        failed = true;
        return MsgAnswer::Close;
    }
    std::optional<QString> openFileName(QWidget*, const FileDialogSettings&) override { return std::nullopt; }
    std::optional<QString> saveFileName(QWidget*, const FileDialogSettings&) override { return std::nullopt; }
    void movePointer(QPoint) override {}
    bool failed = false;
};

void moveTo(TForm1& form, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, form.Draw->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.Draw, &move);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: editor_screenshot MAP OUT.png\n";
        return 2;
    }
    SilentDesktop desktop;
    TForm1 form(desktop);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    form.openMap(QString::fromLocal8Bit(argv[1]));

    // The group: the top left terrace (of level 10) with its worm and the heart above it.
    const QPoint from(0, 236), to(228, 376);
    moveTo(form, from);
    QTest::mousePress(form.Draw, Qt::LeftButton, Qt::ControlModifier, from);
    moveTo(form, to);
    QTest::mouseRelease(form.Draw, Qt::LeftButton, Qt::ControlModifier, to);
    moveTo(form, QPoint(367, 351));
    QTest::qWait(50);

    if (desktop.failed || !form.grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
    return 0;
}
