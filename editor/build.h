// TForm1, the editor's window: the palette column, the drawing area with the map's objects, the
// status line, and the "Datei", "Bearbeiten", "Optionen" and "Karte" menus. It owns the map being
// made and turns events into placement steps, undo steps and file commands.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include <QMainWindow>
#include <QRect>
#include <QString>

#include "editor/Desktop.h"
#include "editor/DrawArea.h"
#include "editor/Language.h"
#include "editor/MapCheck.h"
#include "editor/Overlays.h"
#include "editor/Palette.h"
#include "editor/PictureControl.h"
#include "editor/Placement.h"
#include "editor/Recovery.h"
#include "editor/TestPlay.h"
#include "shared/MapFormat.h"
#include "shared/Surface.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QUndoStack;

namespace trivok::editor {

class TForm1 : public QMainWindow {
public:
    // The window speaks the desktop's language: German, or English where the desktop's is.
    explicit TForm1(EditorDesktop& desktop, QWidget* parent = nullptr);
    ~TForm1() override;

    // Window events.
    void FormCreate();
    void FormKeyPress();
    // The Delete key: with nothing attached, deletes the selection, or else the object under the
    // pointer.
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
    // The "Bearbeiten" menu.
    void RueckgaengigClick();
    void WiederherstellenClick();
    void KopierenClick();
    void EinfuegenClick();
    // The "Karte" menu.
    void PruefenClick();
    void TestenClick();

    // Reads a map file (a name without extension gets ".map") in place of the map; a file that
    // cannot be read or held is reported and leaves the map as it was.
    void openMap(const QString& path);
    // Clears the map; false when that failed (the user has been told).
    bool neu();
    // Redraws the drawing area: black (or the chosen background), then every object.
    void updatescreen();
    // Redraws the drawing area with a red note at (x, y) over the objects.
    void updatetext(int x, int y, std::string_view text);
    // The check mark of "Raster" is the grid switch.
    bool gridOn() const;
    // Where the drawing area lies on the screen: the windows the editor opens stay off it.
    QRect drawAreaOnScreen() const;
    // Lets go of what hangs at the mouse, as a character key does: an object stays where it is,
    // a paste is dropped.
    void letGo();
    // Offers the recovery copies that editors which died left behind, newest first, until one is
    // restored: "Ja" restores it in place of the map on screen, "Nein" removes it, closing the
    // question keeps it for the next start.
    void offerRecovery();

    // The language of every text the window shows; a text is written in German and shown through
    // text().
    const Language language = desktopLanguage();
    QString text(std::string_view german) const;
    // "1 Objekt", "2 Objekte", ... in the language.
    QString objectCount(std::size_t n) const;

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
    QAction* Rueckgaengig1 = nullptr;
    QAction* Wiederherstellen1 = nullptr;
    QAction* Kopieren1 = nullptr;
    QAction* Einfuegen1 = nullptr;
    QAction* Punktezeile1 = nullptr;
    QAction* Startpunkt1 = nullptr;
    QAction* Laufwege1 = nullptr;
    QAction* Kachelraster1 = nullptr;
    QMenu* Hintergrund1 = nullptr;
    std::vector<QAction*> backgroundItems;  // "Kein Hintergrund", then the game's backgrounds 0..10
    QAction* Pruefen1 = nullptr;
    QAction* Testen1 = nullptr;
    FileDialogSettings SaveDialog1;
    FileDialogSettings OpenDialog1;
    QUndoStack* undoStack = nullptr;
    QStatusBar* statusLine = nullptr;
    QLabel* statusPosition = nullptr;
    QLabel* statusObject = nullptr;
    QLabel* statusCount = nullptr;
    QLabel* statusFile = nullptr;
    CheckWindow* checkWindow = nullptr;
    // Writes the recovery copy of a map with unsaved changes: every minute, or as often as the
    // environment's TRIVMAKER_RECOVERY_MS says (for tests).
    QTimer* recoveryTimer = nullptr;

    // The file of the map; empty for a map that was neither opened nor saved.
    QString mapFileName;
    // The image last read or written: a map is laid out over it, so that what lies past its
    // count in an opened file is written back as it was.
    MapFile workingImage;
    // Where test play looks for the game first: the editor's own folder.
    QString gameFolder;

