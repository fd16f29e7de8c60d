#include "generator/window/map_view.h"

#include "generator/window/forgemap_doc.h"
#include "generator/window/map_image.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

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

QPoint CMapView::cellAt(QPointF point) const {
    const QRect picture = pictureRect();
    const double cellsPerPixel = double(doc_.map().mapSize) / picture.width();
    return {int(std::floor((point.x() - picture.x()) * cellsPerPixel)),
            int(std::floor((point.y() - picture.y()) * cellsPerPixel))};
}

bool CMapView::onMap(QPoint cell) const {
    const int size = doc_.map().mapSize;
    return cell.x() >= 0 && cell.y() >= 0 && cell.x() < size && cell.y() < size;
}

void CMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // Told from here, where the point keeps its fraction of a logical pixel.
        emit rightButtonPressed(cellAt(event->position()));
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    doc_.beginStroke();
    const QPoint cell = cellAt(event->position());
    if (onMap(cell))
        doc_.paintAtCell(cell);
}

void CMapView::mouseMoveEvent(QMouseEvent* event) {
    // Only the left button alone, with no key held, draws.
    if (event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    const QPoint cell = cellAt(event->position());
    if (!onMap(cell))
        return;
    const int last = doc_.map().mapSize - 1;
    const bool awayFromEdge = cell.x() > 0 && cell.y() > 0 && cell.x() < last && cell.y() < last;
    doc_.paintStroke(cell, awayFromEdge);
}

void CMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        doc_.endStroke();
    else
        event->ignore();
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
