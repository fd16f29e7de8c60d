/*
 * Edits each player's starting gold, lumber and oil, plus a balanced-starts flag. The grid holds
 * one text box per player and resource, kept in boxes_ by player row and by column in Gold,
 * Lumber, Oil order. Duplicate copies the first row's text to the others. accept parses every box
 * into a fresh StartingResources and stores it in resources_ only when all of them parse.
 */
#include "generator/window/starting_conditions_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace forgemap {

namespace {

const QStringList kRowNames = {"1 (Red):",    "2 (Blue):",  "3 (Green):", "4 (Violet):",
                               "5 (Orange):", "6 (Black):", "7 (White):", "8 (Yellow):"};

std::optional<std::uint16_t> boxValue(const QLineEdit* box) {
    bool ok = false;
    // Whitespace around the number is allowed; text that is not an unsigned number, or a number
    // above 65535 such as 70000, gives no value.
    const uint value = box->text().trimmed().toUInt(&ok);
    if (!ok || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace

CStartingConditionsDlg::CStartingConditionsDlg(const StartingResources& resources,
                                               pud::MessageDialog& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), resources_(resources) {
    setObjectName("startingConditionsDialog");
    setWindowTitle("Starting Conditions");

    auto* group = new QGroupBox("Starting Resources");
    auto* grid = new QGridLayout(group);
    const QStringList columns = {"Gold", "Lumber", "Oil"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(columns[c]), 0, c + 1);
    grid->addWidget(new QLabel("Player"), 0, 0);
    for (int p = 0; p < kMaxPlayers; ++p) {
        grid->addWidget(new QLabel(kRowNames[p]), p + 1, 0);
        const std::uint16_t values[] = {resources.gold[p], resources.lumber[p], resources.oil[p]};
        for (int c = 0; c < 3; ++c) {
            auto* box = new QLineEdit(QString::number(values[c]));
            // For example, "lumber3" for player 3's lumber.
            box->setObjectName(QString("%1%2").arg(columns[c].toLower()).arg(p + 1));
            // Sized for seven digits, more than the five of 65535.
            box->setMaximumWidth(box->fontMetrics().horizontalAdvance("0000000"));
            grid->addWidget(box, p + 1, c + 1);
            boxes_[p][c] = box;
        }
    }

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    connect(buttons, &QDialogButtonBox::accepted, this, &CStartingConditionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* duplicateButton = new QPushButton("Duplicate");
    duplicateButton->setObjectName("duplicate");
    connect(duplicateButton, &QPushButton::clicked, this, &CStartingConditionsDlg::duplicate);
    auto* right = new QVBoxLayout;
    right->addWidget(buttons);
    right->addWidget(duplicateButton);
    right->addStretch();

    balanced_ = new QCheckBox("Balanced starts");
    balanced_->setObjectName("balancedStarts");
    balanced_->setChecked(resources.balanced);
    auto* left = new QVBoxLayout;
    left->addWidget(group);
    left->addWidget(balanced_);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
}

void CStartingConditionsDlg::duplicate() {
    // Copies the raw text, not checked values, so a bad entry in row 1 spreads to every row and is
    // reported only on OK.
    for (int p = 1; p < kMaxPlayers; ++p) {
        for (int c = 0; c < 3; ++c)
            boxes_[p][c]->setText(boxes_[0][c]->text());
    }
}

void CStartingConditionsDlg::accept() {
    // A fresh copy, so a box that fails leaves resources_ unchanged and the dialog open.
    StartingResources chosen;
    for (int p = 0; p < kMaxPlayers; ++p) {
        // The pointers follow the same Gold, Lumber, Oil order as the columns of boxes_.
        std::uint16_t* fields[] = {&chosen.gold[p], &chosen.lumber[p], &chosen.oil[p]};
        for (int c = 0; c < 3; ++c) {
            std::optional<std::uint16_t> value = boxValue(boxes_[p][c]);
            // Only the first bad box, in row then column order, gets the message, focus and
            // selection; later boxes are not checked.
            if (!value) {
                messages_.show("Please enter an integer between 0 and 65535.", {},
                               pud::MessageIcon::Exclamation, pud::MessageButtons::Ok);
                boxes_[p][c]->setFocus();
                boxes_[p][c]->selectAll();
                return;
            }
            *fields[c] = *value;
        }
    }
    chosen.balanced = balanced_->isChecked();
    resources_ = chosen;
    QDialog::accept();
}

} // namespace forgemap
