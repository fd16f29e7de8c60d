// The kinds of symmetry: every named kind makes a map whose tiles, picture and units repeat
// exactly under its mirrors, with classic and with balanced placement; the standard symmetry
// stays as it always was.

#include "common/map_check/check_report.h"
#include "common/map_check/unit_kinds.h"
#include "common/unit_record.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/files/shipped_settings.h"
#include "generator/core/model/map_symmetry.h"
#include "generator/core/model/slider_model.h"
#include "generator/core/model/symmetry_figures.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace forgemap::test {
namespace {

using Image = std::function<MapPoint(MapPoint, int)>; // a point and the last coordinate

// Each kind's images written out on their own, apart from the code under test.
struct KindCase {
    SymmetryKind kind;
    std::vector<int> players;
    std::vector<Image> images;
};

const Image kTurnHalf = [](MapPoint p, int f) { return MapPoint{f - p.x, f - p.y}; };
const Image kTurnQuarter = [](MapPoint p, int f) { return MapPoint{f - p.y, p.x}; };
const Image kFlipX = [](MapPoint p, int f) { return MapPoint{f - p.x, p.y}; };
const Image kFlipY = [](MapPoint p, int f) { return MapPoint{p.x, f - p.y}; };
const Image kDiagonal = [](MapPoint p, int) { return MapPoint{p.y, p.x}; };
const Image kAntidiagonal = [](MapPoint p, int f) { return MapPoint{f - p.y, f - p.x}; };

const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases = {
        {SymmetryKind::Turn, {2}, {kTurnHalf}},
        {SymmetryKind::Turn, {4}, {kTurnQuarter, kTurnHalf}},
        {SymmetryKind::MirrorX, {2, 4}, {kFlipX}},
        {SymmetryKind::MirrorY, {2, 4}, {kFlipY}},
        {SymmetryKind::MirrorDiagonal, {2, 4}, {kDiagonal}},
        {SymmetryKind::MirrorAntidiagonal, {2, 4}, {kAntidiagonal}},
        {SymmetryKind::Quadrant, {4}, {kFlipX, kFlipY}},
        {SymmetryKind::Eightfold, {8}, {kTurnQuarter, kFlipX, kDiagonal}},
    };
    return cases;
}

unsigned unitKind(unsigned type) {
    return type == pud::kOrcStartType ? pud::kHumanStartType : type == 0x03 ? 0x02 : type;
}

// Checks that every tile shows its cell's tile moved by each image, every unit has a unit of
// its kind at each image, and reports how many cells and units were compared.
void expectSymmetric(const GeneratorMap& map, const std::vector<Image>& images,
                     const std::string& what) {
    const int s = map.mapSize;
    for (const Image& image : images) {
        // The tile an image shows is the one whose corners are the cell's corners moved.
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                const MapPoint to = image({x, y}, s - 1);
                const auto here = cornerTerrains(map.tiles[map.cellIndex(x, y)] & 0xFFF0);
                const auto there = cornerTerrains(map.tiles[map.cellIndex(to.x, to.y)] & 0xFFF0);
                // Corner c of the cell is the point (x + cx, y + cy); its image is a corner of
                // the image cell, found by moving the point on the (s + 1)-point grid.
                for (int c = 0; c < 4; ++c) {
                    const MapPoint corner = image({x + (c & 1), y + (c >> 1)}, s);
                    const int moved = (corner.x - to.x) + 2 * (corner.y - to.y);
                    ASSERT_EQ(here[c], there[moved]) << what << " at " << x << "," << y;
                }
                ASSERT_EQ(map.tiles[map.cellIndex(x, y)] & 0xF,
                          map.tiles[map.cellIndex(to.x, to.y)] & 0xF)
                    << what << ": the variant at " << x << "," << y;
            }
        for (std::size_t i = 0; i < map.unitCount; ++i) {
            const pud::UnitRecord& u = map.units[i];
            const int size = static_cast<int>(pud::unitFootprint(u.type));
            const MapPoint to = image({u.x, u.y}, s - size);
            bool found = false;
            for (std::size_t j = 0; j < map.unitCount && !found; ++j)
                found = unitKind(map.units[j].type) == unitKind(u.type) && map.units[j].x == to.x &&
                        map.units[j].y == to.y;
            EXPECT_TRUE(found) << what << ": unit " << std::hex << int(u.type) << std::dec << " at "
                               << u.x << "," << u.y << " has no image at " << to.x << "," << to.y;
        }
    }
}

