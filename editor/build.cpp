// The editor window: components, palette and menus, and the handlers of its events and commands.
#include "editor/build.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QDateTime>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

#include "shared/KindCatalogue.h"

namespace trivok::editor {
namespace {

// The editor's messages.
constexpr const char* kAskDiscardForNew = "Wollen Sie die aktuelle Map verwerfen und eine Neue erstellen?";
constexpr const char* kAskDiscardForOpen = "Wollen Sie die aktuelle Map verwerfen und eine andere öffnen?";
constexpr const char* kNewFailed = "Fehler in Neu.\nBitte beim Entwickler melden!";
constexpr const char* kLoadFailed = "Die Karte konnte nicht geladen werden.";
// The reasons, on the line below it.
constexpr const char* kNoSuchFile = "Die Datei gibt es nicht.";
constexpr const char* kNotAFile = "Das ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.";
constexpr const char* kNoPermission = "Keine Berechtigung, die Datei zu lesen.";
constexpr const char* kWrongSize = "Das ist keine Karte: Die Datei ist %1 Bytes groß, eine Karte %2 Bytes.";
constexpr const char* kReadError = "Die Datei konnte nicht gelesen werden.";
constexpr const char* kTooManyOfAKind = "Sie enthält %1 Objekte der Art „%2“, der Editor fasst höchstens %3 einer Art.";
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
constexpr const char* kTooManyToTest =
    "Die Karte enthält mehr als 500 Objekte und kann so nicht getestet werden.\n"
    "Bitte löschen Sie Objekte; ein Gegner mit seinem Umkehrpunkt zählt doppelt.";
constexpr const char* kGameMissing =
    "Das Spiel „trivok“ wurde nicht gefunden: weder neben trivmaker (in %1) noch im Suchpfad (PATH).\n"
    "Ohne das Spiel kann die Karte nicht getestet werden.";
constexpr const char* kCheckFailed = "Die Karte konnte nicht geprüft werden: %1";
constexpr const char* kHeartsOutOfReach =
    "Die Karte ist gespeichert (%1).\n"
    "Aber %2 kann der Spieler nie erreichen: das Level ist so nicht zu schaffen.\n"
    "„Karte“ → „Prüfen“ (F7) zeigt, welche.";

constexpr const char* kAskRestore =
    "Der Editor wurde beendet, ohne dass die Änderungen an der Karte „%1“ gespeichert wurden.\n"
    "Eine Sicherungskopie vom %2 ist erhalten.\n\n"
    "Wollen Sie die Karte aus der Sicherungskopie wiederherstellen? („Nein“ löscht die Kopie.)";
constexpr const char* kRecoveryTime = "dd.MM.yyyy 'um' HH:mm 'Uhr'";
constexpr const char* kUnnamed = "Unbenannt";
// A killed editor loses at most this much of its work.
constexpr int kRecoveryInterval = 60 * 1000;  // ms

constexpr const char* kCaption = "Der ultimative Trivmaker für DAS Spiel";
// The game's backgrounds "0".."10", by what they show.
constexpr std::array<std::string_view, 11> kBackgroundNames = {
    "Sonnige Wiese", "Sonnenuntergang", "Sternennacht", "Tiefer Wald", "Schneeberge", "Wüste",
    "Kristallhöhle", "Gewitter", "Bergsee", "Burg in der Dämmerung", "Im kaputten Spiel"};
constexpr Color kGrey = rgb(192, 192, 192);
const TextStyle kNoteStyle{"Arial", 12, rgb(255, 0, 0)};

std::string localName(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool hasExtension(const QString& path) { return QFileInfo(path).fileName().contains(u'.'); }


// Why a map file could not be read: the second line of the message that says so.
QString whyUnreadable(const QString& path, Language language) {
    const QFileInfo file(path);
    auto say = [&](const char* german) { return translated(language, german); };
    if (!file.exists()) return say(kNoSuchFile);
    if (!file.isFile()) return say(kNotAFile);
    if (!file.isReadable()) return say(kNoPermission);
    if (file.size() < static_cast<qint64>(kMapFileSize)) return say(kWrongSize).arg(file.size()).arg(kMapFileSize);
    return say(kReadError);
}


// One step of the undo history: the tables it changed, before and after.
class MapStep : public QUndoCommand {
public:
    MapStep(Placement& placement, MapChange change) : placement_(placement), change_(std::move(change)) {}
    void undo() override { placement_.apply(change_, false); }
    void redo() override {
        // A step is pushed when its change is already made.
        if (std::exchange(pushed_, false)) return;
        placement_.apply(change_, true);
    }

private:
    Placement& placement_;
    MapChange change_;
    bool pushed_ = true;
};

}  // namespace

QString TForm1::text(std::string_view german) const { return translated(language, german); }

QString TForm1::objectCount(std::size_t n) const { return n == 1 ? text("1 Objekt") : text("%1 Objekte").arg(n); }

TForm1::TForm1(EditorDesktop& desktop, QWidget* parent)
    : QMainWindow(parent),
      placement(embeddedPictures()),
      desktop_(desktop),
      overlays_(embeddedPictures()),
      recovery_(recoveryFolder()) {
    setWindowTitle(text(kCaption));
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
        image->setToolTip(paletteTip(control));
        paletteControls.push_back(image);
    }

