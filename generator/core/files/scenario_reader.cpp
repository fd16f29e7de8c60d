/*
 * Reads a scenario file into the generator's map and settings. readScenario splits the bytes into
 * named sections and refuses files whose first section lacks the "WAR2 MAP" signature, or whose
 * "DIM " section is not a supported square size, before anything is written, so a refused file
 * changes nothing. The sections are then copied by small helpers that accept a missing or short
 * section, either leaving a field as it was or zeroing the grid cells they cannot fill. Finally
 * damageOf lists the cut sections, the short grids and the missing or extra units, and the list is
 * returned alongside a successful result.
 */
#include "generator/core/files/scenario_file.h"

#include "common/byte_reader.h"
#include "common/sections.h"
#include "common/unit_record.h"
#include "generator/core/model/player_codes.h"

#include <algorithm>
#include <cstring>

namespace forgemap {

namespace {

constexpr std::string_view kScenarioSignature = "WAR2 MAP";
constexpr std::string_view kShortTileGrid = "the \"MTXM\" section holds ";

bool isScenario(const std::vector<pud::Section>& sections) {
    // Only the first section is tested, and only its first eight bytes; a signature found in any
    // later section does not count.
    if (sections.empty() || sections.front().data.size() < kScenarioSignature.size())
        return false;
    return std::memcmp(sections.front().data.data(), kScenarioSignature.data(),
                       kScenarioSignature.size()) == 0;
}

// Copies the leading bytes of a section into a fixed field; bytes the section lacks keep
// their values.
template <std::size_t N>
void readBytes(const pud::Section* section, std::array<std::uint8_t, N>& field) {
    if (section)
        std::copy_n(section->data.begin(), std::min(N, section->data.size()), field.begin());
}

template <std::size_t N>
void readWords(const pud::Section* section, std::array<std::uint16_t, N>& field) {
    if (!section)
        return;
    // A trailing odd byte is dropped: a 7-byte section gives 3 words.
    std::size_t count = std::min(N, section->data.size() / 2);
    for (std::size_t i = 0; i < count; ++i)
        field[i] = pud::le16(section->data.data() + 2 * i);
}

std::optional<std::uint16_t> readWord(const pud::Section* section) {
    // A missing section or one shorter than two bytes gives nothing, so the caller keeps its
    // current value.
    if (!section || section->data.size() < 2)
        return std::nullopt;
    return pud::le16(section->data.data());
}

std::vector<std::uint8_t> readBlock(const pud::Section* section) {
    if (!section)
        return {};
    return {section->data.begin(), section->data.end()};
}

// A grid takes the cells its section holds; cells it lacks (or a missing section) are 0.
template <typename Cell, std::size_t N>
void readGrid(const pud::Section* section, std::array<Cell, N>& grid, std::size_t cells) {
    // Only the first `cells` entries are zeroed; the array past the map's size is left alone. A
    // byte-wide cell is copied as it is, while a wider one is read as a little-endian 16-bit word.
    std::fill_n(grid.begin(), cells, Cell{0});
    if (!section)
        return;
    std::size_t count = std::min(cells, section->data.size() / sizeof(Cell));
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (sizeof(Cell) == 1)
            grid[i] = section->data[i];
        else
            grid[i] = pud::le16(section->data.data() + 2 * i);
    }
}

std::string sizeRefusal(const pud::Section* dim) {
    // Four bytes are needed: the width word and then the height word.
    if (!dim || dim->data.size() < 4)
        return "This map does not say how large it is, so Forgemap cannot open it.";
    unsigned width = pud::le16(dim->data.data());
    unsigned height = pud::le16(dim->data.data() + 2);
    // A 64 x 64 map passes; a 64 x 32 one gets "This map is 64 x 32." and the list of sizes.
    if (width == height && isSupportedMapSize(width))
        return {};
    return "This map is " + std::to_string(width) + " x " + std::to_string(height) +
           ". Forgemap can only open square maps of 32, 64, 96 or 128 cells.";
}

void readControllers(GeneratorMap& map, GeneratorSettings& settings) {
    // A code without a controller choice leaves the player's choice as it was.
    for (int i = 0; i < kMaxPlayers; ++i) {
        if (auto controller = controllerOfCode(map.owners[i]))
            settings.playerController[i] = *controller;
    }
    // Only the player slots come from the file; the slots between them and the neutral slot are
    // set to nobody, and the neutral slot is always neutral.
    std::fill(map.owners.begin() + kMaxPlayers, map.owners.begin() + kNeutralSlot, kNobodyOwner);
    map.owners[kNeutralSlot] = kNeutralOwner;
}

void readAiChoices(GeneratorMap& map, GeneratorSettings& settings) {
    // Read as the Standard list whatever the list; another code leaves the choice as it was.
    for (int i = 0; i < kMaxPlayers; ++i) {
        if (auto ai = standardAiOfCode(map.aiCodes[i]))
            settings.playerAi[i] = *ai;
    }
    // AI codes past the player slots are zeroed.
    std::fill(map.aiCodes.begin() + kMaxPlayers, map.aiCodes.end(), std::uint8_t{0});
}

void readUnits(const pud::Section* section, GeneratorMap& map) {
    std::size_t count = 0;
    if (section) {
        pud::ByteReader reader(section->data);
        // Reading stops at kMaxUnits or at the first record that cannot be read, so a short tail
        // is dropped; 10 units give a unit length of 80.
        while (count < kMaxUnits) {
            auto unit = pud::readUnitRecord(reader);
            if (!unit)
                break;
            map.units[count++] = *unit;
        }
    }
    map.unitCount = static_cast<std::uint16_t>(count);
    map.placementCount = map.unitCount;
    map.unitLength = 8u * map.unitCount;
}

// What the file lacks or had cut among what the map is built from: the reading goes on
// (cells lacking read as 0), but a rebuilt map should not pass for a whole one.
std::vector<std::string> damageOf(const std::vector<pud::Section>& sections, std::size_t cells) {
    std::vector<std::string> damage;
    for (const pud::Section& section : sections)
        if (!section.complete())
            damage.push_back("the \"" + std::string(section.name.begin(), section.name.end()) +
                             "\" section is cut: " + std::to_string(section.data.size()) + " of " +
                             std::to_string(section.declaredLength) + " bytes");
    // All three grids are counted as 16-bit cells. If cells is 4096, an "MTXM" section of 8000
    // bytes holds 4000 cells and gets the kShortTileGrid entry that isShortTileGrid later
    // recognises.
    for (std::string_view grid : {"MTXM", "SQM ", "REGM"}) {
        const pud::Section* section = pud::findSection(sections, grid);
        const std::size_t held = section ? section->data.size() / 2 : 0;
        if (held < cells)
            damage.push_back((grid == "MTXM" ? std::string(kShortTileGrid)
                                             : "the \"" + std::string(grid) + "\" section holds ") +
                             std::to_string(held) + " of " + std::to_string(cells) + " cells");
    }
    const pud::Section* units = pud::findSection(sections, "UNIT");
    if (!units)
        damage.push_back("no \"UNIT\" section");
    else if (const std::size_t held = units->data.size() / pud::kUnitRecordSize; held > kMaxUnits)
        damage.push_back("the \"UNIT\" section holds " + std::to_string(held) +
                         " units, of which the first " + std::to_string(kMaxUnits) + " are kept");
    return damage;
}

} // namespace

