/*
 * Shows the document in a scroll area, either as a hex dump or as the map picture. In hex mode,
 * the vertical scroll value counts 16-byte lines from the offset of the chosen section, so
 * firstLineOffset, painting and markedCells all derive their byte offsets from that value and
 * `sectionOffset_`. updateScrollRange must run after any change of mode, section, size or
 * document, because it recomputes `sectionOffset_` and `sectionLength_`. Difference runs from
 * Compare are painted over the dump, and showDifference moves between them. The right-button menu
 * is built again each time it opens.
 */
#include "transformer/window/rotamap_view.h"

#include "transformer/core/batch_process.h"
#include "transformer/window/map_image.h"
#include "transformer/window/rotamap_document.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace rotamap {

namespace {
constexpr int kBytesPerLine = 16;
// A dumped line is 10 + 48 + 2 + 16 = 76 characters wide. The horizontal range is measured as this
// many widths of the character '0'.
constexpr int kLineWidthChars = 78;
} // namespace

CRotamapView::CRotamapView(RotamapDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    viewport()->setFont(font);
    setFont(font);
    connect(&document_, &RotamapDocument::changed, this, [this] {
        const auto& ranges = document_.core().diffRanges();
        // After another Compare, the current run is kept only if exactly the same run still
        // exists.
        if (std::find(ranges.begin(), ranges.end(), current_) == ranges.end())
            current_ = {-1, -1}; // compared again
        updateScrollRange();
        viewport()->update();
    });
    connect(&document_, &RotamapDocument::sectionChosen, this, &CRotamapView::showSection);
    updateScrollRange();
}

QString CRotamapView::dumpLine(std::span<const std::uint8_t> image, int offset) {
    // The eight hex digits and two spaces take 10 columns, so byte cells start at column 10, 3
    // columns each, which markedCells and paintEvent rely on.
    QString line = QString::asprintf("%08x  ", static_cast<unsigned>(offset));
    QString characters;
    for (int i = 0; i < kBytesPerLine; ++i) {
        const std::size_t at = static_cast<std::size_t>(offset) + static_cast<std::size_t>(i);
        if (at < image.size()) {
            const std::uint8_t byte = image[at];
            line += QString::asprintf("%02x ", byte);
            // Only bytes 0x20 through 0x7A are shown as characters. For example, 0x7B shows as
            // '.'.
            characters += (byte >= 0x20 && byte <= 0x7A) ? QChar(byte) : QChar('.');
        } else {
            // Past the end of the image, blanks keep the character column in line.
            line += QStringLiteral("   ");
            characters += QChar(' ');
        }
    }
    return line + QStringLiteral("  ") + characters;
}

void CRotamapView::toggleMode() {
    mode_ = mode_ == Mode::Hex ? Mode::Map : Mode::Hex;
    updateScrollRange();
    viewport()->update();
}

bool CRotamapView::showDifference(bool forward) {
    const CRotamapDoc& doc = document_.core();
    // With no current run, a forward search starts one byte before the top visible line and a
    // backward search starts at the top line.
    const int from = current_.first >= 0 ? current_.first
                     : forward           ? firstLineOffset() - 1
                                         : firstLineOffset();
    const std::optional<DiffRange> range =
        forward ? doc.NextDifference(from) : doc.PreviousDifference(from);
    if (!range)
        return false;
    current_ = *range;
    mode_ = Mode::Hex;
    // The section is set before updateScrollRange, which reads it to find `sectionOffset_`.
    sectionIndex_ = doc.SectionHolding(range->first);
    updateScrollRange();
    // Its line a few lines below the top, where the eye finds it.
    verticalScrollBar()->setValue((range->first - sectionOffset_) / kBytesPerLine - 2);
    viewport()->update();
    emit sectionShown(sectionIndex_);
    return true;
}

void CRotamapView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(event->key() == Qt::Key_Home ? bar->minimum() : bar->maximum());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CRotamapView::showSection(const QString& name) {
    // A name the document does not find falls back to section 0, which shows the whole file.
    sectionIndex_ = document_.core().FindSection(name.toStdString()).value_or(0);
    verticalScrollBar()->setValue(0);
    updateScrollRange();
    viewport()->update();
}

int CRotamapView::firstLineOffset() const {
    // For example, scroll value 5 in a section at 0x100 gives 5 × 16 + 0x100 = 0x150.
    return verticalScrollBar()->value() * kBytesPerLine + sectionOffset_;
}

