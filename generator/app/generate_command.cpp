/*
 * Runs the generate command. It parses the arguments into a Request, checks the output names, and
 * prepares a ConsoleWorkspace from the template, the settings file or preset, and the setting
 * options. It then generates and writes one map for each seed. Setting options live in one table
 * of SettingOption rows whose apply functions change the workspace's settings, sliders or map, and
 * map properties are applied first because they set the slider ranges. With --best-of, every
 * candidate seed is generated, the bytes it would write are ranked, and the kept seed is generated
 * again to be written. Command-line mistakes travel as UsageError and end as exit status 2.
 */
#include "generator/app/generate_command.h"

#include "common/command_line.h"
#include "common/map_check/check_report.h"
#include "common/map_check/map_survey.h"
#include "generator/app/console_workspace.h"
#include "generator/core/files/presets.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/files/settings_file.h"
#include "generator/core/model/landform.h"
#include "generator/core/picture/gif_picture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

namespace forgemap {

namespace fs = std::filesystem;

namespace {

// Written out by hand for reading (options paired in columns, with notes), so an option
// added to `settingOptions()` below gets its line here too.
constexpr std::string_view kUsage = R"(Usage: forgemap generate [OPTIONS]

Generates a random map and saves it as a scenario file. The same template, settings and
seed always give the same file. The seed used is printed.

  --template FILE        template scenario (default: forgemap.dat in the current folder,
                         then beside the program)
  --settings FILE        settings file (.fgs or .fgd; default: default.fgs in the current
                         folder, then beside the program)
  --preset NAME          settings file NAME.fgs from a presets folder: the current
                         folder's presets/, then the one beside the program, then the
                         installed one. Shipped: classic (the default settings), land
                         (about 90 % land, 25-35 % forest, one sea, few lakes),
                         islands and rivers (each with --landform of its name; any
                         other preset gives the standard landform).
                         Not with --settings. Every preset but classic turns on
                         --clean-land, --deep-water and --dark-ground
  --seed N               seed for the random generator (default: from the clock)
  --count K              make K maps with seeds N, N+1, ... named OUT-<seed>.pud
  --best-of K            generate K maps with seeds N, N+1, ... and keep only the one whose
                         start positions are fairest (every start with gold within 40
                         steps, then the smallest spread; ties: lowest seed; with
                         --balanced also gold within 20 steps of every start, starts
                         joined by land, no start on a small landmass, then spread and
                         the nearest-to-farthest enemy ratio together);
                         prints each seed's figures, what decided, then the kept seed
                         and its figures.
                         The kept file is the one --seed <that seed> writes
  -o, --output OUT.pud   scenario to write (default: forgemap-<seed>.pud)
  --gif OUT.gif          also write a picture of the map
  --balanced             place starts, gold mines and oil by construction: every start
                         on the largest landmass with room for a base and a home mine
                         3-6 steps away, expansions between neighbours (the Gold Mines
                         setting), oil by each start's coast (the Oil Patches setting
                         adds more); terrain grows as without it
  --deep-water, --no-deep-water
                         open water 3 or more cells from shore becomes deep water, edged
                         with deep/shallow boundary tiles (at least two cells of shallow
                         water along every coast); ships and oil as on shallow water
  --dark-ground, --no-dark-ground
                         patches of dark grass over grass and dark dirt over dirt (one
                         per 32 x 32 cells, with their copies on a symmetrical map),
                         edged with their boundary tiles; walked on as grass and dirt
  --landform standard|islands|rivers
                         the shape of the land before grass, rock and forest grow:
                         standard (water and land grown by the sliders); islands (one
                         island per start on open sea, each with its start, gold and
                         oil placed by construction, with or without --balanced, and
                         every coast reached by ships from every other; water base);
                         rivers (dirt base cut by rivers 3-6 cells wide, two crossing
                         for 3+ players, with fords of land so every start walks to
                         every other)
  --clean-land, --no-clean-land
                         after the terrain grows, fill lakes of fewer than 16 water
                         cells with the land round them, and mend land narrower than
                         3 cells between water and rock (forest counts as land): a
                         strip joining two landmasses is widened to 3 cells or more,
                         a pass round water within one landmass is widened over the
                         water, one hemmed in by rock alone is closed with rock;
                         slivers, spurs and islets become the water or rock beside
                         them. On with --preset NAME but classic

Settings (each overrides the settings file or preset):
  --size 32|64|96|128            --players 2..8
        (--size keeps each slider of the settings at its place within the range of
         the new size)
  --era forest|winter|wasteland|swamp
  --symmetric, --no-symmetric    --dirt-base, --water-base
        (--symmetric: the turn for 2 and 4 players, 8-fold for 8, made as always)
  --symmetry turn|mirror-x|mirror-y|mirror-diagonal|mirror-antidiagonal|quadrant|eightfold
        an exactly symmetrical map of that kind: turn, mirror-x (left-right),
        mirror-y (top-bottom), the two diagonal mirrors for 2 or 4 players (4: two
        starts on each side), quadrant (both mirrors) for 4, eightfold for 8
  --description TEXT
  --water-or-dirt-quantity N     --water-or-dirt-density N
  --grass-quantity N             --grass-density N
  --forest-quantity N            --forest-density N
  --rock-quantity N              --rock-density N
  --gold-mines N                 --oil-patches N
  --gold-amount-step 1..255      --oil-amount-step 1..255   (amount = step x 2500)
  --filler-tiles none|low|medium|high|ultra
  --critters none|low|medium|high|ultra
  --spotter-critters, --no-spotter-critters
  --keep-normal-critters, --no-keep-normal-critters
  --races R,R,...                human|orc for players 1, 2, ...
  --controllers C,C,...          human|computer|rescue-passive|rescue-active
  --ai N,N,...                   AI list index for players 1, 2, ...
  --ai-list standard|tides|expansion
  --start-order standard|distributed|adjacent
  --starting-gold N, --starting-lumber N, --starting-oil N   (every player, 0..65535)

Exit status: 0 when every map was written, 1 when a file could not be read or written
(also a template or settings file that was asked for) or a map was written without
every player (too many attempts to place them), 2 for a mistake on the command
line, an output that would replace an input, or settings forgemap cannot generate from.
)";

