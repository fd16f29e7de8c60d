#pragma once

#include <string>
#include <string_view>

namespace pud {

// Names of the scenario format's value codes. An unnamed code gives an empty text.

// Unit type ids 0x00..0x68.
std::string_view unitTypeName(unsigned id);
inline constexpr unsigned kUnitTypeCount = 105;

// "AIPL" codes 0..82; codes 32..82 are "Expansion 1".."Expansion 51".
std::string aiCodeName(unsigned code);

// "ERA "/"ERAX" codes 0..3.
std::string_view eraName(unsigned code);

// "OWNR" codes 2..7.
std::string_view controllerName(unsigned code);

// "SIDE" codes 0..2.
std::string_view raceName(unsigned code);

// Player slots 0..7 as users see them: "1 (Red)" .. "8 (Yellow)".
std::string_view playerSlotName(unsigned slot);

} // namespace pud
