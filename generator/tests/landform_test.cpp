// The islands and rivers landforms: every start on an island of its own with its gold and
// oil and one sea joining every coast; rivers that cross the map with every start joined by
// land; symmetric maps under every kind; maps without a landform unchanged.

#include "common/map_check/map_check.h"
#include "common/map_check/scenario_data.h"
#include "common/map_check/walk_distance.h"
#include "common/unit_record.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/files/shipped_settings.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace forgemap::test {
namespace {

bool isStart(std::uint8_t type) {
    return type == pud::kHumanStartType || type == pud::kHumanStartType + 1;
}

// The map as the check reads it, with the parts its land and sea units can walk and sail.
struct CheckedMap {
    explicit CheckedMap(const Generator& g) : bytes(writeScenario(*g.map, g.settings)) {
        std::vector<pud::Finding> findings;
        data = pud::readScenarioData(bytes, findings);
        terrain = pud::terrainPassability(data);
        landParts = pud::connectedParts(terrain, pud::kLandMove);
        seaParts = pud::connectedParts(terrain, pud::kSeaMove);
        for (const pud::UnitRecord& u : data.units)
            if (isStart(u.type))
                starts.push_back({u.x, u.y});
    }
    int at(int x, int y) const { return y * static_cast<int>(data.width) + x; }
    int size() const { return static_cast<int>(data.width); }

    // The sea parts next to the land part `part`.
    std::set<int> coastOf(int part) const {
        std::set<int> seas;
        for (int y = 0; y < size(); ++y)
            for (int x = 0; x < size(); ++x) {
                if (landParts[static_cast<std::size_t>(at(x, y))] != part)
                    continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < size() && ny < size() &&
                            seaParts[static_cast<std::size_t>(at(nx, ny))] >= 0)
                            seas.insert(seaParts[static_cast<std::size_t>(at(nx, ny))]);
                    }
            }
        return seas;
    }

    std::vector<std::uint8_t> bytes;
    pud::ScenarioData data;
    pud::Passability terrain;
    std::vector<int> landParts, seaParts;
    std::vector<pud::Cell> starts;
};

// Each start on a land part of its own that holds a gold mine, an oil patch off its coast
// nearer it than any other start, and one sea touching every start's island.
void expectEquippedIslands(const Generator& g, const std::string& what) {
    const CheckedMap m(g);
    ASSERT_EQ(static_cast<int>(m.starts.size()), g.settings.playerCount()) << what;
    std::set<int> islands;
    std::set<int> sharedSeas;
    for (std::size_t i = 0; i < m.starts.size(); ++i) {
        const pud::Cell start = m.starts[i];
        const int island = m.landParts[static_cast<std::size_t>(m.at(start.x, start.y))];
        ASSERT_GE(island, 0) << what << ": start " << i << " not on land";
        EXPECT_TRUE(islands.insert(island).second) << what << ": start " << i << " shares";
        bool gold = false, oil = false;
        for (const pud::UnitRecord& u : m.data.units) {
            if (u.type == pud::kGoldMineType)
                gold = gold || m.landParts[static_cast<std::size_t>(m.at(u.x, u.y))] == island;
            if (u.type != pud::kOilPatchType)
                continue;
            auto distance = [&](pud::Cell c) { return std::hypot(u.x + 1 - c.x, u.y + 1 - c.y); };
            bool nearest = true;
            for (const pud::Cell& other : m.starts)
                nearest = nearest && distance(start) <= distance(other);
            oil = oil || (nearest && m.seaParts[static_cast<std::size_t>(m.at(u.x, u.y))] >= 0);
        }
        EXPECT_TRUE(gold) << what << ": no gold on the island of start " << i;
        EXPECT_TRUE(oil) << what << ": no oil off the island of start " << i;
        const std::set<int> coast = m.coastOf(island);
        if (i == 0) {
            sharedSeas = coast;
        } else {
            std::set<int> both;
            for (int sea : coast)
                if (sharedSeas.count(sea))
                    both.insert(sea);
            sharedSeas = both;
        }
    }
    EXPECT_FALSE(sharedSeas.empty()) << what << ": no one sea reaches every island";
}

// Every start walks to every other, trees and rock blocking as in the check.
void expectStartsJoinedByLand(const Generator& g, const std::string& what) {
    const CheckedMap m(g);
    ASSERT_EQ(static_cast<int>(m.starts.size()), g.settings.playerCount()) << what;
    const pud::Passability walking = pud::walkingPassability(m.data, m.terrain);
    const std::vector<int> steps = pud::walkDistances(walking, pud::kLandMove, {&m.starts[0], 1});
    for (const pud::Cell& start : m.starts)
        EXPECT_NE(steps[static_cast<std::size_t>(m.at(start.x, start.y))], pud::kUnreached)
            << what << ": start at " << start.x << "," << start.y << " cut off";
}

