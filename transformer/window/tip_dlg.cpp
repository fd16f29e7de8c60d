#include "transformer/window/tip_dlg.h"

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
constexpr qint64 kLineLimit = 999;
} // namespace

CTipDlg::CTipDlg(const QString& folder, QWidget* parent)
    : QDialog(parent), file_(QDir(folder).filePath(QStringLiteral("tips.txt"))), text_(new QLabel),
      next_(new QPushButton(QStringLiteral("&Next Tip"))),
      startUp_(new QCheckBox(QStringLiteral("&Show Tips on StartUp"))) {
    setWindowTitle(QStringLiteral("Tip of the Day"));
    QSettings settings;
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

    if (!file_.open(QIODevice::ReadOnly)) {
        text_->setText(kMissing);
        next_->setEnabled(false);
        return;
    }
    // A changed file starts again from its first tip.
    const QString stamp = QFileInfo(file_).lastModified().toString(Qt::ISODateWithMs);
    if (settings.value(QStringLiteral("Tip/TimeStamp")).toString() != stamp) {
        settings.setValue(QStringLiteral("Tip/TimeStamp"), stamp);
    } else if (!file_.seek(settings.value(QStringLiteral("Tip/FilePos"), 0).toLongLong())) {
        text_->setText(kTrouble);
        return;
    }
    nextTip();
}

CTipDlg::~CTipDlg() {
    if (file_.isOpen())
        QSettings().setValue(QStringLiteral("Tip/FilePos"), file_.pos());
}

QString CTipDlg::tip() const {
    return text_->text();
}

void CTipDlg::nextTip() {
    // Two rounds at most: to the end, then once more from the start.
    for (int round = 0; round < 2; ++round) {
        while (!file_.atEnd()) {
            const QByteArray line = file_.readLine(kLineLimit + 1);
            if (line.isEmpty() || line[0] == '\t' || line[0] == '\n' || line[0] == '\r' ||
                line[0] == ' ' || line[0] == ';')
                continue;
            text_->setText(QString::fromLocal8Bit(line).trimmed());
            return;
        }
        if (!file_.seek(0))
            break;
    }
    text_->setText(kTrouble);
}

void CTipDlg::accept() {
    QSettings().setValue(QStringLiteral("Tip/StartUp"), startUp_->isChecked() ? 0 : 1);
    QDialog::accept();
}

} // namespace rotamap
