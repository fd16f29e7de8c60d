/*
 * Keeps a label beside a slider reading "value (min–max)", and builds each slider's tooltip text.
 * The readout follows the slider's value and range signals, and its width only grows, so the row
 * keeps its layout while the value or the range changes. sliderToolTip shares two sentence
 * templates between the density and quantity sliders of each terrain.
 */
#include "generator/window/slider_readout.h"

#include <QFontMetrics>
#include <QSlider>

#include <algorithm>

namespace forgemap {

SliderReadout::SliderReadout(QSlider* slider, const QString& widest, QWidget* parent)
    : QLabel(parent), slider_(slider), widest_(widest) {
    // Named after its slider: a slider "x" gets a readout "xValue".
    setObjectName(slider->objectName() + "Value");
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(slider, &QSlider::valueChanged, this, &SliderReadout::refresh);
    connect(slider, &QSlider::rangeChanged, this, &SliderReadout::refresh);
    refresh();
}

void SliderReadout::refresh() {
    const QString range = QString("(%1–%2)").arg(slider_->minimum()).arg(slider_->maximum());
    setText(QString("%1 %2").arg(slider_->value()).arg(range));
    // Wide enough for the largest position of this range, so the row does not jump while
    // the slider moves; never narrower than before.
    // Measured here, in the font the label has once it is placed.
    const QString widest = QString("%1 %2").arg(slider_->maximum()).arg(range);
    // At 37 in 0–150 the label shows "37 (0–150)" but reserves the width of "150 (0–150)"; a wider
    // widest_ wins, and an empty widest_ measures zero, leaving the slider's own width.
    const int width =
        std::max(fontMetrics().horizontalAdvance(widest), fontMetrics().horizontalAdvance(widest_));
    // Taking the larger of the current minimum means a later narrower range, such as 0–50 after
    // 0–150, keeps the wider width.
    setMinimumWidth(std::max(minimumWidth(), width));
}

QString sliderToolTip(Slider slider, const QString& baseGroupTitle) {
    const auto density = [](const QString& terrain) {
        return QString("Density of %1: the length of each random walk that grows it. Longer "
                       "walks make larger, more joined areas.")
            .arg(terrain);
    };
    const auto quantity = [](const QString& terrain) {
        return QString("Quantity of %1: how many random walks grow it. More walks make more "
                       "patches.")
            .arg(terrain);
    };
    // Lowercased so that "Water" reads "Density of water: ...".
    const QString base = baseGroupTitle.toLower();
    switch (slider) {
    case Slider::WaterOrDirtDensity:
        return density(base);
    case Slider::WaterOrDirtQuantity:
        return quantity(base);
    case Slider::GrassDensity:
        return density("grass");
    case Slider::GrassQuantity:
        return quantity("grass");
    case Slider::ForestDensity:
        return density("forest");
    case Slider::ForestQuantity:
        return quantity("forest");
    case Slider::RockDensity:
        return density("rock");
    case Slider::RockQuantity:
        return quantity("rock");
    case Slider::GoldMineCount:
        return "How many gold mines to place (on a symmetrical map, how many mirrored groups). "
               "The gold in each is set in Gold and Oil Properties.";
    case Slider::OilPatchCount:
        return "How many oil patches to place (on a symmetrical map, how many mirrored groups). "
               "The oil in each is set in Gold and Oil Properties.";
    }
    // Reached only by a value outside the listed cases, which gets no tooltip.
    return {};
}

} // namespace forgemap
