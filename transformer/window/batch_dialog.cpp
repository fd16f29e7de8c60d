/*
 * Builds the Batch Process dialog from a starting BatchChoice and reads the user's answer back
 * from it. The constructor adds a path field with a Choose button and one radio button per entry
 * of kOperations, each keyed by its BatchOperation value cast to int. It also adds OK and Cancel.
 * choice() turns the field's text and the checked button's id back into a BatchChoice and passes
 * bitmapsOnly through unchanged. With bitmapsOnly set, only the bitmap radio can be picked, and a
 * note explains why.
 */
#include "transformer/window/batch_dialog.h"

#include "transformer/window/directory_box.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rotamap {

BatchDialog::BatchDialog(const BatchChoice& start, Prompts& prompts, QWidget* parent)
    : QDialog(parent), directory_(new QLineEdit(start.directory)),
      operations_(new QButtonGroup(this)), bitmapsOnly_(start.bitmapsOnly) {
    setWindowTitle(QStringLiteral("Batch Process"));
    directory_->setMaxLength(256);
    // Room for a whole path of some depth.
    directory_->setMinimumWidth(directory_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60);
    QGroupBox* folder = directoryBox(QStringLiteral("...in directory..."), directory_, prompts);

    auto* operation = new QGroupBox(QStringLiteral("Operation"));
    auto* operationLayout = new QVBoxLayout(operation);
    for (const OperationNames& names : kOperations) {
        auto* radio = new QRadioButton(QString::fromLatin1(names.caption));
        // The button id is the BatchOperation value, which lets choice() cast checkedId() straight
        // back to the operation.
        operations_->addButton(radio, static_cast<int>(names.operation));
        operationLayout->addWidget(radio);
    }
    // button() finds only ids that were added above, so start.operation must be one of the
    // operations in kOperations.
    operations_->button(static_cast<int>(start.operation))->setChecked(true);
    QLabel* note = nullptr;
    if (bitmapsOnly_) {
        // This runs after the start operation is checked, so it overrides it; the group is
        // exclusive, so the earlier check is cleared.
        operations_->button(static_cast<int>(BatchOperation::Bitmap))->setChecked(true);
        for (QAbstractButton* radio : operations_->buttons())
            radio->setEnabled(operations_->id(radio) == static_cast<int>(BatchOperation::Bitmap));
        note = new QLabel(QStringLiteral(
            "A hex dump of this map is open: the batch writes a bitmap of each map of the "
            "folder, and nothing else. Close the hex dump to turn or mirror them."));
        note->setObjectName(QStringLiteral("bitmapsOnlyNote"));
        note->setWordWrap(true);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Batch Process All Pud Files")));
    layout->addWidget(folder);
    layout->addWidget(operation);
    if (note)
        layout->addWidget(note);
    layout->addWidget(buttons);
}

BatchChoice BatchDialog::choice() const {
    // One radio is always checked from the constructor on, so checkedId() never gives the group's
    // -1 for "none" here.
    return {directory_->text(), static_cast<BatchOperation>(operations_->checkedId()),
            bitmapsOnly_};
}

} // namespace rotamap
