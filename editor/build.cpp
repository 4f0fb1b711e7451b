// The editor window: components, palette and menus, and the handlers of its events and commands.
#include "editor/build.h"

#include <exception>
#include <string>

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>

#include "shared/KindCatalogue.h"

namespace trivok::editor {
namespace {

// The editor's messages.
constexpr const char* kAskDiscardForNew = "Wollen Sie die aktuelle Map verwerfen und eine Neue erstellen?";
constexpr const char* kAskDiscardForOpen = "Wollen Sie die aktuelle Map verwerfen und eine andere öffnen?";
constexpr const char* kNewFailed = "Fehler in Neu.\nBitte beim Entwickler melden!";
constexpr const char* kLoadFailed = "Die Karte konnte nicht geladen werden.";
constexpr const char* kTooManyToLoad =
    "Die Karte enthält mehr als 200 Objekte einer Art und kann nicht geladen werden.";
constexpr const char* kNoHeart = "Dieses Level wird nicht spielbar sein, da es kein Herz enthält!";
constexpr const char* kSaveDialogFailed = "fehler im Savedialog";
constexpr const char* kSaveFailed = "Beim Speichern ist ein Fehler aufgetreten!";
constexpr const char* kTooManyToSave =
    "Die Karte enthält mehr als 500 Objekte und kann so nicht gespeichert werden.\n"
    "Bitte löschen Sie Objekte; ein Gegner mit seinem Umkehrpunkt zählt doppelt.";
constexpr const char* kSlotsFull =
    "Von dieser Objektart sind alle 200 Plätze vergeben (gelöschte Objekte und Umkehrpunkte zählen mit).\n"
    "Speichern und erneut Öffnen gibt die Plätze gelöschter Objekte frei.";
constexpr const char* kAskSaveBeforeClose = "Wollen Sie die Datei vor dem Beenden speichern?";

constexpr const char* kCaption = "Der ultimative Trivmaker für DAS Spiel";
constexpr Color kGrey = rgb(192, 192, 192);
const TextStyle kNoteStyle{"Arial", 12, rgb(255, 0, 0)};

std::string localName(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool hasExtension(const QString& path) { return QFileInfo(path).fileName().contains(u'.'); }

}  // namespace

TForm1::TForm1(EditorDesktop& desktop, QWidget* parent)
    : QMainWindow(parent), placement(embeddedPictures()), desktop_(desktop) {
    setWindowTitle(QString::fromUtf8(kCaption));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgb(kGrey));
    setPalette(grey);
    setAutoFillBackground(true);

    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    // The palette first: the drawing area lies over "krone2", whose control reaches into it.
    for (const PaletteControl& control : kPalette) {
        const KindInfo* info = findKind(control.kind);
        const Picture& picture = placement.engine.pictures().Find(info->editorPicture);
        auto* image = new PictureControl(picture, control.transparent, QSize(control.width, control.height), client);
        image->setObjectName(QString::fromUtf8(control.name.data(), static_cast<qsizetype>(control.name.size())));
        image->move(control.left, control.top);
        image->onClick = [this, &control] { guarded([&] { paletteClick(control); }); };
        paletteControls.push_back(image);
    }

    Draw = new DrawArea(surface, client);
    Draw->setObjectName("Draw");
    Draw->move(215, 0);
    Draw->setCursor(Qt::CrossCursor);
    Draw->onMouseMove = [this](int x, int y) { guarded([&] { DrawMouseMove(x, y); }); };
    Draw->onMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m) { guarded([&] { DrawMouseDown(b, m); }); };

    QMenuBar* MainMenu1 = menuBar();
    QMenu* datei = MainMenu1->addMenu("Datei");
    auto addItem = [this](QMenu* menu, const char* name, const char* caption, void (TForm1::*handler)()) {
        QAction* item = menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
        return item;
    };
    Neu2 = addItem(datei, "Neu2", "&Neu...", &TForm1::Neu2Click);
    ffnen1 = addItem(datei, "ffnen1", "Ö&ffnen...", &TForm1::ffnen1Click);
    Speichern1 = addItem(datei, "Speichern1", "&Speichern", &TForm1::Speichern1Click);
    Speichern2 = addItem(datei, "Speichern2", "Speichern &unter ...", &TForm1::Speichern2Click);
    Beenden = addItem(datei, "Beenden", "&Beenden", &TForm1::BeendenClick);
    QMenu* optionen = MainMenu1->addMenu("Optionen");
    Raster1 = optionen->addAction("Raster");
    Raster1->setObjectName("Raster1");
    Raster1->setCheckable(true);  // the click toggles the mark; placement reads it on every move

