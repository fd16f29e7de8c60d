#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/random_source.h"
#include "generator/core/passes/terrain_brush.h"

namespace forgemap {

// Gold mines, oil patches and start positions, one at a time or as a group of mirrored
// copies on a symmetrical map. Every placement keeps its distances to what is there by
// the axis-near rule (a point is near an earlier one at distance D when its column or its
// row is 1..D-1 away, or it is the same point); in terrain edit mode those distances are 0
// so hand-placed units only have to avoid exact overlaps. Each returns 0 on success.
class Placement {
public:
    Placement(GeneratorMap& map, const GeneratorSettings& settings, bool editMode);

    int placeGoldMine(int x, int y);
    int placeOilPatch(int x, int y);
    int placeStartPosition(int x, int y, int slot);
    int placeGoldMineGroup(int x, int y);
    int placeOilPatchGroup(int x, int y);
    int placeStartGroup(int x, int y, int slot);

    // Hands the start markers and workers of a symmetrical map to the players in the
    // chosen start order.
    void applyStartOrder();

    bool nearGoldMine(int x, int y) const;
    bool nearOilPatch(int x, int y) const;
    bool nearStart(int x, int y) const;

private:
    enum class Mirror { Block, Cell }; // 3 x 3 objects or one-cell ones

    // The last anchor a copy can have: s - 1 for one cell, s - 3 for a 3 x 3 block (s - 4,
    // one cell off, under the standard symmetry).
    int farAnchor(Mirror kind) const;
    bool mirrorClash(int a, int b, Mirror kind, int distance) const;
    bool paintBlockImages(int x, int y, int size, TerrainPair pair);
    // Under an exact symmetry, true when four or eight copies of a start stand evenly round
    // the map (not asked of hand placements).
    bool spreadEvenly(const MapPoint* copies, int count) const;
    // True when a 3 x 3 mine at (x, y) would come within two cells of a start.
    bool crowdsStart(int x, int y) const;
    // True when (x, y) is axis-near a unit of `kind` at `spacing` (0 in edit mode).
    bool nearUnitOf(int x, int y, bool (*kind)(std::uint8_t), int spacing) const;
    bool paintBlock(int x, int y, int size, bool byColumns, TerrainPair pair);
    bool appendStart(int x, int y, int slot);
    int distance(int normal) const { return editMode_ ? 0 : normal; }

    GeneratorMap& map_;
    const GeneratorSettings& settings_;
    const MapSymmetry symmetry_;
    bool editMode_;
};

// True when (x, y) is axis-near any unit of the map at distance 3, in edit mode too.
bool nearAnyUnit(const GeneratorMap& map, int x, int y);

struct PlacementOutcome {
    int playersPlaced = 0;
    int skipped = 0;          // players left without a start position
    int goldMinesSkipped = 0; // mines (groups on a symmetrical map) given up
};

// The placement pass of a generation: gold mines, then oil patches, then start positions,
// each drawn at random until placed or given up after too many failed attempts.
PlacementOutcome placeResourcesAndStarts(GeneratorMap& map, const GeneratorSettings& settings,
                                         RandomSource& random);

} // namespace forgemap
