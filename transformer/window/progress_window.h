#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace rotamap {

// "Processing...": the bar, the file being processed, and Cancel, which stops the batch
// after the current file.
class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    ProgressWindow(int files, QWidget* parent = nullptr);
    // Shows the file about to be processed and lets the window repaint.
    void showFile(int done, const QString& name);
    bool cancelled() const { return cancelled_; }
    void cancel() { cancelled_ = true; }

private:
    QProgressBar* bar_;
    QLabel* name_;
    bool cancelled_ = false;
};

} // namespace rotamap
