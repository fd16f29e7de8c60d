#include "pud_map_view.h"

#include "browser/core/render_picture.h"
#include "browser/picture/paint_picture.h"
#include "browser/picture/qt_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <array>

namespace mapvista {

namespace {

// The lines of the information text that a printed page carries: the heading figures and
// the totals, without the percentages and the player blocks.
constexpr std::array<std::size_t, 10> kPrintedLines = {0, 1, 2, 3, 4, 11, 12, 13, 14, 15};
constexpr int kLargestPoints = 30;
constexpr int kSmallestPoints = 6;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;

} // namespace

CPudMapView::CPudMapView(CMapvistaDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&doc_, &CMapvistaDoc::summaryChanged, this, [this] {
        pictureStale_ = true;
        update();
    });
    connect(&doc_, &CMapvistaDoc::displayModeChanged, this, qOverload<>(&QWidget::update));
}

int CPudMapView::pictureSide() const {
    return std::min(width(), height());
}

QString CPudMapView::mapSizeText() const {
    return QStringLiteral("Map Size: %1x%1").arg(pictureSide());
}

void CPudMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const CPudInfo* info = doc_.summary();
    if (!info) {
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
    hotSpots_ =
        PaintPicture(painter, picture_, *info, scheme, doc_.displayMode(), pictureSide(), 0, 0);
}

void CPudMapView::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    std::string text = "Ready";
    if (const CPudInfo* info = doc_.summary()) {
        const QPoint point = event->position().toPoint();
        text = hotSpotText(*info, hotSpots_, point.x(), point.y());
    }
    if (text == "Ready")
        unsetCursor();
    else
        setCursor(Qt::CrossCursor);
    emit statusMessage(QString::fromStdString(text));
}

void CPudMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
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
    const int w = largest.averageCharWidth();

    int side = 0;
    // The side is a whole number of dots per tile; a map without size prints its text only.
    if (page.height() > page.width()) {
        const int margin = static_cast<int>(0.1 * page.width());
        if (info->width > 0)
            side =
                static_cast<int>(0.8 * page.width() / info->width) * static_cast<int>(info->width);
        layout.picture = QRect(margin, margin, side, side);
        const int top = margin + side + 3 * largest.height() / 2;
        layout.textBox =
            QRect(margin, top, page.width() - 2 * margin, page.height() - margin / 2 - top);
    } else {
        if (info->height > 0)
            side = static_cast<int>(0.8 * page.height() / info->height) *
                   static_cast<int>(info->height);
        const int top = (page.height() - side) / 2;
        layout.picture = QRect(0, top, side, side);
        const int left = side + 2 * w;
        layout.textBox = QRect(left, top, page.width() - left - w, page.height() - top);
    }
    if (side == 0)
        layout.picture = QRect();

    const auto& lines = doc_.reportLines();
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
            QRect place = metrics.boundingRect(QRect(box.left(), y, box.width(), page.height()),
                                               kTextFlags, line);
            place.setLeft(box.left());
            place.setWidth(box.width());
            whole = whole && metrics.horizontalAdvance(line) <= box.width();
            layout.places.push_back(place);
            y += place.height() + spacing - metrics.height();
        }
        const bool fits = layout.places.empty() || layout.places.back().bottom() <= box.bottom();
        if (fits && whole)
            break;
    }
    return layout;
}

} // namespace mapvista