    Draw = new DrawArea(surface, client);
    Draw->setObjectName("Draw");
    Draw->move(215, 0);
    Draw->setCursor(Qt::CrossCursor);
    Draw->onMouseMove = [this](int x, int y) { guarded([&] { DrawMouseMove(x, y); }); };
    Draw->onMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m) { guarded([&] { drawPress(b, m); }); };
    Draw->onMouseUp = [this](Qt::MouseButton b) { guarded([&] { drawRelease(b); }); };
    Draw->onPaintOver = [this](QPainter& painter) { paintMarks(painter); };

    // The status line fills what the window has below the drawing area.
    statusLine = new QStatusBar(client);
    statusLine->setObjectName("statusLine");
    statusLine->setSizeGripEnabled(false);
    auto addField = [this](const char* name, int width, bool permanent) {
        auto* field = new QLabel(statusLine);
        field->setObjectName(name);
        field->setMinimumWidth(width);
        if (permanent)
            statusLine->addPermanentWidget(field);
        else
            statusLine->addWidget(field);
        return field;
    };
    statusPosition = addField("statusPosition", 130, false);
    statusObject = addField("statusObject", 300, false);
    statusCount = addField("statusCount", 260, true);
    statusFile = addField("statusFile", 160, true);
    client->installEventFilter(this);
    undoStack = new QUndoStack(this);

    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->installEventFilter(this);
    QMenu* datei = MainMenu1->addMenu(text("Datei"));
    auto addItem = [this](QMenu* menu, const char* name, const char* caption, void (TForm1::*handler)()) {
        QAction* item = menu->addAction(text(caption));
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
        return item;
    };
    auto addCheck = [this](QMenu* menu, const char* name, const char* caption, bool checked) {
        QAction* item = menu->addAction(text(caption));
        item->setObjectName(name);
        item->setCheckable(true);
        item->setChecked(checked);
        // What the game will show is painted over the map, never into it.
        connect(item, &QAction::toggled, this, [this] { guarded([&] { updatescreen(); }); });
        return item;
    };
    Neu2 = addItem(datei, "Neu2", "&Neu...", &TForm1::Neu2Click);
    ffnen1 = addItem(datei, "ffnen1", "Ö&ffnen...", &TForm1::ffnen1Click);
    Speichern1 = addItem(datei, "Speichern1", "&Speichern", &TForm1::Speichern1Click);
    Speichern2 = addItem(datei, "Speichern2", "Speichern &unter ...", &TForm1::Speichern2Click);
    Beenden = addItem(datei, "Beenden", "&Beenden", &TForm1::BeendenClick);
    // Their keys are character keys too: each lets go of what hangs at the mouse before it acts
    // (see eventFilter); a click on the menu item leaves it hanging, as it always did.
    const std::pair<QAction*, QKeySequence> fileKeys[] = {
        {Neu2, QKeySequence("Ctrl+N")}, {ffnen1, QKeySequence("Ctrl+O")}, {Speichern1, QKeySequence("Ctrl+S")},
        {Speichern2, QKeySequence("Ctrl+Shift+S")}, {Beenden, QKeySequence("Ctrl+Q")}};
    for (const auto& [item, key] : fileKeys) {
        item->setShortcut(key);
        item->installEventFilter(this);
    }

    QMenu* bearbeiten = MainMenu1->addMenu(text("Bearbeiten"));
    Rueckgaengig1 = addItem(bearbeiten, "Rueckgaengig1", "&Rückgängig", &TForm1::RueckgaengigClick);
    Rueckgaengig1->setShortcut(QKeySequence("Ctrl+Z"));
    Wiederherstellen1 = addItem(bearbeiten, "Wiederherstellen1", "&Wiederherstellen", &TForm1::WiederherstellenClick);
    Wiederherstellen1->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    bearbeiten->addSeparator();
    Kopieren1 = addItem(bearbeiten, "Kopieren1", "&Kopieren", &TForm1::KopierenClick);
    Kopieren1->setShortcut(QKeySequence("Ctrl+C"));
    Einfuegen1 = addItem(bearbeiten, "Einfuegen1", "&Einfügen", &TForm1::EinfuegenClick);
    Einfuegen1->setShortcut(QKeySequence("Ctrl+V"));
    Rueckgaengig1->setEnabled(false);
    Wiederherstellen1->setEnabled(false);
    // An object hanging at the mouse can be taken back too, also before any step was made: the
    // status line's refresh after every handler sees to that.
    connect(undoStack, &QUndoStack::canUndoChanged, Rueckgaengig1, &QAction::setEnabled);
    connect(undoStack, &QUndoStack::canRedoChanged, Wiederherstellen1, &QAction::setEnabled);

