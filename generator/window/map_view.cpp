#include "generator/window/map_view.h"

#include "generator/window/forgemap_doc.h"
#include "generator/window/map_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace forgemap {

namespace {

constexpr int kFrame = 2;  // the black frame round the area
constexpr int kMargin = 5; // right of and below the frame

} // namespace

CMapView::CMapView(CForgemapDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName("mapView");
    setMouseTracking(true);
    setMinimumSize(sideAt(1), sideAt(1));
    connect(&doc_, &CForgemapDoc::mapChanged, this, &CMapView::redrawMap);
    connect(&doc_, &CForgemapDoc::displayOptionsChanged, this, &CMapView::redrawMap);
    redrawMap();
}

int CMapView::sideAt(int zoom) {
    return kOrigin + kArea * zoom + kFrame + kMargin;
}

QSize CMapView::sizeHint() const {
    const int side = sideAt(std::max(chosenZoom_, 1));
    return {side, side};
}

QSize CMapView::minimumSizeHint() const {
    return minimumSize();
}

int CMapView::zoom() const {
    return shownZoom_;
}

void CMapView::setZoom(int pixelsPerCell) {
    chosenZoom_ = std::clamp(pixelsPerCell, 1, kMaxZoom);
    // A chosen zoom larger than the room scrolls; the window never shrinks below 1x.
    setMinimumSize(sideAt(chosenZoom_), sideAt(chosenZoom_));
    updateGeometry();
    resizeEvent(nullptr);
}

void CMapView::zoomIn() {
    setZoom(zoom() + 1);
}

void CMapView::zoomOut() {
    setZoom(zoom() - 1);
}

void CMapView::fitToWindow() {
    chosenZoom_ = 0;
    setMinimumSize(sideAt(1), sideAt(1));
    updateGeometry();
    resizeEvent(nullptr);
}

void CMapView::resizeEvent(QResizeEvent*) {
    int zoom = chosenZoom_;
    if (zoom == 0) {
        const int room = std::min(width(), height());
        zoom = 1;
        while (zoom < kMaxZoom && sideAt(zoom + 1) <= room)
            ++zoom;
    }
    if (zoom != shownZoom_) {
        shownZoom_ = zoom;
        scaled_ = QImage();
    }
    update();
    emit zoomChanged();
}

void CMapView::redrawMap() {
    picture_ = mapImage(doc_.map(), doc_.settings().terrainTypeIndex);
    scaled_ = QImage();
    update();
    // What lies under a still pointer may have changed too.
    if (hovered_.x() >= 0)
        emit hoveredCellChanged(hovered_);
}

QPoint CMapView::areaOrigin() const {
    // Centred across the room the window leaves it, at the top.
    return {kOrigin + std::max(0, (width() - sideAt(shownZoom_)) / 2), kOrigin};
}

QRect CMapView::pictureRect() const {
    const int area = kArea * shownZoom_;
    const QPoint origin = areaOrigin();
    if (doc_.settings().stretchSmallMaps)
        return {origin.x(), origin.y(), area, area};
    const int size = picture_.width() * shownZoom_;
    const int d = (area - size) / 2;
    return {origin.x() + d, origin.y() + d, size, size};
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

void CMapView::hover(QPoint cell) {
    if (!onMap(cell))
        cell = QPoint(-1, -1);
    if (cell == hovered_)
        return;
    hovered_ = cell;
    emit hoveredCellChanged(cell);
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
    const QPoint cell = cellAt(event->position());
    hover(cell);
    // Only the left button alone, with no key held, draws.
    if (event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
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

void CMapView::leaveEvent(QEvent*) {
    hover(QPoint(-1, -1));
}

void CMapView::wheelEvent(QWheelEvent* event) {
    // Ctrl+wheel zooms; the plain wheel scrolls a picture larger than the room.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    // About the pointer: the point of the map under it stays under it, as far as the
    // scroll area can scroll.
    const QRectF before = pictureRect();
    const QPointF at = event->position();
    const QPointF share((at.x() - before.x()) / before.width(),
                        (at.y() - before.y()) / before.height());
    auto* area =
        qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
    const QPointF inViewport = at + pos();
    if (event->angleDelta().y() > 0)
        zoomIn();
    else
        zoomOut();
    event->accept();
    if (!area)
        return;
    // The scroll area sizes this view when its posted layout request comes; after that.
    QTimer::singleShot(0, this, [this, area, share, inViewport] {
        const QRectF after = pictureRect();
        const QPointF point(after.x() + share.x() * after.width(),
                            after.y() + share.y() * after.height());
        area->horizontalScrollBar()->setValue(int(std::lround(point.x() - inViewport.x())));
        area->verticalScrollBar()->setValue(int(std::lround(point.y() - inViewport.y())));
    });
}

void CMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int area = kArea * shownZoom_;
    const QPoint origin = areaOrigin();
    painter.fillRect(
        QRect(origin.x() - kFrame, origin.y() - kFrame, area + 2 * kFrame, area + 2 * kFrame),
        Qt::black);
    if (doc_.settings().hideMap) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.drawLine(origin, origin + QPoint(area, area));
        return;
    }
    // Every cell a whole block of device pixels: the picture is enlarged once, without
    // smoothing, and then copied pixel for pixel.
    const QRect target = pictureRect();
    const qreal ratio = devicePixelRatioF();
    const QSize device(qRound(target.width() * ratio), qRound(target.height() * ratio));
    if (scaled_.size() != device || scaled_.devicePixelRatio() != ratio) {
        scaled_ = picture_.convertToFormat(QImage::Format_RGB32)
                      .scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        scaled_.setDevicePixelRatio(ratio);
    }
    painter.drawImage(target.topLeft(), scaled_);
}

} // namespace forgemap
