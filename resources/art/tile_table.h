#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vornart {

// The tile values every era knows and, per era, the image each one is drawn with.
struct TileTable {
    std::vector<std::uint16_t> keys;
    // Per era: the image number of each key, and the key each image is painted from.
    std::array<std::vector<std::uint16_t>, 4> imageNumbers;
    std::array<std::vector<std::uint16_t>, 4> imageKeys;
};

inline constexpr std::array<int, 4> kImageCounts = {288, 293, 293, 301};

// Reads the list of the game's tiles: each line "0x<tile>" then 0/1 for forest, winter,
// wasteland and swamp; other lines are comments. Throws std::runtime_error when the file
// cannot be read.
std::map<std::uint16_t, std::array<bool, 4>> readGameTiles(const std::string& gameTilesPath);

// Builds the table from the list of the game's tiles (tile number, then 0/1 per era).
// Throws std::runtime_error when the counts cannot be met.
TileTable makeTileTable(const std::string& gameTilesPath);

} // namespace vornart