    // The objects chosen with Ctrl+drag (walker pairs whole), in slot order.
    std::vector<ObjectRef> selection;
    // The objects last copied, waiting to be pasted.
    std::vector<CopiedObject> clipboard;
    // A paste hanging at the mouse: the copies with their top-left corner at (x, y).
    struct Paste {
        std::vector<CopiedObject> objects;
        int x = 0, y = 0;
    };
    std::optional<Paste> paste;
    // The object of the finding chosen in the map check, framed on the map.
    std::optional<ObjectRef> shownFinding;
    // A map check runs (or waits to run); test games still running.
    bool checking() const { return checker_.busy(); }
    int testGamesRunning() const { return testPlay_.running(); }
    // The background drawn behind the objects: one of the game's pictures "0".."10", or none.
    std::optional<int> background() const;
    OverlayOptions overlayOptions() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A character key typed: lets go of what hangs at the mouse (Escape of the chosen group too).
    void characterKey(int key);
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Saves under mapFileName, asking for a name when there is none; true when the map was written.
    bool save();
    // The save dialog's answer: a file name, or nothing when it was cancelled.
    std::optional<QString> askSaveName();
    // Takes a name from the save dialog's answer into mapFileName; false when it is no file name.
    bool takeSaveName(const QString& chosen);
    MsgAnswer message(const char* text, MsgIcon icon, unsigned buttons);
    MsgAnswer message(const QString& text, MsgIcon icon, unsigned buttons);
    // Runs an event handler; an error nothing else caught is shown in an error box and the
    // editor goes on. The status line follows every handler.
    template <class Handler>
    void guarded(Handler&& handler);

    // ---- Undo steps. An edit starts with the map's state before it and becomes one step when
    // nothing hangs at the mouse any more (an object taken, carried and put down is one step).
    void beginEdit();
    void commitEdit();
    // A new map (New, Open): nothing before it can be undone, and nothing refers to the old one.
    void forgetHistory();
    void afterUndoOrRedo();

    // ---- The mouse on the drawing area, around the placement rules: selecting, dragging the
    // selection and putting a paste down.
    void drawPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void drawRelease(Qt::MouseButton button);
    void drawMap();
    void paintMarks(QPainter& painter);
    void refreshStatus();
    void placeStatusLine();
    void showCheck(const MapCheckRunner::Answer& answer, const MapFile& image, const std::vector<ObjectRef>& objects);
    void dragSelection(int x, int y);
    // ---- Painting: Shift+drag with a kind at hand lays a row or a rectangle of it.
    void startStroke(std::uint8_t brush, Qt::KeyboardModifiers modifiers);
    void stretchStroke(int x, int y);
    void finishStroke(Qt::MouseButton button);
    // Lets go of a stroke under way without painting it.
    void dropStroke();
    // Keeps the system pointer over the point an object or a stroke snapped to.
    void pointerTo(QPoint goal);
    bool onSelection(int x, int y) const;
    QString describeObject(const ObjectRef& ref) const;
    // A palette picture's tooltip: the object's name, what it does in the game, its kind code.
    QString paletteTip(const PaletteControl& control) const;
    void warnAfterSave(const MapCheckRunner::Answer& answer, const QString& file);
    // Keeps the recovery copy's bytes ready for the map as it is now, or removes the copy when
    // nothing is unsaved.
    void keepRecovery();
    bool restore(const LeftCopy& copy);
    // Lays a map read from a file into the slot tables; false, the map on screen kept and the
    // user told, when a kind would need more than its slots.
    bool loadIntoPlacement(const MapFile& map);

    EditorDesktop& desktop_;
    Overlays overlays_;
    MapCheckRunner checker_;
    TestPlay testPlay_;
    RecoveryKeeper recovery_;
    std::optional<MapState> editStart_;
    enum class Gesture { None, Band, Drag, Paint };
    Gesture gesture_ = Gesture::None;
    QPoint gestureFrom_;                 // where the press was, in drawing-area pixels
    QPoint dragDone_;                    // how far the selection has been moved so far
    QRect band_;
    std::uint8_t brush_ = 0;             // the kind a stroke paints
    QPoint strokeFrom_;                  // the top-left corner of its first cell
    std::vector<Piece> stroke_;          // the pieces it would lay now, shown over the map
    bool brushWasVisible_ = true;        // the object at the mouse, hidden while a stroke stands for it
    Qt::KeyboardModifiers gestureModifiers_;
    bool ownMapsOffered_ = false;  // a save dialog has opened in the game's own maps' folder
};

}  // namespace trivok::editor
