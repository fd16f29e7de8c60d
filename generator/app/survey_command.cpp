/*
 * Generates many maps from one set of settings and prints how playable and fair they are, without
 * writing any file. runSurvey answers --help first; parse then takes out --count, --seed and
 * --json and passes every other argument to prepareGeneration, which reads them as generate would.
 * Each map, for seeds S, S+1, ..., is generated in the same workspace, turned into scenario bytes
 * by writeScenario and measured by pud::surveyMap. When the settings have a symmetry, one
 * SymmetryFigures per map is collected alongside the rows. The rows are summarised and printed
 * either as an aligned table or as one JSON object with a list of per-map objects.
 */
#include "generator/app/survey_command.h"

#include "common/map_check/map_survey.h"
#include "generator/app/console_workspace.h"
#include "generator/app/generate_command.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/model/symmetry_figures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

namespace forgemap {

namespace {

// The defaults named here (100 maps, first seed 1) are the ones SurveyRequest starts with.
constexpr std::string_view kUsage = R"(Usage: forgemap survey [OPTIONS]

Generates N maps from the same settings with seeds S, S+1, ..., S+N-1, writes none of
them, and prints one table of how playable and fair they are, by the walking rules of
'mapvista check' (trees and rock block, no corner cutting).

  --count N        maps to make (default 100)
  --seed S         first seed (default 1)
  --json           print the figures as JSON, with each map's own after them
  --balanced       balanced placement (as 'forgemap generate --balanced')
  --template FILE, --settings FILE, --preset NAME and every setting option of
                   'forgemap generate' (--size, --players, --symmetric, --dirt-base, ...)

Figures: starts with gold within 20 / 40 walking steps; maps without every player; maps
whose starts are split by water (no path even through trees and rock); starts on a
landmass under 400 cells at 128 x 128 (scaled by area); starts within 3 cells of the
edge; open cells within 8 steps of a start (median, least); fairness spread (median, 90th
percentile); gold mines per player (median); on a symmetrical map (--symmetric or
--symmetry), the share of cells whose tile class matches each of their images under the
map's symmetry, of tiles that show the cell's tile moved with it, and of units with a unit
of their type at each image (median, least), and how evenly the starts sit round the map
(of every start, its nearest other start's distance over its second nearest's; least);
generation time per map.

Exit status: 0 when the table is printed, 1 when a template or settings file cannot be
read, 2 for a mistake on the command line.
)";

struct SurveyRequest {
    int count = 100;
    std::uint32_t seed = 1;
    bool json = false;
    // Kept in their original spelling, "--name=value" forms included.
    std::vector<std::string> generation; // options passed on as generate reads them
};

// Accepts only decimal digits. Before each digit the value is checked against 0xFFFFFFFF, so the
// long long cannot overflow: "4294967296" comes back whole (the caller refuses it), while
// "42949672960" stops at its last digit. An empty text, a sign or a space gives nothing.
std::optional<long long> whole(std::string_view text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > 0xFFFFFFFFLL)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return text.empty() ? std::nullopt : std::optional<long long>(value);
}

// Takes the survey's own options out; the rest go to the settings as generate reads them.
std::optional<SurveyRequest> parse(const std::vector<std::string>& args) {
    SurveyRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // "--name=value" is split only for arguments that begin with "--"; "-x=1" stays one
        // argument.
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // "--json=1" is not taken as --json; it falls through and, since it is neither --count nor
        // --seed, is passed on to the settings.
        if (name == "--json" && !value) {
            request.json = true;
            continue;
        }
        // Unknown options and their separate values go on to prepareGeneration one by one, in
        // order, to be judged there.
        if (name != "--count" && name != "--seed") {
            request.generation.push_back(args[i]);
            continue;
        }
        // A separate value is taken from the next argument, as in "--count 50"; a trailing
        // "--count" is an error.
        if (!value) {
            if (i + 1 >= args.size()) {
                std::cerr << "forgemap survey: " << name << " needs a value\n";
                return std::nullopt;
            }
            value = args[++i];
        }
        const auto number = whole(*value);
        if (name == "--count") {
            if (!number || *number < 1 || *number > 1000000) {
                std::cerr << "forgemap survey: --count: 1..1000000\n";
                return std::nullopt;
            }
            request.count = static_cast<int>(*number);
        } else {
            // Seed 0 is allowed, and whole already refuses text that is not digits.
            if (!number || *number > 0xFFFFFFFFLL) {
                std::cerr << "forgemap survey: --seed: not a seed (0..4294967295): '" << *value
                          << "'\n";
                return std::nullopt;
            }
            request.seed = static_cast<std::uint32_t>(*number);
        }
    }
    return request;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string percent(double share) {
    return fixed(100.0 * share, 1) + " %";
}