    QMenu* optionen = MainMenu1->addMenu(text("Optionen"));
    Raster1 = optionen->addAction(text("Raster"));
    Raster1->setObjectName("Raster1");
    Raster1->setCheckable(true);  // the click toggles the mark; placement reads it on every move
    // G switches it while an object hangs at the mouse, which stays there: an end piece can be
    // moved off the grid and the grid switched on again.
    Raster1->setShortcut(QKeySequence(Qt::Key_G));
    connect(Raster1, &QAction::toggled, this, [this] { Draw->update(); });  // the tile raster follows it
    optionen->addSeparator();
    Punktezeile1 = addCheck(optionen, "Punktezeile1", "&Punktezeile", true);
    Startpunkt1 = addCheck(optionen, "Startpunkt1", "&Startpunkt der Spieler", true);
    Laufwege1 = addCheck(optionen, "Laufwege1", "&Laufwege der Würmer und Käfer", true);
    Kachelraster1 = addCheck(optionen, "Kachelraster1", "&Kachelraster (32 Pixel)", true);
    Hintergrund1 = optionen->addMenu(text("&Hintergrund"));
    Hintergrund1->setObjectName("Hintergrund1");
    auto* backgrounds = new QActionGroup(this);
    for (int i = -1; i <= 10; ++i) {
        const QString caption = i < 0 ? text("Kein Hintergrund")
                                      : QString("%1 %2").arg(i + 1).arg(text(kBackgroundNames[static_cast<std::size_t>(i)]));
        QAction* item = addCheck(Hintergrund1, "", "", i < 0);
        item->setText(caption);
        item->setObjectName(i < 0 ? QString("KeinHintergrund") : QString("Hintergrund_%1").arg(i));
        backgrounds->addAction(item);
        backgroundItems.push_back(item);
    }

    QMenu* karte = MainMenu1->addMenu(text("Karte"));
    Pruefen1 = addItem(karte, "Pruefen1", "&Prüfen", &TForm1::PruefenClick);
    Pruefen1->setShortcut(QKeySequence(Qt::Key_F7));
    Testen1 = addItem(karte, "Testen1", "&Testen", &TForm1::TestenClick);
    Testen1->setShortcut(QKeySequence(Qt::Key_F9));

    checkWindow = new CheckWindow(this);
    // The menus' keys work from the findings window too, where a click on a finding leaves the
    // keyboard.
    checkWindow->addActions(datei->actions() + bearbeiten->actions() + karte->actions());
    checkWindow->placeOnShow = [this] { return drawAreaOnScreen(); };
    checkWindow->onChoose = [this](std::optional<ObjectRef> object) {
        shownFinding = object;
        Draw->update();
    };
    gameFolder = QCoreApplication::applicationDirPath();
    testPlay_.language = language;

    recoveryTimer = new QTimer(this);
    bool isNumber = false;
    const int interval = qEnvironmentVariableIntValue("TRIVMAKER_RECOVERY_MS", &isNumber);
    recoveryTimer->setInterval(isNumber && interval > 0 ? interval : kRecoveryInterval);
    connect(recoveryTimer, &QTimer::timeout, this, [this] { recovery_.writeIfChanged(); });
    recoveryTimer->start();

    const QStringList filters{text("Karten (*.map)"), text("Alle Dateien (*)")};
    SaveDialog1 = {text("Map speichern"), filters, "map", {}};
    OpenDialog1 = {"", filters, "map", {}};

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
        desktop_.messageBox(this, QString::fromUtf8(e.what()), MsgIcon::Error, BoxOK);
    }
    refreshStatus();
    keepRecovery();
}

MsgAnswer TForm1::message(const char* german, MsgIcon icon, unsigned buttons) {
    return desktop_.messageBox(this, text(german), icon, buttons);
}

MsgAnswer TForm1::message(const QString& text, MsgIcon icon, unsigned buttons) {
    return desktop_.messageBox(this, text, icon, buttons);
}

bool TForm1::gridOn() const { return Raster1->isChecked(); }

QRect TForm1::drawAreaOnScreen() const { return QRect(Draw->mapToGlobal(QPoint(0, 0)), Draw->size()); }

std::optional<int> TForm1::background() const {
    for (std::size_t i = 1; i < backgroundItems.size(); ++i)
        if (backgroundItems[i]->isChecked()) return static_cast<int>(i) - 1;
    return std::nullopt;
}

OverlayOptions TForm1::overlayOptions() const {
    return {Punktezeile1->isChecked(), Startpunkt1->isChecked(), Laufwege1->isChecked(), Kachelraster1->isChecked()};
}

void TForm1::drawMap() {
    const PictureList& pictures = placement.engine.pictures();
    surface.Fill(0);
    if (const std::optional<int> picture = background()) surface.DrawPattern(pictures.Find(std::to_string(*picture)), 0, 0, 0);
    placement.engine.Draw(surface);
    // A paste hanging at the mouse looks like the objects it will make.
    if (paste)
        for (const CopiedObject& c : paste->objects) {
            const KindInfo& info = *findKind(c.kind);
            if (isWalkerKind(c.kind))
                surface.DrawPattern(pictures.Find(info.turnPointPicture), 0, paste->x + c.turnDx, paste->y + c.turnDy);
            surface.DrawPattern(pictures.Find(info.editorPicture), 0, paste->x + c.dx, paste->y + c.dy);
        }
    // So does a stroke being painted.
    for (const Piece& piece : stroke_) surface.DrawPattern(pictures.Find(findKind(piece.kind)->editorPicture), 0, piece.x, piece.y);
}

void TForm1::updatescreen() {
    drawMap();
    Draw->present();
}

