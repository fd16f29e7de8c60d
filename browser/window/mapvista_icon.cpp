/*
 * Paints the program's icons at run time onto transparent pixmaps. The main icon draws one small
 * scene at four sizes, with every shape placed in quarters of the side. The print and display-mode
 * icons are single 16-pixel pictures.
 */
#include "mapvista_icon.h"

#include <QPainter>
#include <QPixmap>

namespace mapvista {

namespace {

QPixmap blank(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon mapvistaIcon() {
    QIcon icon;
    for (int side : {16, 32, 48, 64}) {
        QPixmap pixmap = blank(side);
        QPainter painter(&pixmap);
        // At 16 pixels q is 4: the lake is 8 by 8 at (0, 8), the forest a strip 4 wide and 12 high
        // at x 12, and the circle 6 across at (8, 8).
        const int q = side / 4;
        // Open land, a lake and a forest, as the map pane draws them.
        painter.fillRect(0, 0, side, side, QColor(80, 248, 80));
        painter.fillRect(0, 2 * q, 2 * q, 2 * q, QColor(136, 96, 248));
        painter.fillRect(3 * q, 0, q, 3 * q, QColor(40, 120, 16));
        painter.fillRect(q, q / 2, q, q, QColor(248, 248, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(248, 0, 0));
        painter.drawEllipse(QRect(2 * q, 2 * q, q + q / 2, q + q / 2));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // side - 1 keeps the outline's right and bottom edges inside the pixmap.
        painter.drawRect(0, 0, side - 1, side - 1);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon mapvistaPrintIcon() {
    QPixmap pixmap = blank(16);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 1, 8, 6);
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(1, 6, 14, 6);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 10, 8, 5);
    painter.end();
    return QIcon(pixmap);
}

QIcon mapvistaModeIcon(bool allUnits) {
    QPixmap pixmap = blank(16);
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, 16, 16, QColor(80, 248, 80));
    // Only the two-marker start-positions picture gets black outlines.
    painter.setPen(allUnits ? Qt::NoPen : QPen(Qt::black));
    const QColor colours[] = {QColor(248, 0, 0), QColor(0, 0, 248), QColor(248, 248, 0)};
    if (allUnits) {
        for (int i = 0; i < 6; ++i) {
            painter.setBrush(colours[i % 3]);
            // Two rows of three; for example, i = 4 gives blue at (6, 9).
            painter.drawEllipse(QRect(1 + (i % 3) * 5, 3 + (i / 3) * 6, 4, 4));
        }
    } else {
        painter.setBrush(colours[0]);
        painter.drawEllipse(QRect(1, 1, 6, 6));
        painter.setBrush(colours[1]);
        painter.drawEllipse(QRect(8, 8, 6, 6));
    }
    painter.end();
    return QIcon(pixmap);
}

} // namespace mapvista
