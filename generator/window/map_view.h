#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace forgemap {

class CForgemapDoc;

// The map picture of the main window: the black frame, the map at a whole number of pixels
// per cell (1 to 8), 15 pixels from the top and at least 15 from the left, centred across
// the room; small maps stretched or centred in the area of a 128 x 128 map; or the
// placeholder of a hidden map. The picture takes the largest zoom that fits the widget
// unless a zoom was chosen (Ctrl+wheel, zoomIn, zoomOut; fitToWindow goes back). Pixels are
// logical: on a high-resolution screen every cell covers several device pixels, and a point
// still maps to the cell under it. The left button paints with the chosen brush; the cell
// under the pointer is told as it moves.
class CMapView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kOrigin = 15;
    static constexpr int kArea = 128; // cells across the area a 128 x 128 map fills
    static constexpr int kMaxZoom = 8;

    explicit CMapView(CForgemapDoc& doc, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The cell under a point of this widget; off the picture it lies off the map.
    QPoint cellAt(QPointF point) const;
    // Where the map picture lands: the whole area when stretched, else centred.
    QRect pictureRect() const;
    // Pixels per cell of the area, 1..kMaxZoom: the chosen zoom, or the largest that fits.
    int zoom() const;
    bool fitsWindow() const { return chosenZoom_ == 0; }
    void setZoom(int pixelsPerCell);
    void zoomIn();
    void zoomOut();
    void fitToWindow();
    // The side of the frame round the area at a zoom, margins included.
    static int sideAt(int zoom);

signals:
    // The right button went down over the cell `cell` (which may lie off the map).
    void rightButtonPressed(QPoint cell);
    // The pointer moved onto the cell `cell`, or off the map (a cell that lies off it); or
    // the map under it changed.
    void hoveredCellChanged(QPoint cell);
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void redrawMap();
    void hover(QPoint cell);
    // The upper-left corner of the area a 128 x 128 map fills.
    QPoint areaOrigin() const;
    bool onMap(QPoint cell) const;

    CForgemapDoc& doc_;
    QImage picture_;     // one pixel per cell
    QImage scaled_;      // the picture at the shown zoom, in device pixels
    int chosenZoom_ = 0; // 0: the largest that fits
    int shownZoom_ = 1;
    QPoint hovered_{-1, -1};
};

} // namespace forgemap