void TForm1::updatetext(int x, int y, std::string_view text) {
    drawMap();
    surface.TextOut(x, y, text, kNoteStyle);
    Draw->present();
}

void TForm1::paintMarks(QPainter& painter) {
    OverlayMarks marks;
    marks.gridOn = gridOn();
    marks.selection = &selection;
    if (gesture_ == Gesture::Band) marks.band = band_;
    marks.finding = shownFinding;
    overlays_.paint(painter, placement, overlayOptions(), marks);
}

// ---- placement

QString TForm1::paletteTip(const PaletteControl& control) const {
    const QString name = text(control.label), role = text(roleLabel(findKind(control.kind)->role));
    if (const std::string_view part = runPartLabel(control.kind); !part.empty())
        return text("%1\n%2 · %3 · Art %4").arg(name, role, text(part)).arg(control.kind);
    return text("%1\n%2 · Art %3").arg(name, role).arg(control.kind);
}

void TForm1::paletteClick(const PaletteControl& control) {
    paste.reset();
    selection.clear();
    // An object hanging at the mouse until now stays where it is: that is a step of its own.
    commitEdit();
    beginEdit();
    if (!placement.placeNewObject(control.kind)) message(kSlotsFull, MsgIcon::Warning, BoxOK);
    if (placement.currentKind == 0) commitEdit();
    updatescreen();
}

void TForm1::DrawMouseMove(int x, int y) {
    if (gesture_ == Gesture::Paint) {
        stretchStroke(x, y);
        return;
    }
    const MoveOutcome out = placement.mouseMove(x, y, gridOn());
    bool hidePointer = out.carrying;
    QPoint goal(out.x, out.y);
    bool pointerMoved = out.pointerMoved;
    if (paste) {
        // A paste hangs at the pointer like an object from the palette, on the grid when it is on.
        goal = gridOn() ? QPoint(snapToGrid(x), snapToGrid(y)) : QPoint(x, y);
        pointerMoved = goal != QPoint(x, y);
        paste->x = goal.x();
        paste->y = goal.y();
        hidePointer = true;
    }
    const Qt::CursorShape shape = hidePointer ? Qt::BlankCursor : Qt::CrossCursor;
    if (Draw->cursor().shape() != shape) Draw->setCursor(shape);
    if (pointerMoved) pointerTo(goal);
    if (gesture_ == Gesture::Drag) dragSelection(x, y);
    if (gesture_ == Gesture::Band) band_ = QRect(gestureFrom_, QPoint(x, y)).normalized();
    // The walker's pair number stays beside it on the frame shown, so the turn point can be
    // matched to its enemy.
    if (out.pairNumber)
        updatetext(out.x - 10, out.y - 10, std::to_string(*out.pairNumber));
    else
        updatescreen();
}

void TForm1::DrawMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    const bool deletes = (shift & Qt::AltModifier) || button == Qt::RightButton;
    // Shift makes another object: the one hanging at the mouse until now stays where it is, as a
    // step of its own.
    if (shift & Qt::ShiftModifier) commitEdit();
    beginEdit();
    const PressOutcome out = placement.mousePress(shift & Qt::ShiftModifier, deletes);
    if (placement.currentKind == 0) commitEdit();
    if (out.slotsFull) message(kSlotsFull, MsgIcon::Warning, BoxOK);
    if (out.redraw) updatescreen();
}

void TForm1::FormKeyPress() { letGo(); }

void TForm1::pointerTo(QPoint goal) {
    // The grid point at the right or bottom edge (x 800, y 600) lies just outside the drawing
    // area: the pointer stays on its last pixel, where a click still reaches the area.
    desktop_.movePointer(Draw->mapToGlobal(QPoint(std::min(goal.x(), Draw->width() - 1), std::min(goal.y(), Draw->height() - 1))));
}

void TForm1::letGo() {
    const bool redraw = paste.has_value() || gesture_ != Gesture::None;
    if (gesture_ == Gesture::Paint) dropStroke();
    paste.reset();
    gesture_ = Gesture::None;
    placement.keyPress();
    commitEdit();
    if (redraw) updatescreen();
}

void TForm1::DeleteKeyDown() {
    // Like an object, a paste hanging at the mouse is not deleted by the key.
    if (paste) return;
    if (placement.currentKind == 0 && !selection.empty()) {
        beginEdit();
        placement.deleteObjects(selection);
        selection.clear();
        commitEdit();
        updatescreen();
        return;
    }
    beginEdit();
    const bool deleted = placement.deleteAtPointer();
    if (placement.currentKind == 0) commitEdit();
    if (deleted) updatescreen();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Delete is no character key, whatever text the platform gives it: it never lets go of the
    // attached object.
    if (event->key() == Qt::Key_Delete)
        guarded([&] { DeleteKeyDown(); });
    // A character key, as typed text; Shift, Alt and the other keys alone type nothing.
    else if (!event->text().isEmpty())
        guarded([&] { characterKey(event->key()); });
    QMainWindow::keyPressEvent(event);
}

void TForm1::characterKey(int key) {
    FormKeyPress();
    // Escape lets go of the selection as well.
    if (key == Qt::Key_Escape && !selection.empty()) {
        selection.clear();
        Draw->update();
    }
}

