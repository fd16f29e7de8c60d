/*
 * Builds the Gold and Oil dialog from two sliders that amountSlider creates, each beside a
 * read-only box showing its step times 2500, with OK and Cancel stacked at the right.
 */
#include "generator/window/gold_oil_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace forgemap {

namespace {

// Step 1 shows 2500 and step 255 shows 637500.
constexpr int kAmountPerStep = 2500;

// A labelled slider of steps 1..255 over a read-only box with its amount, in `grid` from `row`.
QSlider* amountSlider(const QString& label, const char* name, int step, QGridLayout* grid,
                      int row) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(name);
    slider->setRange(1, 255);
    // QSlider clamps the starting step into 1 to 255, so a step of 0 starts at 1.
    slider->setValue(step);
    auto* amount = new QLineEdit(QString::number(slider->value() * kAmountPerStep));
    amount->setObjectName(QString(name) + "Amount");
    amount->setReadOnly(true);
    // Sized to a seven-digit string, which leaves room for the largest amount, 637500.
    amount->setMaximumWidth(amount->fontMetrics().horizontalAdvance("6375000"));
    // Each move of the slider rewrites the box's text.
    QObject::connect(slider, &QSlider::valueChanged, amount, [amount](int value) {
        amount->setText(QString::number(value * kAmountPerStep));
    });
    grid->addWidget(new QLabel(label), row, 0, 1, 2);
    grid->addWidget(slider, row + 1, 0);
    grid->addWidget(amount, row + 1, 1);
    return slider;
}

} // namespace

CGoldOilDlg::CGoldOilDlg(int goldStep, int oilStep, QWidget* parent) : QDialog(parent) {
    setObjectName("goldOilDialog");
    setWindowTitle("Gold and Oil");
    auto* group = new QGroupBox("Gold Mine and Oil Patch Properties");
    auto* grid = new QGridLayout(group);
    // Gold takes grid rows 0 and 1, oil rows 2 and 3.
    gold_ = amountSlider("Gold Amount", "goldAmount", goldStep, grid, 0);
    oil_ = amountSlider("Oil Amount", "oilAmount", oilStep, grid, 2);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    // OK and Cancel only close the dialog; the caller reads the slider steps either way.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(buttons, 0, Qt::AlignTop);
}

} // namespace forgemap
