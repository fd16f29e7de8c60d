/*
 * Derives each cell's movement and region codes from its tile in two passes over the map. The
 * first maps plain tiles, their dark kinds and boundary tiles through valuesFor, leaving cells
 * with tiles it does not know untouched. The second reads the movement grid the first wrote, so it
 * must come after: coast cells with no neighbour holding the dirt movement code are moved to the
 * coast region.
 */
#include "generator/core/passes/movement_regions.h"

#include "generator/core/passes/looks.h"

#include <optional>

namespace forgemap {

namespace {

// "SQM " movement codes.
constexpr std::uint16_t kWaterMovement = 0x0040;
constexpr std::uint16_t kDirtMovement = 0x0011;
constexpr std::uint16_t kGrassMovement = 0x0001;
constexpr std::uint16_t kBlockedMovement = 0x0081; // forest and rock
constexpr std::uint16_t kWalkableCoastMovement = 0x0002;
constexpr std::uint16_t kCoastMovement = 0x0082;

// "REGM" region codes.
constexpr std::uint16_t kSeaRegion = 0x0000;
constexpr std::uint16_t kLandRegion = 0x4000;
constexpr std::uint16_t kForestRegion = 0xFFFE;
constexpr std::uint16_t kRockRegion = 0xFFFD;
constexpr std::uint16_t kCoastRegion = 0xFFFA; // a coast cell without dirt beside it

struct CellValues {
    std::uint16_t movement;
    std::uint16_t region;
};

// Dark kinds get the same values as their plain kinds; an unknown tile yields nullopt so the
// caller keeps the cell's old values.
std::optional<CellValues> valuesFor(std::uint16_t tile) {
    switch (tile) {
    case Tile::Water:
    case kDeepWaterTile:
        return CellValues{kWaterMovement, kSeaRegion};
    case Tile::Dirt:
    case kDarkDirtTile:
        return CellValues{kDirtMovement, kLandRegion};
    case Tile::Grass:
    case kDarkGrassTile:
        return CellValues{kGrassMovement, kLandRegion};
    case Tile::Forest:
        return CellValues{kBlockedMovement, kForestRegion};
    case Tile::Rock:
        return CellValues{kBlockedMovement, kRockRegion};
    default:
        break;
    }
    // A boundary tile holds its family in the high byte and its corner pattern in bits 4 to 7,
    // with the low four bits zero: 0x0130 gives family 1, the deep and shallow water family, with
    // pattern 3. A nonzero low nibble or a pattern above 13 is rejected.
    const unsigned family = tile >> 8;
    const unsigned pattern = (tile >> 4) & 0xF;
    if ((tile & 0xF) != 0 || pattern > 13)
        return std::nullopt;
    switch (family) {
    case kDeepShallowFamily:
        return CellValues{kWaterMovement, kSeaRegion};
    case BoundaryFamily::ForestGrass:
        return CellValues{kBlockedMovement, kForestRegion};
    case kDarkGrassFamily:
        return CellValues{kGrassMovement, kLandRegion};
    case BoundaryFamily::DirtGrass:
    case kDarkDirtFamily:
        return CellValues{kDirtMovement, kLandRegion};
    case BoundaryFamily::RockDirt:
        return CellValues{kBlockedMovement, kRockRegion};
    case BoundaryFamily::WaterDirt: {
        // One water corner, or the two diagonal ones, leave the coast walkable.
        bool narrow = pattern == 0 || pattern == 1 || pattern == 3 || pattern == 5 ||
                      pattern == 7 || pattern == 8;
        return CellValues{narrow ? kWalkableCoastMovement : kCoastMovement, kLandRegion};
    }
    default:
        return std::nullopt;
    }
}

// Accepts every water and dirt boundary tile that valuesFor accepts, including the walkable ones.
bool isCoast(std::uint16_t tile) {
    return (tile >> 8) == BoundaryFamily::WaterDirt && (tile & 0xF) == 0 &&
           ((tile >> 4) & 0xF) <= 13;
}

} // namespace

void deriveMovementAndRegions(GeneratorMap& map) {
    const int s = map.mapSize;
    const std::size_t cells = map.cellCount();
    for (std::size_t i = 0; i < cells; ++i) {
        if (auto values = valuesFor(map.tiles[i])) {
            map.movement[i] = values->movement;
            map.regions[i] = values->region;
        }
    }
    // A coast cell that no dirt cell touches belongs to the sea's region.
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            if (!isCoast(map.tiles[map.cellIndex(x, y)]))
                continue;
            bool touchesDirt = false;
            // The outer test stops the scan once the inner loop finds dirt. Neighbours off the map
            // are skipped, so a corner cell checks only three.
            for (int dy = -1; dy <= 1 && !touchesDirt; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if ((dx || dy) && nx >= 0 && ny >= 0 && nx < s && ny < s &&
                        map.movement[map.cellIndex(nx, ny)] == kDirtMovement) {
                        touchesDirt = true;
                        break;
                    }
                }
            }
            // Only the region changes; the cell keeps its coast movement code.
            if (!touchesDirt)
                map.regions[map.cellIndex(x, y)] = kCoastRegion;
        }
    }
}

} // namespace forgemap
