#include "transformer/window/prompts.h"

#include "transformer/window/choose_dir.h"
#include "transformer/window/data_folders.h"
#include "transformer/window/preferences_dlg.h"
#include "transformer/window/tip_dlg.h"
#include "widgets/print_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace rotamap {

namespace {
const QString kPudFilter = QStringLiteral("Pud Files (*.pud);;All files (*)");
}

SaveAnswer QtPrompts::askSave(const QString& title) {
    switch (QMessageBox::question(parent_, QStringLiteral("ripple"),
                                  QStringLiteral("Save changes to %1?").arg(title),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

QString QtPrompts::openFileName(const QString& caption) {
    return QFileDialog::getOpenFileName(parent_, caption, QString(), kPudFilter);
}

QString QtPrompts::saveFileName(const QString& caption, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent_, caption, suggested, kPudFilter);
}

void QtPrompts::tell(const QString& text) {
    QMessageBox::warning(parent_, QStringLiteral("ripple"), text);
}

void QtPrompts::tellList(const QString& text, const QStringList& lines) {
    QMessageBox box(lines.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                    QStringLiteral("ripple"), text, QMessageBox::Ok, parent_);
    // A few lines show at once; every one of them is under "Show Details...".
    constexpr int kShown = 8;
    QStringList shown = lines.mid(0, kShown);
    if (lines.size() > kShown)
        shown << QStringLiteral("... and %1 more").arg(lines.size() - kShown);
    box.setInformativeText(shown.join('\n'));
    box.setStyleSheet(
        QStringLiteral("QLabel#qt_msgbox_informativelabel { min-width: 480px; }")); // a path a line
    if (lines.size() > kShown)
        box.setDetailedText(lines.join('\n'));
    box.exec();
}

bool QtPrompts::askYesNo(const QString& text) {
    return QMessageBox::question(parent_, QStringLiteral("ripple"), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString QtPrompts::chooseDirectory(const QString& start) {
    CChooseDir dialog(start, *this, parent_);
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
    BatchDialog dialog(choice, *this, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.choice();
    return true;
}

} // namespace rotamap
