/*
 * Runs the Generate From Seed dialog: a seed box and an editable list of the start folder's ".fgd"
 * files, sorted by name. position_ and name_ track the list entry last activated. accept validates
 * the seed, lists the folder again and closes only if an entry at position_ still exists; seed(),
 * position() and settingsFile() then give the choice.
 */
#include "generator/window/seed_dlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>

#include <utility>

namespace forgemap {

CSeedDlg::CSeedDlg(std::uint32_t seed, std::filesystem::path startDir, int position,
                   pud::MessageDialog& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), startDir_(std::move(startDir)), position_(position) {
    setObjectName("seedDialog");
    setWindowTitle("Map Generator");
    seedBox_ = new QLineEdit(QString::number(seed));
    seedBox_->setObjectName("seed");
    list_ = new QComboBox;
    list_->setObjectName("seedSettingsFile");
    list_->setEditable(true);
    // Editable so the user can type in the box, but NoInsert keeps typed text from becoming a new
    // entry, so the choice comes from the listed files.
    list_->setInsertPolicy(QComboBox::NoInsert);
    fillList();
    // Only activation, a pick by the user, changes the choice; text typed without picking changes
    // nothing.
    connect(list_, &QComboBox::activated, this, [this](int index) {
        position_ = index;
        name_ = list_->itemText(index);
    });

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSeedDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Seed Value"), 0, 0);
    grid->addWidget(seedBox_, 1, 0);
    grid->addWidget(new QLabel("Seed Settings File"), 2, 0);
    grid->addWidget(list_, 3, 0);
    grid->addWidget(buttons, 0, 1, 4, 1, Qt::AlignTop);
}

void CSeedDlg::fillList() {
    list_->clear();
    const QStringList names = QDir(QString::fromStdString(startDir_.string()))
                                  .entryList({"*.fgd"}, QDir::Files, QDir::Name);
    list_->addItems(names);
    // A remembered position past the end of the new list selects nothing, which leaves name_
    // empty.
    list_->setCurrentIndex(position_ < list_->count() ? position_ : -1);
    name_ = list_->currentIndex() >= 0 ? list_->currentText() : QString();
}

void CSeedDlg::accept() {
    bool ok = false;
    const QString text = seedBox_->text().trimmed();
    // toULongLong fails on empty or non-numeric text but accepts a leading '+', hence the explicit
    // check; 4294967296 parses and then fails the 32-bit limit.
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || text.startsWith('+') || value > 0xFFFFFFFFull) {
        messages_.show("Please enter a positive integer.", {}, pud::MessageIcon::Exclamation,
                       pud::MessageButtons::Ok);
        seedBox_->setFocus();
        seedBox_->selectAll();
        return;
    }
    seed_ = static_cast<std::uint32_t>(value);
    // The folder is listed again so that a file removed while the dialog was open is caught before
    // OK counts.
    fillList();
    if (name_.isEmpty()) {
        // The remembered file is gone from the folder: choose again.
        list_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace forgemap
