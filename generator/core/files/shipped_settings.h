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

// The preset "islands", made with the islands landform: the shipped settings on a water
// base (the landform raises the islands; the water sliders are not used) with less forest
// and rock, so each island keeps open ground; eight gold mines and four oil patches, shared
// out as mines and oil per island.
GeneratorSettings islandsSettings();

// The preset "rivers", made with the rivers landform: the land preset with a few small
// lakes at most and a little less forest, so the river banks stay open.
GeneratorSettings riversSettings();

} // namespace forgemap
