/*
 * Three modal helpers work on a printer the caller owns. Print reports whether the user confirmed
 * it. Setup opens the same dialog under another title and ignores the answer. Preview calls
 * `paint` each time the dialog asks for its pages.
 */
#include "widgets/print_dialogs.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace pud {

bool askPrint(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void askPrintSetup(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.exec();
}

void showPrintPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    // The dialog is the connection's context, so the connection ends when the dialog is destroyed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
}

} // namespace pud
