/*
 * Shows the document's summary of the current map: a selectable line of figures, a red warning
 * that appears only when there is text to show, and a button opening the fairness table. Each
 * summaryChanged refills all three and, while it exists, the table window too. That window is
 * created on first use, deleted when closed and built again on the next click; a QPointer tracks
 * it so a closed window is never touched.
 */
#include "generator/window/map_summary_pane.h"

#include "generator/window/forgemap_doc.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace forgemap {

CMapSummaryPane::CMapSummaryPane(CForgemapDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName("mapSummary");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    line_ = new QLabel;
    line_->setObjectName("summaryLine");
    line_->setWordWrap(true);
    // Selectable so the figures can be copied.
    line_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line_->setToolTip(tr("Start positions placed of the players asked for, gold mines and oil "
                         "patches on the map, starts with gold within 20 walking steps, and how "
                         "unequal the starts are (0 for equal ones)"));
    row->addWidget(line_, 1);
    tableButton_ = new QPushButton(tr("Fairness..."));
    tableButton_->setObjectName("fairnessButton");
    tableButton_->setToolTip(tr("Each start's gold, nearest mine and enemy, and land"));
    connect(tableButton_, &QPushButton::clicked, this, &CMapSummaryPane::showFairnessTable);
    // Kept at the top when the line wraps onto more rows.
    row->addWidget(tableButton_, 0, Qt::AlignTop);
    column->addLayout(row);
    warning_ = new QLabel;
    warning_->setObjectName("summaryWarning");
    warning_->setWordWrap(true);
    warning_->setStyleSheet("color: #b00000; font-weight: bold");
    column->addWidget(warning_);

    connect(&doc_, &CForgemapDoc::summaryChanged, this, &CMapSummaryPane::showSummary);
    // Filled once here for the map already in the document; the connection handles later changes.
    showSummary();
}

QString CMapSummaryPane::tableText() const {
    QStringList lines;
    for (const std::string& line : doc_.summary().fairnessTable)
        lines << QString::fromStdString(line);
    // An empty table shows a placeholder rather than a blank window.
    return lines.isEmpty() ? tr("No start positions on the map.") : lines.join('\n');
}

void CMapSummaryPane::showSummary() {
    line_->setText(QString::fromStdString(doc_.summary().line));
    const QString warning = doc_.placementWarning();
    warning_->setText(warning);
    warning_->setVisible(!warning.isEmpty());
    // No summary line means nothing to tabulate, so the button is disabled.
    tableButton_->setEnabled(!doc_.summary().line.empty());
    // The QPointer turns null once a closed window has been deleted, so `table_` is written only
    // while its window lives.
    if (fairnessWindow_)
        table_->setPlainText(tableText());
}

void CMapSummaryPane::showFairnessTable() {
    if (!fairnessWindow_) {
        // Parented to the top-level window so it stays with the main window rather than this pane.
        fairnessWindow_ = new QDialog(window());
        fairnessWindow_->setObjectName("fairnessWindow");
        fairnessWindow_->setWindowTitle(tr("Fairness"));
        // Deleted on close; the next click builds the window again.
        fairnessWindow_->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(fairnessWindow_);
        table_ = new QPlainTextEdit;
        table_->setObjectName("fairnessTable");
        table_->setReadOnly(true);
        table_->setLineWrapMode(QPlainTextEdit::NoWrap);
        table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Sized for 76 wide characters and 13 lines of the fixed-width system font.
        const int width = table_->fontMetrics().horizontalAdvance(QString(76, 'M'));
        table_->setMinimumSize(width, table_->fontMetrics().lineSpacing() * 13);
        layout->addWidget(table_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
        // The Close button reports through rejected.
        connect(buttons, &QDialogButtonBox::rejected, fairnessWindow_, &QDialog::close);
        layout->addWidget(buttons);
    }
    // Refilled on every click; raise brings an already open window to the front.
    table_->setPlainText(tableText());
    fairnessWindow_->show();
    fairnessWindow_->raise();
}

} // namespace forgemap