// A river crosses: the water, widened over the fords, joins two points of the map's edge at
// least half the edge apart.
void expectRiverCrosses(const Generator& g, const std::string& what) {
    const CheckedMap m(g);
    const int s = m.size();
    pud::Passability widened = m.terrain;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            bool wet = false;
            for (int dy = -5; dy <= 5 && !wet; ++dy)
                for (int dx = -5; dx <= 5 && !wet; ++dx)
                    wet = m.terrain.allows(x + dx, y + dy, pud::kSeaMove);
            widened.cells[static_cast<std::size_t>(m.at(x, y))] = wet ? pud::kSeaMove : 0;
        }
    const std::vector<int> parts = pud::connectedParts(widened, pud::kSeaMove);
    std::vector<pud::Cell> edge;
    for (int i = 0; i < s; ++i)
        for (pud::Cell c :
             {pud::Cell{i, 0}, pud::Cell{i, s - 1}, pud::Cell{0, i}, pud::Cell{s - 1, i}})
            if (parts[static_cast<std::size_t>(m.at(c.x, c.y))] >= 0)
                edge.push_back(c);
    bool crosses = false;
    for (const pud::Cell& a : edge)
        for (const pud::Cell& b : edge)
            crosses = crosses || (parts[static_cast<std::size_t>(m.at(a.x, a.y))] ==
                                      parts[static_cast<std::size_t>(m.at(b.x, b.y))] &&
                                  std::hypot(a.x - b.x, a.y - b.y) >= s / 2.0);
    EXPECT_TRUE(crosses) << what << ": no river crosses the map";
}

struct Case {
    int players;
    int size; // 128 or 64
    bool balanced;
    SymmetryKind kind; // Standard: no symmetry
};

// Classic placement promises no start a place (eight players at 64 x 64 often lose one) and
// may leave a start behind a forest wall; balanced placement promises both, so the crowded
// and the two-starts-per-side cases take it.
const Case kCases[] = {
    {2, 128, false, SymmetryKind::Standard},  {4, 128, true, SymmetryKind::Standard},
    {8, 128, false, SymmetryKind::Standard},  {2, 64, true, SymmetryKind::Standard},
    {4, 64, false, SymmetryKind::Standard},   {8, 64, true, SymmetryKind::Standard},
    {2, 128, false, SymmetryKind::MirrorX},   {4, 128, true, SymmetryKind::Quadrant},
    {8, 128, false, SymmetryKind::Eightfold}, {4, 128, true, SymmetryKind::MirrorDiagonal},
    {2, 128, true, SymmetryKind::Turn},
};

Generator& setUp(Generator& g, Landform landform, const Case& c) {
    g.settings = landform == Landform::Islands ? islandsSettings() : riversSettings();
    g.settings.landform = landform;
    g.settings.playerCountIndex = c.players - 2;
    // As "--size" moves the preset to the map size.
    keepSliderPlaces(g.settings, c.size == 128 ? 0 : 2);
    g.settings.balanced = c.balanced;
    g.settings.symmetric = c.kind != SymmetryKind::Standard;
    g.settings.symmetryKind = c.kind;
    g.settings.deepWater = c.players != 4;
    g.settings.darkGround = c.players != 2;
    g.sliders.followMapProperties(g.settings);
    return g;
}

std::string describe(const Case& c, std::uint32_t seed) {
    return std::to_string(c.players) + " players " + std::to_string(c.size) +
           (c.balanced ? " balanced " : " ") + std::string(symmetryKindName(c.kind)) + " seed " +
           std::to_string(seed);
}

TEST(Landform, IslandsGiveEachStartItsOwnEquippedIslandOnOneSea) {
    for (const Case& c : kCases)
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            Generator g;
            ASSERT_TRUE(setUp(g, Landform::Islands, c).generate(seed));
            const std::string what = describe(c, seed);
            EXPECT_EQ(g.state.playersPlaced, c.players) << what;
            expectEquippedIslands(g, what);
            expectSymmetricAndClean(g, what);
        }
}

TEST(Landform, RiversCrossTheMapAndEveryStartWalksToEveryOther) {
    for (const Case& c : kCases)
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            Generator g;
            ASSERT_TRUE(setUp(g, Landform::Rivers, c).generate(seed));
            const std::string what = describe(c, seed);
            EXPECT_EQ(g.state.playersPlaced, c.players) << what;
            expectRiverCrosses(g, what);
            expectStartsJoinedByLand(g, what);
            expectSymmetricAndClean(g, what);
        }
}

// The presets "islands" and "rivers" choose their landform by name; a user's preset of
// another name, whatever its settings, gives the standard one.
TEST(Landform, PresetNamesChooseTheirLandform) {
    const std::pair<const char*, Landform> cases[] = {
        {"islands", Landform::Islands},     {"rivers", Landform::Rivers},
        {"land", Landform::Standard},       {"classic", Landform::Standard},
        {"my islands", Landform::Standard}, {"Islands", Landform::Standard},
    };
    for (const auto& [name, landform] : cases)
        EXPECT_EQ(landformOfPreset(name), landform) << name;
    for (int i = 0; i < kLandformCount; ++i) {
        const auto landform = static_cast<Landform>(i);
        EXPECT_EQ(landformNamed(landformName(landform)), landform);
    }
}

} // namespace
} // namespace forgemap::test
