/*
 * Decides which tile values exist and which image each one uses in each of four eras.
 * readGameTiles gives the game's keys with a presence flag per era. makeTileTable merges them with
 * generated plain and boundary keys into 515 sorted keys. Then, per era, it gives images to
 * variant 0, wall states and rubble, and promotes the game's variants until the era's image count
 * is met.
 */
#include "tile_table.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace vornart {

namespace {

constexpr std::uint16_t kLastKey = 0x09D0;
constexpr std::uint16_t kRubble = 0x0094;

// Stand-alone wall pieces (family 0, patterns 9 to 12) and the whole human and orc wall families.
bool isWall(std::uint16_t k) {
    return (k >= 0x0090 && k <= 0x00CF) || (k >> 8) == 0x08 || (k >> 8) == 0x09;
}

// Patterns 2, 4, 9 and 11 mean corner masks 3, 5, 10 and 12: two corners on one edge, so the
// border runs straight across.
bool isStraight(std::uint16_t k) {
    int pattern = (k >> 4) & 0xF;
    return (k >> 8) != 0 && (pattern == 2 || pattern == 4 || pattern == 9 || pattern == 11);
}

} // namespace

std::map<std::uint16_t, std::array<bool, 4>> readGameTiles(const std::string& gameTilesPath) {
    std::ifstream in(gameTilesPath);
    if (!in)
        throw std::runtime_error("cannot read " + gameTilesPath);
    std::map<std::uint16_t, std::array<bool, 4>> game;
    std::string line;
    while (std::getline(in, line)) {
        // Non-key lines are skipped, flags that fail to read stay 0, and a repeated key keeps its
        // last line.
        if (line.rfind("0x", 0) != 0)
            continue;
        std::istringstream fields(line);
        std::string tile;
        std::array<int, 4> present{};
        fields >> tile >> present[0] >> present[1] >> present[2] >> present[3];
        auto k = static_cast<std::uint16_t>(std::stoul(tile, nullptr, 16));
        game[k] = {present[0] != 0, present[1] != 0, present[2] != 0, present[3] != 0};
    }
    return game;
}

TileTable makeTileTable(const std::string& gameTilesPath) {
    const std::map<std::uint16_t, std::array<bool, 4>> game = readGameTiles(gameTilesPath);

    // The game's tiles up to the last key, every plain tile, and three variants of every
    // boundary pattern (rock keeps the game's variants on its corners).
    std::set<std::uint16_t> keys = {0x0000};
    for (const auto& [k, eras] : game) {
        if (k <= kLastKey)
            keys.insert(k);
    }
    for (std::uint16_t k = 0x10; k < 0x90; ++k)
        keys.insert(k);
    for (int family = 1; family <= 7; ++family) {
        for (int pattern = 0; pattern <= 13; ++pattern) {
            auto base = static_cast<std::uint16_t>(family << 8 | pattern << 4);
            if (family == 4 && !isStraight(base))
                continue;
            for (int v = 0; v < 3; ++v)
                keys.insert(static_cast<std::uint16_t>(base | v));
        }
    }

    TileTable t;
    t.keys.assign(keys.begin(), keys.end());
    for (int era = 0; era < 4; ++era) {
        // Every pattern, wall damage and rubble get an image; the game's variants of the era
        // share the rest, plain ground first, then straight borders, then the others.
        std::map<std::uint16_t, std::uint16_t> drawnAs;
        std::vector<std::uint16_t> variants;
        for (std::uint16_t k : t.keys) {
            int v = k & 0xF;
            if (isWall(k)) {
                // Variants 0-1 draw as variant 0, 2-3 as variant 2 if that key exists, and 4 and
                // up as rubble. For example, 0x0853 draws as 0x0852.
                auto state = static_cast<std::uint16_t>(k & 0xFFF0) | (v < 2 ? 0 : (v < 4 ? 2 : 4));
                drawnAs[k] = v >= 4 ? kRubble : (keys.count(state) ? state : k);
            } else if (v == 0) {
                drawnAs[k] = k;
            } else {
                drawnAs[k] = static_cast<std::uint16_t>(k & 0xFFF0);
                auto g = game.find(k);
                if (g != game.end() && g->second[static_cast<std::size_t>(era)])
                    variants.push_back(k);
            }
        }
        // Plain ground comes first, then straight borders, then other borders by variant, so every
        // variant 1 is promoted before any variant 2.
        auto rank = [](std::uint16_t k) {
            int group = (k >> 8) == 0 ? 0 : (isStraight(k) ? 1 : 2);
            return std::tuple(group, group == 2 ? (k & 0xF) : 0, k);
        };
        std::stable_sort(variants.begin(), variants.end(),
                         [&](std::uint16_t a, std::uint16_t b) { return rank(a) < rank(b); });
        std::set<std::uint16_t> own;
        for (const auto& [k, target] : drawnAs)
            own.insert(target);
        const auto wanted = static_cast<std::size_t>(kImageCounts[static_cast<std::size_t>(era)]);
        if (own.size() + variants.size() < wanted)
            throw std::runtime_error("not enough tile variants for the image count");
        // A promoted key is never already in own, so each step adds one image and the check above
        // keeps i in range.
        for (std::size_t i = 0; own.size() < wanted; ++i) {
            drawnAs[variants[i]] = variants[i];
            own.insert(variants[i]);
        }
        std::map<std::uint16_t, std::uint16_t> number;
        // Numbers follow first use along the sorted keys, so imageNumbers[era] lines up with keys.
        for (std::uint16_t k : t.keys) {
            std::uint16_t target = drawnAs[k];
            if (!number.count(target)) {
                number[target] =
                    static_cast<std::uint16_t>(t.imageKeys[static_cast<std::size_t>(era)].size());
                t.imageKeys[static_cast<std::size_t>(era)].push_back(target);
            }
            t.imageNumbers[static_cast<std::size_t>(era)].push_back(number[target]);
        }
    }
    if (t.keys.size() != 515 || t.keys.back() != kLastKey)
        throw std::runtime_error("tile keys do not come to 515 ending at 0x09D0");
    return t;
}

} // namespace vornart
