/*
 * Implements Prompts with real Qt dialogs, all parented to the given widget. A cancelled dialog
 * comes back as an empty string or false, following the interface.
 */
#include "transformer/window/prompts.h"

#include "transformer/window/choose_dir.h"
#include "transformer/window/data_folders.h"
#include "transformer/window/preferences_dlg.h"
#include "transformer/window/tip_dlg.h"
#include "widgets/print_dialogs.h"

#include <QFileDialog>

namespace rotamap {

namespace {
// The filter is shared by the open and save dialogs, with Pud files listed first and an "All
// files" fallback after them.
const QString kPudFilter = QStringLiteral("Pud Files (*.pud);;All files (*)");
}

QString QtPrompts::openFileName(const QString& caption) {
    // An empty start directory lets QFileDialog choose where the dialog opens.
    return QFileDialog::getOpenFileName(parent_, caption, QString(), kPudFilter);
}

QString QtPrompts::saveFileName(const QString& caption, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent_, caption, suggested, kPudFilter);
}

QString QtPrompts::chooseDirectory(const QString& start) {
    CChooseDir dialog(start, *this, parent_);
    // chosen() is read only when the dialog is accepted, so any other result yields an empty
    // string.
    return dialog.exec() == QDialog::Accepted ? dialog.chosen() : QString();
}

void QtPrompts::showPreferences(Sounds& sounds) {
    CPreferencesDlg dialog(*this, sounds, parent_);
    dialog.exec();
}

void QtPrompts::showTips() {
    CTipDlg dialog(dataFolders(), parent_);
    dialog.exec();
}

bool QtPrompts::print(QPrinter& printer) {
    return pud::askPrint(parent_, printer);
}

void QtPrompts::printSetup(QPrinter& printer) {
    pud::askPrintSetup(parent_, printer);
}

void QtPrompts::printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    pud::showPrintPreview(parent_, printer, paint);
}

bool QtPrompts::askBatch(BatchChoice& choice) {
    // The dialog edits its own copy. The caller's choice changes only after OK, so a cancel leaves
    // it untouched.
    BatchDialog dialog(choice, *this, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.choice();
    return true;
}

} // namespace rotamap
