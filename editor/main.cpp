// trivmaker, the level editor: one window with the palette, the drawing area and the file menu.
#include <QApplication>
#include <QStringList>
#include <QTranslator>

#include "editor/Desktop.h"
#include "editor/build.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator qtTexts;
    trivok::editor::installGermanQtTexts(qtTexts);
    trivok::editor::QtDesktop desktop;
    trivok::editor::TForm1 form(desktop);
    // "trivmaker level.map" opens the map, as a file manager or a terminal user expects.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) form.openMap(arguments.at(1));
    form.show();
    return app.exec();
}
