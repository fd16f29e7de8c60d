// Makes the template scenario "forgemap.dat" that forgemap reads at start: an empty
// 128 x 128 forest map for two human players, in the generator's own section layout.
// The unit and upgrade blocks ask the game for its built-in data.

#include "common/file_io.h"
#include "generator/core/scenario_file.h"

#include <algorithm>
#include <iostream>
#include <memory>

using namespace forgemap;

namespace {

constexpr std::size_t kUnitDataLength = 5696;
constexpr std::size_t kUpgradeDataLength = 782;
constexpr std::uint16_t kFormatVersion = 0x11;
constexpr std::uint8_t kHuman = 5;
constexpr std::uint8_t kNobody = 3;
constexpr std::uint8_t kNeutral = 2;

// A block whose first 16-bit word is 1: "use the default data".
std::vector<std::uint8_t> defaultDataBlock(std::size_t length) {
    std::vector<std::uint8_t> block(length, 0);
    block[0] = 1;
    return block;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: make_template OUT\n";
        return 2;
    }
    auto map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;

    // "WAR2 MAP", two zero bytes, 0x0A 0xFF and the map's four-byte id.
    map->typeData = {'W', 'A', 'R',  '2',  ' ',  'M',  'A',  'P',
                     0,   0,   0x0A, 0xFF, 0x46, 0x4D, 0x31, 0x00};
    map->version = {kFormatVersion & 0xFF, kFormatVersion >> 8};
    map->udtaBlock = defaultDataBlock(kUnitDataLength);
    map->ugrdBlock = defaultDataBlock(kUpgradeDataLength);

    map->owners.fill(kNobody);
    map->owners[0] = kHuman;
    map->owners[1] = kHuman;
    map->owners[15] = kNeutral;
    settings.playerRace[1] = 1; // player 2 plays the Orcs
    std::fill_n(map->startGold.begin(), kPlayerSlots, std::uint16_t{2000});
    std::fill_n(map->startLumber.begin(), kPlayerSlots, std::uint16_t{1000});
    std::fill_n(map->startOil.begin(), kPlayerSlots, std::uint16_t{1000});

    settings.description = "Forgemap random map";
    settings.terrainTypeIndex = Forest;
    map->setSizeLengths(kMaxMapSize);

    std::vector<std::uint8_t> bytes = writeScenario(*map, settings);
    if (pud::FileResult result = pud::writeFileAtomically(argv[1], bytes); !result) {
        std::cerr << "make_template: " << result.error << '\n';
        return 1;
    }
    return 0;
}
