// What the editor window asks of the desktop: message boxes, file dialogs and the system mouse
// pointer. The program uses Qt's boxes and dialogs; tests answer them themselves.
#pragma once
#include <optional>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "editor/Language.h"

class QTranslator;
class QWidget;

namespace trivok::editor {

enum class MsgIcon { Warning, Error, Question };
// Buttons of the editor's message boxes, combined as a bit set; none at all is allowed. Named
// apart from the game's own box buttons, whose bits differ.
enum BoxButtons : unsigned { BoxNone = 0, BoxOK = 1, BoxYes = 2, BoxNo = 4, BoxCancel = 8 };
// Close: the box was closed through its window frame (or with Escape where it has no Cancel).
enum class MsgAnswer { OK, Yes, No, Cancel, Close };

// The settings of an open or save dialog.
struct FileDialogSettings {
    QString title;             // empty: the desktop's own title
    QStringList filters;       // "Karten (*.map)", ...
    QString defaultExtension;  // added to a name typed without an extension
    QString folder;            // where the dialog opens; empty: where it opened last
};

class EditorDesktop {
public:
    virtual ~EditorDesktop() = default;
    virtual MsgAnswer messageBox(QWidget* parent, const QString& text, MsgIcon icon, unsigned buttons) = 0;
    // The chosen file, or nothing when the dialog was cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent, const FileDialogSettings& dialog) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileDialogSettings& dialog) = 0;
    // Moves the system mouse pointer to a screen position.
    virtual void movePointer(QPoint globalPosition) = 0;
};

// The desktop a user sees: QMessageBox, QFileDialog and QCursor, the boxes' buttons and titles in
// the editor's language.
class QtDesktop : public EditorDesktop {
public:
    explicit QtDesktop(Language language) : language_(language) {}
    MsgAnswer messageBox(QWidget* parent, const QString& text, MsgIcon icon, unsigned buttons) override;
    std::optional<QString> openFileName(QWidget* parent, const FileDialogSettings& dialog) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogSettings& dialog) override;
    void movePointer(QPoint globalPosition) override;

private:
    Language language_;
};

// A German text of the editor in the language, as Qt holds text.
QString translated(Language language, std::string_view german);

// Where a window of the given size (its frame) goes so that the map stays in view: beside the
// editor's window where the screen has room (right of it, below, left, above); else beside the
// drawing area within the screen; where nothing fits, the place on the screen that covers the
// least of the drawing area. All in screen coordinates; the result is the frame's top-left corner.
QPoint placeBeside(const QRect& screen, const QRect& editorFrame, const QRect& drawArea, const QSize& size);

// Puts Qt's own texts (the file dialogs' labels and buttons) into German, like every text of the
// editor, for as long as the translator lives; false when Qt's German translations are missing.
bool installGermanQtTexts(QTranslator& translator);

}  // namespace trivok::editor
