// The desktop services of the editor through Qt: message boxes, file dialogs, the mouse pointer.
#include "editor/Desktop.h"

#include <algorithm>
#include <array>

#include <QCoreApplication>
#include <QCursor>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace trivok::editor {
namespace {

struct ButtonRow {
    BoxButtons button;
    QMessageBox::StandardButton standard;
    const char* caption;  // German like every text of the editor, shown in its language
    MsgAnswer answer;
};
constexpr std::array<ButtonRow, 4> kButtons = {{
    {BoxYes, QMessageBox::Yes, "&Ja", MsgAnswer::Yes},
    {BoxNo, QMessageBox::No, "&Nein", MsgAnswer::No},
    {BoxOK, QMessageBox::Ok, "OK", MsgAnswer::OK},
    {BoxCancel, QMessageBox::Cancel, "Abbrechen", MsgAnswer::Cancel},
}};

struct IconRow {
    MsgIcon icon;
    QMessageBox::Icon qtIcon;
    const char* title;
};
constexpr std::array<IconRow, 3> kIcons = {{
    {MsgIcon::Warning, QMessageBox::Warning, "Warnung"},
    {MsgIcon::Error, QMessageBox::Critical, "Fehler"},
    {MsgIcon::Question, QMessageBox::Question, "Bestätigen"},
}};

std::optional<QString> runFileDialog(QFileDialog& dialog, const FileDialogSettings& settings) {
    dialog.setNameFilters(settings.filters);
    if (!settings.folder.isEmpty()) dialog.setDirectory(settings.folder);
    dialog.setDefaultSuffix(settings.defaultExtension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

MsgAnswer QtDesktop::messageBox(QWidget* parent, const QString& text, MsgIcon icon, unsigned buttons) {
    QMessageBox box(parent);
    for (const IconRow& row : kIcons)
        if (row.icon == icon) {
            box.setIcon(row.qtIcon);
            box.setWindowTitle(translated(language_, row.title));
        }
    box.setText(text);
    // A box without buttons is closed through its frame; Linux window managers do not all offer
    // that for dialogs, so such a box gets a single OK button.
    if (buttons == BoxNone) buttons = BoxOK;
    for (const ButtonRow& row : kButtons)
        if (buttons & row.button) box.addButton(row.standard)->setText(translated(language_, row.caption));
    const int result = box.exec();
    for (const ButtonRow& row : kButtons)
        if (result == row.standard) return row.answer;
    return MsgAnswer::Close;
}

QString translated(Language language, std::string_view german) {
    const std::string_view shown = translate(language, german);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

std::optional<QString> QtDesktop::openFileName(QWidget* parent, const FileDialogSettings& settings) {
    QFileDialog dialog(parent, settings.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, settings);
}

std::optional<QString> QtDesktop::saveFileName(QWidget* parent, const FileDialogSettings& settings) {
    QFileDialog dialog(parent, settings.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Replacing a file is what saving a map under its own name does: no question of our own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog, settings);
}

void QtDesktop::movePointer(QPoint globalPosition) { QCursor::setPos(globalPosition); }

QPoint placeBeside(const QRect& screen, const QRect& editorFrame, const QRect& drawArea, const QSize& size) {
    const int w = size.width(), h = size.height();
    const QPoint besideEditor[] = {{editorFrame.right() + 1, editorFrame.top()},
                                   {editorFrame.left(), editorFrame.bottom() + 1},
                                   {editorFrame.left() - w, editorFrame.top()},
                                   {editorFrame.left(), editorFrame.top() - h}};
    for (const QPoint& p : besideEditor)
        if (screen.contains(QRect(p, size))) return p;
    // Moved into the screen, a place beside the drawing area may still leave it free (over the
    // palette, say); the screen's corners are the last resort.
    const QPoint candidates[] = {{drawArea.right() + 1, drawArea.top()},    {drawArea.left(), drawArea.bottom() + 1},
                                 {drawArea.left() - w, drawArea.top()},     {drawArea.left(), drawArea.top() - h},
                                 {screen.right() + 1 - w, screen.top()},    {screen.left(), screen.bottom() + 1 - h},
                                 {screen.right() + 1 - w, screen.bottom() + 1 - h}, screen.topLeft()};
    auto intoScreen = [&](QPoint p) {
        return QPoint(std::clamp(p.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - w)),
                      std::clamp(p.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - h)));
    };
    auto covered = [&](QPoint p) {
        const QRect over = QRect(p, size) & drawArea;
        return over.isEmpty() ? 0LL : static_cast<long long>(over.width()) * over.height();
    };
    QPoint best = intoScreen(candidates[0]);
    for (const QPoint& c : candidates) {
        const QPoint p = intoScreen(c);
        if (covered(p) < covered(best)) best = p;
    }
    return best;
}

bool installGermanQtTexts(QTranslator& translator) {
    return translator.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&translator);
}

}  // namespace trivok::editor
