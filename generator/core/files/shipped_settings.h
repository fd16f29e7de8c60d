#pragma once

#include "generator/core/model/generator_settings.h"

namespace forgemap {

// The settings shipped as "default.fgs": a 128 x 128 map for two players on a water base,
// with islands and coast, grass, forest and some rock, eight gold mines of 100,000 and six
// oil patches of 100,000, a few critters. Chosen by generating and looking at the maps.
GeneratorSettings shippedSettings();

// The preset "land": the shipped settings on a dirt base with a little water and more
// forest. Measured over seeds 1..20 at 128 x 128: about 91 % land (88-94), 30 % forest
// (24-37), at most one lake of 16+ cells, the sea holding the oil.
GeneratorSettings landSettings();

} // namespace forgemap
