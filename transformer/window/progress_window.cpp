/*
 * Builds a modal-style progress dialog whose bar counts files from zero to the total. Cancel only
 * raises a flag, which the batch reads through cancelled().
 */
#include "transformer/window/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace rotamap {

ProgressWindow::ProgressWindow(int files, QWidget* parent)
    : QDialog(parent), bar_(new QProgressBar), name_(new QLabel) {
    setWindowTitle(QStringLiteral("Processing..."));
    // With files equal to 0, the range is 0 to 0.
    bar_->setRange(0, files);
    bar_->setValue(0);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &ProgressWindow::cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(name_);
    layout->addWidget(cancel);
}

void ProgressWindow::showFile(int done, const QString& name) {
    bar_->setValue(done);
    name_->setText(name);
    // Processing events here lets the window repaint and lets a Cancel click set the flag between
    // files.
    QApplication::processEvents();
}

} // namespace rotamap
