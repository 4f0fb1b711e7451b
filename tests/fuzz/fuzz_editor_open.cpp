// Fuzz target: the editor's "open" on any file, in its real window on Qt's offscreen platform; a
// map it takes in is drawn, and the image it would save opens again to the same image.
#include <QApplication>

#include "editor/build.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace trivok;
using namespace trivok::editor;

namespace {

// Answers every box with its first button and cancels every dialog; counts the boxes.
class QuietDesktop : public EditorDesktop {
public:
    MsgAnswer messageBox(QWidget*, const QString&, MsgIcon, unsigned buttons) override {
        ++boxes;
        return buttons & BoxOK ? MsgAnswer::OK : buttons & BoxYes ? MsgAnswer::Yes : MsgAnswer::Close;
    }
    std::optional<QString> openFileName(QWidget*, const FileDialogSettings&) override { return std::nullopt; }
    std::optional<QString> saveFileName(QWidget*, const FileDialogSettings&) override { return std::nullopt; }
    void movePointer(QPoint) override {}
    int boxes = 0;
};

}  // namespace

// One application for the whole run, never destroyed: Qt's own globals may go first at the exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_editor_open";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeScratchFile("level.map", {data, size});
    QuietDesktop desktop;
    TForm1 form(desktop);
    form.openMap(QString::fromStdString(path));
    const bool taken = !form.mapFileName.isEmpty();
    fuzz::check(taken == (desktop.boxes == 0), "a map is taken in, or the user is told why not");
    fuzz::check(taken || size < kMapFileSize || form.placement.liveObjectCount() == 0, "a map not taken in leaves the map empty");
    if (!taken) return 0;

    const std::optional<MapFile> saved = form.placement.buildMapFile(form.workingImage);
    if (!saved) return 0;
    Placement again(embeddedPictures());
    fuzz::check(again.loadMap(*saved) == LoadOutcome::Loaded, "a map the editor saves it can open");
    const std::optional<MapFile> savedAgain = again.buildMapFile(*saved);
    fuzz::check(savedAgain && savedAgain->bytes == saved->bytes, "a map opened and saved again is the same map");
    form.placement.modified = false;
    return 0;
}