// ---- selecting, moving and pasting groups

bool TForm1::onSelection(int x, int y) const {
    for (const ObjectRef& ref : selection)
        if (const tmyimagesprite* o = placement.object(ref))
            if (x >= o->X && x < o->X + o->Width && y >= o->Y && y < o->Y + o->Height) return true;
    return false;
}

void TForm1::drawPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (paste) {
        // One click of any button puts the paste down where it hangs, as one step.
        placement.modified = true;
        beginEdit();
        const std::optional<std::vector<ObjectRef>> made = placement.placeCopies(paste->objects, paste->x, paste->y);
        paste.reset();
        commitEdit();
        if (made)
            selection = *made;  // ready to be moved on as a whole
        else
            message(kSlotsFull, MsgIcon::Warning, BoxOK);
        updatescreen();
        return;
    }
    const QPoint at(placement.lastMouseX, placement.lastMouseY);
    if (button == Qt::LeftButton && (modifiers & Qt::ShiftModifier)) {
        // Shift+drag paints with what hangs at the mouse, or else with the kind last put down; let
        // go on the spot, it is the Shift+click it always was.
        const std::uint8_t brush = placement.currentKind != 0 ? placement.currentKind : placement.lastKind;
        if (paintable(brush)) {
            startStroke(brush, modifiers);
            return;
        }
    }
    const bool plainLeft = button == Qt::LeftButton && !(modifiers & (Qt::ShiftModifier | Qt::AltModifier));
    if (placement.currentKind == 0 && plainLeft) {
        if (modifiers & Qt::ControlModifier) {
            // Ctrl+drag draws the selection rectangle; a Ctrl+click stays a click (see drawRelease).
            gesture_ = Gesture::Band;
            gestureFrom_ = at;
            gestureModifiers_ = modifiers;
            band_ = QRect(at, at);
            selection.clear();
            Draw->update();
            return;
        }
        if (onSelection(at.x(), at.y())) {
            gesture_ = Gesture::Drag;
            gestureFrom_ = at;
            gestureModifiers_ = modifiers;
            dragDone_ = QPoint();
            beginEdit();
            return;
        }
    }
    if (!selection.empty()) {
        selection.clear();
        Draw->update();
    }
    DrawMouseDown(button, modifiers);
}

void TForm1::dragSelection(int x, int y) {
    const QPoint to = gridOn() ? QPoint(snapToGrid(x) - snapToGrid(gestureFrom_.x()), snapToGrid(y) - snapToGrid(gestureFrom_.y()))
                               : QPoint(x - gestureFrom_.x(), y - gestureFrom_.y());
    const QPoint step = to - dragDone_;
    if (step.isNull()) return;
    placement.moveObjects(selection, step.x(), step.y());
    dragDone_ = to;
}

