#include "unit_type_table.h"

#include "common/names.h"

namespace mapvista {

namespace {

struct FootprintRange {
    unsigned last;
    unsigned size;
};

// Ranges in id order, each ending at `last`. Each program keeps its own footprint table on
// purpose: they are keyed by the same unit ids and need not agree.
constexpr FootprintRange kFootprints[] = {
    {0x39, 1}, {0x3B, 2}, {0x3F, 3}, {0x41, 2}, {0x49, 3}, {0x4B, 4}, {0x57, 3},
    {0x5B, 4}, {0x5D, 3}, {0x5F, 1}, {0x64, 2}, {0x65, 4}, {0x66, 2}, {0x68, 1},
};

} // namespace

unsigned UnitTypeTable::footprint(unsigned type) {
    for (const auto& range : kFootprints) {
        if (type <= range.last)
            return range.size;
    }
    return 1;
}

std::string_view UnitTypeTable::name(unsigned type) {
    return pud::unitTypeName(type);
}

} // namespace mapvista
