#pragma once

#include "common/file_io.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forgemap {

// Why a file that does not start with a "WAR2 MAP" section is refused.
inline constexpr std::string_view kNotAScenario = "This is not a valid Warcraft 2 PUD.";

struct ReadOutcome {
    // A Format failure when the file is no scenario (`kNotAScenario`) or holds a map the
    // generator cannot (the reason says why); nothing changed then. The reader has no path:
    // its caller fills it in.
    pud::FileResult result;
    // When read: what the file lacked or had cut, so that the rebuilt parts were guessed
    // ("the \"UDTA\" section is cut: 80 of 5950 bytes"); empty for a whole file.
    std::vector<std::string> damage;
};

// True for the damage entry of a tile grid ("MTXM") that holds fewer cells than the map:
// the cells it lacks would show as water, so no picture is made of such a map.
bool isShortTileGrid(std::string_view damage);

// Reads a scenario file into the map and the settings it carries (description, era,
// controllers, races, AI choices; starting resources live in the map). The sections are
// found by name, so files from any editor read the same as the generator's own; what the
// generator does not compute ("TYPE", "VER ", "UDTA", "UGRD") is kept as the file has it.
ReadOutcome readScenario(std::span<const std::uint8_t> file, GeneratorMap& map,
                         GeneratorSettings& settings);

// Writes the map in the generator's section order; the description, races and AI codes of
// the file come from the settings. The map is not changed.
std::vector<std::uint8_t> writeScenario(const GeneratorMap& map, const GeneratorSettings& settings);

// What saving a map records in it: the description text, races and AI codes as the file
// has them, and the unit counts. A later save builds its AI codes on these, so Save Map
// records them every time it writes.
void recordSavedFields(GeneratorMap& map, const GeneratorSettings& settings);

} // namespace forgemap
