/*
 * Helpers shared by the generator tests. Generator holds a workspace that starts from the shipped
 * settings. expectSymmetricAndClean checks a generated map's symmetry figures and fails on any
 * map-check error. cornerTerrains decodes a tile into the terrain at its four corners.
 * brokenCorner uses that decoding to compare each cell with its east, south, south-east and
 * south-west neighbours, and returns the first shared corner that disagrees.
 */
#include "generator/tests/generation_test_support.h"

#include "common/map_check/check_report.h"
#include "common/map_check/map_check.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/files/shipped_settings.h"
#include "generator/core/model/symmetry_figures.h"

#include <gtest/gtest.h>

namespace forgemap::test {

Generator::Generator() {
    // settings refers to the workspace's own settings, so this assignment changes what
    // workspace.generate later reads.
    settings = shippedSettings();
}

const SliderModel& Generator::currentSliders() {
    // The slider model is brought up to date from settings on every call, so changes made to
    // settings since the last call show in the returned reference, which is the workspace's own
    // slider model.
    sliders.followMapProperties(settings);
    return sliders;
}

void expectSymmetricAndClean(const Generator& g, const std::string& what) {
    // The figures are checked only for a symmetric map of a non-Standard kind, and each must be
    // exactly 1.0, meaning every tile class, tile and unit has its matching copies.
    if (g.settings.symmetric != 0 && g.settings.symmetryKind != SymmetryKind::Standard) {
        const SymmetryFigures figures = symmetryFigures(*g.map, g.settings.symmetry());
        EXPECT_EQ(figures.tileClasses, 1.0) << what;
        EXPECT_EQ(figures.tiles, 1.0) << what;
        EXPECT_EQ(figures.units, 1.0) << what;
    }
    // The map is checked as written scenario bytes; warnings pass and only findings of Error
    // severity fail.
    const pud::CheckResult result = pud::checkMap(writeScenario(*g.map, g.settings));
    for (const pud::Finding& finding : result.findings)
        EXPECT_NE(finding.severity, pud::Severity::Error) << pud::findingLine(what, finding);
}

std::array<std::uint16_t, 4> cornerTerrains(std::uint16_t tile) {
    const unsigned family = tile >> 8;
    // The high byte picks the family and bits 4 to 7 the kind; a family 0 tile shows its kind at
    // all four corners, so 0x0050 gives 0x50 everywhere.
    if (family == 0)
        return {static_cast<std::uint16_t>(tile & 0xF0), static_cast<std::uint16_t>(tile & 0xF0),
                static_cast<std::uint16_t>(tile & 0xF0), static_cast<std::uint16_t>(tile & 0xF0)};
    std::uint16_t first = 0, second = 0;
    // Each known family blends a first and a second terrain; any other family decodes to four
    // zeros, so two such neighbours agree with each other but not with a known tile.
    switch (family) {
    case 0x01:
        first = 0x20 /* deep water */, second = Tile::Water;
        break;
    case 0x02:
        first = Tile::Water, second = Tile::Dirt;
        break;
    case 0x03:
        first = 0x40 /* dark dirt */, second = Tile::Dirt;
        break;
    case 0x06:
        first = 0x60 /* dark grass */, second = Tile::Grass;
        break;
    case 0x04:
        first = Tile::Rock, second = Tile::Dirt;
        break;
    case 0x05:
        first = Tile::Dirt, second = Tile::Grass;
        break;
    case 0x07:
        first = Tile::Forest, second = Tile::Grass;
        break;
    default:
        return {0, 0, 0, 0};
    }
    // Bits 0 to 3 of mask stand for NW, NE, SW and SE, and a set bit takes the first terrain. For
    // 0x0140, family 1 and nibble 4 give mask 5, so NW and SW get 0x20 and NE and SE get water.
    // Nibble 0xF gives 16, which sets no low bit, so every corner takes the second terrain.
    const int mask = ((tile >> 4) & 0xF) + 1;
    std::array<std::uint16_t, 4> corners{};
    for (int bit = 0; bit < 4; ++bit)
        corners[bit] = (mask & (1 << bit)) ? first : second;
    return corners;
}

std::string brokenCorner(const GeneratorMap& map) {
    const int s = map.mapSize;
    auto corners = [&](int x, int y) { return cornerTerrains(map.tiles[map.cellIndex(x, y)]); };
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const auto c = corners(x, y); // NW, NE, SW, SE
            // Going east, this cell's NE and SE corners must equal the neighbour's NW and SW.
            if (x + 1 < s) {
                const auto e = corners(x + 1, y);
                if (c[1] != e[0] || c[3] != e[2])
                    return std::to_string(x) + "," + std::to_string(y) + " east";
            }
            if (y + 1 < s) {
                // Going south, this cell's SW and SE corners must equal the neighbour's NW and NE.
                const auto b = corners(x, y + 1);
                if (c[2] != b[0] || c[3] != b[1])
                    return std::to_string(x) + "," + std::to_string(y) + " south";
            }
            // The diagonals share a single corner. Each pair is checked only from its north or
            // west cell, so north and west never need a separate test.
            if (x + 1 < s && y + 1 < s && c[3] != corners(x + 1, y + 1)[0])
                return std::to_string(x) + "," + std::to_string(y) + " south-east";
            if (x > 0 && y + 1 < s && c[2] != corners(x - 1, y + 1)[1])
                return std::to_string(x) + "," + std::to_string(y) + " south-west";
        }
    // An empty string means every shared corner agrees; a map of size 0 or 1 has no pairs and
    // always returns it.
    return "";
}

} // namespace forgemap::test
