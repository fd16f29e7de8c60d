/*
 * Reads a scenario file's sections into ScenarioData and adds a finding for each problem it meets
 * on the way. readScenarioData first requires a leading TYPE section saying WAR2 MAP. It then
 * reports sections that are cut short, unknown or missing, and reads the era, dimensions, grids,
 * owners, sides and units, taking the last section of each name through lastSection. The grids
 * need width and height, so DIM is read before them. fittingGrid and grid16 check that a grid
 * holds exactly two bytes per cell before any copy.
 */
#include "scenario_data.h"

#include "common/byte_reader.h"
#include "common/sections.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>

namespace pud {

namespace {

// Sections the game reads every map with; the era may come as "ERA " or "ERAX" alone.
constexpr std::string_view kNeeded[] = {"VER ", "DIM ", "OWNR", "SIDE", "SGLD", "SLBR",
                                        "SOIL", "AIPL", "MTXM", "SQM ", "REGM", "UNIT"};

// Sections the game knows; anything else is carried along unread.
constexpr std::string_view kKnown[] = {"TYPE", "VER ", "DESC", "OWNR", "ERA ", "ERAX", "DIM ",
                                       "UDTA", "UGRD", "ALOW", "SIDE", "SGLD", "SLBR", "SOIL",
                                       "AIPL", "MTXM", "SQM ", "OILM", "REGM", "UNIT", "SIGN"};

// Non-printable name bytes become '?' so a damaged name cannot garble the finding's text.
std::string shownName(const Section& section) {
    std::string name;
    for (char c : section.name)
        name += (c >= 0x20 && c < 0x7F) ? c : '?';
    return '"' + name + '"';
}

// Searching from the back makes a later section of the same name win over an earlier one.
const Section* lastSection(const std::vector<Section>& sections, std::string_view name) {
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
        if (it->is(name))
            return &*it;
    }
    return nullptr;
}

// File-level findings carry no player and no position, hence the three -1 values.
void add(std::vector<Finding>& findings, std::string_view code, Severity severity,
         std::string sentence) {
    findings.push_back({code, severity, -1, -1, -1, std::move(sentence)});
}

// The section of the grid when it holds exactly one 16-bit value per cell, else null, with a
// finding when its size is wrong.
const Section* fittingGrid(const ScenarioData& data, const std::vector<Section>& sections,
                           std::string_view name, std::vector<Finding>& findings) {
    const Section* section = lastSection(sections, name);
    // A missing grid, or a map with a zero side, yields null without a finding. Missing sections
    // and the map size are reported elsewhere.
    if (!section || data.width == 0 || data.height == 0)
        return nullptr;
    const std::size_t cells = data.cellCount();
    // A 64 x 64 map needs 2 * 4096 = 8192 bytes. Any other size gives an error and no grid.
    if (section->data.size() != 2 * cells) {
        add(findings, code::kGridSize, Severity::Error,
            "The \"" + std::string(name) + "\" grid holds " + std::to_string(section->data.size()) +
                " bytes where a " + std::to_string(data.width) + " x " +
                std::to_string(data.height) + " map needs " + std::to_string(2 * cells) + ".");
        return nullptr;
    }
    // A grid that fits but has a side over kLargestSide is dropped without a finding, so later
    // checks on such a map see no grid.
    if (data.width > kLargestSide || data.height > kLargestSide)
        return nullptr;
    return section;
}

// The grid of 16-bit values when it holds exactly one per cell; empty otherwise.
std::vector<std::uint16_t> grid16(const ScenarioData& data, const std::vector<Section>& sections,
                                  std::string_view name, std::vector<Finding>& findings) {
    const Section* section = fittingGrid(data, sections, name, findings);
    if (!section)
        return {};
    const std::size_t cells = data.cellCount();
    std::vector<std::uint16_t> values(cells);
    // On a little-endian host the bytes already are the values and are copied at once. Elsewhere
    // each value is decoded with le16.
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(values.data(), section->data.data(), 2 * cells);
    else
        for (std::size_t i = 0; i < cells; ++i)
            values[i] = le16(section->data.data() + 2 * i);
    return values;
}

} // namespace

