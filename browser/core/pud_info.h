#pragma once

#include "common/file_io.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mapvista {

struct PlayerInfo {
    bool hasStart = false;
    std::uint16_t startX = 0;
    std::uint16_t startY = 0;
    std::uint8_t controller = 0;
    std::uint8_t race = 0;
    std::uint16_t gold = 0;
    std::uint16_t lumber = 0;
    std::uint16_t oil = 0;
    std::uint8_t ai = 0;
};

struct ResourceSite {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint32_t amount = 0; // the unit's value x 2500
};

struct UnitEntry {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint8_t type = 0;
    std::uint16_t value = 0;
};

// The message shown for a failed load: "Could not open file" when it could not be read,
// "Not a Warcraft II PUD file" when it is no scenario; empty for a load that succeeded.
std::string_view loadMessage(const pud::FileResult& result);

inline constexpr int kPlayers = 8;
inline constexpr std::uint8_t kPersonController = 5;
inline constexpr std::uint8_t kEmptyController = 3;

// Summary of one scenario file, built once by LoadPud and read by the report and the
// picture. Every list holds its entries newest-in-file first.
class CPudInfo {
public:
    // Reads the file at `path` into this freshly constructed summary.
    pud::FileResult LoadPud(const std::string& path);
    // The same over bytes already read; `path` only names the file.
    pud::FileResult LoadPudData(std::span<const std::uint8_t> file, const std::string& path);

    ResourceSite goldMine(std::size_t index) const;
    ResourceSite oilPatch(std::size_t index) const;
    UnitEntry unit(int player, std::size_t index) const;

    std::uint16_t dominantKind = 0; // 0 open land, 1 water, 2 forest, 3 rock
    std::string fileName;
    std::string description; // bytes as the file holds them
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t tileCount = 0;
    std::uint16_t era = 0;
    std::uint16_t personPlayers = 0;
    std::uint32_t totalGold = 0;
    std::uint32_t totalOil = 0;
    std::uint32_t lumberEstimate = 0;
    std::uint32_t startMineMin = 0;
    std::uint32_t startMineMax = 0;
    std::uint32_t otherMineMin = 0;
    std::uint32_t otherMineMax = 0;
    std::uint16_t openLandPercent = 0;
    std::uint16_t forestPercent = 0;
    std::uint16_t waterPercent = 0;
    std::uint16_t mountainsPercent = 0;
    // The values a grid section held, at most tileCount; the values it lacks read as 0, so
    // a bogus "DIM " cannot make the summary allocate gigabytes.
    std::vector<std::uint16_t> tiles;
    std::vector<std::uint16_t> passability;
    std::vector<std::uint16_t> regions;
    std::array<PlayerInfo, kPlayers> players{};
    std::array<std::array<std::uint16_t, 105>, kPlayers> unitCounts{};
    std::vector<ResourceSite> goldMines;
    std::vector<ResourceSite> oilPatches;
    std::array<std::vector<UnitEntry>, kPlayers> units;

    std::uint16_t tile(std::size_t index) const {
        return index < tiles.size() ? tiles[index] : std::uint16_t{0};
    }

private:
    void ComputeStatistics(const std::string& path);
};

} // namespace mapvista
