// Every map the generator makes must load and play: the map check finds no error in it.

#include "common/map_check/check_report.h"
#include "generator/core/files/scenario_file.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

namespace forgemap::test {
namespace {

struct Setting {
    int sizeIndex;
    int players;
    int symmetric;
    int dirtBase;
    int critters;
    int filler;
};

const Setting kSettings[] = {
    {0, 2, 0, 0, 0, 2}, {0, 4, 1, 0, 4, 0}, {0, 8, 1, 1, 2, 4}, {1, 3, 0, 1, 4, 1},
    {1, 6, 0, 0, 1, 3}, {2, 4, 1, 0, 3, 2}, {3, 2, 0, 0, 4, 4}, {3, 2, 1, 1, 0, 0},
    {0, 7, 0, 1, 2, 2}, {2, 8, 1, 0, 4, 1},
};

TEST(GeneratedMaps, HaveNoErrorFinding) {
    int checked = 0;
    for (const Setting& s : kSettings) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            Generator g;
            g.settings.mapSizeIndex = s.sizeIndex;
            g.settings.playerCountIndex = s.players - 2;
            g.settings.symmetric = s.symmetric;
            g.settings.dirtBase = s.dirtBase;
            g.settings.crittersLevel = s.critters;
            g.settings.fillerTilesLevel = s.filler;
            g.settings.terrainTypeIndex = static_cast<int>(seed % 4);
            g.settings.spotterCritters = seed % 2;
            g.settings.goldMineCount = std::min(16, 16 - 4 * s.sizeIndex);
            g.settings.oilPatchCount = std::min(static_cast<int>(seed * 2), 16 - 4 * s.sizeIndex);
            g.generate(seed * 7919 + static_cast<std::uint32_t>(s.players));
            const pud::CheckResult result = pud::checkMap(writeScenario(*g.map, g.settings));
            for (const pud::Finding& finding : result.findings) {
                // A map written without every player seats a person with nothing: the one
                // error a generated map may have, and only then.
                if (finding.code == pud::code::kMissingStart) {
                    EXPECT_TRUE(g.state.placementIncomplete);
                    continue;
                }
                EXPECT_NE(finding.severity, pud::Severity::Error) << pud::findingLine(
                    "size " + std::to_string(s.sizeIndex) + " players " +
                        std::to_string(s.players) + " seed " + std::to_string(seed),
                    finding);
            }
            EXPECT_EQ(result.starts.size(), static_cast<std::size_t>(g.state.playersPlaced));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 80);
}

} // namespace
} // namespace forgemap::test