void TForm1::drawRelease(Qt::MouseButton button) {
    if (gesture_ == Gesture::Paint) {
        finishStroke(button);
        return;
    }
    const Gesture gesture = std::exchange(gesture_, Gesture::None);
    if (gesture == Gesture::None) return;
    const QPoint at(placement.lastMouseX, placement.lastMouseY);
    const bool click = (at - gestureFrom_).manhattanLength() < 3 && dragDone_.isNull();
    if (gesture == Gesture::Drag && !click) {
        commitEdit();
        updatescreen();
        return;
    }
    if (gesture == Gesture::Band && !click) {
        const QRect r = QRect(gestureFrom_, at).normalized();
        selection = placement.objectsInside(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        Draw->update();
        return;
    }
    // Pressed and let go on the spot: the click it always was, the selection let go.
    commitEdit();
    selection.clear();
    Draw->update();
    DrawMouseDown(button, gestureModifiers_ & ~Qt::ControlModifier);
}

// ---- painting

void TForm1::startStroke(std::uint8_t brush, Qt::KeyboardModifiers modifiers) {
    if (!selection.empty()) {
        selection.clear();
        Draw->update();
    }
    gesture_ = Gesture::Paint;
    gestureModifiers_ = modifiers;
    brush_ = brush;
    // The stroke starts where the object at the mouse hangs, or at the pointer on the grid.
    if (const tmyimagesprite* carried = placement.attachedObject(); carried && placement.currentKind == brush) {
        strokeFrom_ = QPoint(static_cast<int>(std::lround(carried->X)), static_cast<int>(std::lround(carried->Y)));
        brushWasVisible_ = carried->Visible;
    } else {
        const int x = placement.lastMouseX, y = placement.lastMouseY;
        strokeFrom_ = gridOn() ? QPoint(snapToGrid(x), snapToGrid(y)) : QPoint(x, y);
    }
    beginEdit();
}

void TForm1::stretchStroke(int x, int y) {
    placement.lastMouseX = x;
    placement.lastMouseY = y;
    const QPoint to = gridOn() ? QPoint(snapToGrid(x), snapToGrid(y)) : QPoint(x, y);
    if (to != QPoint(x, y)) pointerTo(to);
    // One cell is no stroke yet: the object at the mouse shows as it is.
    const bool painting = strokeCells(brush_, strokeFrom_.x(), strokeFrom_.y(), to.x(), to.y()) > 1;
    stroke_ = painting ? paintStroke(brush_, strokeFrom_.x(), strokeFrom_.y(), to.x(), to.y()) : std::vector<Piece>{};
    if (tmyimagesprite* carried = placement.attachedObject(); carried && placement.currentKind == brush_)
        carried->Visible = painting ? false : brushWasVisible_;
    updatescreen();
}

void TForm1::dropStroke() {
    if (tmyimagesprite* carried = placement.attachedObject(); carried && placement.currentKind == brush_)
        carried->Visible = brushWasVisible_;
    stroke_.clear();
    gesture_ = Gesture::None;
}

void TForm1::finishStroke(Qt::MouseButton button) {
    const std::vector<Piece> pieces = std::move(stroke_);
    dropStroke();
    if (pieces.empty()) {
        DrawMouseDown(button, gestureModifiers_);
        updatescreen();
        return;
    }
    // The whole stroke, with the object it was painted with, is one step.
    const bool painted = placement.paint(pieces, brush_);
    if (placement.currentKind == 0) commitEdit();
    if (!painted) message(kSlotsFull, MsgIcon::Warning, BoxOK);
    updatescreen();
}

void TForm1::KopierenClick() {
    letGo();
    if (selection.empty()) return;
    clipboard = placement.copyObjects(selection);
    statusLine->showMessage(text("%1 kopiert").arg(objectCount(selection.size())), 4000);
}

void TForm1::EinfuegenClick() {
    letGo();
    if (clipboard.empty()) return;
    selection.clear();
    paste = Paste{clipboard, gridOn() ? snapToGrid(placement.lastMouseX) : placement.lastMouseX,
                  gridOn() ? snapToGrid(placement.lastMouseY) : placement.lastMouseY};
    Draw->setCursor(Qt::BlankCursor);
    updatescreen();
}

// ---- undo

void TForm1::beginEdit() {
    if (!editStart_) editStart_ = placement.state();
}

void TForm1::commitEdit() {
    if (!editStart_) return;
    MapChange change = mapChange(*editStart_, placement.state());
    editStart_.reset();
    if (change.empty()) return;
    placement.modified = true;
    undoStack->push(new MapStep(placement, std::move(change)));
}

void TForm1::forgetHistory() {
    undoStack->clear();
    editStart_.reset();
    gesture_ = Gesture::None;
    stroke_.clear();
    selection.clear();
    paste.reset();
    shownFinding.reset();
    // The findings and a check still running were about the map that is gone.
    checker_.cancelAll();
    checkWindow->clearOutcome();
    statusLine->clearMessage();
}

void TForm1::afterUndoOrRedo() {
    selection.clear();
    // Back at the state last saved (or opened), the map has nothing left to save.
    placement.modified = !undoStack->isClean();
    updatescreen();
}

void TForm1::RueckgaengigClick() {
    letGo();
    if (!undoStack->canUndo()) return;
    undoStack->undo();
    afterUndoOrRedo();
}

void TForm1::WiederherstellenClick() {
    letGo();
    if (!undoStack->canRedo()) return;
    undoStack->redo();
    afterUndoOrRedo();
}

// ---- status line

QString TForm1::describeObject(const ObjectRef& ref) const {
    const tmyimagesprite* o = placement.object(ref);
    if (!o) return {};
    QString name = text(kindLabel(ref.kind));
    if (isWalkerKind(ref.kind)) {
        name += QString(" %1").arg(o->number);
        if (ref.slot % 2 == 0) name = text("Umkehrpunkt zu %1").arg(name);
    }
    const QString at = text("%1 bei (%2, %3)").arg(name).arg(std::lround(o->X)).arg(std::lround(o->Y));
    return o->deleted ? text("%1 (gelöscht)").arg(at) : at;
}

void TForm1::refreshStatus() {
    if (!statusLine || !Kopieren1) return;
    const int mx = placement.lastMouseX, my = placement.lastMouseY;
    const bool grid = gridOn();
    statusPosition->setText(text("Position: %1, %2").arg(grid ? snapToGrid(mx) : mx).arg(grid ? snapToGrid(my) : my));

    QString what = QString::fromUtf8("–");
    if (!stroke_.empty()) {
        what = text("Malen: %1").arg(objectCount(stroke_.size()));
    } else if (paste) {
        std::size_t n = 0;
        for (const CopiedObject& c : paste->objects) n += isWalkerKind(c.kind) ? 2 : 1;
        what = text("Einfügen: %1 an der Maus").arg(objectCount(n));
    } else if (placement.attachedObject()) {
        what = text("%1 an der Maus").arg(describeObject({placement.currentKind, placement.currentSlot}));
    } else if (const std::optional<ObjectRef> hit = placement.objectAt(mx, my)) {
        what = describeObject(*hit);
    }
    statusObject->setText(what);

    QString fullest;
    int most = 0;
    for (const PaletteControl& control : kPalette)
        if (const KindSlots* table = placement.slotsOf(control.kind); table->slotsUsed > most) {
            most = table->slotsUsed;
            fullest = text(control.label);
        }
    QString count = text("Objekte: %1/%2").arg(placement.liveObjectCount()).arg(kMapMaxEntries);
    if (!selection.empty()) count += text(" · gewählt: %1").arg(selection.size());
    if (most > 0) count += text(" · %1: %2/%3 Plätze").arg(fullest).arg(most).arg(kSlotsPerKind);
    statusCount->setText(count);

    const QString file = mapFileName.isEmpty() ? text(kUnnamed) : QFileInfo(mapFileName).fileName();
    statusFile->setText(placement.modified ? file + " *" : file);
    statusFile->setToolTip(mapFileName);

    Kopieren1->setEnabled(!selection.empty());
    Einfuegen1->setEnabled(!clipboard.empty());
    // A change under way (an object hanging at the mouse) is taken back too: greyed out, the item
    // would leave Ctrl+Z to let the object go where it hangs.
    Rueckgaengig1->setEnabled(undoStack->canUndo() || editStart_);
}

void TForm1::placeStatusLine() {
    const QWidget* client = centralWidget();
    const int top = Draw->geometry().bottom() + 1;
    statusLine->setGeometry(0, top, client->width(), std::max(0, client->height() - top));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut && qobject_cast<QAction*>(watched)) guarded([&] { letGo(); });
    // A menu closed with Escape leaves the menu bar holding the keyboard (the window has no other
    // widget to give it back to), and the menu bar takes every Escape from then on. The Escape it
    // takes lets go of what hangs at the mouse all the same.
    if (watched == menuBar() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        guarded([&] { characterKey(Qt::Key_Escape); });
    if (watched == centralWidget() && event->type() == QEvent::Resize && statusLine) placeStatusLine();
    return QMainWindow::eventFilter(watched, event);
}

// ---- map check and test play

void TForm1::PruefenClick() {
    letGo();
    const std::optional<MapFile> image = placement.buildMapFile(workingImage);
    if (!image) {
        checkWindow->showOutcome(tooManyObjects(placement.liveObjectCount()));
        return;
    }
    statusLine->showMessage(text("Die Karte wird geprüft …"));
    checker_.start(*image, [this, image = *image, objects = placement.entryObjects()](const MapCheckRunner::Answer& answer) {
        guarded([&] { showCheck(answer, image, objects); });
    });
}

void TForm1::showCheck(const MapCheckRunner::Answer& answer, const MapFile& image, const std::vector<ObjectRef>& objects) {
    statusLine->clearMessage();
    if (!answer.report) {
        message(text(kCheckFailed).arg(QString::fromStdString(answer.error)), MsgIcon::Error, BoxOK);
        return;
    }
    checkWindow->showOutcome(describeCheck(*answer.report, image, objects));
}

void TForm1::warnAfterSave(const MapCheckRunner::Answer& answer, const QString& file) {
    if (!answer.report) return;
    const CheckOutcome outcome = describeCheck(*answer.report, MapFile(), {});
    if (outcome.unreachableHearts == 0) return;
    const QString hearts = outcome.unreachableHearts == 1 ? text("ein Herz") : text("%1 Herzen").arg(outcome.unreachableHearts);
    message(text(kHeartsOutOfReach).arg(QFileInfo(file).fileName(), hearts), MsgIcon::Warning, BoxOK);
}

void TForm1::TestenClick() {
    letGo();
    const std::optional<MapFile> image = placement.buildMapFile(workingImage);
    if (!image) {
        message(kTooManyToTest, MsgIcon::Error, BoxOK);
        return;
    }
    const QString program = findGameProgram(gameFolder);
    if (program.isEmpty()) {
        message(text(kGameMissing).arg(gameFolder), MsgIcon::Error, BoxOK);
        return;
    }
    // The game's window goes beside the editor, its frame as large as the editor's own.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QPoint place = placeBeside(screen()->availableGeometry(), frameGeometry(), drawAreaOnScreen(),
                                     QSize(Surface::kWidth, Surface::kHeight) + frame);
    QString error;
    if (!testPlay_.start(program, *image, place, error)) {
        message(error, MsgIcon::Error, BoxOK);
        return;
    }
    statusLine->showMessage(text("Das Spiel läuft mit dieser Karte."), 5000);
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
    switch (message(kAskSaveBeforeClose, MsgIcon::Question, BoxYes | BoxNo | BoxCancel)) {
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
    if (mayClose) {
        // Saved, or given up when asked: nothing is left to recover.
        recovery_.discard();
        event->accept();
    } else
        event->ignore();
}

// ---- files

bool TForm1::neu() {
    try {
        placement.clear();
        forgetHistory();
        mapFileName.clear();
        Raster1->setChecked(true);
        updatescreen();
        return true;
    } catch (const std::exception&) {
        message(kNewFailed, MsgIcon::Warning, BoxNone);
        return false;
    }
}

void TForm1::Neu2Click() {
    // Unsaved changes go only when the user agrees; with none there is nothing to ask.
    if (placement.modified && message(kAskDiscardForNew, MsgIcon::Warning, BoxYes | BoxNo) != MsgAnswer::Yes) return;
    neu();
}

void TForm1::ffnen1Click() {
    // The map on screen goes only for a file actually chosen, and unsaved changes only when the
    // user agrees.
    const std::optional<QString> chosen = desktop_.openFileName(this, OpenDialog1);
    if (!chosen) return;
    if (placement.modified && message(kAskDiscardForOpen, MsgIcon::Warning, BoxYes | BoxNo) != MsgAnswer::Yes)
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
        message(text(kLoadFailed) + "\n" + whyUnreadable(path, language), MsgIcon::Error, BoxOK);
        return;
    }
    if (!loadIntoPlacement(*map)) return;
    forgetHistory();
    mapFileName = QFileInfo(path).absoluteFilePath();
    workingImage = *map;
    Raster1->setChecked(true);
    updatescreen();
}

