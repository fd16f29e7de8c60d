/*
 * Maps each Landform to its command-line name and window caption through one table, and looks
 * names back up. The table is indexed by the enum's value, and the Standard row serves any value
 * outside it.
 */
#include "generator/core/model/landform.h"

namespace forgemap {

namespace {

struct LandformText {
    Landform landform;
    std::string_view name;
    std::string_view caption;
};

// Rows must stay in enum order, since textOf indexes this table by the enum's integer value.
constexpr LandformText kLandforms[kLandformCount] = {
    {Landform::Standard, "standard", "Standard"},
    {Landform::Islands, "islands", "Islands, one per start"},
    {Landform::Rivers, "rivers", "Rivers with fords"},
};

const LandformText& textOf(Landform landform) {
    const auto i = static_cast<std::size_t>(landform);
    // A value outside the table falls back to row 0, the Standard landform.
    return kLandforms[i < kLandformCount ? i : 0];
}

} // namespace

std::string_view landformName(Landform landform) {
    return textOf(landform).name;
}

std::string_view landformCaption(Landform landform) {
    return textOf(landform).caption;
}

// A linear scan with exact, case-sensitive comparison, so "Islands" finds nothing.
std::optional<Landform> landformNamed(std::string_view name) {
    for (const LandformText& text : kLandforms)
        if (text.name == name)
            return text.landform;
    return std::nullopt;
}

Landform landformOfPreset(std::string_view presetName) {
    const std::optional<Landform> named = landformNamed(presetName);
    // Any name the table lacks, including an empty one, gives the standard landform rather than an
    // error.
    return named ? *named : Landform::Standard;
}

} // namespace forgemap
