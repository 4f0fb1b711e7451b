// TForm1, the editor's window: the palette column, the drawing area with the map's objects, and
// the "Datei" and "Optionen" menus. It owns the map being made and turns events into placement
// steps and file commands.
#pragma once
#include <string_view>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "editor/Desktop.h"
#include "editor/DrawArea.h"
#include "editor/Palette.h"
#include "editor/PictureControl.h"
#include "editor/Placement.h"
#include "shared/MapFormat.h"
#include "shared/Surface.h"

class QAction;

namespace trivok::editor {

class TForm1 : public QMainWindow {
public:
    explicit TForm1(EditorDesktop& desktop, QWidget* parent = nullptr);
    ~TForm1() override;

    // Window events.
    void FormCreate();
    void FormKeyPress();
    // The Delete key: with nothing attached, deletes the object under the pointer.
    void DeleteKeyDown();
    void FormResize();
    bool FormCloseQuery();
    // A palette control was clicked (its handler name is in the palette table).
    void paletteClick(const PaletteControl& control);
    void DrawMouseMove(int x, int y);
    // A right click deletes like Alt+click: Alt+drag moves windows on many desktops.
    void DrawMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift);

    // The "Datei" menu.
    void Neu2Click();
    void ffnen1Click();
    void Speichern1Click();
    void Speichern2Click();
    void BeendenClick();

    // Reads a map file (a name without extension gets ".map") in place of the map; a file that
    // cannot be read or held is reported and leaves the map as it was.
    void openMap(const QString& path);
    // Clears the map; false when that failed (the user has been told).
    bool neu();
    // Redraws the drawing area: black, then every object.
    void updatescreen();
    // Redraws the drawing area with a red note at (x, y) over the objects.
    void updatetext(int x, int y, std::string_view text);
    // The check mark of "Raster" is the grid switch.
    bool gridOn() const;

    // Components.
    Surface surface;
    Placement placement;
    DrawArea* Draw = nullptr;
    std::vector<PictureControl*> paletteControls;  // in the palette table's order
    QAction* Neu2 = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Speichern2 = nullptr;
    QAction* Beenden = nullptr;
    QAction* Raster1 = nullptr;
    FileDialogSettings SaveDialog1;
    FileDialogSettings OpenDialog1;

    // The file of the map; empty for a map that was neither opened nor saved.
    QString mapFileName;
    // The image last read or written: a map is laid out over it, so that what lies past its
    // count in an opened file is written back as it was.
    MapFile workingImage;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Saves under mapFileName, asking for a name when there is none; true when the map was written.
    bool save();
    // Takes a name from the save dialog's answer into mapFileName; false when it is no file name.
    bool takeSaveName(const QString& chosen);
    MsgAnswer message(const char* text, MsgIcon icon, unsigned buttons);
    // Runs an event handler; an error nothing else caught is shown in an error box and the
    // editor goes on.
    template <class Handler>
    void guarded(Handler&& handler);

    EditorDesktop& desktop_;
};

}  // namespace trivok::editor
