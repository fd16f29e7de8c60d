#include "generator/core/passes/ground_clearing.h"

#include "generator/core/model/boundary_tiles.h"
#include "generator/core/passes/terrain_brush.h"

namespace forgemap {

namespace {

// One cell and its copies; false when one of them is still forest or rock.
bool clearCell(GeneratorMap& map, MapPoint cell, const MapSymmetry& symmetry) {
    const int s = map.mapSize;
    if (cell.x < 0 || cell.y < 0 || cell.x >= s || cell.y >= s)
        return true;
    MapPoint images[8];
    const int count = symmetry.images(cell.x, cell.y, s - 1, images);
    bool cleared = true;
    for (int i = 0; i < count; ++i) {
        const std::uint16_t tile = map.tiles[map.cellIndex(images[i].x, images[i].y)];
        if (forestTile(tile))
            cleared = paintCell(map, images[i].x, images[i].y, kGrassOnForest) == 0 && cleared;
        else if (rockTile(tile))
            cleared = paintCell(map, images[i].x, images[i].y, kDirtOnRock) == 0 && cleared;
    }
    return cleared;
}

} // namespace

void clearForestAndRock(GeneratorMap& map, const std::vector<MapPoint>& cells,
                        const MapSymmetry& symmetry) {
    std::vector<MapPoint> left;
    for (const MapPoint& cell : cells)
        if (!clearCell(map, cell, symmetry))
            left.push_back(cell);
    // The brush refuses a cell while a neighbour is of a third kind; clearing the
    // neighbours first leaves only the two kinds of a pair round it.
    for (int ring = 1; ring <= 2 && !left.empty(); ++ring) {
        std::vector<MapPoint> still;
        for (const MapPoint& cell : left) {
            for (int dy = -ring; dy <= ring; ++dy)
                for (int dx = -ring; dx <= ring; ++dx)
                    clearCell(map, {cell.x + dx, cell.y + dy}, symmetry);
            if (!clearCell(map, cell, symmetry))
                still.push_back(cell);
        }
        left.swap(still);
    }
}

} // namespace forgemap
