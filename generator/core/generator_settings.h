#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace forgemap {

inline constexpr int kPlayerSlots = 8;

enum TerrainType : std::int32_t { Forest = 0, Winter = 1, Wasteland = 2, Swampland = 3 };

// Every user choice of the generator. Index fields hold the 0-based position of the chosen
// entry. The starting resources live in the map itself (GeneratorMap::startGold and its
// siblings), which both the scenario files and the dialogs edit in place.
struct GeneratorSettings {
    std::string description;
    std::int32_t terrainTypeIndex = Forest;              // a value above 3 read from a file is kept
    std::array<std::int32_t, kPlayerSlots> playerRace{}; // 0 Human, 1 Orc
    std::array<std::int32_t, kPlayerSlots> playerController{}; // 0 Human .. 3 Rescue (Active)
    std::array<std::int32_t, kPlayerSlots> playerAi{};         // index into the current AI list
    std::int32_t aiListKind = 0;                               // 0 Standard, 1 +Tides, 2 +Expansion
};

} // namespace forgemap
