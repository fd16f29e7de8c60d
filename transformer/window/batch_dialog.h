#pragma once

#include "transformer/core/batch_process.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace rotamap {

class Prompts;

// What the batch dialog asks: the folder and the operation.
struct BatchChoice {
    QString directory;
    BatchOperation operation = BatchOperation::Rotate90;
    // A hex dump of the active map is open, and then the batch writes bitmaps only: the
    // dialog says so and offers no other operation.
    bool bitmapsOnly = false;
};

// "Batch Process All Pud Files": the folder, a "Choose" button, the seven operations.
class BatchDialog : public QDialog {
    Q_OBJECT

public:
    BatchDialog(const BatchChoice& start, Prompts& prompts, QWidget* parent = nullptr);
    BatchChoice choice() const;

private:
    QLineEdit* directory_;
    QButtonGroup* operations_;
    bool bitmapsOnly_;
};

} // namespace rotamap