ScenarioData readScenarioData(std::span<const std::uint8_t> file, std::vector<Finding>& findings) {
    ScenarioData data;
    const std::vector<Section> sections = walkSections(file);
    const Section* type = findSection(sections, "TYPE");
    // The checks are ordered so that type is dereferenced only after the first section is known to
    // be TYPE. Only the first 8 bytes are compared, and anything after them is ignored.
    data.scenario =
        !sections.empty() && sections.front().is("TYPE") && type->data.size() >= 8 &&
        std::string_view(reinterpret_cast<const char*>(type->data.data()), 8) == "WAR2 MAP";
    if (!data.scenario) {
        add(findings, code::kNotScenario, Severity::Error,
            "The file does not begin with a \"TYPE\" section saying \"WAR2 MAP\".");
        return data;
    }

    // Every section is examined, so each copy of a repeated section is reported on its own.
    for (const Section& section : sections) {
        if (!section.complete())
            add(findings, code::kCutShort, Severity::Error,
                "The " + shownName(section) +
                    " section is cut short: " + std::to_string(section.data.size()) + " of " +
                    std::to_string(section.declaredLength) + " bytes are there.");
        const bool known = std::any_of(std::begin(kKnown), std::end(kKnown),
                                       [&](std::string_view name) { return section.is(name); });
        if (!known)
            add(findings, code::kUnknownSection, Severity::Note,
                "The " + shownName(section) + " section is not one the game reads; it is skipped.");
    }
    // The era is not in kNeeded because either of two names satisfies it. It is checked below.
    for (std::string_view name : kNeeded) {
        if (!findSection(sections, name))
            add(findings, code::kMissingSection, Severity::Error,
                "The \"" + std::string(name) + "\" section the game needs is missing.");
    }

    // plainEra records ERA on its own even when ERAX is present and wins.
    if (const Section* era = lastSection(sections, "ERA "); era && era->data.size() >= 2)
        data.plainEra = le16(era->data.data());
    if (const Section* era = lastSection(sections, "ERAX"); era && era->data.size() >= 2) {
        data.era = le16(era->data.data());
        data.hasEra = true;
    } else if (era = lastSection(sections, "ERA "); era && era->data.size() >= 2) {
        data.era = le16(era->data.data());
        data.hasEra = true;
    }
    if (!data.hasEra)
        add(findings, code::kMissingSection, Severity::Error,
            "The \"ERA \" section the game needs is missing.");
    else if (data.era > 3)
        add(findings, code::kUnknownEra, Severity::Error,
            "The era code " + std::to_string(data.era) +
                " names no tileset (0 Forest, 1 Winter, 2 Wasteland, 3 Swamp).");

    if (const Section* dim = lastSection(sections, "DIM "); dim && dim->data.size() >= 4) {
        data.width = le16(dim->data.data());
        data.height = le16(dim->data.data() + 2);
        const bool standard = data.width == data.height && (data.width == 32 || data.width == 64 ||
                                                            data.width == 96 || data.width == 128);
        // A zero side is an error, while any other size off the four square ones, such as 64 x 96,
        // is only a warning.
        if (!standard)
            add(findings, code::kMapSize,
                data.width == 0 || data.height == 0 ? Severity::Error : Severity::Warning,
                "The map is " + std::to_string(data.width) + " x " + std::to_string(data.height) +
                    "; the game offers 32, 64, 96 and 128 cells square.");
    }
    // Both grids come after DIM because grid16 sizes them from width and height.
    data.tiles = grid16(data, sections, "MTXM", findings);
    data.movement = grid16(data, sections, "SQM ", findings);
    // Nothing reads the regions; only their size is checked.
    fittingGrid(data, sections, "REGM", findings);

    // A section shorter than 16 bytes leaves the owners zeroed and hasOwners false, so player
    // checks that need owners skip them.
    if (const Section* owner = lastSection(sections, "OWNR"); owner && owner->data.size() >= 16) {
        std::copy_n(owner->data.begin(), 16, data.owners.begin());
        data.hasOwners = true;
    }
    if (const Section* side = lastSection(sections, "SIDE"); side && side->data.size() >= 16) {
        std::copy_n(side->data.begin(), 16, data.races.begin());
        data.hasRaces = true;
    }
    if (const Section* unit = lastSection(sections, "UNIT")) {
        ByteReader reader(unit->data);
        // The reserve is an estimate from the section size. The loop keeps every record that
        // readUnitRecord yields until it yields none.
        data.units.reserve(unit->data.size() / kUnitRecordSize);
        while (auto record = readUnitRecord(reader))
            data.units.push_back(*record);
    }
    return data;
}

} // namespace pud
