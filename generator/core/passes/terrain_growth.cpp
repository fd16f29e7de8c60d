// Terrain growth: every terrain after the base is a number of four-direction random walks
// of the brush over one older terrain. The walk leans very slightly (one step in a hundred
// stands still and left has 24 chances against 25) and slides along the map edge.

#include "generator/core/passes/terrain_growth.h"

namespace forgemap {

namespace {

struct WalkPlan {
    int length; // L: steps per walk
    int count;  // Q: walks
};

WalkPlan walkPlan(const GeneratorSettings& settings, std::uint16_t grown) {
    const int order = settings.symmetry().order();
    const int d = order == 2 ? 2 : order == 4 ? 3 : order == 8 ? 4 : 1;
    switch (grown) {
    case Tile::Water: {
        WalkPlan plan{settings.waterOrDirtDensity / d, settings.waterOrDirtQuantity / d};
        if (plan.count >= 1 && plan.count <= 5)
            plan.count = 1;
        return plan;
    }
    case Tile::Dirt: {
        if (order == 1) {
            WalkPlan plan{settings.waterOrDirtDensity, settings.waterOrDirtQuantity};
            if (plan.length <= 10)
                plan.length = 1000;
            if (plan.count <= 1)
                plan.count = 1;
            return plan;
        }
        WalkPlan plan{settings.waterOrDirtDensity / d, settings.waterOrDirtQuantity / d};
        if (plan.length <= 4)
            plan.length = 1000;
        if (plan.count <= 4)
            plan.count = 1;
        return plan;
    }
    case Tile::Grass:
        return {settings.grassDensity / d, settings.grassQuantity / d};
    case Tile::Forest:
        return {settings.forestDensity / d, settings.forestQuantity / d};
    default:
        return {settings.rockDensity / d, settings.rockQuantity / d};
    }
}

} // namespace

void growTerrain(GeneratorMap& map, const GeneratorSettings& settings, RandomSource& random,
                 TerrainPair pair) {
    const int s = map.mapSize;
    const int m = map.edgeMargin;
    const MapSymmetry symmetry = settings.symmetry();
    const int order = symmetry.order();
    const WalkPlan plan = walkPlan(settings, pair.newCode);

    for (int walk = 0; walk < plan.count; ++walk) {
        int x = 0;
        int y = 0;
        if (order == 1) {
            x = random.below(s);
            y = random.below(s);
        } else if (order == 2) {
            y = random.below(s);
            x = random.below(s);
        } else {
            x = random.below(s / 2);
            y = random.below(s / 2);
        }
        for (int step = 0; step < plan.length; ++step) {
            const int r = random.below(100);
            if (x <= m)
                x = m;
            if (y <= m)
                y = m;
            if (x >= s - m)
                x = s - m - 1;
            if (y >= s - m)
                y = s - m - 1;

            MapPoint points[8];
            const int count = symmetry.images(x, y, s - 1, points);
            for (int i = 0; i < count; ++i)
                paintCell(map, points[i].x, points[i].y, pair);

            if (r < 25)
                ++y;
            else if (r < 50)
                ++x;
            else if (r < 75)
                --y;
            else if (r > 75)
                --x;
        }
    }
    cleanPinches(map, pair, symmetry);
}

void cleanPinches(GeneratorMap& map, TerrainPair pair, const MapSymmetry& symmetry) {
    // Tiles by the corners the old terrain keeps: only SE, only SW, exactly SW and SE.
    const std::uint16_t t = tileForCorners(pair, 15 - 8);
    const std::uint16_t r = tileForCorners(pair, 15 - 4);
    const std::uint16_t mid = tileForCorners(pair, 15 - 4 - 8);
    const int s = map.mapSize;
    // An exact symmetry closes the images of each spot too, so the map stays symmetric.
    const bool mirrored = symmetry.any() && symmetry.exact();
    auto close = [&](int x, int y) {
        if (!mirrored) {
            paintCell(map, x, y, pair);
            return;
        }
        MapPoint points[8];
        const int count = symmetry.images(x, y, s - 1, points);
        for (int i = 0; i < count; ++i)
            paintCell(map, points[i].x, points[i].y, pair);
    };
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            auto at = [&](int col) { return map.tiles[map.cellIndex(col, y)]; };
            if (at(x) == t && x + 1 < s && at(x + 1) == r)
                close(x, y);
            if (at(x) == t && x + 2 < s && at(x + 1) == mid && at(x + 2) == r)
                close(x, y);
        }
    }
}

} // namespace forgemap
