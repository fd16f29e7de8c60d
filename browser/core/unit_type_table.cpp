/*
 * Forwards a unit type code's footprint and name lookups to the pud library's unit functions.
 */
#include "unit_type_table.h"

#include "common/map_check/unit_kinds.h"
#include "common/names.h"

namespace mapvista {

unsigned UnitTypeTable::footprint(unsigned type) {
    return pud::unitFootprint(type);
}

std::string_view UnitTypeTable::name(unsigned type) {
    return pud::unitTypeName(type);
}

} // namespace mapvista
