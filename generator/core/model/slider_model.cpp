/*
 * Keeps the generator settings within the ranges the controls allow, using tables that pair each
 * field with a pointer to its GeneratorSettings member and its bounds. Slider maxima depend on the
 * map size index, so the slider functions need a valid mapSizeIndex first; those called with a
 * record index returns early when it is outside 0..3. SliderModel caches the ranges of the current
 * size and the base group title, and followMapProperties refreshes both. bringIntoRange repairs a
 * record read from a file, and invalidSettingsField reports the first field it would have to
 * change, checked in a matching order.
 */
#include "generator/core/model/slider_model.h"

#include <string_view>

namespace forgemap {

namespace {

// The four map sizes: indices 0..3 select an entry of each slider's max array.
constexpr int kMapSizes = 4;

// The member pointer lets one table drive reading, writing and clamping each slider; the name is
// what invalidSettingsField reports.
struct SliderTraits {
    std::string_view name;
    std::int32_t GeneratorSettings::*field;
    int min;
    std::array<int, kMapSizes> max; // at 128, 96, 64 and 32 cells
};

// In the order of Slider.
constexpr std::array<SliderTraits, kSliderCount> kSliders = {{
    {"waterOrDirtQuantity", &GeneratorSettings::waterOrDirtQuantity, 0, {150, 83, 75, 38}},
    {"waterOrDirtDensity", &GeneratorSettings::waterOrDirtDensity, 0, {15000, 10000, 6000, 3000}},
    {"grassQuantity", &GeneratorSettings::grassQuantity, 1, {150, 83, 75, 38}},
    {"grassDensity", &GeneratorSettings::grassDensity, 1, {2500, 1875, 1250, 625}},
    {"forestQuantity", &GeneratorSettings::forestQuantity, 1, {150, 83, 75, 38}},
    {"forestDensity", &GeneratorSettings::forestDensity, 1, {2500, 1875, 1250, 625}},
    {"rockQuantity", &GeneratorSettings::rockQuantity, 1, {150, 83, 75, 38}},
    {"rockDensity", &GeneratorSettings::rockDensity, 1, {2500, 1875, 1250, 625}},
    {"goldMineCount", &GeneratorSettings::goldMineCount, 1, {16, 12, 8, 4}},
    {"oilPatchCount", &GeneratorSettings::oilPatchCount, 1, {16, 12, 8, 4}},
}};

// Guards every lookup into SliderTraits::max, which would read past the array for an index outside
// 0..3.
bool isMapSizeIndex(int index) {
    return index >= 0 && index < kMapSizes;
}

struct FieldRange {
    std::string_view name;
    std::int32_t GeneratorSettings::*field;
    int min;
    int max;
};

// Checked before the sliders, whose ranges need a valid map size.
constexpr FieldRange kFieldRanges[] = {
    {"mapSizeIndex", &GeneratorSettings::mapSizeIndex, 0, 3},
    {"playerCountIndex", &GeneratorSettings::playerCountIndex, 0, 6},
    {"terrainTypeIndex", &GeneratorSettings::terrainTypeIndex, 0, 3},
    {"dirtBase", &GeneratorSettings::dirtBase, 0, 1},
    {"symmetric", &GeneratorSettings::symmetric, 0, 1},
    {"goldAmountStep", &GeneratorSettings::goldAmountStep, 1, 255},
    {"oilAmountStep", &GeneratorSettings::oilAmountStep, 1, 255},
    {"fillerTilesLevel", &GeneratorSettings::fillerTilesLevel, 0, 4},
    {"crittersLevel", &GeneratorSettings::crittersLevel, 0, 4},
    {"spotterCritters", &GeneratorSettings::spotterCritters, 0, 1},
    {"keepNormalCritters", &GeneratorSettings::keepNormalCritters, 0, 1},
    {"aiListKind", &GeneratorSettings::aiListKind, 0, 2},
    {"startOrder", &GeneratorSettings::startOrder, 0, 2},
    {"stretchSmallMaps", &GeneratorSettings::stretchSmallMaps, 0, 1},
    {"hideMap", &GeneratorSettings::hideMap, 0, 1},
    {"showCritters", &GeneratorSettings::showCritters, 0, 1},
    {"largeMiniMap", &GeneratorSettings::largeMiniMap, 0, 1},
    {"showSplash", &GeneratorSettings::showSplash, 0, 1},
};

struct PlayerFieldRange {
    std::string_view name;
    std::array<std::int32_t, kMaxPlayers> GeneratorSettings::*field;
    int max;
};

constexpr PlayerFieldRange kPlayerFieldRanges[] = {
    {"playerRace", &GeneratorSettings::playerRace, 1},
    {"playerController", &GeneratorSettings::playerController, 3},
};

// Both bounds are inclusive, so a value equal to min or max is inside.
bool outside(std::int32_t value, int min, int max) {
    return value < min || value > max;
}

// For example, nearest(300, 1, 255) gives 255 and nearest(0, 1, 255) gives 1.
std::int32_t nearest(std::int32_t value, int min, int max) {
    return value < min ? min : value > max ? max : value;
}

// Entries of the Standard, +Tides and +Expansion AI lists.
constexpr int kAiListSizes[] = {4, 32, 83};

} // namespace

// The map size index is not checked here, so callers pass 0..3; GoldMineCount at index 2 gives {1,
// 8}.
SliderRange sliderRange(Slider slider, int mapSizeIndex) {
    const SliderTraits& traits = kSliders[static_cast<std::size_t>(slider)];
    return {traits.min, traits.max[static_cast<std::size_t>(mapSizeIndex)]};
}

// The Slider value indexes kSliders directly, so the enum order must match the table order.
std::int32_t& sliderValue(GeneratorSettings& settings, Slider slider) {
    return settings.*kSliders[static_cast<std::size_t>(slider)].field;
}

std::int32_t sliderValue(const GeneratorSettings& settings, Slider slider) {
    return settings.*kSliders[static_cast<std::size_t>(slider)].field;
}

// With an invalid size index the values are left untouched rather than clamped against a wrong
// range.
void keepSlidersInRange(GeneratorSettings& settings) {
    if (!isMapSizeIndex(settings.mapSizeIndex))
        return;
    for (int i = 0; i < kSliderCount; ++i) {
        const SliderRange range = sliderRange(static_cast<Slider>(i), settings.mapSizeIndex);
        settings.*kSliders[i].field = range.clamp(settings.*kSliders[i].field);
    }
}

// The new size index is stored even when no rescaling happens.
void keepSliderPlaces(GeneratorSettings& settings, int mapSizeIndex) {
    const int from = settings.mapSizeIndex;
    settings.mapSizeIndex = mapSizeIndex;
    if (!isMapSizeIndex(from) || !isMapSizeIndex(mapSizeIndex))
        return;
    for (int i = 0; i < kSliderCount; ++i) {
        const auto slider = static_cast<Slider>(i);
        const SliderRange old = sliderRange(slider, from);
        const SliderRange now = sliderRange(slider, mapSizeIndex);
        // Guards the division below against a range of zero width.
        if (old.max == old.min)
            continue;
        std::int32_t& value = sliderValue(settings, slider);
        // Each value keeps its proportional place, rounded to nearest: waterOrDirtQuantity 75 of
        // 0..150 moved to index 3 (0..38) gives (75 * 38 + 75) / 150 = 19. The product is taken in
        // long long, and a value below the old minimum gives a negative span that the clamp brings
        // back to the new minimum.
        const long long span = static_cast<long long>(value - old.min) * (now.max - now.min);
        value = now.clamp(now.min +
                          static_cast<int>((span + (old.max - old.min) / 2) / (old.max - old.min)));
    }
}

// Index 0 is the 128-cell size.
SliderModel::SliderModel() {
    for (int i = 0; i < kSliderCount; ++i)
        ranges_[i] = sliderRange(static_cast<Slider>(i), 0);
}

// The title follows dirtBase even when the size index is invalid; only the ranges and slider
// values wait for a valid one.
void SliderModel::followMapProperties(GeneratorSettings& settings) {
    updateBaseLabel(settings);
    if (!isMapSizeIndex(settings.mapSizeIndex))
        return;
    for (int i = 0; i < kSliderCount; ++i)
        ranges_[i] = sliderRange(static_cast<Slider>(i), settings.mapSizeIndex);
    keepSlidersInRange(settings);
}

void SliderModel::updateBaseLabel(const GeneratorSettings& settings) {
    // A dirtBase of 1 titles the group "Water"; any other value gives "Dirt".
    baseGroupTitle_ = settings.dirtBase == 1 ? "Water" : "Dirt";
}

// Clamps against the cached range, not settings.mapSizeIndex, so followMapProperties must have run
// for the current size first.
void SliderModel::setPosition(GeneratorSettings& settings, Slider slider, int value) const {
    sliderValue(settings, slider) = range(slider).clamp(value);
}

void applyStartValues(GeneratorSettings& settings, SliderModel& sliders) {
    settings.playerCountIndex = 0;
    settings.mapSizeIndex = 0;
    settings.terrainTypeIndex = Era::Forest;
    settings.fillerTilesLevel = 3;
    settings.crittersLevel = 0;
    settings.keepNormalCritters = 0;
    settings.largeMiniMap = 0;
    settings.playerRace.fill(0);
    settings.playerController.fill(0);
    settings.playerAi.fill(0);
    for (const SliderTraits& slider : kSliders)
        settings.*slider.field = 0;
    settings.legacySlotA = 0;
    settings.legacySlotB = 0;
    // The sliders with minimum 1 then stand at 1.
    sliders.followMapProperties(settings);
}

// Plain fields are clamped first: this makes mapSizeIndex valid before the sliders are re-ranged
// and aiListKind 0..2 before it indexes kAiListSizes.
void bringIntoRange(GeneratorSettings& settings) {
    for (const FieldRange& range : kFieldRanges)
        settings.*range.field = nearest(settings.*range.field, range.min, range.max);
    keepSlidersInRange(settings);
    for (const PlayerFieldRange& range : kPlayerFieldRanges) {
        for (std::int32_t& value : settings.*range.field)
            value = nearest(value, 0, range.max);
    }
    // For example, aiListKind 1 allows 32 entries, so each choice is clamped to 0..31.
    const int aiEntries = kAiListSizes[settings.aiListKind];
    for (std::int32_t& choice : settings.playerAi)
        choice = nearest(choice, 0, aiEntries - 1);
    // Descriptions longer than 32 characters are cut to their first 32.
    if (settings.description.size() > 32)
        settings.description.resize(32);
    if (!symmetryKindFits(SymmetryKind::Standard, settings.playerCount()))
        settings.symmetric = 0;
    // This runs last, after symmetric has been settled by the line above.
    settings.keepStartOrderWithSymmetry();
}

// Checks in the same order as bringIntoRange; the first failing field is returned, and an empty
// string means every field passes.
std::string invalidSettingsField(const GeneratorSettings& settings) {
    for (const FieldRange& range : kFieldRanges) {
        if (outside(settings.*range.field, range.min, range.max))
            return std::string(range.name);
    }
    // mapSizeIndex passed the field checks above, so it is a valid index for sliderRange here.
    for (int i = 0; i < kSliderCount; ++i) {
        SliderRange range = sliderRange(static_cast<Slider>(i), settings.mapSizeIndex);
        if (outside(settings.*kSliders[i].field, range.min, range.max))
            return std::string(kSliders[i].name);
    }
    for (const PlayerFieldRange& range : kPlayerFieldRanges) {
        const auto& values = settings.*range.field;
        for (int player = 0; player < kMaxPlayers; ++player) {
            // For example, a race of 5 for the third player returns "playerRace[2]".
            if (outside(values[player], 0, range.max))
                return std::string(range.name) + "[" + std::to_string(player) + "]";
        }
    }
    if (settings.description.size() > 32)
        return "description";
    // Symmetry needs the player count to fit the Standard kind and also the chosen symmetryKind; a
    // startOrder other than Standard needs symmetry on.
    if (settings.symmetric && !symmetryKindFits(SymmetryKind::Standard, settings.playerCount()))
        return "symmetric";
    if (settings.symmetric && !symmetryKindFits(settings.symmetryKind, settings.playerCount()))
        return "symmetryKind";
    if (!settings.symmetric && settings.startOrder != StartOrder::Standard)
        return "startOrder";
    return {};
}

} // namespace forgemap
