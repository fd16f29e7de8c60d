/*
 * The text pane draws the document's report lines, then its check lines, one per row in a
 * fixed-pitch font. The lines are rebuilt from the document for each paint and each size update.
 * updateScrollSizes turns their widest advance and their count into scroll ranges. paintEvent
 * shifts the painter by the scroll bar values.
 */
#include "pud_text_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace mapvista {

CPudTextView::CPudTextView(CMapvistaDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc) {
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    // Fixed pitch makes the average character width fit every character; that width is the left
    // margin and the horizontal scroll step.
    font.setFixedPitch(true);
    setFont(font);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    connect(&doc_, &CMapvistaDoc::summaryChanged, this, [this] {
        updateScrollSizes();
        viewport()->update();
    });
    updateScrollSizes();
}

QStringList CPudTextView::shownLines() const {
    QStringList lines;
    if (!doc_.hasSummary())
        return lines;
    for (const auto& line : doc_.reportLines())
        lines << lineText(line);
    // The blank separator appears only when the check produced lines.
    if (!doc_.checkLines().empty()) {
        lines << QString();
        for (const auto& line : doc_.checkLines())
            lines << QString::fromStdString(line);
    }
    return lines;
}

QString CPudTextView::text() const {
    // Unlike shownLines this leaves out the blank line and the check lines.
    if (!doc_.hasSummary())
        return {};
    QStringList lines;
    for (const auto& line : doc_.reportLines())
        lines << lineText(line);
    return lines.join(QLatin1Char('\n'));
}

void CPudTextView::updateScrollSizes() {
    const QFontMetrics metrics = fontMetrics();
    const int w = metrics.averageCharWidth();
    const int h = metrics.height();
    int contentWidth = 0;
    int contentHeight = 0;
    if (doc_.hasSummary()) {
        const QStringList lines = shownLines();
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // A character width of margin is kept on each side: a widest line of 400 with w 8 gives
        // 416. The range is the part beyond the viewport and is 0 when everything fits.
        contentWidth = widest + 2 * w;
        contentHeight = static_cast<int>(lines.size()) * h;
    }
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(5 * w);
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(h);
}

void CPudTextView::paintEvent(QPaintEvent*) {
    if (!doc_.hasSummary())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics = painter.fontMetrics();
    const int w = metrics.averageCharWidth();
    const int h = metrics.height();
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    int y = 0;
    for (const QString& line : shownLines()) {
        // drawText takes a baseline, so the ascent is added to each row's top.
        painter.drawText(w, y + metrics.ascent(), line);
        y += h;
    }
}

void CPudTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollSizes();
}

void CPudTextView::scrollContentsBy(int, int) {
    // The deltas are ignored: paintEvent reads the scroll values itself, so a full repaint is
    // enough.
    viewport()->update();
}

} // namespace mapvista
