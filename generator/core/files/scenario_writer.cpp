/*
 * Turns the generator's map and settings into the bytes of a scenario file: each section is a name
 * and a length followed by its data, written in one fixed order. The description, races and AI
 * codes are derived from the settings by the helpers below. Both writeScenario and
 * recordSavedFields call them, so the map can be made to hold exactly what the file got. Blocks
 * carried from an opened file are written only when present, and a swamp map gets an extra era
 * section and substituted tiles in the file alone.
 */
#include "generator/core/files/scenario_file.h"

#include "common/byte_writer.h"
#include "generator/core/model/player_codes.h"

#include <algorithm>
#include <array>

namespace forgemap {

namespace {

// The value the ERA section holds on a swamp map; the swamp era itself goes into the ERAX section
// that follows it.
constexpr std::uint16_t kSwampEraInEra = 2;
constexpr std::uint16_t kSwampEra = 3;

// The game's swamp tileset lacks these dirt variants; the map keeps them (a later change of
// era may want them), only the file gets the plain tile in their place.
std::uint16_t swampSafeTile(std::uint16_t tile) {
    switch (tile) {
    case 0x3A:
    case 0x3B:
        return 0x30;
    case 0x4A:
    case 0x4B:
        return 0x40;
    default:
        return tile;
    }
}

// Only for arrays of bytes: the data is viewed as a span of uint8_t, one byte per element.
template <typename Array> void writeBytes(pud::ByteWriter& out, const Array& values) {
    out.bytes(std::span<const std::uint8_t>(values.data(), values.size()));
}

// Each element becomes one 16-bit word, so a 16-slot resource array fills the 32 bytes its section
// header announces.
template <typename Array> void writeWords(pud::ByteWriter& out, const Array& values) {
    for (std::uint16_t value : values)
        out.u16(value);
}

void writeBlock(pud::ByteWriter& out, std::string_view name,
                const std::vector<std::uint8_t>& block) {
    // A block the opened file did not have stays absent.
    if (block.empty())
        return;
    out.sectionHeader(name, static_cast<std::uint32_t>(block.size()));
    out.bytes(block);
}

// The description as the file holds it: at most 31 characters and a NUL.
std::array<std::uint8_t, 32> fileDescription(const GeneratorMap& map,
                                             const GeneratorSettings& settings) {
    // Starting from the map's text keeps its bytes past the new NUL. Example: "Two" copies 3 bytes
    // and puts the NUL at index 3; a 40-character text copies 31 and puts it at 31.
    std::array<std::uint8_t, 32> text = map.descText;
    const std::size_t length = std::min<std::size_t>(settings.description.size(), 31);
    std::copy_n(settings.description.begin(), length, text.begin());
    text[length] = 0;
    return text;
}

// Players' races from the settings; the unused slots 0, the neutral slot 2.
std::array<std::uint8_t, kPlayerSlotCount> fileRaces(const GeneratorSettings& settings) {
    std::array<std::uint8_t, kPlayerSlotCount> races{};
    for (int i = 0; i < kMaxPlayers; ++i)
        races[i] = static_cast<std::uint8_t>(settings.playerRace[i]);
    races[kNeutralSlot] = kNeutralRace;
    return races;
}

// The players' AI codes; a Standard-list choice without a code keeps the map's code.
std::array<std::uint8_t, kPlayerSlotCount> fileAiCodes(const GeneratorMap& map,
                                                       const GeneratorSettings& settings) {
    std::array<std::uint8_t, kPlayerSlotCount> codes{};
    for (int i = 0; i < kMaxPlayers; ++i) {
        // List kind 0 maps the chosen index to a code through standardAiCode; any other kind
        // writes the index itself as the code byte.
        codes[i] = settings.aiListKind == 0
                       ? standardAiCode(settings.playerAi[i]).value_or(map.aiCodes[i])
                       : static_cast<std::uint8_t>(settings.playerAi[i]);
    }
    return codes;
}

} // namespace

// Stores in the map the same derived fields writeScenario writes, resets the placement count to
// the units present and sets the UNIT length at 8 bytes a unit, e.g. 10 units give 80.
void recordSavedFields(GeneratorMap& map, const GeneratorSettings& settings) {
    map.descText = fileDescription(map, settings);
    map.races = fileRaces(settings);
    map.aiCodes = fileAiCodes(map, settings);
    map.placementCount = map.unitCount;
    map.unitLength = 8u * map.unitCount;
}

std::vector<std::uint8_t> writeScenario(const GeneratorMap& map,
                                        const GeneratorSettings& settings) {
    pud::ByteWriter out;
    // The estimate is 1024 bytes for the fixed sections, the carried blocks, 7 bytes per cell (2
    // tile, 2 movement, 1 oil, 2 region) and 8 per unit; a 128 x 128 map alone adds 114,688.
    out.reserve(1024 + map.typeData.size() + map.version.size() + map.udtaBlock.size() +
                map.ugrdBlock.size() + 7 * map.cellCount() + 8 * map.unitCount);

    writeBlock(out, "TYPE", map.typeData);
    writeBlock(out, "VER ", map.version);
    out.sectionHeader("DESC", 32);
    writeBytes(out, fileDescription(map, settings));
    out.sectionHeader("OWNR", 16);
    writeBytes(out, map.owners);

    if (settings.terrainTypeIndex == Era::Swampland) {
        out.sectionHeader("ERA ", 2);
        out.u16(kSwampEraInEra);
        out.sectionHeader("ERAX", 2);
        out.u16(kSwampEra);
    } else {
        out.sectionHeader("ERA ", 2);
        out.u16(static_cast<std::uint16_t>(settings.terrainTypeIndex));
    }

    // Width then height; both are mapSize because the map is square.
    out.sectionHeader("DIM ", 4);
    out.u16(map.mapSize);
    out.u16(map.mapSize);

    writeBlock(out, "UDTA", map.udtaBlock);
    writeBlock(out, "UGRD", map.ugrdBlock);

    out.sectionHeader("SIDE", 16);
    writeBytes(out, fileRaces(settings));

    out.sectionHeader("SGLD", 32);
    writeWords(out, map.startGold);
    out.sectionHeader("SLBR", 32);
    writeWords(out, map.startLumber);
    out.sectionHeader("SOIL", 32);
    writeWords(out, map.startOil);

    out.sectionHeader("AIPL", 16);
    writeBytes(out, fileAiCodes(map, settings));

    const std::size_t cells = map.cellCount();
    const bool swamp = settings.terrainTypeIndex == Era::Swampland;
    out.sectionHeader("MTXM", map.tileLength());
    for (std::size_t i = 0; i < cells; ++i)
        out.u16(swamp ? swampSafeTile(map.tiles[i]) : map.tiles[i]);
    out.sectionHeader("SQM ", map.tileLength());
    for (std::size_t i = 0; i < cells; ++i)
        out.u16(map.movement[i]);
    out.sectionHeader("OILM", map.oilMapLength());
    // Only the first `cells` bytes of the full-size oil grid belong to this map.
    out.bytes(std::span<const std::uint8_t>(map.oilMap.data(), cells));
    out.sectionHeader("REGM", map.tileLength());
    for (std::size_t i = 0; i < cells; ++i)
        out.u16(map.regions[i]);

    out.sectionHeader("UNIT", 8u * map.unitCount);
    for (std::size_t i = 0; i < map.unitCount; ++i)
        pud::writeUnitRecord(out, map.units[i]);
    return out.take();
}

} // namespace forgemap
