#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace pud {

// The File menu's three printing dialogs, each on `printer`, which keeps what was chosen.

// The Print dialog; true when the user chose to print.
bool askPrint(QWidget* parent, QPrinter& printer);

// The Print dialog titled "Print Setup", to choose a printer and its settings only.
void askPrintSetup(QWidget* parent, QPrinter& printer);

// The preview, which calls `paint` for every page it shows.
void showPrintPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter*)>& paint);

} // namespace pud
