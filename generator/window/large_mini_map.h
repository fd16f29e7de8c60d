#pragma once

#include "generator/core/model/generator_map.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace forgemap {

// "Map Display": the map enlarged to 256 x 256 in a tool window of its own, drawn from its
// own copy of the map. The user cannot close it; Display Options does, and so does the end
// of the program.
class CLargeMiniMap : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSide = 256;

    explicit CLargeMiniMap(QWidget* parent = nullptr);

    // Takes a copy of what it shows.
    void showMap(const GeneratorMap& map, bool showCritters, int terrainTypeIndex);
    // "Do not display map": black, whatever map is made.
    void showNothing();
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redraw();

    std::unique_ptr<GeneratorMap> map_;
    bool showCritters_ = false;
    int terrainTypeIndex_ = 0;
    QImage picture_;
};

} // namespace forgemap
