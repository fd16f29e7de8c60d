#pragma once

#include "generator/core/model/slider_model.h"

#include <QLabel>
#include <QString>

class QSlider;

namespace forgemap {

// The number beside a slider: its position and its range, "37 (0–150)", kept in step with
// the slider as it moves and when the map size gives it a new range.
class SliderReadout : public QLabel {
    Q_OBJECT

public:
    // `widest`: a text as wide as the widest the column will show, so that the sliders of
    // one column end at the same place; empty for the widest of this slider's own ranges.
    explicit SliderReadout(QSlider* slider, const QString& widest = {}, QWidget* parent = nullptr);

    // Shows the slider as it stands (after it was set with its signals blocked).
    void refresh();

private:
    QSlider* slider_;
    QString widest_;
};

// What a slider does, for its tooltip; `baseGroupTitle` names the terrain of the first
// group ("Dirt" or "Water").
QString sliderToolTip(Slider slider, const QString& baseGroupTitle);

} // namespace forgemap
