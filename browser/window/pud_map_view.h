#pragma once

#include "browser/core/map_colors.h"
#include "browser/picture/draw_markers.h"
#include "mapvista_doc.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <vector>

class QPrinter;

namespace mapvista {

// Where a printed page puts the picture and the figures.
struct PrintLayout {
    QRect picture;             // empty for a map without size
    QFont font;                // the largest size from 30 points down at which the text fits
    QRect textBox;             // the room the figures have
    QStringList lines;         // the figures printed
    std::vector<QRect> places; // one each, inside the box; a line too long for it wraps
};

// The map pane: the tile picture stretched to the largest square in the upper-left corner,
// markers drawn at window scale, the amount of the mine or oil patch under the pointer.
// Ctrl+wheel zooms about the pointer and dragging pans a zoomed map; the cell, tile, unit
// and owner under the pointer go to the status bar.
class CPudMapView : public QWidget {
    Q_OBJECT

public:
    explicit CPudMapView(CMapvistaDoc& doc, QWidget* parent = nullptr);

    // The side of the picture on screen.
    int pictureSide() const;
    QString mapSizeText() const;
    const HotSpots& hotSpots() const { return hotSpots_; }
    // The drawn square: its side is the picture side times the zoom, its corner at the
    // pan offset (never positive, and never leaving room beside the map).
    double zoom() const { return zoom_; }
    QRect mapRect() const;
    // Zooms by `factor` keeping the map point under `anchor` where it is.
    void zoomBy(double factor, QPoint anchor);
    void resetZoom();

    // Prints the map and its figures on one page; `previewing` picks the preview's grey
    // scheme on a monochrome device.
    void OnPrint(QPrinter* printer, bool previewing);
    // The printed page of `page` device pixels in the colours of `scheme`.
    void PrintPage(QPainter& painter, QSize page, ColourScheme scheme) const;
    // The page's layout as measured on the painter's device.
    PrintLayout printLayout(const QPainter& painter, QSize page) const;

signals:
    // The text for the status bar's message pane.
    void statusMessage(const QString& text);
    void mapSizeChanged(const QString& text);
    // The read-out of the cell under the pointer; empty off the map.
    void hoverText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void clampOffset();
    void showHover(QPoint point);

    CMapvistaDoc& doc_;
    QImage picture_; // the 768 x 768 tile picture of the current summary
    ColourScheme pictureScheme_ = ColourScheme::Forest;
    bool pictureStale_ = true;
    HotSpots hotSpots_;
    double zoom_ = 1.0;
    QPoint offset_;   // the drawn square's corner
    QPoint dragFrom_; // where the pointer was at the last move of a drag
    bool dragging_ = false;
};

} // namespace mapvista
