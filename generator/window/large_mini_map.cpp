#include "generator/window/large_mini_map.h"

#include "generator/window/map_image.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace forgemap {

CLargeMiniMap::CLargeMiniMap(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      map_(std::make_unique<GeneratorMap>()) {
    setObjectName("largeMiniMap");
    setFixedSize(kSide, kSide);
    // Its copy starts empty, apart from the size.
    map_->unitCount = 0;
    map_->tiles.fill(0);
    redraw();
}

void CLargeMiniMap::showMap(const GeneratorMap& map, bool showCritters, int terrainTypeIndex) {
    *map_ = map;
    showCritters_ = showCritters;
    terrainTypeIndex_ = terrainTypeIndex;
    redraw();
}

void CLargeMiniMap::showNothing() {
    picture_ = QImage(1, 1, QImage::Format_RGB32);
    picture_.fill(Qt::black);
    update();
}

void CLargeMiniMap::redraw() {
    setWindowTitle(QString("Map Display - %1 x %1").arg(map_->mapSize));
    picture_ = mapImage(*map_, terrainTypeIndex_, showCritters_);
    update();
}

void CLargeMiniMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QRect(0, 0, kSide, kSide), picture_);
}

void CLargeMiniMap::closeEvent(QCloseEvent* event) {
    // Only the user's close box is refused; the program's own closes (quitting) go through.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

void CLargeMiniMap::keyPressEvent(QKeyEvent* event) {
    event->accept(); // Enter and Esc do nothing here
}

} // namespace forgemap