TEST(Symmetry, EveryKindRepeatsTilesPictureAndUnits) {
    for (const KindCase& c : kindCases())
        for (int players : c.players)
            for (bool balanced : {false, true})
                for (std::uint32_t seed : {3u, 8u}) {
                    Generator g;
                    g.settings.playerCountIndex = players - 2;
                    g.settings.symmetric = 1;
                    g.settings.symmetryKind = c.kind;
                    g.settings.balanced = balanced;
                    g.settings.crittersLevel = 3;
                    g.settings.fillerTilesLevel = 4;
                    // Eight starts evenly round a 64 x 64 map find no ground on some seeds.
                    g.settings.mapSizeIndex = seed == 3 || players == 8 ? 0 : 2;
                    g.settings.goldMineCount = std::min(g.settings.goldMineCount, 8);
                    g.settings.oilPatchCount = std::min(g.settings.oilPatchCount, 8);
                    ASSERT_TRUE(g.generate(seed));
                    const std::string what =
                        std::string(symmetryKindName(c.kind)) + " " + std::to_string(players) +
                        (balanced ? " balanced" : "") + " seed " + std::to_string(seed);
                    EXPECT_EQ(g.state.playersPlaced, players) << what;
                    expectSymmetric(*g.map, c.images, what);
                    const SymmetryFigures figures = symmetryFigures(*g.map, g.settings.symmetry());
                    EXPECT_EQ(figures.tileClasses, 1.0) << what;
                    EXPECT_EQ(figures.tiles, 1.0) << what;
                    EXPECT_EQ(figures.units, 1.0) << what;
                }
}

// Four or eight copies of a start sit evenly round the map: no start has its nearest enemy
// much nearer than its next one, by line or by walk.
TEST(Symmetry, StartsOfEightfoldAndQuadrantSitEvenlyRound) {
    for (auto [kind, players] :
         {std::pair{SymmetryKind::Eightfold, 8}, std::pair{SymmetryKind::Quadrant, 4}})
        for (bool balanced : {false, true})
            for (std::uint32_t seed : {1u, 2u, 5u}) {
                Generator g;
                g.settings.playerCountIndex = players - 2;
                g.settings.symmetric = 1;
                g.settings.symmetryKind = kind;
                g.settings.balanced = balanced;
                ASSERT_TRUE(g.generate(seed));
                ASSERT_EQ(g.state.playersPlaced, players);
                EXPECT_GE(symmetryFigures(*g.map, g.settings.symmetry()).startsEvenness, 0.75)
                    << players << (balanced ? " balanced" : "") << " seed " << seed;
                const pud::CheckResult result = pud::checkMap(writeScenario(*g.map, g.settings));
                int nearest = 1 << 20, farthest = 0;
                for (const pud::StartFigures& start : result.starts) {
                    if (start.enemyReach != pud::EnemyReach::Land)
                        continue;
                    nearest = std::min(nearest, start.nearestEnemy);
                    farthest = std::max(farthest, start.nearestEnemy);
                }
                if (farthest > 0) {
                    EXPECT_GE(nearest, 0.75 * farthest) << "seed " << seed;
                }
            }
}

// The standard symmetry is made as it always was: these maps are pinned.
TEST(Symmetry, StandardSymmetryKeepsItsMaps) {
    struct Pinned {
        int players;
        bool balanced;
        std::uint64_t hash;
    };
    const Pinned pinned[] = {
        {2, false, 11486246878034491450u},
        {4, false, 6879940677695101248u},
        {8, false, 13747587919304282705u},
        {8, true, 16666507933773618096u},
    };
    for (const Pinned& p : pinned) {
        Generator g;
        g.settings.playerCountIndex = p.players - 2;
        g.settings.symmetric = 1;
        g.settings.balanced = p.balanced;
        g.settings.crittersLevel = 2;
        ASSERT_TRUE(g.generate(20261217));
        std::uint64_t hash = 1469598103934665603ull;
        for (std::uint8_t b : writeScenario(*g.map, g.settings))
            hash = (hash ^ b) * 1099511628211ull;
        EXPECT_EQ(hash, p.hash) << p.players << (p.balanced ? " balanced" : "");
    }
}