bool isShortTileGrid(std::string_view damage) {
    // Only the "MTXM" entry begins with this prefix; the other grids get a prefix built from their
    // own names.
    return damage.starts_with(kShortTileGrid);
}

ReadOutcome readScenario(std::span<const std::uint8_t> file, GeneratorMap& map,
                         GeneratorSettings& settings) {
    const std::vector<pud::Section> sections = pud::walkSections(file);
    if (!isScenario(sections))
        return {{pud::FileResult::Failure::Format, std::string(kNotAScenario), {}}, {}};
    auto find = [&sections](std::string_view name) { return pud::findSection(sections, name); };

    const pud::Section* dim = find("DIM ");
    if (std::string refusal = sizeRefusal(dim); !refusal.empty())
        return {{pud::FileResult::Failure::Format, refusal, {}}, {}};

    // The first section, the one carrying the signature, is kept whole as the type data.
    map.typeData = readBlock(&sections.front());
    map.version = readBlock(find("VER "));
    map.udtaBlock = readBlock(find("UDTA"));
    map.ugrdBlock = readBlock(find("UGRD"));

    if (const pud::Section* desc = find("DESC")) {
        // Clearing the field first means a shorter description leaves none of the old bytes
        // behind. The text runs to the first zero, or the whole array when there is none. Without
        // a "DESC" section the current description stays.
        map.descText.fill(0);
        readBytes(desc, map.descText);
        auto end = std::find(map.descText.begin(), map.descText.end(), std::uint8_t{0});
        settings.description.assign(map.descText.begin(), end);
    }

    readBytes(find("OWNR"), map.owners);
    readControllers(map, settings);

    if (auto era = readWord(find("ERA ")))
        settings.terrainTypeIndex = *era;
    // "ERAX" is read after "ERA ", so it wins when a file has both.
    if (auto erax = readWord(find("ERAX")))
        settings.terrainTypeIndex = *erax;

    // sizeRefusal has already made sure that dim exists and holds at least four bytes.
    map.setMapSize(pud::le16(dim->data.data()));

    readBytes(find("SIDE"), map.races);
    // Races reach the settings for the player slots only; the unused slots are zeroed and the
    // neutral slot gets the neutral race.
    for (int i = 0; i < kMaxPlayers; ++i)
        settings.playerRace[i] = map.races[i];
    std::fill(map.races.begin() + kMaxPlayers, map.races.begin() + kNeutralSlot, std::uint8_t{0});
    map.races[kNeutralSlot] = kNeutralRace;

    readWords(find("SGLD"), map.startGold);
    readWords(find("SLBR"), map.startLumber);
    readWords(find("SOIL"), map.startOil);

    readBytes(find("AIPL"), map.aiCodes);
    readAiChoices(map, settings);

    // The cell count comes from the size set above, so the grids must be read after setMapSize.
    const std::size_t cells = map.cellCount();
    readGrid(find("MTXM"), map.tiles, cells);
    readGrid(find("SQM "), map.movement, cells);
    readGrid(find("OILM"), map.oilMap, cells);
    readGrid(find("REGM"), map.regions, cells);

    readUnits(find("UNIT"), map);
    ReadOutcome outcome;
    // Damage is computed for every file that is read; a whole file gives an empty list.
    outcome.damage = damageOf(sections, cells);
    return outcome;
}

} // namespace forgemap
