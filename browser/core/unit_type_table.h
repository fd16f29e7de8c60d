#pragma once

#include <cstdint>
#include <string_view>

namespace mapvista {

// The browser's fixed table of unit type ids 0x00..0x68: drawn footprint and name.
class UnitTypeTable {
public:
    static constexpr unsigned kCount = 105;

    // Side of the square the unit is drawn as, in tiles; 1 for ids the table lacks.
    static unsigned footprint(unsigned type);
    // Empty for ids the table lacks.
    static std::string_view name(unsigned type);
};

} // namespace mapvista
