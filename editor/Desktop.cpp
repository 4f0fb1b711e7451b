// The desktop services of the editor through Qt: message boxes, file dialogs, the mouse pointer.
#include "editor/Desktop.h"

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
    const char* caption;  // German like every text of the editor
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
            box.setWindowTitle(QString::fromUtf8(row.title));
        }
    box.setText(text);
    // A box without buttons is closed through its frame; Linux window managers do not all offer
    // that for dialogs, so such a box gets a single OK button.
    if (buttons == BoxNone) buttons = BoxOK;
    for (const ButtonRow& row : kButtons)
        if (buttons & row.button) box.addButton(row.standard)->setText(QString::fromUtf8(row.caption));
    const int result = box.exec();
    for (const ButtonRow& row : kButtons)
        if (result == row.standard) return row.answer;
    return MsgAnswer::Close;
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

bool installGermanQtTexts(QTranslator& translator) {
    return translator.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&translator);
}

}  // namespace trivok::editor
