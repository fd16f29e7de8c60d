#pragma once

#include "generator/core/model/generator_map.h"

#include <string>

namespace forgemap {

// What lies at cell (x, y) of the map, for the window's read-out under the pointer:
// "Cell 20, 30: forest (tile 0x0070); Gold Mine, neutral". The unit is the last of the
// table whose block in the map picture covers the cell (the one drawn on top; units the
// picture leaves out by their footprint in the game). Empty for a cell off the map.
std::string cellReadout(const GeneratorMap& map, int x, int y);

} // namespace forgemap
