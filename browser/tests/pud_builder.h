#pragma once

#include "browser/core/pud_info.h"
#include "common/tests/scenario_builder.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mapvista::test {

using pud::testing::words;

// The common sections in a chain of calls, each appended in the order called, with a
// summary loaded from them.
class PudBuilder {
public:
    // Starts with "TYPE" "WAR2 MAP".
    PudBuilder();

    PudBuilder& section(std::string_view name, const std::vector<std::uint8_t>& data);
    PudBuilder& dim(std::uint16_t width, std::uint16_t height);
    PudBuilder& era(std::uint16_t era);
    PudBuilder& owners(const std::array<std::uint8_t, 8>& controllers);
    // One tile value for every cell.
    PudBuilder& tiles(const std::vector<std::uint16_t>& values);
    PudBuilder& unit(std::uint16_t x, std::uint16_t y, std::uint8_t type, std::uint8_t owner,
                     std::uint16_t value);

    // The bytes, with the collected units as one "UNIT" section at the end.
    std::vector<std::uint8_t> bytes() const;
    // Loads the bytes into a fresh summary named `path`.
    CPudInfo load(const std::string& path = "map.pud") const;

private:
    std::vector<pud::testing::FixtureSection> sections_;
    std::vector<pud::UnitRecord> units_;
};

// Tile array of `count` copies of `value`.
std::vector<std::uint16_t> filled(std::size_t count, std::uint16_t value);

} // namespace mapvista::test
