/*
 * Builds the text report of a scenario summary and writes it out as an information file.
 * BuildReport formats the summary's figures line by line through FormatAmount and the name
 * lookups, then lists each non-empty player's resources and unit counts by type. reportRefusal
 * says when the summary lacks the size or the tiles needed for figures. pfoFileName and writePfo
 * name and write the lines, and pfoFailureMessage words a failed write.
 */
#include "report.h"

#include "common/file_io.h"
#include "unit_type_table.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace mapvista {

namespace {

constexpr std::string_view kUnknown = "Unknown";

// snprintf returns the length it would have written; a negative result, which signals an encoding
// error, yields an empty string.
template <typename... Args> std::string format(const char* pattern, Args... args) {
    char buffer[256];
    int length = std::snprintf(buffer, sizeof buffer, pattern, args...);
    return std::string(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

// Follows Range::store's empty range: a max of 0 shows None. Equal ends show one amount, such as
// "25,000"; otherwise the line shows a span such as "10,000 - 25,000".
std::string minesLine(const char* label, std::uint32_t min, std::uint32_t max) {
    std::string line = label;
    if (max == 0)
        return line + "None";
    if (min == max)
        return line + FormatAmount(min);
    return line + FormatAmount(min) + " - " + FormatAmount(max);
}

} // namespace

std::string_view eraText(unsigned era) {
    constexpr std::array<std::string_view, 4> kNames = {"Forest", "Winter", "Wasteland", "Swamp"};
    return era < kNames.size() ? kNames[era] : kUnknown;
}

std::string_view controllerText(unsigned controller) {
    // Codes 0, 1 and anything from 8 up give Unknown, and codes 6 and 7 both read Rescue.
    constexpr std::array<std::string_view, 8> kNames = {kUnknown,   kUnknown, "Neutral", "Empty",
                                                        "Computer", "Person", "Rescue",  "Rescue"};
    return controller < kNames.size() ? kNames[controller] : kUnknown;
}

std::string_view raceText(unsigned race) {
    constexpr std::array<std::string_view, 3> kNames = {"Human", "Orc", "Noside"};
    return race < kNames.size() ? kNames[race] : kUnknown;
}

std::string_view playerColourName(int player) {
    constexpr std::array<std::string_view, kPlayers> kNames = {
        "Red", "Blue", "Green", "Purple", "Orange", "Black", "White", "Yellow"};
    // Indexes without a check, so player must lie in 0..kPlayers - 1.
    return kNames[static_cast<std::size_t>(player)];
}

std::string FormatAmount(std::uint32_t v) {
    // Each lower group is zero-padded to three digits, so 1005 gives "1,005" and 2000040 gives
    // "2,000,040".
    if (v >= 1000000)
        return format("%u,%03u,%03u", v / 1000000, (v / 1000) % 1000, v % 1000);
    if (v >= 1000)
        return format("%u,%03u", v / 1000, v % 1000);
    return format("%u", v);
}

std::vector<std::string> BuildReport(const CPudInfo& info) {
    std::vector<std::string> lines;
    lines.push_back("File Name:    " + info.fileName);
    lines.push_back("Description:  " + info.description);
    lines.push_back(format("Dimensions:   %u x %u", info.width, info.height));
    lines.push_back("Terrain:      " + std::string(eraText(info.era)));
    lines.push_back(format("No Players:   %u", unsigned{info.personPlayers}));
    lines.push_back(" ");
    lines.push_back(format("%% Open Land:  %u", unsigned{info.openLandPercent}));
    lines.push_back(format("%% Forest:     %u", unsigned{info.forestPercent}));
    lines.push_back(format("%% Water:      %u", unsigned{info.waterPercent}));
    lines.push_back(format("%% Mountains:  %u", unsigned{info.mountainsPercent}));
    lines.push_back(" ");
    // With no mines, or no patches, the line shows a bare 0 without a count.
    if (info.goldMines.empty())
        lines.push_back("Total Gold:   0");
    else
        lines.push_back("Total Gold:   " + FormatAmount(info.totalGold) +
                        format(" (%zu mines)", info.goldMines.size()));
    if (info.oilPatches.empty())
        lines.push_back("Total Oil:    0");
    else
        lines.push_back("Total Oil:    " + FormatAmount(info.totalOil) +
                        format(" (%zu patches)", info.oilPatches.size()));
    lines.push_back("Total Lumber: " + FormatAmount(info.lumberEstimate));
    lines.push_back(minesLine("Start Mines:  ", info.startMineMin, info.startMineMax));
    lines.push_back(minesLine("Other Mines:  ", info.otherMineMin, info.otherMineMax));

    for (int p = 0; p < kPlayers; ++p) {
        const PlayerInfo& player = info.players[p];
        // Players with the empty controller code get no section at all.
        if (player.controller == kEmptyController)
            continue;
        lines.push_back(" ");
        lines.push_back("Player " + std::to_string(p + 1) + " (" +
                        std::string(playerColourName(p)) + ") " +
                        std::string(controllerText(player.controller)) + " - " +
                        std::string(raceText(player.race)));
        lines.push_back(format("  (G=%u  L=%u  O=%u)", unsigned{player.gold},
                               unsigned{player.lumber}, unsigned{player.oil}));
        for (unsigned type = 0; type < UnitTypeTable::kCount; ++type) {
            unsigned count = info.unitCounts[p][type];
            if (count == 0)
                continue;
            // Counts are right-aligned in a five-character field: 3 gives "    3 ", 12 gives "
            // 12 " and 150 gives "  150 ".
            const char* pattern = count <= 9 ? "    %u " : count <= 99 ? "   %u " : "  %u ";
            lines.push_back(format(pattern, count) + std::string(UnitTypeTable::name(type)));
        }
    }
    return lines;
}

std::string reportRefusal(const CPudInfo& info) {
    // The size is checked first, so a file lacking both a size and tiles is reported for its size.
    if (info.width == 0 || info.height == 0)
        return "no map size (\"DIM \" section), so no figures";
    if (info.tiles.size() < info.tileCount)
        return "the \"MTXM\" section holds " + std::to_string(info.tiles.size()) + " of the " +
               std::to_string(info.tileCount) + " tiles of a " + std::to_string(info.width) +
               " x " + std::to_string(info.height) + " map";
    return {};
}

std::string pfoFileName(const std::string& fileName) {
    std::size_t dot = fileName.rfind('.');
    // A dot at position 0 is not taken as an extension: ".pud" gives ".pud.pfo", "a.b.pud" gives
    // "a.b.pfo", and a name without a dot simply gains ".pfo".
    std::string stem = dot != std::string::npos && dot > 0 ? fileName.substr(0, dot) : fileName;
    return stem + ".pfo";
}

pud::FileResult writePfo(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // The result of pud::writeFileAtomically is passed back unchanged, for pfoFailureMessage to
    // use.
    return pud::writeFileAtomically(path, bytes);
}

std::string pfoFailureMessage(const pud::FileResult& result) {
    return "Could not open " + result.path.string();
}

} // namespace mapvista