// The median and the least of one symmetry figure over the maps.
struct MedianLeast {
    double median = 0;
    double least = 0;
};

// Sorts a copy of one field over all maps. For an even count the median is the upper middle value:
// {0.2, 0.5, 0.7, 0.9} gives index 2, so 0.7. No maps gives 0 for both.
MedianLeast medianLeast(const std::vector<SymmetryFigures>& maps, double SymmetryFigures::*field) {
    std::vector<double> values;
    for (const SymmetryFigures& figures : maps)
        values.push_back(figures.*field);
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front()};
}

// Shares are shown as percentages with two decimals, so 0.9876 becomes "98.76 %"; startsEvenness
// is a ratio and is passed with asPercent false.
std::string medianLeastText(const std::vector<SymmetryFigures>& maps,
                            double SymmetryFigures::*field, bool asPercent) {
    const MedianLeast m = medianLeast(maps, field);
    if (asPercent)
        return fixed(100.0 * m.median, 2) + " % [" + fixed(100.0 * m.least, 2) + " %]";
    return fixed(m.median, 2) + " [" + fixed(m.least, 2) + "]";
}

// `symmetry` is empty for maps without symmetry.
void printTable(const pud::SurveySummary& t, double msPerMap,
                const std::vector<SymmetryFigures>& symmetry) {
    // Pads each figure's name to 46 columns, so the values line up in one column.
    const auto line = [](std::string_view figure, const std::string& value) {
        std::printf("  %-46s %s\n", std::string(figure).c_str(), value.c_str());
    };
    std::printf("%d maps, %d starts\n", t.maps, t.starts);
    line("starts with gold within 20 steps", percent(t.gold20Share));
    line("starts with gold within 40 steps", percent(t.gold40Share));
    line("maps without every player", std::to_string(t.mapsWithoutEveryPlayer));
    line("maps whose starts are split by water", std::to_string(t.mapsSplit));
    line("starts on a small landmass", std::to_string(t.startsOnSmallLand));
    line("starts within 3 cells of the edge", std::to_string(t.startsNearEdge));
    line("open cells within 8 steps, median [least]",
         std::to_string(t.roomMedian) + " [" + std::to_string(t.roomMin) + "]");
    line("fairness spread, median [90th percentile]",
         fixed(t.spreadMedian, 2) + " [" + fixed(t.spreadP90, 2) + "]");
    line("gold mines per player, median", fixed(t.minesPerStart, 2));
    // The symmetry lines appear only when runSurvey collected figures, that is when the settings'
    // symmetry has any copies.
    if (!symmetry.empty()) {
        line("tile classes matching images, median [least]",
             medianLeastText(symmetry, &SymmetryFigures::tileClasses, true));
        line("tiles matching images, median [least]",
             medianLeastText(symmetry, &SymmetryFigures::tiles, true));
        line("units matching images, median [least]",
             medianLeastText(symmetry, &SymmetryFigures::units, true));
        line("nearest start / second nearest, median [least]",
             medianLeastText(symmetry, &SymmetryFigures::startsEvenness, false));
    }
    line("generation time per map", fixed(msPerMap, 2) + " ms");
}

// The summary, then each map's own figures (its rooms one per start), for scripts that sum
// up several surveys.
std::string symmetryJson(const SymmetryFigures& f) {
    // Four decimals, like the other shares in the JSON output.
    return "{\"tileClasses\": " + fixed(f.tileClasses, 4) + ", \"tiles\": " + fixed(f.tiles, 4) +
           ", \"units\": " + fixed(f.units, 4) +
           ", \"startsEvenness\": " + fixed(f.startsEvenness, 4) + "}";
}