bool TForm1::loadIntoPlacement(const MapFile& map) {
    std::pair<std::uint8_t, int> overfull;
    if (placement.loadMap(map, &overfull) == LoadOutcome::Loaded) return true;
    message(text(kLoadFailed) + "\n" +
                text(kTooManyOfAKind).arg(overfull.second).arg(text(kindLabel(overfull.first))).arg(kSlotsPerKind),
            MsgIcon::Error, BoxOK);
    return false;
}

std::optional<QString> TForm1::askSaveName() {
    FileDialogSettings dialog = SaveDialog1;
    // The first save dialog opens where the game looks for the player's own maps ("User Map",
    // "Play own maps"); later ones where the user went last.
    if (!ownMapsOffered_) {
        ownMapsOffered_ = true;
        dialog.folder = ownMapsFolder(gameFolder);
    }
    return desktop_.saveFileName(this, dialog);
}

bool TForm1::takeSaveName(const QString& chosen) {
    // A folder or a name without a file part cannot take a map.
    if (chosen.isEmpty() || QFileInfo(chosen).fileName().isEmpty() || QFileInfo(chosen).isDir()) {
        message(kSaveDialogFailed, MsgIcon::Warning, BoxNone);
        return false;
    }
    QString path = chosen;
    if (!hasExtension(path)) path += "." + SaveDialog1.defaultExtension;
    mapFileName = QFileInfo(path).absoluteFilePath();
    return true;
}

