#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace forgemap {

class CForgemapDoc;

// The map picture of the main window: the black frame, the map one pixel per cell with its
// upper-left corner at (15, 15), stretched or centred, or the placeholder of a hidden map.
// Pixels are logical: on a high-resolution screen every cell covers several device pixels,
// and a point still maps to the cell under it. The left button paints with the chosen brush.
class CMapView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kOrigin = 15;
    static constexpr int kArea = 128;

    explicit CMapView(CForgemapDoc& doc, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The cell under a point of this widget; off the picture it lies off the map.
    QPoint cellAt(QPointF point) const;
    // Where the map picture lands: the whole area when stretched, else centred.
    QRect pictureRect() const;

signals:
    // The right button went down over the cell `cell` (which may lie off the map).
    void rightButtonPressed(QPoint cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void redrawMap();
    bool onMap(QPoint cell) const;

    CForgemapDoc& doc_;
    QImage picture_;
};

} // namespace forgemap
