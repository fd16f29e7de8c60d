#pragma once

#include "generator/core/model/generator_settings.h"

namespace forgemap {

// The settings shipped as "default.fgs": a 128 x 128 map for two players on a water base,
// with islands and coast, grass, forest and some rock, eight gold mines of 100,000 and six
// oil patches of 100,000, a few critters. Chosen by generating and looking at the maps.
GeneratorSettings shippedSettings();

} // namespace forgemap
