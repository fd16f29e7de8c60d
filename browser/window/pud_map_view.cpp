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
    QFont font(QStringLiteral("Courier New"), 30, QFont::Bold);
    font.setStyleHint(QFont::TypeWriter);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int h = metrics.height();
    const int w = metrics.averageCharWidth();
    const int spacing = 3 * h / 2;

    int side = 0;
    int pictureX = 0;
    int pictureY = 0;
    int textX = 0;
    int textY = 0;
    // The side is a whole number of dots per tile; a map without size prints its text only.
    if (page.height() > page.width()) {
        const int margin = static_cast<int>(0.1 * page.width());
        if (info->width > 0)
            side =
                static_cast<int>(0.8 * page.width() / info->width) * static_cast<int>(info->width);
        pictureX = pictureY = margin;
        textX = margin;
        textY = margin + side + spacing;
    } else {
        if (info->height > 0)
            side = static_cast<int>(0.8 * page.height() / info->height) *
                   static_cast<int>(info->height);
        pictureY = (page.height() - side) / 2;
        textX = side + 2 * w;
        textY = pictureY;
    }
    if (side > 0)
        PaintPicture(painter, toQImage(RenderPicture(*info, scheme)), *info, scheme,
                     doc_.displayMode(), side, pictureX, pictureY);

    painter.setPen(Qt::black);
    const auto& lines = doc_.reportLines();
    for (std::size_t index : kPrintedLines) {
        if (index >= lines.size())
            break;
        painter.drawText(textX, textY + metrics.ascent(), lineText(lines[index]));
        textY += spacing;
    }
}

} // namespace mapvista