TEST(Symmetry, KindsFitTheirPlayerCounts) {
    struct Case {
        SymmetryKind kind;
        std::vector<int> fits;
    };
    const Case cases[] = {
        {SymmetryKind::Standard, {2, 4, 8}},    {SymmetryKind::Turn, {2, 4}},
        {SymmetryKind::MirrorX, {2, 4}},        {SymmetryKind::MirrorY, {2, 4}},
        {SymmetryKind::MirrorDiagonal, {2, 4}}, {SymmetryKind::MirrorAntidiagonal, {2, 4}},
        {SymmetryKind::Quadrant, {4}},          {SymmetryKind::Eightfold, {8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(symmetryKindNamed(symmetryKindName(c.kind)), c.kind);
        for (int players = 2; players <= 8; ++players) {
            const bool fits = std::find(c.fits.begin(), c.fits.end(), players) != c.fits.end();
            EXPECT_EQ(symmetryKindFits(c.kind, players), fits)
                << symmetryKindName(c.kind) << " " << players;
            EXPECT_EQ(MapSymmetry(c.kind, players).any(), fits);
            GeneratorSettings settings = shippedSettings();
            settings.symmetric = 1;
            settings.symmetryKind = c.kind;
            settings.playerCountIndex = players - 2;
            const bool standardFits = players == 2 || players == 4 || players == 8;
            EXPECT_EQ(invalidSettingsField(settings), !standardFits ? "symmetric"
                                                      : fits        ? ""
                                                                    : "symmetryKind");
        }
    }
    EXPECT_FALSE(symmetryKindNamed("mirror"));
    // The standard kind is the turn or the 8-fold symmetry, made as it always was.
    EXPECT_EQ(MapSymmetry(SymmetryKind::Standard, 4).kind(), SymmetryKind::Turn);
    EXPECT_EQ(MapSymmetry(SymmetryKind::Standard, 8).kind(), SymmetryKind::Eightfold);
    EXPECT_FALSE(MapSymmetry(SymmetryKind::Standard, 8).exact());
    EXPECT_TRUE(MapSymmetry(SymmetryKind::Eightfold, 8).exact());
    EXPECT_EQ(MapSymmetry(SymmetryKind::MirrorX, 4).order(), 2);
}

// A settings file cannot carry a kind, but it can change the players: the kind chosen is
// kept, and while it does not fit them the map takes the standard symmetry.
TEST(Symmetry, AKindThatNoLongerFitsGivesWayToTheStandardOne) {
    GeneratorSettings settings = shippedSettings();
    settings.symmetric = 1;
    settings.symmetryKind = SymmetryKind::Quadrant;
    settings.playerCountIndex = 0;
    bringIntoRange(settings);
    EXPECT_EQ(settings.symmetric, 1);
    EXPECT_EQ(settings.symmetryKind, SymmetryKind::Quadrant);
    EXPECT_FALSE(settings.symmetry().exact());
    EXPECT_EQ(settings.symmetry().kind(), SymmetryKind::Turn);
    settings.playerCountIndex = 2;
    EXPECT_TRUE(settings.symmetry().exact());
    EXPECT_EQ(settings.symmetry().kind(), SymmetryKind::Quadrant);
}

// A boundary tile's image has the corners of the tile moved with the cell; the family and
// variant stay, and the plain tiles are their own images.
TEST(Symmetry, TileImagesMoveTheirCorners) {
    const SquareMap maps[] = {SquareMap::TurnRight,    SquareMap::TurnLeft, SquareMap::HalfTurn,
                              SquareMap::Transpose,    SquareMap::FlipY,    SquareMap::FlipX,
                              SquareMap::Antitranspose};
    for (SquareMap map : maps)
        for (unsigned family : {0x02u, 0x04u, 0x05u, 0x07u})
            for (unsigned pattern = 0; pattern <= 13; ++pattern) {
                const auto tile = static_cast<std::uint16_t>(family << 8 | pattern << 4 | 0x2);
                const std::uint16_t image = tileImage(tile, map);
                EXPECT_EQ(image & 0xFF0F, tile & 0xFF0F);
                const auto before = cornerTerrains(tile & 0xFFF0);
                const auto after = cornerTerrains(image & 0xFFF0);
                // The unit cell's corners as points of a 2 x 2 grid, moved with far = 1.
                for (int c = 0; c < 4; ++c) {
                    const MapPoint to = applySquareMap(map, {c & 1, c >> 1}, 1);
                    EXPECT_EQ(before[c], after[to.x + 2 * to.y]);
                }
            }
    for (std::uint16_t plain : {Tile::Water, Tile::Dirt, Tile::Grass, Tile::Forest, Tile::Rock})
        EXPECT_EQ(tileImage(plain, SquareMap::FlipX), plain);
}

} // namespace
} // namespace forgemap::test
