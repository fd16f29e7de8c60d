/*
 * The map pane draws a cached tile picture, rendered from the document's summary, into a square
 * scaled by zoom_ and shifted by offset_, and turns pointer positions into status and hover text.
 * The cache is rebuilt only when summaryChanged has marked it stale or the era's colour scheme
 * differs. The display mode is applied at each paint instead. Each paint stores the hot spots that
 * mouseMoveEvent then looks up, so status text depends on the latest paint. Printing renders a
 * fresh picture in the chosen scheme and places it, with part of the report, by printLayout.
 */
#include "pud_map_view.h"

#include "browser/core/hover_readout.h"
#include "browser/core/render_picture.h"
#include "browser/picture/paint_picture.h"
#include "browser/picture/qt_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace mapvista {

namespace {

// The lines of the information text that a printed page carries: the heading figures and
// the totals, without the percentages and the player blocks.
constexpr std::array<std::size_t, 10> kPrintedLines = {0, 1, 2, 3, 4, 11, 12, 13, 14, 15};
// The printed text's font is searched from this size down to the smallest, one point at a time.
constexpr int kLargestPoints = 30;
constexpr int kSmallestPoints = 6;
// The same flags measure the lines in printLayout and draw them in PrintPage, so the measured
// places match the drawn text.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;
// Zoom stays between 1, the whole picture side, and this factor.
constexpr double kLargestZoom = 16.0;
constexpr double kWheelStep = 1.25; // the zoom of one notch

} // namespace

CPudMapView::CPudMapView(CMapvistaDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    // Tracking makes mouseMoveEvent fire with no button held, which the status and hover text
    // need.
    setMouseTracking(true);
    // paintEvent fills the whole rectangle itself before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&doc_, &CMapvistaDoc::summaryChanged, this, [this] {
        pictureStale_ = true;
        update();
    });
    // The mode is applied when the cached picture is painted, so a repaint is enough and the cache
    // stays valid.
    connect(&doc_, &CMapvistaDoc::displayModeChanged, this, qOverload<>(&QWidget::update));
}

// For an 800 x 600 widget the side is 600.
int CPudMapView::pictureSide() const {
    return std::min(width(), height());
}

QString CPudMapView::mapSizeText() const {
    // Both placeholders take the same number, e.g. "Map Size: 600x600".
    return QStringLiteral("Map Size: %1x%1").arg(pictureSide());
}

void CPudMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const CPudInfo* info = doc_.summary();
    if (!info) {
        // Clearing the hot spots means a pointer lookup finds nothing while no summary is loaded.
        hotSpots_ = {};
        return;
    }
    ColourScheme scheme = eraColours(info->era);
    if (pictureStale_ || picture_.isNull() || scheme != pictureScheme_) {
        picture_ = toQImage(RenderPicture(*info, scheme));
        pictureScheme_ = scheme;
        pictureStale_ = false;
    }
    // Without smoothing the stretch lands on whole device pixels at any pixel ratio.
    const QRect square = mapRect();
    hotSpots_ = PaintPicture(painter, picture_, *info, scheme, doc_.displayMode(), square.width(),
                             square.x(), square.y(), MarkerStyle::Screen);
}

QRect CPudMapView::mapRect() const {
    // The side is truncated to whole pixels: a side of 600 at zoom 1.5 gives 900.
    const int side = static_cast<int>(pictureSide() * zoom_);
    return {offset_, QSize(side, side)};
}

// The corner may range from min(0, widget side minus map side) to 0. With width 800 and side 900,
// x stays in [-100, 0]. A map narrower than the widget is pinned at 0.
void CPudMapView::clampOffset() {
    const int side = mapRect().width();
    offset_.setX(std::clamp(offset_.x(), std::min(0, width() - side), 0));
    offset_.setY(std::clamp(offset_.y(), std::min(0, height() - side), 0));
}