// On a symmetrical map the summary and each map also carry "symmetry": its kind and figures.
void printJson(const pud::SurveySummary& t, double msPerMap,
               const std::vector<pud::MapSurveyRow>& rows, std::uint32_t firstSeed,
               const std::vector<SymmetryFigures>& symmetry, std::string_view kind) {
    // When not empty, summaryJson starts with a space and ends with a comma, so it fits between
    // "msPerMap" and "perMap" in the format; without symmetry the format's own comma is enough.
    std::string summaryJson;
    if (!symmetry.empty()) {
        summaryJson = " \"symmetry\": {\"kind\": \"" + std::string(kind) + "\"";
        const std::pair<const char*, double SymmetryFigures::*> fields[] = {
            {"tileClasses", &SymmetryFigures::tileClasses},
            {"tiles", &SymmetryFigures::tiles},
            {"units", &SymmetryFigures::units},
            {"startsEvenness", &SymmetryFigures::startsEvenness}};
        for (const auto& [name, field] : fields) {
            const MedianLeast m = medianLeast(symmetry, field);
            summaryJson += ", \"" + std::string(name) + "Median\": " + fixed(m.median, 4) + ", \"" +
                           std::string(name) + "Least\": " + fixed(m.least, 4);
        }
        summaryJson += "},";
    }
    std::printf("{\"maps\": %d, \"starts\": %d, \"gold20Share\": %s, \"gold40Share\": %s, "
                "\"mapsWithoutEveryPlayer\": %d, \"mapsSplit\": %d, \"startsOnSmallLand\": %d, "
                "\"startsNearEdge\": %d, \"roomMedian\": %d, \"roomMin\": %d, "
                "\"spreadMedian\": %s, \"spreadP90\": %s, \"minesPerStart\": %s, "
                "\"msPerMap\": %s,%s\n \"perMap\": [",
                t.maps, t.starts, fixed(t.gold20Share, 4).c_str(), fixed(t.gold40Share, 4).c_str(),
                t.mapsWithoutEveryPlayer, t.mapsSplit, t.startsOnSmallLand, t.startsNearEdge,
                t.roomMedian, t.roomMin, fixed(t.spreadMedian, 4).c_str(),
                fixed(t.spreadP90, 4).c_str(), fixed(t.minesPerStart, 4).c_str(),
                fixed(msPerMap, 3).c_str(), summaryJson.c_str());
    // Each row's seed is rebuilt as firstSeed + i with the same 32-bit wrap runSurvey used.
    // symmetry[i] is read only when symmetry is not empty, and then it holds one entry per row.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const pud::MapSurveyRow& r = rows[i];
        std::string rooms;
        for (int room : r.rooms)
            rooms += (rooms.empty() ? "" : ", ") + std::to_string(room);
        // The leading "," separates every entry after the first.
        std::printf("%s\n  {\"seed\": %u, \"players\": %d, \"starts\": %d, \"gold20\": %d, "
                    "\"gold40\": %d, \"split\": %s, \"onSmallLand\": %d, \"nearEdge\": %d, "
                    "\"rooms\": [%s], \"spread\": %s, \"goldMines\": %d%s}",
                    i ? "," : "", firstSeed + static_cast<std::uint32_t>(i), r.players, r.starts,
                    r.startsGold20, r.startsGold40, r.split ? "true" : "false", r.startsOnSmallLand,
                    r.startsNearEdge, rooms.c_str(), fixed(r.spread, 4).c_str(), r.goldMines,
                    symmetry.empty() ? ""
                                     : (", \"symmetry\": " + symmetryJson(symmetry[i])).c_str());
    }
    std::printf("]}\n");
}

} // namespace

int runSurvey(const std::vector<std::string>& args) {
    // --help is looked for before parsing, so "--count x --help" still prints the usage and gives
    // 0.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    const std::optional<SurveyRequest> request = parse(args);
    if (!request) {
        std::cerr << "Run 'forgemap survey --help' for the options.\n";
        return 2;
    }
    auto console = std::make_unique<ConsoleWorkspace>();
    // A returned exit code, from a settings mistake or a file that cannot be read, ends the survey
    // before any map is made.
    if (std::optional<int> stopped = prepareGeneration(*console, request->generation, "survey"))
        return *stopped;

    // Set only after preparation, so the messages from reading the template and the settings are
    // still shown.
    console->messages.quiet = true;
    GeneratorWorkspace& s = console->workspace;
    std::vector<pud::MapSurveyRow> rows;
    std::vector<SymmetryFigures> symmetry;
    // Read once, before the loop; the same symmetry is used for every map.
    const MapSymmetry copies = s.settings.symmetry();
    std::chrono::steady_clock::duration generating{};
    for (int i = 0; i < request->count; ++i) {
        const auto before = std::chrono::steady_clock::now();
        // The seed wraps modulo 2^32: a first seed of 4294967295 with --count 2 gives 4294967295,
        // then 0.
        s.generate(request->seed + static_cast<std::uint32_t>(i));
        // Only generate is timed; writing the scenario and surveying it are left out of msPerMap.
        generating += std::chrono::steady_clock::now() - before;
        // Each map is surveyed in its written scenario form, with the player count taken from the
        // settings.
        rows.push_back(pud::surveyMap(writeScenario(*s.map, s.settings), s.settings.playerCount()));
        if (copies.any())
            symmetry.push_back(symmetryFigures(*s.map, copies));
    }
    // The average over all maps; count is at least 1 after parse, so the division is never by
    // zero.
    const double msPerMap =
        std::chrono::duration<double, std::milli>(generating).count() / request->count;
    const pud::SurveySummary summary = pud::summarise(rows);
    if (request->json)
        printJson(summary, msPerMap, rows, request->seed, symmetry,
                  symmetryKindName(copies.exact() ? copies.kind() : SymmetryKind::Standard));
    else
        printTable(summary, msPerMap, symmetry);
    return 0;
}

} // namespace forgemap