bool TForm1::save() {
    // What hangs at the mouse is saved where it hangs: the state saved becomes a step of its own,
    // so that undo can come back to it.
    const bool carrying = placement.currentKind != 0;
    commitEdit();
    if (carrying) beginEdit();
    const std::optional<MapFile> image = placement.buildMapFile(workingImage);
    if (!image) {
        message(kTooManyToSave, MsgIcon::Error, BoxOK);
        return false;
    }
    // A level whose hearts are all gone cannot be finished in the game; it is saved all the same.
    if (!placement.hasLiveHeart()) message(kNoHeart, MsgIcon::Warning, BoxNone);
    if (mapFileName.isEmpty()) {
        const std::optional<QString> chosen = askSaveName();
        if (!chosen || !takeSaveName(*chosen)) return false;
    }
    if (!writeMapFile(localName(mapFileName), *image)) {
        message(kSaveFailed, MsgIcon::Error, BoxOK);
        return false;
    }
    workingImage = *image;
    placement.modified = false;
    undoStack->setClean();
    // Whether every heart can be reached is told after the save, which never waits for it.
    if (placement.hasLiveHeart())
        checker_.start(*image, [this, file = mapFileName](const MapCheckRunner::Answer& answer) {
            guarded([&] { warnAfterSave(answer, file); });
        });
    return true;
}

void TForm1::Speichern1Click() { save(); }

void TForm1::Speichern2Click() {
    // A cancelled dialog saves nothing: the map's old file stays as it was.
    const std::optional<QString> chosen = askSaveName();
    if (!chosen || !takeSaveName(*chosen)) return;
    save();
}

void TForm1::BeendenClick() { close(); }

// ---- recovery

void TForm1::keepRecovery() {
    if (!placement.modified) {
        recovery_.discard();
        return;
    }
    if (const std::optional<MapFile> image = placement.buildMapFile(workingImage)) recovery_.prepare(*image, localName(mapFileName));
}

void TForm1::offerRecovery() {
    guarded([&] {
        for (const LeftCopy& copy : findLeftCopies(recoveryFolder())) {
            const QString map = copy.mapFile.empty() ? text(kUnnamed) : QFileInfo(QFile::decodeName(copy.mapFile.c_str())).fileName();
            const QString when = QDateTime::fromSecsSinceEpoch(copy.time).toString(text(kRecoveryTime));
            const MsgAnswer answer = message(text(kAskRestore).arg(map, when), MsgIcon::Question, BoxYes | BoxNo);
            if (answer == MsgAnswer::No) removeCopy(copy.file);
            if (answer == MsgAnswer::Yes && restore(copy)) return;
        }
    });
}

bool TForm1::restore(const LeftCopy& copy) {
    letGo();
    if (!loadIntoPlacement(copy.image)) return false;
    forgetHistory();
    mapFileName = copy.mapFile.empty() ? QString() : QFileInfo(QFile::decodeName(copy.mapFile.c_str())).absoluteFilePath();
    workingImage = copy.image;
    // What came back is not saved: no undo step leads back to a state that counts as saved.
    placement.modified = true;
    undoStack->resetClean();
    Raster1->setChecked(true);
    updatescreen();
    // This editor's own copy takes over before the old one goes, so that no moment is without one.
    keepRecovery();
    if (recovery_.writeIfChanged()) removeCopy(copy.file);
    return true;
}

}  // namespace trivok::editor
