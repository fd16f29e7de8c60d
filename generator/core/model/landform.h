#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace forgemap {

// The shape of the land a generation makes before it grows grass, rock and forest. A choice
// of the generation, like the kind of symmetry: the settings files keep their fixed layout.
enum class Landform : std::int32_t {
    Standard, // water and land grown by the sliders, as always
    Islands,  // one island per start on open sea
    Rivers,   // land cut by rivers, with fords
};

inline constexpr int kLandformCount = 3;

// The command line's name ("standard", "islands", "rivers") and the window's caption.
std::string_view landformName(Landform landform);
std::optional<Landform> landformNamed(std::string_view name);
std::string_view landformCaption(Landform landform);

// The landform a preset of that name asks for: "islands" and "rivers" their own, every other
// preset the standard one.
Landform landformOfPreset(std::string_view presetName);

} // namespace forgemap
