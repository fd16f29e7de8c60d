#pragma once

#include "generator/core/commands/generation_driver.h"
#include "generator/core/model/slider_model.h"
#include "generator/tests/test_support.h"

#include <memory>

namespace forgemap::test {

// A generator as the window holds it, with settings that give a small but full map.
struct Generator {
    std::unique_ptr<GeneratorMap> map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;
    GeneratorState state;
    RecordingMessages messages;
    GenerationDriver driver{*map, settings, state, messages};

    Generator();
    // One Generate whose srand gets exactly `seed`.
    bool generate(std::uint32_t seed);
    // Sliders that show the settings as they are, as the window's would.
    const SliderModel& currentSliders();

    SliderModel sliders;
};

// The terrain at each corner of a cell (NW, NE, SW, SE), or 0 for a tile no pair draws.
std::array<std::uint16_t, 4> cornerTerrains(std::uint16_t tile);

} // namespace forgemap::test