    const QStringList filters{"Karten (*.map)", "Alle Dateien (*)"};
    SaveDialog1 = {"Map speichern", filters, "map"};
    OpenDialog1 = {"", filters, "map"};

    resize(1023, 646);
    FormResize();
    // The frame with its title bar goes to the top-left corner of the screen, so that the window
    // can be moved by its title. A place given before the window exists is the frame's; once it
    // exists, every resize places the client area instead, and a window manager then puts the
    // title bar above the screen. So the size is settled (the resize rule's widening) first.
    move(screen()->availableGeometry().topLeft());
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    placement.clear();
    mapFileName.clear();
    Raster1->setChecked(true);
    updatescreen();
}

template <class Handler>
void TForm1::guarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        desktop_.messageBox(this, QString::fromUtf8(e.what()), MsgIcon::Error, BtnOK);
    }
}

MsgAnswer TForm1::message(const char* text, MsgIcon icon, unsigned buttons) {
    return desktop_.messageBox(this, QString::fromUtf8(text), icon, buttons);
}

bool TForm1::gridOn() const { return Raster1->isChecked(); }

void TForm1::updatescreen() {
    surface.Fill(0);
    placement.engine.Draw(surface);
    Draw->present();
}

void TForm1::updatetext(int x, int y, std::string_view text) {
    surface.Fill(0);
    placement.engine.Draw(surface);
    surface.TextOut(x, y, text, kNoteStyle);
    Draw->present();
}

// ---- placement

void TForm1::paletteClick(const PaletteControl& control) {
    if (!placement.placeNewObject(control.kind)) message(kSlotsFull, MsgIcon::Warning, BtnOK);
    updatescreen();
}

void TForm1::DrawMouseMove(int x, int y) {
    const MoveOutcome out = placement.mouseMove(x, y, gridOn());
    const Qt::CursorShape shape = out.carrying ? Qt::BlankCursor : Qt::CrossCursor;
    if (Draw->cursor().shape() != shape) Draw->setCursor(shape);
    if (out.pointerMoved) desktop_.movePointer(Draw->mapToGlobal(QPoint(out.x, out.y)));
    // The walker's pair number stays beside it on the frame shown, so the turn point can be
    // matched to its enemy.
    if (out.pairNumber)
        updatetext(out.x - 10, out.y - 10, std::to_string(*out.pairNumber));
    else
        updatescreen();
}

void TForm1::DrawMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    const bool deletes = (shift & Qt::AltModifier) || button == Qt::RightButton;
    const PressOutcome out = placement.mousePress(shift & Qt::ShiftModifier, deletes);
    if (out.slotsFull) message(kSlotsFull, MsgIcon::Warning, BtnOK);
    if (out.redraw) updatescreen();
}

void TForm1::FormKeyPress() { placement.keyPress(); }

void TForm1::DeleteKeyDown() {
    if (placement.deleteAtPointer()) updatescreen();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Delete is no character key, whatever text the platform gives it: it never lets go of the
    // attached object.
    if (event->key() == Qt::Key_Delete)
        guarded([&] { DeleteKeyDown(); });
    // A character key, as typed text; Shift, Alt and the other keys alone type nothing.
    else if (!event->text().isEmpty())
        guarded([&] { FormKeyPress(); });
    QMainWindow::keyPressEvent(event);
}

// ---- window

void TForm1::FormResize() {
    // The window is never larger than its palette and drawing area need.
    if (width() > 960 && width() != 1028) resize(1028, height());
    if (height() > 646) resize(width(), 646);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    guarded([&] { FormResize(); });
}

