// trivmaker, the level editor: one window with the palette, the drawing area and the file menu.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QTranslator>

#include "editor/CommandLine.h"
#include "editor/Desktop.h"
#include "editor/build.h"

namespace {

// Answers --help and --version; nothing when the options ask for neither.
std::optional<int> answerQuestion(const trivok::editor::EditorOptions& options) {
    if (options.help) {
        std::cout << trivok::editor::editorUsageText();
        return 0;
    }
    if (options.version) {
        std::cout << trivok::editor::editorVersionText();
        return 0;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace trivok::editor;
    std::string error;
    // --help and --version are answered before the window system is reached, so that they work
    // without a display; an option the editor does not know may still be one of Qt's own.
    if (auto early = parseEditorOptions(std::vector<std::string>(argv + 1, argv + argc), error))
        if (auto status = answerQuestion(*early)) return *status;

    QApplication app(argc, argv);  // takes Qt's own options out of the arguments
    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1)) args.push_back(QFile::encodeName(a).toStdString());
    const std::optional<EditorOptions> options = parseEditorOptions(args, error);
    if (!options) {
        std::cerr << "trivmaker: " << error << "\n" << "Try 'trivmaker --help'.\n";
        return 2;
    }
    if (auto status = answerQuestion(*options)) return *status;

    // The desktop's language: Qt's own texts (the file dialogs) in German only where the editor's are.
    const Language language = desktopLanguage();
    QTranslator qtTexts;
    if (language == Language::German) installGermanQtTexts(qtTexts);
    QtDesktop desktop(language);
    TForm1 form(desktop);
    // "trivmaker level.map" opens the map, as a file manager or a terminal user expects.
    if (!options->mapFile.empty()) form.openMap(QFile::decodeName(options->mapFile.c_str()));
    form.show();
    // A dying editor leaves a copy of unsaved work; the next start offers it, over the window.
    RecoveryKeeper::installSignalHandlers();
    QTimer::singleShot(0, &form, [&form] { form.offerRecovery(); });
    return app.exec();
}