void CPudMapView::zoomBy(double factor, QPoint anchor) {
    // At a limit the clamped zoom equals the current one and the call does nothing.
    const double zoom = std::clamp(zoom_ * factor, 1.0, kLargestZoom);
    if (zoom == zoom_)
        return;
    const QRect before = mapRect();
    zoom_ = zoom;
    // The max guards a zero-sized widget. With before.x 0, side 600, anchor 300 and new side 900,
    // the scale is 1.5 and the new x is 300 - 300 * 1.5 = -150, so the point under the pointer
    // stays put.
    const double scale = static_cast<double>(mapRect().width()) / std::max(1, before.width());
    offset_ = QPoint(static_cast<int>(anchor.x() - (anchor.x() - before.x()) * scale),
                     static_cast<int>(anchor.y() - (anchor.y() - before.y()) * scale));
    clampOffset();
    update();
}

void CPudMapView::resetZoom() {
    zoom_ = 1.0;
    // No clamp is needed, because 0 lies in every clamp range.
    offset_ = {};
    update();
}

void CPudMapView::wheelEvent(QWheelEvent* event) {
    // A plain wheel, or any wheel with no summary, goes to the base class.
    if (!(event->modifiers() & Qt::ControlModifier) || !doc_.hasSummary()) {
        QWidget::wheelEvent(event);
        return;
    }
    // A standard notch reports 120, so one notch up zooms by 1.25 and one down by 0.8.
    const double notches = event->angleDelta().y() / 120.0;
    zoomBy(std::pow(kWheelStep, notches), event->position().toPoint());
    // The cell under the fixed pointer changes with the zoom, so the hover text is refreshed.
    showHover(event->position().toPoint());
    event->accept();
}

void CPudMapView::mousePressEvent(QMouseEvent* event) {
    // Dragging starts only when zoomed, since at zoom 1 clampOffset pins the corner at 0 anyway.
    if (event->button() == Qt::LeftButton && zoom_ > 1.0) {
        dragging_ = true;
        dragFrom_ = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CPudMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        unsetCursor();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CPudMapView::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    if (dragging_) {
        offset_ += point - dragFrom_;
        dragFrom_ = point;
        clampOffset();
        // The hot spots move with the picture on the next paint.
        repaint();
    }
    // "Ready" is both the text with nothing under the pointer and the test that picks the cursor
    // below.
    std::string text = "Ready";
    if (const CPudInfo* info = doc_.summary())
        text = hotSpotText(*info, hotSpots_, point.x(), point.y());
    // During a drag the closed-hand cursor is kept.
    if (!dragging_) {
        if (text == "Ready")
            unsetCursor();
        else
            setCursor(Qt::CrossCursor);
    }
    emit statusMessage(QString::fromStdString(text));
    showHover(point);
}

void CPudMapView::showHover(QPoint point) {
    const CPudInfo* info = doc_.summary();
    const QRect square = mapRect();
    std::optional<Cell> cell;
    if (info)
        cell = cellAt(*info, square.width(), square.x(), square.y(), point.x(), point.y());
    // Off the map, or with no summary, the hover text is empty.
    emit hoverText(cell ? QString::fromStdString(cellReadout(*info, *cell)) : QString());
}

void CPudMapView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit hoverText({});
}

void CPudMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new size changes the clamp range, so the offset is brought back inside it.
    clampOffset();
    emit mapSizeChanged(mapSizeText());
}

void CPudMapView::OnPrint(QPrinter* printer, bool previewing) {
    const CPudInfo* info = doc_.summary();
    if (!info)
        return;
    ColourScheme scheme = eraColours(info->era);
    if (printer->colorMode() == QPrinter::GrayScale)
        scheme = previewing ? ColourScheme::Grey : ColourScheme::LightGrey;
    QPainter painter(printer);
    PrintPage(painter, QSize(printer->width(), printer->height()), scheme);
}

