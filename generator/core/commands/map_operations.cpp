/*
 * Carries out the edits a user makes to the map on screen: growing one more terrain, filling a
 * blank base, painting with the brush, the three Terrain Cosmetics passes, and placing gold mines,
 * oil patches and start positions by hand. Every method works on the map, settings and state
 * references given at construction, which the rest of the program shares; the class owns none of
 * them. Painting and placement ask settings_.symmetry() so that a symmetrical map also gets the
 * mirror images of each edit. Each cosmetic pass strips the existing tile variants first and adds
 * a fresh roll of them after its own work.
 */
#include "generator/core/commands/map_operations.h"

#include "common/unit_record.h"
#include "generator/core/passes/critters.h"
#include "generator/core/passes/placement.h"
#include "generator/core/passes/terrain_growth.h"
#include "generator/core/passes/tile_variants.h"

#include <algorithm>

namespace forgemap {

// The table is indexed by brush number; anything outside 0..7 is clamped to the nearest end, so -3
// gives kWaterOnDirt and 12 gives kRockOnDirt.
TerrainPair brushPair(int brushNumber) {
    static constexpr TerrainPair kPairs[8] = {kWaterOnDirt,   kDirtOnWater, kDirtOnGrass,
                                              kDirtOnRock,    kGrassOnDirt, kGrassOnForest,
                                              kForestOnGrass, kRockOnDirt};
    return kPairs[std::clamp(brushNumber, 0, 7)];
}

MapOperations::MapOperations(GeneratorMap& map, GeneratorSettings& settings, GeneratorState& state,
                             pud::MessageDialog& messages)
    : map_(map), settings_(settings), state_(state), messages_(messages) {}

void MapOperations::growTerrainCommand(TerrainPair pair) {
    // Tile variants are stripped before growing, and nothing here adds them back.
    stripTileVariants(map_);
    // The first terrain command after a regeneration keeps the seeds that rebuild the map
    // as it was, for Regenerate Last Map.
    if (!state_.savedSeedsValid) {
        state_.savedLastSeed = state_.lastSeed;
        state_.savedCurrentSeed = state_.currentSeed;
        state_.savedSeedsValid = true;
    }
    // The new seed is drawn after the copy, so the saved pair is always the one from before any
    // terrain command.
    state_.drawNewSeed();
    growTerrain(map_, settings_, state_.random, pair);
}

void MapOperations::fillBaseCommand(std::uint16_t code) {
    // Units go before the fill, so a blank base never keeps the old map's units.
    map_.deleteAllUnits();
    fillBase(map_, code);
}

void MapOperations::paintAt(int x, int y, TerrainPair pair) {
    MapPoint points[8];
    // The eight-slot array is the most images() can fill; mapSize - 1 is the last cell index, for
    // example 63 on a 64-cell map.
    const int count = settings_.symmetry().images(x, y, map_.mapSize - 1, points);
    for (int i = 0; i < count; ++i)
        paintCell(map_, points[i].x, points[i].y, pair);
}

void MapOperations::paintStroke(int x, int y, bool awayFromEdge, TerrainPair pair) {
    paintAt(x, y, pair);
    // Near an edge only the centre cell and its mirror images are painted; otherwise the four
    // neighbours follow, each with its own mirror images.
    if (!awayFromEdge)
        return;
    paintAt(x + 1, y, pair);
    paintAt(x - 1, y, pair);
    paintAt(x, y + 1, pair);
    paintAt(x, y - 1, pair);
}

bool MapOperations::cosmeticsAvailable() {
    // In terrain edit mode the error is shown and the map is left untouched, and the caller gets
    // false.
    if (!state_.terrainEditMode)
        return true;
    messages_.error("Terrain Cosmetics not available while in Terrain Edit mode", "Error");
    return false;
}

bool MapOperations::generateCritters() {
    if (!cosmeticsAvailable())
        return false;
    stripTileVariants(map_);
    // Critters are placed before the filler tiles, so the new variants are rolled over the map as
    // the critters leave it.
    placeCritters(map_, settings_.crittersLevel, state_.random, settings_.symmetry());
    addTileVariants(map_, settings_.fillerTilesLevel, state_.random, settings_.symmetry());
    return true;
}

bool MapOperations::applyFillerTiles() {
    if (!cosmeticsAvailable())
        return false;
    stripTileVariants(map_);
    addTileVariants(map_, settings_.fillerTilesLevel, state_.random, settings_.symmetry());
    return true;
}

bool MapOperations::applySpotterCritters() {
    if (!cosmeticsAvailable())
        return false;
    stripTileVariants(map_);
    // Neutral critters are kept only when both settings are exactly 1; a 0 or any other value in
    // either gives false, and the state keeps that answer.
    state_.keepNeutralCritters =
        settings_.keepNormalCritters == 1 && settings_.spotterCritters == 1;
    makeSpotters(map_, state_.keepNeutralCritters);
    addTileVariants(map_, settings_.fillerTilesLevel, state_.random, settings_.symmetry());
    return true;
}

bool MapOperations::outside(int x, int y) const {
    // The upper bound is inclusive: x equal to mapSize passes this check, and the clamps in the
    // callers pull it back onto the map.
    return x < 0 || y < 0 || x > map_.mapSize || y > map_.mapSize;
}

HandPlacement MapOperations::placeGoldMineAt(int x, int y) {
    if (outside(x, y))
        return HandPlacement::OutsideMap;
    // The corner is pulled at least four cells in from the far edges: on a 64-cell map, x = 63
    // becomes 60.
    x = std::min(x, map_.mapSize - 4);
    y = std::min(y, map_.mapSize - 4);
    Placement placement(map_, settings_, state_.terrainEditMode);
    // With any symmetry the mine and its mirror images are placed as a group; a result of 0 means
    // placed, any other value refused.
    int result = settings_.symmetry().any() ? placement.placeGoldMineGroup(x, y)
                                            : placement.placeGoldMine(x, y);
    return result == 0 ? HandPlacement::Placed : HandPlacement::Refused;
}

HandPlacement MapOperations::placeOilPatchAt(int x, int y) {
    if (outside(x, y))
        return HandPlacement::OutsideMap;
    x = std::min(x, map_.mapSize - 4);
    y = std::min(y, map_.mapSize - 4);
    // Even coordinates move up by one so the patch always starts on an odd cell: 62 clamps to 60
    // on a 64-cell map and then becomes 61, while 61 stays.
    x += x % 2 == 0 ? 1 : 0;
    y += y % 2 == 0 ? 1 : 0;
    Placement placement(map_, settings_, state_.terrainEditMode);
    int result = settings_.symmetry().any() ? placement.placeOilPatchGroup(x, y)
                                            : placement.placeOilPatch(x, y);
    return result == 0 ? HandPlacement::Placed : HandPlacement::Refused;
}

HandPlacement MapOperations::placeStartAt(int x, int y) {
    // Any human or orc start already on the map blocks a new one; this is checked before the
    // bounds, so the message also appears for a click outside the map.
    for (std::size_t i = 0; i < map_.unitCount; ++i) {
        if (map_.units[i].type == pud::kHumanStartType ||
            map_.units[i].type == pud::kOrcStartType) {
            messages_.error("You can't plot any more start positions right now.",
                            "Start Position Placement Error");
            return HandPlacement::StartExists;
        }
    }
    if (outside(x, y))
        return HandPlacement::OutsideMap;
    // A start needs only its own cell, so it is clamped to the last cell index.
    x = std::min(x, map_.mapSize - 1);
    y = std::min(y, map_.mapSize - 1);
    Placement placement(map_, settings_, state_.terrainEditMode);
    HandPlacement result =
        placement.placeStartGroup(x, y, 0) == 0 ? HandPlacement::Placed : HandPlacement::Refused;
    // The start order is applied on every symmetrical map, whether or not the group was placed.
    if (settings_.symmetry().any())
        placement.applyStartOrder();
    return result;
}

} // namespace forgemap