// Thrown by the parsers and apply functions for any command-line mistake. runGenerate and
// prepareGeneration catch it, print the message with a hint to --help, and return 2.
struct UsageError {
    // The whole text after "forgemap <command>: ", and already naming the option where there is
    // one.
    std::string message;
};

// Accepts only a whole decimal string. from_chars fails on empty text, leading spaces or a '+',
// and on values outside long long, while the end check rejects trailing text such as "12x".
std::optional<long long> number(const std::string& text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Returns the position of value in names, so the order of names is the stored index: for --size,
// "128" gives 0 and "32" gives 3. Matching is exact and case-sensitive.
int choice(const std::string& option, const std::string& value,
           const std::vector<std::string_view>& names) {
    int index = 0;
    for (std::string_view name : names) {
        if (value == name)
            return index;
        ++index;
    }
    // The error lists every accepted name joined by '|', e.g. "(forest|winter|wasteland|swamp)".
    std::string allowed;
    for (std::string_view name : names)
        allowed += (allowed.empty() ? "" : "|") + std::string(name);
    throw UsageError{"--" + option + ": unknown value '" + value + "' (" + allowed + ")"};
}

// The range is -2147483647..2147483647, which fits int without loss. Out-of-range and non-numeric
// text get the same message, and callers check their own narrower ranges afterwards.
int integer(const std::string& option, const std::string& value) {
    auto parsed = number(value);
    if (!parsed || *parsed < -2147483647LL || *parsed > 2147483647LL)
        throw UsageError{"--" + option + ": not a number: '" + value + "'"};
    return static_cast<int>(*parsed);
}

// Splits on commas with getline. "human,orc" gives two items, an empty string gives none,
// "human,,orc" keeps an empty middle item, and a trailing comma adds no empty item.
std::vector<std::string> list(const std::string& value) {
    std::vector<std::string> items;
    std::stringstream stream(value);
    std::string item;
    while (std::getline(stream, item, ','))
        items.push_back(item);
    return items;
}

// The options as given, in order, and what the command itself needs.
struct Request {
    // Absent means the template is searched for by ConsoleWorkspace::start, which may fall back to
    // the built-in one.
    std::optional<fs::path> templateFile;
    std::optional<fs::path> settingsFile;
    // Turned into settingsFile by prepare, so it goes the rest of the way as a given settings
    // file.
    std::optional<std::string> preset;
    // Absent means runGenerate draws a seed from the workspace and mixes in the clock.
    std::optional<std::uint32_t> seed;
    // How many maps are written from consecutive seeds; parse keeps it at 1 or more.
    int count = 1;
    int bestOf = 0; // 0: no choosing
    // Absent gives forgemap-<seed>.pud through outputsOfSeed.
    std::optional<fs::path> output;
    std::optional<fs::path> gif;
    // Kept in command-line order. prepare moves map properties to the front and otherwise keeps
    // the order, so a later option of the same kind overrides an earlier one.
    std::vector<std::pair<std::string, std::string>> overrides; // name, value ("" for flags)
};

// A setting option applies its value as its dialog or slider would; `name` is the option's
// name as given, for the messages.
using ApplySetting =
    std::function<void(GeneratorWorkspace& s, const std::string& name, const std::string& value)>;

// One row of the table returned by settingOptions; findSettingOption looks rows up by the name
// without its leading dashes.
struct SettingOption {
    std::string_view name;
    bool flag;        // given without a value
    bool mapProperty; // applied before the others: the map's size and players set the
                      // ranges the sliders are checked in
    ApplySetting apply;
};

// The Map Generation Properties dialog re-ranges the sliders when it closes.
void closeMapProperties(GeneratorWorkspace& s) {
    // Each map-property option ends here, so slider options applied after them are checked against
    // the ranges of the new size, players or era.
    s.sliders.followMapProperties(s.settings);
}

// The range is read when the option is applied, not when the table is built. prepare applies
// --size and --players first, so the range reflects them wherever they stand on the line.
ApplySetting sliderPosition(Slider slider) {
    return [slider](GeneratorWorkspace& s, const std::string& name, const std::string& value) {
        int position = integer(name, value);
        SliderRange range = s.sliders.range(slider);
        if (position < range.min || position > range.max)
            throw UsageError{"--" + name + ": " + std::to_string(range.min) + ".." +
                             std::to_string(range.max) + " on this map size"};
        s.sliders.setPosition(s.settings, slider, position);
    };
}

void applySize(GeneratorWorkspace& s, const std::string& name, const std::string& value) {
    // Index 0 is the largest size: "64" gives 2.
    int index = choice(name, value, {"128", "96", "64", "32"});
    // Unlike the window, which keeps slider positions, the command line keeps each
    // slider's place within its range (a slider option given as well still wins).
    keepSliderPlaces(s.settings, index);
    closeMapProperties(s);
}

void applyPlayers(GeneratorWorkspace& s, const std::string& name, const std::string& value) {
    int players = integer(name, value);
    if (players < 2 || players > 8)
        throw UsageError{"--players: 2..8"};
    // The index counts from two players: 2 gives 0 and 8 gives 6.
    s.settings.playerCountIndex = players - 2;
    closeMapProperties(s);
}

void applyEra(GeneratorWorkspace& s, const std::string& name, const std::string& value) {
    // The index follows the listed order, from forest 0 to swamp 3.
    s.settings.terrainTypeIndex = choice(name, value, {"forest", "winter", "wasteland", "swamp"});
    closeMapProperties(s);
}

// A kind of symmetry makes the map symmetrical.
void applySymmetry(GeneratorWorkspace& s, const std::string& name, const std::string& value) {
    std::vector<std::string_view> names;
    // Kind 0 is left out of the names, so the index from choice is shifted by one: the first
    // listed name is stored as kind 1.
    for (int i = 1; i < kSymmetryKindCount; ++i)
        names.push_back(symmetryKindName(static_cast<SymmetryKind>(i)));
    s.settings.symmetryKind = static_cast<SymmetryKind>(choice(name, value, names) + 1);
    // Choosing a kind also turns symmetry on, so --symmetry needs no --symmetric. Both are map
    // properties and keep their order, so a later --no-symmetric still turns it off.
    s.settings.symmetric = 1;
    closeMapProperties(s);
}

using SettingsField = std::int32_t GeneratorSettings::*;

// A flag pair such as --symmetric / --no-symmetric: each sets the field to its own value.
ApplySetting setTo(SettingsField field, bool on, bool mapProperty) {
    // The bool is stored into an int32 field as 0 or 1. Only options that shape the map pass
    // mapProperty and re-range the sliders afterwards.
    return [field, on, mapProperty](GeneratorWorkspace& s, const std::string&, const std::string&) {
        s.settings.*field = on;
        if (mapProperty)
            closeMapProperties(s);
    };
}

// A choice of the generation such as --deep-water / --no-deep-water.
ApplySetting switchTo(bool GeneratorSettings::*field, bool on) {
    // Unlike setTo, it never re-ranges the sliders, and it ignores any value given with '='.
    return [field, on](GeneratorWorkspace& s, const std::string&, const std::string&) {
        s.settings.*field = on;
    };
}

// names is copied into the closure, so the list built for a table row lives as long as the option.
ApplySetting chosen(SettingsField field, std::vector<std::string_view> names) {
    return
        [field, names](GeneratorWorkspace& s, const std::string& name, const std::string& value) {
            s.settings.*field = choice(name, value, names);
        };
}

void applyDescription(GeneratorWorkspace& s, const std::string&, const std::string& value) {
    // The limit counts bytes of the string, so text with multibyte characters reaches it with
    // fewer than 32 characters.
    if (value.size() > 32)
        throw UsageError{"--description: at most 32 characters"};
    s.settings.description = value;
}

// The step itself is stored. The usage gives the amount as step × 2500, so 255 means 637500.
ApplySetting amountStep(SettingsField field) {
    return [field](GeneratorWorkspace& s, const std::string& name, const std::string& value) {
        int step = integer(name, value);
        if (step < 1 || step > 255)
            throw UsageError{"--" + name + ": 1..255"};
        s.settings.*field = step;
    };
}

using PlayerField = std::array<std::int32_t, kMaxPlayers> GeneratorSettings::*;

// Values for players 1, 2, ... separated by commas; the players not given keep theirs.
void setPerPlayer(GeneratorWorkspace& s, PlayerField field, const std::string& name,
                  const std::string& value, const std::function<int(const std::string&)>& convert) {
    auto items = list(value);
    // An empty value gives no items and is refused here; an item left empty between commas reaches
    // convert and is refused there.
    if (items.empty() || items.size() > kMaxPlayers)
        throw UsageError{"--" + name + ": give 1 to 8 values separated by commas"};
    // Only the first items.size() players change, so "--races orc" sets player 1 alone. Items
    // convert in turn, so a bad third item throws after players 1 and 2 were already set, and the
    // exception ends the command.
    for (std::size_t i = 0; i < items.size(); ++i)
        (s.settings.*field)[i] = convert(items[i]);
}

// Each comma-separated item is matched against names with the same error as a single choice,
// naming the option as typed.
ApplySetting chosenPerPlayer(PlayerField field, std::vector<std::string_view> names) {
    return
        [field, names](GeneratorWorkspace& s, const std::string& name, const std::string& value) {
            setPerPlayer(s, field, name, value,
                         [&](const std::string& item) { return choice(name, item, names); });
        };
}

// Each item only has to be an int; no bound on the AI list index is checked here.
void applyAi(GeneratorWorkspace& s, const std::string& name, const std::string& value) {
    setPerPlayer(s, &GeneratorSettings::playerAi, name, value,
                 [&](const std::string& item) { return integer(name, item); });
}

// Starting resources live in the map; the option sets them for every player.
ApplySetting startingResource(std::array<std::uint16_t, kPlayerSlotCount> GeneratorMap::*field) {
    // The amount is checked against the uint16 range before the cast, so 65535 is the largest and
    // -1 is refused rather than wrapped.
    return [field](GeneratorWorkspace& s, const std::string& name, const std::string& value) {
        int amount = integer(name, value);
        if (amount < 0 || amount > 65535)
            throw UsageError{"--" + name + ": 0..65535"};
        // Only the first kMaxPlayers slots of the map's array are filled; any slots past them keep
        // their values.
        std::fill_n(((*s.map).*field).begin(), kMaxPlayers, static_cast<std::uint16_t>(amount));
    };
}

// Built once on the first call as function-local statics, so every lookup shares one table.
const std::vector<SettingOption>& settingOptions() {
    // Through choice, none to ultra become 0 to 4.
    static const std::vector<std::string_view> kLevels = {"none", "low", "medium", "high", "ultra"};
    using G = GeneratorSettings;
    // Names are unique, so the linear search in findSettingOption finds one row. The order of rows
    // does not set the order options are applied in; prepare takes that from the command line.
    static const std::vector<SettingOption> kOptions = {
        {"water-or-dirt-quantity", false, false, sliderPosition(Slider::WaterOrDirtQuantity)},
        {"water-or-dirt-density", false, false, sliderPosition(Slider::WaterOrDirtDensity)},
        {"grass-quantity", false, false, sliderPosition(Slider::GrassQuantity)},
        {"grass-density", false, false, sliderPosition(Slider::GrassDensity)},
        {"forest-quantity", false, false, sliderPosition(Slider::ForestQuantity)},
        {"forest-density", false, false, sliderPosition(Slider::ForestDensity)},
        {"rock-quantity", false, false, sliderPosition(Slider::RockQuantity)},
        {"rock-density", false, false, sliderPosition(Slider::RockDensity)},
        {"gold-mines", false, false, sliderPosition(Slider::GoldMineCount)},
        {"oil-patches", false, false, sliderPosition(Slider::OilPatchCount)},
        {"size", false, true, applySize},
        {"players", false, true, applyPlayers},
        {"era", false, true, applyEra},
        {"symmetric", true, true, setTo(&G::symmetric, true, true)},
        {"no-symmetric", true, true, setTo(&G::symmetric, false, true)},
        {"symmetry", false, true, applySymmetry},
        {"dirt-base", true, true, setTo(&G::dirtBase, true, true)},
        {"water-base", true, true, setTo(&G::dirtBase, false, true)},
        {"description", false, false, applyDescription},
        {"gold-amount-step", false, false, amountStep(&G::goldAmountStep)},
        {"oil-amount-step", false, false, amountStep(&G::oilAmountStep)},
        {"filler-tiles", false, false, chosen(&G::fillerTilesLevel, kLevels)},
        {"critters", false, false, chosen(&G::crittersLevel, kLevels)},
        {"spotter-critters", true, false, setTo(&G::spotterCritters, true, false)},
        {"no-spotter-critters", true, false, setTo(&G::spotterCritters, false, false)},
        {"keep-normal-critters", true, false, setTo(&G::keepNormalCritters, true, false)},
        {"no-keep-normal-critters", true, false, setTo(&G::keepNormalCritters, false, false)},
        {"races", false, false, chosenPerPlayer(&G::playerRace, {"human", "orc"})},
        {"controllers", false, false,
         chosenPerPlayer(&G::playerController,
                         {"human", "computer", "rescue-passive", "rescue-active"})},
        {"ai", false, false, applyAi},
        {"ai-list", false, false, chosen(&G::aiListKind, {"standard", "tides", "expansion"})},
        {"start-order", false, false,
         chosen(&G::startOrder, {"standard", "distributed", "adjacent"})},
        {"starting-gold", false, false, startingResource(&GeneratorMap::startGold)},
        {"starting-lumber", false, false, startingResource(&GeneratorMap::startLumber)},
        {"starting-oil", false, false, startingResource(&GeneratorMap::startOil)},
        {"balanced", true, false, switchTo(&G::balanced, true)},
        {"deep-water", true, false, switchTo(&G::deepWater, true)},
        {"no-deep-water", true, false, switchTo(&G::deepWater, false)},
        {"dark-ground", true, false, switchTo(&G::darkGround, true)},
        {"no-dark-ground", true, false, switchTo(&G::darkGround, false)},
        {"landform", false, false,
         [](GeneratorWorkspace& s, const std::string& name, const std::string& value) {
             // Unlike --symmetry, every landform from 0 is offered, so the index from choice is
             // the Landform value itself.
             std::vector<std::string_view> names;
             for (int i = 0; i < kLandformCount; ++i)
                 names.push_back(landformName(static_cast<Landform>(i)));
             s.settings.landform = static_cast<Landform>(choice(name, value, names));
         }},
        {"clean-land", true, false, switchTo(&G::cleanLand, true)},
        {"no-clean-land", true, false, switchTo(&G::cleanLand, false)},
    };
    return kOptions;
}

// A linear search over the table. It returns null for any name not in it, including run options
// such as seed, which parse handles itself.
const SettingOption* findSettingOption(std::string_view name) {
    const auto& options = settingOptions();
    auto found = std::find_if(options.begin(), options.end(),
                              [name](const SettingOption& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

// parse asks this to decide whether the next argument is the option's value; a name not in the
// table counts as taking a value.
bool isFlag(const std::string& name) {
    const SettingOption* option = findSettingOption(name);
    return option && option->flag;
}

// Used by prepare's stable_partition; a name not in the table counts as not a map property.
bool isMapProperty(const std::string& name) {
    const SettingOption* option = findSettingOption(name);
    return option && option->mapProperty;
}

// Passes the name on so every error from apply names the option as it was typed.
void applyOverride(GeneratorWorkspace& s, const std::string& name, const std::string& value) {
    const SettingOption* option = findSettingOption(name);
    if (!option)
        throw UsageError{"unknown option --" + name};
    option->apply(s, name, value);
}

// Walks the arguments once. Each must start with "--", and the value follows '=' or, for an option
// that is not a flag, is the next argument. "--seed=7" and "--seed 7" give the same seed, while
// "--balanced 7" fails with unexpected argument '7'.
Request parse(const std::vector<std::string>& args) {
    Request request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // Only a separate "-o" is translated; "-o=x" does not start with "--" and fails as an
        // unexpected argument.
        if (arg == "-o")
            arg = "--output";
        if (arg.rfind("--", 0) != 0)
            throw UsageError{"unexpected argument '" + arg + "'"};
        std::string name = arg.substr(2);
        std::string value;
        // npos when there is no '=', and then substr(0, eq) below gives the whole name.
        const std::size_t eq = name.find('=');
        // An unknown name is said as such, not as an option missing its value.
        static constexpr std::string_view kRunOptions[] = {"template", "settings", "preset", "seed",
                                                           "count",    "best-of",  "output", "gif"};
        if (const std::string bare = name.substr(0, eq);
            !findSettingOption(bare) && std::find(std::begin(kRunOptions), std::end(kRunOptions),
                                                  bare) == std::end(kRunOptions))
            throw UsageError{"unknown option --" + bare};
        if (eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (!isFlag(name)) {
            // The next argument is taken even when it starts with "--", so "--seed --count" reads
            // "--count" as the seed and fails there.
            if (i + 1 >= args.size())
                throw UsageError{"--" + name + " needs a value"};
            value = args[++i];
        }
        // Run options are stored in the request, and a repeated one keeps its last value. Any
        // other name is a setting option, kept with its value for prepare to apply.
        if (name == "template")
            request.templateFile = value;
        else if (name == "settings")
            request.settingsFile = value;
        else if (name == "preset")
            request.preset = value;
        else if (name == "seed") {
            auto parsed = number(value);
            // 0xFFFFFFFF is the largest uint32, so every accepted value fits the seed without
            // wrapping, and negative text is refused.
            if (!parsed || *parsed < 0 || *parsed > 0xFFFFFFFFLL)
                throw UsageError{"--seed: not a seed (0..4294967295): '" + value + "'"};
            request.seed = static_cast<std::uint32_t>(*parsed);
        } else if (name == "count") {
            request.count = integer(name, value);
            // Zero or a negative count is refused, so the write loops in runGenerate run at least
            // once.
            if (request.count < 1)
                throw UsageError{"--count: at least 1"};
        } else if (name == "best-of") {
            request.bestOf = integer(name, value);
            if (request.bestOf < 1)
                throw UsageError{"--best-of: at least 1"};
        } else if (name == "output")
            request.output = value;
        else if (name == "gif")
            request.gif = value;
        else
            request.overrides.emplace_back(name, value);
    }
    // --best-of with --count 1 is accepted, since that is the default count.
    if (request.bestOf > 0 && request.count > 1)
        throw UsageError{"--best-of and --count do not go together"};
    // Both would name the settings file, and prepare would make the preset's file replace the
    // given one.
    if (request.preset && request.settingsFile)
        throw UsageError{"--preset and --settings do not go together"};
    return request;
}

// The file of the preset asked for; an unknown name is a mistake on the command line.
fs::path presetFile(const GeneratorWorkspace& s, const std::string& name) {
    // findPreset searches the folders from presetFolders. When it finds nothing, every preset name
    // in those folders is listed, or "none".
    const std::vector<fs::path> folders = presetFolders(s.startDir, s.programDir);
    if (std::optional<fs::path> file = findPreset(name, folders))
        return *file;
    std::string found;
    for (const std::string& known : presetNames(folders))
        found += (found.empty() ? "" : ", ") + known;
    throw UsageError{"--preset: unknown preset '" + name +
                     "' (presets found: " + (found.empty() ? "none" : found) + ")"};
}

// The settings file given, or the default one as the program reads it at start.
bool readSettings(GeneratorWorkspace& s, const std::optional<fs::path>& given) {
    // A file that was asked for must read completely; false here makes prepare stop with exit
    // status 1.
    if (given) {
        SettingsReadResult result =
            readSettingsFile(*given, s.settings, s.sliders, *s.map, s.messages);
        return result.complete;
    }
    // The error code keeps is_regular_file from throwing, so an unreadable folder counts as one
    // without default.fgs.
    std::error_code error;
    for (const fs::path& dir :
         {s.startDir, s.programDir, pud::installedDataDir(s.programDir, "forgemap")}) {
        // The first default.fgs among the start folder, the program folder and the installed data
        // folder is read, and its outcome is ignored. With none found, the start values stay and
        // the result is still true.
        if (fs::is_regular_file(dir / "default.fgs", error)) {
            readSettingsFile(dir / "default.fgs", s.settings, s.sliders, *s.map, s.messages);
            break;
        }
    }
    return true;
}

// Inserts "-<seed>" before the extension: out/map.pud with seed 42 gives out/map-42.pud, and a
// name without an extension just gets the suffix.
fs::path numbered(const fs::path& path, std::uint32_t seed) {
    fs::path out = path;
    out.replace_filename(path.stem().string() + "-" + std::to_string(seed) +
                         path.extension().string());
    return out;
}

// Why settings forgemap cannot generate from are refused, in the terms of the options.
std::string refusal(const std::string& field, const GeneratorSettings& settings) {
    // Turns the field name from invalidSettingsField into a message in option terms; any other
    // field falls back to "<field> is out of range".
    if (field == "startOrder")
        return "--start-order: a start order other than standard needs a symmetric map "
               "(--symmetric)";
    if (field == "symmetric")
        return "--symmetric: a symmetric map needs 2, 4 or 8 players";
    if (field == "symmetryKind")
        return "--symmetry: " + std::string(symmetryKindName(settings.symmetryKind)) +
               " is made for " + std::string(symmetryKindPlayers(settings.symmetryKind)) +
               ", not " + std::to_string(settings.playerCount());
    return field + " is out of range";
}

// Why an output may not be written: it would replace a file the command reads, or its name
// asks for another kind of file. Empty when it may be written.
std::string outputRefusal(const Request& request, const fs::path& output,
                          const std::optional<fs::path>& gif) {
    // The checks run in order and the first refusal wins: wrong extensions, then an output on the
    // template or settings file, then a picture on the scenario.
    if (!pud::hasExtension(output, ".pud"))
        return output.string() + ": a scenario is written only to a .pud file";
    if (gif && !pud::hasExtension(*gif, ".gif"))
        return gif->string() + ": a picture is written only to a .gif file";
    // request.settingsFile holds a preset's file only after prepare has run. The check before
    // prepare sees just a given --settings file, and the numbered checks after it also see the
    // preset's file.
    for (const auto& input : {request.templateFile, request.settingsFile}) {
        if (input && (pud::sameFile(*input, output) || (gif && pud::sameFile(*input, *gif))))
            return input->string() + ": the output must not be an input file";
    }
    if (gif && (pud::sameFile(output, *gif) || output == *gif))
        return gif->string() + ": the picture must not be the scenario file";
    return {};
}

// Two runs in the same second get different seeds: the clock's finer part is mixed in.
std::uint32_t finerClock() {
    // Nanoseconds since the epoch, with the high 32 bits folded onto the low ones by XOR, so both
    // the seconds and the sub-second part change the result.
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch() / std::chrono::nanoseconds(1));
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

// How one seed's map ranks for --best-of, lowest first, with the name of each part for the
// line that says what decided. Balanced maps weigh more: gold within 20 steps of every start,
// starts joined by land, no start on a small landmass, and the ratio of the nearest to the
// farthest enemy.
struct SeedRank {
    // Compared lexicographically by std::vector's operator<, so the first differing part decides
    // and later parts only break ties.
    std::vector<double> parts;
    // names[i] labels parts[i]; fairestSeed prints the name of the first part in which the two
    // best ranks differ.
    std::vector<std::string_view> names;

    // The only way parts grow, so names and parts always have the same length.
    void add(std::string_view name, double value) {
        names.push_back(name);
        parts.push_back(value);
    }
    bool operator<(const SeedRank& other) const { return parts < other.parts; }
};

// Builds the printed figures line alongside the rank. Yes-or-no flaws enter as 0 or 1, so a map
// with a flaw ranks after every map without it: incomplete placement first, then error findings,
// then a start with no gold within 40 steps.
SeedRank rankOfMap(const GeneratorWorkspace& s, const std::vector<std::uint8_t>& file,
                   const pud::CheckResult& result, std::string& line) {
    const double spread = pud::fairnessSpread(result.starts);
    const bool withoutGold =
        std::any_of(result.starts.begin(), result.starts.end(),
                    [](const pud::StartFigures& start) { return start.goldWithin40 == 0; });
    // Scratch space for the two %.2f figures, each appended to the line in turn.
    char text[64];
    std::snprintf(text, sizeof text, "spread %.2f", spread);
    line = text;
    line += withoutGold ? ", a start without gold" : "";
    line += result.hasError() ? ", error findings" : "";
    SeedRank rank;
    rank.add("every player placed", s.state.placementIncomplete);
    rank.add("no error findings", result.hasError());
    rank.add("gold within 40 steps of every start", withoutGold);
    // A balanced map has the same parts in the same places for every seed, so ranks from one run
    // always compare part by part.
    if (s.settings.balanced) {
        const pud::MapSurveyRow row = pud::surveyMap(file, s.settings.playerCount());
        // Only starts whose nearest enemy is reached over land count. nearest stays 0 until the
        // first such start, so the minimum starts from that start's figure.
        int nearest = 0, farthest = 0;
        for (const pud::StartFigures& start : result.starts) {
            if (start.enemyReach != pud::EnemyReach::Land)
                continue;
            nearest = nearest == 0 ? start.nearestEnemy : std::min(nearest, start.nearestEnemy);
            farthest = std::max(farthest, start.nearestEnemy);
        }
        // With no start reached over land, farthest stays 0 and the ratio is 0, the least even
        // value. Nearest enemies of 30, 40 and 60 steps give 30 / 60 = 0.5.
        const double ratio = farthest > 0 ? static_cast<double>(nearest) / farthest : 0.0;
        // The count of starts itself enters the rank, so two lacking gold within 20 ranks after
        // one, not merely some after none.
        const int withoutGold20 = row.starts - row.startsGold20;
        std::snprintf(text, sizeof text, ", enemy ratio %.2f", ratio);
        line += text;
        line +=
            withoutGold20 ? ", " + std::to_string(withoutGold20) + " without gold within 20" : "";
        line += row.split ? ", starts split by water" : "";
        line += row.startsOnSmallLand ? ", starts on small land" : "";
        rank.add("gold within 20 steps of every start", withoutGold20);
        rank.add("all starts joined by land", row.split);
        rank.add("no start on a small landmass", row.startsOnSmallLand);
        // Spread and enemy ratio weigh alike: an even map has spread 0 and ratio 1.
        rank.add("the smallest spread and the most even enemy distances", spread + (1.0 - ratio));
    } else {
        rank.add("the smallest spread", spread);
    }
    return rank;
}

// The seed among first, first + 1, ... whose map is fairest: maps with every player placed,
// no error finding and gold within 40 steps of every start first (equal starts without gold
// are no fair game), then, on balanced maps, the figures of rankOfMap, then the smallest
// spread, then the lowest seed. Each map is judged as the file Save Map would write.
std::uint32_t fairestSeed(GeneratorWorkspace& s, std::uint32_t first, int count) {
    std::uint32_t best = first;
    // runnerUp is the second-best rank seen. It is kept only to name the part that separated the
    // winner from it.
    std::optional<SeedRank> bestRank, runnerUp;
    // Seeds add with uint32 wraparound, so a run starting near 4294967295 continues from 0.
    for (int i = 0; i < count; ++i) {
        const std::uint32_t seed = first + static_cast<std::uint32_t>(i);
        s.generate(seed);
        // Each candidate is judged on the bytes writeScenario produces, the same bytes checkMap
        // and surveyMap read.
        const std::vector<std::uint8_t> file = writeScenario(*s.map, s.settings);
        const pud::CheckResult result = pud::checkMap(file);
        std::string line;
        SeedRank rank = rankOfMap(s, file, result, line);
        std::cout << "seed " << seed << ": " << line << '\n';
        // With a strict <, an equal rank keeps the earlier seed. When a new best arrives, the old
        // best becomes the runner-up.
        if (!bestRank || rank < *bestRank) {
            best = seed;
            runnerUp = bestRank;
            bestRank = rank;
        } else if (!runnerUp || rank < *runnerUp) {
            runnerUp = rank;
        }
    }
    // With one candidate there is no runner-up and no "decided by" line. When every part ties, the
    // earlier seed won and "the lowest seed" is named.
    if (bestRank && runnerUp) {
        std::string_view decided = "the lowest seed";
        for (std::size_t part = 0; part < bestRank->parts.size(); ++part)
            if (bestRank->parts[part] != runnerUp->parts[part]) {
                decided = bestRank->names[part];
                break;
            }
        std::cout << "seed " << best << " kept: decided by " << decided << '\n';
    }
    // runGenerate passes the kept seed on, and writeMapOfSeed generates it again before writing.
    return best;
}

// Reads the template and the settings and applies the options. The exit code when the
// command stops here, nothing when the settings can be generated from.
std::optional<int> prepare(ConsoleWorkspace& console, Request& request) {
    GeneratorWorkspace& s = console.workspace;
    if (request.preset)
        request.settingsFile = presetFile(s, *request.preset);
    // Start values and the template come first; the settings file is read over them, and the
    // options go last.
    if (!console.start(request.templateFile)) {
        std::cerr << "forgemap: "
                  << request.templateFile.value_or(fs::path("forgemap.dat")).string()
                  << ": cannot read the template\n";
        // Exit status 1: a file could not be read.
        return 1;
    }
    if (console.builtInTemplate)
        std::cerr << "forgemap: no forgemap.dat in the current folder or beside the program: "
                     "the built-in template is used\n";
    // Only a settings file that was given, or a preset's file, can fail here.
    if (!readSettings(s, request.settingsFile))
        return 1;
    // What a preset chooses beyond its file; the options that follow still win.
    if (request.preset)
        choosePresetGeneration(s.settings, *request.preset);
    // The map's size and players first: they set the ranges the sliders are checked in.
    std::stable_partition(request.overrides.begin(), request.overrides.end(),
                          [](const auto& option) { return isMapProperty(option.first); });
    // Within each group, options apply in command-line order, so with "--forest-quantity 3
    // --forest-quantity 5" the 5 wins. The first bad value throws a UsageError.
    for (const auto& [name, value] : request.overrides)
        applyOverride(s, name, value);
    // invalidSettingsField names a field it rejects, or is empty when all pass; refusal phrases it
    // as the option to change. Exit status 2.
    if (std::string field = invalidSettingsField(s.settings); !field.empty()) {
        std::cerr << "forgemap: cannot generate from these settings: " << refusal(field, s.settings)
                  << '\n';
        return 2;
    }
    s.state.holdPattern = false;
    s.state.terrainEditMode = false;
    return std::nullopt;
}

// The scenario file and picture the map of `seed` is written to.
std::pair<fs::path, std::optional<fs::path>> outputsOfSeed(const Request& request,
                                                           std::uint32_t seed) {
    // The default name is forgemap.pud, numbered by seed, so a run without -o writes
    // forgemap-<seed>.pud. "-o m.pud --count 3" with seed 7 gives m-7.pud, m-8.pud and m-9.pud,
    // and -o with one map keeps the name as given.
    fs::path output = request.output.value_or("forgemap.pud");
    if (request.count > 1 || !request.output)
        output = numbered(output, seed);
    std::optional<fs::path> gif;
    if (request.gif)
        gif = request.count > 1 ? numbered(*request.gif, seed) : *request.gif;
    return {output, gif};
}

// The map of `seed` written to its scenario file and picture (their names checked before),
// with its findings and figures when the seed was chosen for them. The exit code when the
// run stops here (a file that could not be written), nothing when it goes on.
std::optional<int> writeMapOfSeed(GeneratorWorkspace& s, const Request& request,
                                  std::uint32_t seed) {
    // Regenerates the map of seed so the saved file matches the one --best-of judged and the one
    // --seed would give.
    s.generate(seed);

    const auto [output, gif] = outputsOfSeed(request, seed);
    std::optional<pud::CheckResult> kept;
    // Only a --best-of run checks the kept map again, to print its findings and fairness table
    // after the file names.
    if (request.bestOf > 0)
        kept = pud::checkMap(writeScenario(*s.map, s.settings));
    // A failed save stops the run with 1; with --count, maps written before it stay on disk.
    if (!s.mapCommands.saveMapFile(output))
        return 1;
    std::cout << "seed " << seed << ": " << output.string();
    if (gif) {
        // The scenario is already saved when the picture fails, and it stays.
        if (!writeGifPicture(*gif, *s.map, s.settings, s.messages))
            return 1;
        std::cout << ", " << gif->string();
    }
    std::cout << '\n';
    // The findings and the table name the output file, so each line says which file it is about.
    if (kept) {
        for (const pud::Finding& finding : kept->findings)
            std::cout << pud::findingLine(output.string(), finding) << '\n';
        for (const std::string& line : pud::fairnessTable(output.string(), kept->starts))
            std::cout << line << '\n';
    }
    return std::nullopt;
}

} // namespace

// Prepares the workspace for another command that needs only the template, settings and setting
// options, and refuses run options as usage errors. It returns 1 or 2 when it stops and nothing
// when the workspace is ready; command names the caller in the messages.
std::optional<int> prepareGeneration(ConsoleWorkspace& console,
                                     const std::vector<std::string>& args,
                                     std::string_view command) {
    // Only usage errors are caught here; prepare reports its own read and settings failures and
    // returns their status.
    try {
        Request request = parse(args);
        if (request.output || request.gif || request.bestOf > 0 || request.count > 1 ||
            request.seed)
            throw UsageError{"only the template, settings and setting options go here"};
        return prepare(console, request);
    } catch (const UsageError& error) {
        std::cerr << "forgemap " << command << ": " << error.message << "\n"
                  << "Run 'forgemap " << command << " --help' for the options.\n";
        return 2;
    }
}

int runGenerate(const std::vector<std::string>& args) {
    // --help or -h anywhere wins before parsing, even as another option's value: "--description
    // -h" prints the usage.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    // Built before the try, so its construction is outside the usage-error handler.
    ConsoleWorkspace console;
    GeneratorWorkspace& s = console.workspace;
    try {
        Request request = parse(args);
        // The names as given are checked before anything is read, the numbered ones as
        // each map is written.
        if (request.output) {
            // Without -o this early check is skipped, and a --gif given alone is checked only
            // among the numbered names later.
            if (std::string refused = outputRefusal(request, *request.output, request.gif);
                !refused.empty()) {
                std::cerr << "forgemap: " << refused << '\n';
                return 2;
            }
        }
        if (std::optional<int> stopped = prepare(console, request))
            return *stopped;

        std::uint32_t first;
        if (request.seed) {
            first = *request.seed;
        } else {
            // Without --seed, the workspace draws a seed and finerClock's bits are XORed in. The
            // seed printed later is this mixed value, so passing it to --seed gives the same map.
            s.state.drawNewSeed();
            first = s.state.currentSeed ^ finerClock();
        }
        // With --best-of, first becomes the kept seed and count is 1, so the loops below handle
        // only that seed.
        if (request.bestOf > 0)
            first = fairestSeed(s, first, request.bestOf);
        // Every numbered name is checked before the first map is written.
        for (int i = 0; i < request.count; ++i) {
            // Every name is checked before any map is written, so a refused name in the middle of
            // a --count run leaves no files behind.
            const auto [output, gif] =
                outputsOfSeed(request, first + static_cast<std::uint32_t>(i));
            if (std::string refused = outputRefusal(request, output, gif); !refused.empty()) {
                std::cerr << "forgemap: " << refused << '\n';
                return 2;
            }
        }
        // Records a map without every player but lets the remaining maps be written.
        int exitCode = 0;
        for (int i = 0; i < request.count; ++i) {
            const std::uint32_t seed = first + static_cast<std::uint32_t>(i);
            // Only a file that could not be written stops the loop early, and maps already written
            // stay on disk.
            if (std::optional<int> stopped = writeMapOfSeed(s, request, seed))
                return *stopped;
            // The map is written all the same, but one without every player is no success.
            if (s.state.placementIncomplete)
                exitCode = 1;
        }
        return exitCode;
    } catch (const UsageError& error) {
        std::cerr << "forgemap generate: " << error.message << "\n"
                  << "Run 'forgemap generate --help' for the options.\n";
        return 2;
    }
}

} // namespace forgemap
