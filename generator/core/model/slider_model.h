#pragma once

#include "generator/core/model/generator_settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace forgemap {

// The ten sliders of the main window, in the order the model keeps them.
enum class Slider {
    WaterOrDirtQuantity,
    WaterOrDirtDensity,
    GrassQuantity,
    GrassDensity,
    ForestQuantity,
    ForestDensity,
    RockQuantity,
    RockDensity,
    GoldMineCount,
    OilPatchCount,
};
inline constexpr int kSliderCount = 10;

struct SliderRange {
    int min = 0;
    int max = 0;
    int clamp(int value) const { return value < min ? min : value > max ? max : value; }
};

// The range of a slider on a map of `mapSizeIndex` 0..3.
SliderRange sliderRange(Slider slider, int mapSizeIndex);

// The settings field that holds a slider's position: the one home of slider values.
std::int32_t& sliderValue(GeneratorSettings& settings, Slider slider);
std::int32_t sliderValue(const GeneratorSettings& settings, Slider slider);

// The re-range after the map size may have changed: each slider's value outside its range
// on the settings' map size takes the nearest end (a size index outside 0..3 leaves them).
void keepSlidersInRange(GeneratorSettings& settings);

// Settings made for one map size moved to another: each slider keeps its place within its
// range, to the nearest value, so that they give a playable map at the new size.
void keepSliderPlaces(GeneratorSettings& settings, int mapSizeIndex);

// What the ten sliders show besides their values, which live in the settings: the ranges
// and the title of the group of the two that follow the base, without any window. The
// window shows this model, the command line uses it as it is.
class SliderModel {
public:
    // Ranges of 128 x 128, the group titled "Dirt".
    SliderModel();

    // After the map's properties may have changed: the ranges of its size (a map size index
    // outside 0..3 leaves them as they are), the settings' slider values outside taking the
    // nearest end, and the group title of its base.
    void followMapProperties(GeneratorSettings& settings);
    // The group title alone (a settings file that ended early).
    void updateBaseLabel(const GeneratorSettings& settings);

    // A slider moved: its value in the settings, kept in the slider's range as a slider
    // control keeps it.
    void setPosition(GeneratorSettings& settings, Slider slider, int value) const;
    SliderRange range(Slider slider) const { return ranges_[index(slider)]; }
    const std::string& baseGroupTitle() const { return baseGroupTitle_; }

private:
    static int index(Slider slider) { return static_cast<int>(slider); }

    std::array<SliderRange, kSliderCount> ranges_{};
    std::string baseGroupTitle_ = "Dirt";
};

// What the main window sets when it starts, before the data file and the default settings
// are read: sizes, players and sliders back to their first values, then the ranges.
void applyStartValues(GeneratorSettings& settings, SliderModel& sliders);

// Brings every field of a record read from a file into the range the controls keep: a value
// outside takes the nearest valid one, the sliders those of the map size, the AI choices
// those of the current list, and symmetry goes off where the player count cannot mirror.
// Whatever a file holds, the generator can then run on the record.
void bringIntoRange(GeneratorSettings& settings);

// The first field the generator cannot generate from, by its name in GeneratorSettings
// ("playerRace[2]" for an array element), or empty when every field is usable.
std::string invalidSettingsField(const GeneratorSettings& settings);

} // namespace forgemap
