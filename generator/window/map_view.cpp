#include "generator/window/map_view.h"

#include "generator/window/forgemap_doc.h"
#include "generator/window/map_image.h"

#include <QPainter>

namespace forgemap {

namespace {

constexpr int kFrameOrigin = 13;
constexpr int kFrameSide = 132;

} // namespace

CMapView::CMapView(CForgemapDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName("mapView");
    setFixedSize(sizeHint());
    connect(&doc_, &CForgemapDoc::mapChanged, this, &CMapView::redrawMap);
    connect(&doc_, &CForgemapDoc::displayOptionsChanged, this, &CMapView::redrawMap);
    redrawMap();
}

QSize CMapView::sizeHint() const {
    return {kFrameOrigin + kFrameSide + 5, kFrameOrigin + kFrameSide + 5};
}

void CMapView::redrawMap() {
    picture_ = mapImage(doc_.map(), doc_.settings().terrainTypeIndex);
    update();
}

QRect CMapView::pictureRect() const {
    const int size = picture_.width();
    if (doc_.settings().stretchSmallMaps)
        return {kOrigin, kOrigin, kArea, kArea};
    const int d = (kArea - size) / 2;
    return {kOrigin + d, kOrigin + d, size, size};
}

void CMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(kFrameOrigin, kFrameOrigin, kFrameSide, kFrameSide), Qt::black);
    if (doc_.settings().hideMap) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.drawLine(QPoint(kOrigin, kOrigin), QPoint(kOrigin + kArea, kOrigin + kArea));
        return;
    }
    // One cell is one logical pixel; a scaled screen enlarges it without smoothing.
    painter.drawImage(pictureRect(), picture_);
}

} // namespace forgemap
