// trivmaker, the level editor: one window with the palette, the drawing area and the file menu.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "editor/Desktop.h"
#include "editor/build.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Every text of the editor is German: Qt's own dialogs and buttons should be too.
    QTranslator qtTexts;
    if (qtTexts.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) app.installTranslator(&qtTexts);
    trivok::editor::QtDesktop desktop;
    trivok::editor::TForm1 form(desktop);
    form.show();
    return app.exec();
}