void CRotamapView::updateScrollRange() {
    const QFontMetrics metrics(viewport()->font());
    if (mode_ == Mode::Map) {
        // The map does not scroll vertically. Horizontally, the picture is taken as 256 pixels
        // wide.
        verticalScrollBar()->setRange(0, 0);
        horizontalScrollBar()->setRange(0, qMax(0, 256 - viewport()->width()));
        return;
    }
    const CRotamapDoc& doc = document_.core();
    int lines = 0;
    if (sectionIndex_ == 0) {
        // Until a later section is chosen the dump scrolls through the whole file.
        sectionOffset_ = 0;
        sectionLength_ = static_cast<int>(doc.image().size());
        // Whole file: lines are rounded up, so 33 bytes give 3 lines.
        lines = (sectionLength_ + kBytesPerLine - 1) / kBytesPerLine;
    } else {
        sectionOffset_ = doc.SectionOffset(sectionIndex_);
        sectionLength_ = doc.SectionLength(sectionIndex_);
        // A section gets length / 16 + 1 lines, so a 32-byte section gets 3 lines, and a 40-byte
        // section also gets 3.
        lines = sectionLength_ / kBytesPerLine + 1;
    }
    const int page = qMax(1, viewport()->height() / metrics.height());
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(1);
    // The maximum leaves a full page at the end. For example, 100 lines with a 30-line page allow
    // values 0 to 70.
    verticalScrollBar()->setRange(0, qMax(0, lines - page));
    const int width = metrics.horizontalAdvance(QLatin1Char('0')) * kLineWidthChars;
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
}

void CRotamapView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void CRotamapView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    const int dx = -horizontalScrollBar()->value();
    if (mode_ == Mode::Map) {
        const MapPicture& picture = document_.currentPicture();
        // A picture of width 0 draws nothing, leaving the background.
        if (picture.width > 0)
            painter.drawImage(dx, 0, toImage(picture));
        return;
    }
    const QFontMetrics metrics(viewport()->font());
    const int lineHeight = metrics.height();
    const int charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    const auto image = document_.core().image();
    const int length = static_cast<int>(image.size());
    const int first = firstLineOffset();
    // Two extra lines cover a part line at the bottom and any rounding.
    const int lines = viewport()->height() / lineHeight + 2;
    painter.setPen(QColor(0, 0, 255));
    for (int line = 0; line < lines; ++line) {
        const int offset = first + line * kBytesPerLine;
        // Drawing stops at the end of the image, not at the end of the section.
        if (offset >= length)
            break;
        painter.drawText(dx, line * lineHeight + metrics.ascent(), dumpLine(image, offset));
    }
    // Bytes in which the file differs from the one compared with, red on black; the run
    // stepped to last, white on red.
    for (const QPoint& cell : markedCells(lines)) {
        const QRect box(dx + cell.x() * charWidth, cell.y() * lineHeight, 3 * charWidth,
                        lineHeight);
        // This undoes the column formula of markedCells. For example, column 19 is (19 - 10) / 3 =
        // byte 3 of its line.
        const int at = first + cell.y() * kBytesPerLine + (cell.x() - 10) / 3;
        // Both ends of the run are inclusive.
        const bool current = at >= current_.first && at <= current_.last;
        painter.fillRect(box, current ? QColor(200, 0, 0) : QColor(Qt::black));
        painter.setPen(current ? QColor(Qt::white) : QColor(200, 0, 0));
        painter.drawText(box.left(), box.top() + metrics.ascent(),
                         QString::asprintf("%02x ", image[static_cast<std::size_t>(at)]));
    }
}

// Lines start at the section's offset, which need not be a multiple of 16: a byte's column
// counts from the start of its line.
QList<QPoint> CRotamapView::markedCells(int lines) const {
    const int first = firstLineOffset();
    // This is the last byte on the visible lines, inclusive, and never past the end of the image.
    const int last =
        qMin(static_cast<int>(document_.core().image().size()), first + lines * kBytesPerLine) - 1;
    QList<QPoint> cells;
    for (const DiffRange& range : document_.core().diffRanges())
        for (int at = qMax(range.first, first); at <= qMin(range.last, last); ++at)
            cells << QPoint(10 + 3 * ((at - first) % kBytesPerLine), (at - first) / kBytesPerLine);
    return cells;
}

QMenu* CRotamapView::buildContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    connect(menu->addAction(QStringLiteral("Compare...")), &QAction::triggered, this,
            &CRotamapView::compareRequested);
    // There is one entry for each transform. `document_.transform` may still refuse it and report
    // why through `refused`.
    for (Transform transform : kTransforms)
        connect(menu->addAction(QString::fromLatin1(namesOf(batchOperation(transform)).caption) +
                                QStringLiteral("...")),
                &QAction::triggered, this, [this, transform] { document_.transform(transform); });
    menu->addSeparator();
    // The label names the other mode, so it is read when the menu is built.
    connect(menu->addAction(mode_ == Mode::Hex ? QStringLiteral("Show Map")
                                               : QStringLiteral("Show Hex Dump")),
            &QAction::triggered, this, &CRotamapView::toggleMode);
    menu->addAction(QStringLiteral("Batch Process..."))->setEnabled(false);
    connect(menu->addAction(QStringLiteral("Save")), &QAction::triggered, this,
            &CRotamapView::saveRequested);
    connect(menu->addAction(QStringLiteral("Save as bitmap")), &QAction::triggered, this,
            [this] { document_.exportBitmap(); });
    connect(menu->addAction(QStringLiteral("Save as...")), &QAction::triggered, this,
            &CRotamapView::saveAsRequested);
    return menu;
}

void CRotamapView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = buildContextMenu(this);
    // A menu is built for each right click, so it deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace rotamap
