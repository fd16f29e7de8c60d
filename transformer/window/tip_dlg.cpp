/*
 * Shows one tip after another from the first "tips.txt" found in the given folders, read whole
 * into `file_`. `position_` is where the next tip starts; rotamap::nextTip returns each tip and
 * the position after it. The position is saved in the settings when the dialog is destroyed and is
 * reused only while the file's modification time matches the stored one. The start-up choice is
 * stored inverted: 0 means tips are shown.
 */
#include "transformer/window/tip_dlg.h"

#include "common/file_io.h"
#include "transformer/core/tips.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace rotamap {

namespace {
const QString kMissing = QStringLiteral("Tips file does not exist in the prescribed directory");
const QString kTrouble = QStringLiteral("Trouble reading the tips file");
} // namespace

CTipDlg::CTipDlg(const QStringList& folders, QWidget* parent)
    : QDialog(parent), text_(new QLabel), next_(new QPushButton(QStringLiteral("&Next Tip"))),
      startUp_(new QCheckBox(QStringLiteral("&Show Tips on StartUp"))) {
    setWindowTitle(QStringLiteral("Tip of the Day"));
    QSettings settings;
    // A missing setting reads as 0, which means tips are shown at start-up, so the box is checked.
    startUp_->setChecked(settings.value(QStringLiteral("Tip/StartUp"), 0).toInt() == 0);
    text_->setWordWrap(true);
    text_->setMinimumSize(320, 80);
    text_->setStyleSheet(QStringLiteral("background: white; padding: 8px"));
    auto* close = new QPushButton(QStringLiteral("&Close"));
    connect(close, &QPushButton::clicked, this, &CTipDlg::accept);
    connect(next_, &QPushButton::clicked, this, &CTipDlg::nextTip);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(startUp_);
    buttons->addStretch();
    buttons->addWidget(next_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Did you know...")));
    layout->addWidget(text_);
    layout->addLayout(buttons);

    QString path;
    for (const QString& folder : folders)
        if (path.isEmpty() && QFileInfo::exists(QDir(folder).filePath(QStringLiteral("tips.txt"))))
            path = QDir(folder).filePath(QStringLiteral("tips.txt"));
    std::vector<std::uint8_t> bytes;
    // If no file is found, or reading fails, the dialog shows why and disables Next. `loaded_`
    // stays false, so no position is saved.
    if (path.isEmpty() || !pud::readFile(path.toStdString(), bytes)) {
        text_->setText(path.isEmpty() ? kMissing : kTrouble);
        next_->setEnabled(false);
        return;
    }
    loaded_ = true;
    file_.assign(bytes.begin(), bytes.end());
    // A changed file starts again from its first tip.
    const QString stamp = QFileInfo(path).lastModified().toString(Qt::ISODateWithMs);
    // A new time stamp is stored and the position stays 0; only a matching stamp restores the
    // saved position.
    if (settings.value(QStringLiteral("Tip/TimeStamp")).toString() != stamp)
        settings.setValue(QStringLiteral("Tip/TimeStamp"), stamp);
    else
        position_ = settings.value(QStringLiteral("Tip/FilePos"), 0).toULongLong();
    nextTip();
}

CTipDlg::~CTipDlg() {
    if (loaded_)
        QSettings().setValue(QStringLiteral("Tip/FilePos"), qulonglong(position_));
}

QString CTipDlg::tip() const {
    return text_->text();
}

void CTipDlg::nextTip() {
    const std::optional<TipLine> tip = rotamap::nextTip(file_, position_);
    // When no tip is returned, the position stays where it was.
    if (!tip) {
        text_->setText(kTrouble);
        return;
    }
    position_ = tip->next;
    text_->setText(QString::fromLocal8Bit(tip->text.data(), qsizetype(tip->text.size())).trimmed());
}

void CTipDlg::accept() {
    // Checked is stored as 0, matching the test in the constructor and at start-up.
    QSettings().setValue(QStringLiteral("Tip/StartUp"), startUp_->isChecked() ? 0 : 1);
    QDialog::accept();
}

} // namespace rotamap
