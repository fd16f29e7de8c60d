#pragma once

#include "common/message_dialog.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/generator_state.h"
#include "generator/core/model/slider_model.h"
#include "generator/core/passes/terrain_brush.h"

namespace forgemap {

// The brush pairs by brush number 0..7, as the draw and Generate Terrain commands list them.
TerrainPair brushPair(int brushNumber);

// StartExists: a start position is on the map already, which the user has been told.
enum class HandPlacement { OutsideMap, Placed, Refused, StartExists };

// Touching up the map on screen: growing one more terrain, a blank base, painting at a
// cell, and placing units where the user clicked. The window turns mouse points into cells
// and beeps on a refused placement.
class MapOperations {
public:
    MapOperations(GeneratorMap& map, GeneratorSettings& settings, GeneratorState& state,
                  pud::MessageDialog& messages);

    // Grows one more terrain over the map with the sliders as they stand now.
    void growTerrainCommand(TerrainPair pair);
    void fillBaseCommand(std::uint16_t code);

    // A click: the cell and, on a symmetrical map, its mirror points.
    void paintAt(int x, int y, TerrainPair pair);
    // A drag: the cell, its four arms when the point is at least one pixel inside every
    // edge of the picture, and all their mirror points.
    void paintStroke(int x, int y, bool awayFromEdge, TerrainPair pair);

    // The three actions of the Terrain Cosmetics dialog: a new batch of critters, a new roll
    // of filler tiles, spotter critters. None is available in terrain edit mode, which they
    // say instead; false then.
    bool generateCritters();
    bool applyFillerTiles();
    bool applySpotterCritters();

    HandPlacement placeGoldMineAt(int x, int y);
    HandPlacement placeOilPatchAt(int x, int y);
    HandPlacement placeStartAt(int x, int y);

private:
    bool outside(int x, int y) const;
    bool cosmeticsAvailable();

    GeneratorMap& map_;
    GeneratorSettings& settings_;
    GeneratorState& state_;
    pud::MessageDialog& messages_;
};

} // namespace forgemap