void CPudMapView::PrintPage(QPainter& painter, QSize page, ColourScheme scheme) const {
    const CPudInfo* info = doc_.summary();
    if (!info)
        return;
    const PrintLayout layout = printLayout(painter, page);
    // A map with no size has an empty picture rectangle and prints text only.
    if (!layout.picture.isEmpty())
        PaintPicture(painter, toQImage(RenderPicture(*info, scheme)), *info, scheme,
                     doc_.displayMode(), layout.picture.width(), layout.picture.x(),
                     layout.picture.y());
    painter.setFont(layout.font);
    painter.setPen(Qt::black);
    for (int i = 0; i < layout.lines.size(); ++i)
        painter.drawText(layout.places[static_cast<std::size_t>(i)], kTextFlags,
                         layout.lines.at(i));
}

// The picture as large as before; the figures in the room left beside or below it, in the
// largest size that holds all ten lines with whole names (at 30 points a page holds only
// half of them). At the smallest size a line that is still too wide wraps.
PrintLayout CPudMapView::printLayout(const QPainter& painter, QSize page) const {
    PrintLayout layout;
    const CPudInfo* info = doc_.summary();
    if (!info)
        return layout;
    QFont font(QStringLiteral("Courier New"), kLargestPoints, QFont::Bold);
    font.setStyleHint(QFont::TypeWriter);
    const QFontMetrics largest(font, painter.device());
    // The average width at the largest size sets the gaps beside the text box on a landscape page.
    const int w = largest.averageCharWidth();

    int side = 0;
    // The side is a whole number of dots per tile; a map without size prints its text only.
    if (page.height() > page.width()) {
        // Portrait: the margin is a tenth of the width. The side is a whole multiple of the map
        // width: a page 4800 wide and a map 100 wide give 3840 / 100 = 38, so the side is 3800.
        const int margin = static_cast<int>(0.1 * page.width());
        if (info->width > 0)
            side =
                static_cast<int>(0.8 * page.width() / info->width) * static_cast<int>(info->width);
        layout.picture = QRect(margin, margin, side, side);
        // The text starts one and a half line heights below the picture and ends half a margin
        // above the page bottom.
        const int top = margin + side + 3 * largest.height() / 2;
        layout.textBox =
            QRect(margin, top, page.width() - 2 * margin, page.height() - margin / 2 - top);
    } else {
        if (info->height > 0)
            side = static_cast<int>(0.8 * page.height() / info->height) *
                   static_cast<int>(info->height);
        // Landscape: the picture sits at the left edge, centred vertically. The text starts two
        // character widths to its right and stops one short of the edge.
        const int top = (page.height() - side) / 2;
        layout.picture = QRect(0, top, side, side);
        const int left = side + 2 * w;
        layout.textBox = QRect(left, top, page.width() - left - w, page.height() - top);
    }
    if (side == 0)
        layout.picture = QRect();

    const auto& lines = doc_.reportLines();
    // Indices past the report's end are skipped, so a shorter report prints fewer lines.
    for (std::size_t index : kPrintedLines)
        if (index < lines.size())
            layout.lines << lineText(lines[index]);

    const QRect& box = layout.textBox;
    for (int points = kLargestPoints; points >= kSmallestPoints; --points) {
        font.setPointSize(points);
        const QFontMetrics metrics(font, painter.device());
        const int spacing = 3 * metrics.height() / 2;
        layout.font = font;
        layout.places.clear();
        int y = box.top();
        bool whole = true;
        for (const QString& line : layout.lines) {
            // Each line is measured as wrapped within the box width with room down to the page
            // bottom, then widened to the full box.
            QRect place = metrics.boundingRect(QRect(box.left(), y, box.width(), page.height()),
                                               kTextFlags, line);
            place.setLeft(box.left());
            place.setWidth(box.width());
            // whole turns false as soon as any line would need to wrap.
            whole = whole && metrics.horizontalAdvance(line) <= box.width();
            layout.places.push_back(place);
            // This advances by the wrapped height plus half a line height of gap.
            y += place.height() + spacing - metrics.height();
        }
        // The first size whose last line ends inside the box with no wrapped line wins. If none
        // does, the loop ends with the layout measured at the smallest size. An empty line list
        // stops at the largest size.
        const bool fits = layout.places.empty() || layout.places.back().bottom() <= box.bottom();
        if (fits && whole)
            break;
    }
    return layout;
}

} // namespace mapvista
