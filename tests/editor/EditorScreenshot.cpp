// editor_screenshot [--way] MAP OUT.png: the pictures of the editor in its guide (docs/editor.md),
// made from the real window (on the offscreen platform unless another is chosen): the map opened
// with every view of "Optionen" on, a group of objects chosen with Ctrl+drag, the pointer over a
// heart that the status line names; or, with --way, the map checked and the way it found drawn.
#include <iostream>
#include <string>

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
    const bool way = argc == 4 && std::string(argv[1]) == "--way";
    if (argc != 3 && !way) {
        std::cerr << "usage: editor_screenshot [--way] MAP OUT.png\n";
        return 2;
    }
    const QString map = QString::fromLocal8Bit(argv[argc - 2]), out = QString::fromLocal8Bit(argv[argc - 1]);
    SilentDesktop desktop;
    TForm1 form(desktop);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    form.openMap(map);
    if (way) {
        form.PruefenClick();
        if (!QTest::qWaitFor([&] { return !form.checking(); }, 60000) || form.checkWindow->way().empty()) {
            std::cerr << "editor_screenshot: the check found no way through " << argv[2] << "\n";
            return 1;
        }
        form.checkWindow->hide();
        moveTo(form, QPoint(700, 100));
        QTest::qWait(50);
        return !desktop.failed && form.grab().save(out) ? 0 : 1;
    }

    // The group: the top left terrace (of level 10) with its worm and the heart above it.
    const QPoint from(0, 236), to(228, 376);
    moveTo(form, from);
    QTest::mousePress(form.Draw, Qt::LeftButton, Qt::ControlModifier, from);
    moveTo(form, to);
    QTest::mouseRelease(form.Draw, Qt::LeftButton, Qt::ControlModifier, to);
    moveTo(form, QPoint(367, 351));
    QTest::qWait(50);

    if (desktop.failed || !form.grab().save(out)) return 1;
    return 0;
}