bool TForm1::FormCloseQuery() {
    if (!placement.modified) return true;
    switch (message(kAskSaveBeforeClose, MsgIcon::Question, BtnYes | BtnNo | BtnCancel)) {
        case MsgAnswer::Yes:
            // Only a map that was written may be left behind; a cancelled or failed save keeps
            // the window open with the map in it.
            return save();
        case MsgAnswer::No:
            return true;
        default:
            return false;
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    guarded([&] { mayClose = FormCloseQuery(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

// ---- files

bool TForm1::neu() {
    try {
        placement.clear();
        mapFileName.clear();
        Raster1->setChecked(true);
        updatescreen();
        return true;
    } catch (const std::exception&) {
        message(kNewFailed, MsgIcon::Warning, BtnNone);
        return false;
    }
}

void TForm1::Neu2Click() {
    // Unsaved changes go only when the user agrees; with none there is nothing to ask.
    if (placement.modified && message(kAskDiscardForNew, MsgIcon::Warning, BtnYes | BtnNo) != MsgAnswer::Yes) return;
    neu();
}

void TForm1::ffnen1Click() {
    // The map on screen goes only for a file actually chosen, and unsaved changes only when the
    // user agrees.
    const std::optional<QString> chosen = desktop_.openFileName(this, OpenDialog1);
    if (!chosen) return;
    if (placement.modified && message(kAskDiscardForOpen, MsgIcon::Warning, BtnYes | BtnNo) != MsgAnswer::Yes)
        return;
    openMap(*chosen);
}

void TForm1::openMap(const QString& chosen) {
    QString path = chosen;
    if (!QFileInfo::exists(path) && !hasExtension(path)) path += "." + OpenDialog1.defaultExtension;
    // The map on screen goes only when the new one is in: a file that cannot be read or held
    // leaves the work, its file name and its unsaved changes as they were.
    const std::optional<MapFile> map = readMapFile(localName(path));
    if (!map) {
        message(kLoadFailed, MsgIcon::Error, BtnOK);
        return;
    }
    if (placement.loadMap(*map) == LoadOutcome::TooManyOfAKind) {
        message(kTooManyToLoad, MsgIcon::Error, BtnOK);
        return;
    }
    mapFileName = QFileInfo(path).absoluteFilePath();
    workingImage = *map;
    Raster1->setChecked(true);
    updatescreen();
}

bool TForm1::takeSaveName(const QString& chosen) {
    // A folder or a name without a file part cannot take a map.
    if (chosen.isEmpty() || QFileInfo(chosen).fileName().isEmpty() || QFileInfo(chosen).isDir()) {
        message(kSaveDialogFailed, MsgIcon::Warning, BtnNone);
        return false;
    }
    QString path = chosen;
    if (!hasExtension(path)) path += "." + SaveDialog1.defaultExtension;
    mapFileName = QFileInfo(path).absoluteFilePath();
    return true;
}

bool TForm1::save() {
    const std::optional<MapFile> image = placement.buildMapFile(workingImage);
    if (!image) {
        message(kTooManyToSave, MsgIcon::Error, BtnOK);
        return false;
    }
    // A level whose hearts are all gone cannot be finished in the game; it is saved all the same.
    if (!placement.hasLiveHeart()) message(kNoHeart, MsgIcon::Warning, BtnNone);
    if (mapFileName.isEmpty()) {
        const std::optional<QString> chosen = desktop_.saveFileName(this, SaveDialog1);
        if (!chosen || !takeSaveName(*chosen)) return false;
    }
    if (!writeMapFile(localName(mapFileName), *image)) {
        message(kSaveFailed, MsgIcon::Error, BtnOK);
        return false;
    }
    workingImage = *image;
    placement.modified = false;
    return true;
}

void TForm1::Speichern1Click() { save(); }

void TForm1::Speichern2Click() {
    // A cancelled dialog saves nothing: the map's old file stays as it was.
    const std::optional<QString> chosen = desktop_.saveFileName(this, SaveDialog1);
    if (!chosen || !takeSaveName(*chosen)) return;
    save();
}

void TForm1::BeendenClick() { close(); }

}  // namespace trivok::editor
