#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace rotamap {

// A line of "tips.txt" is read up to its newline or this many bytes, whichever comes first;
// the rest of a longer line is read as the next line.
inline constexpr std::size_t kTipLineLimit = 999;

struct TipLine {
    std::string_view text; // as it stands in the file, newline included
    std::size_t next = 0;  // where the tip after it is looked for
};

// The first tip at or after `from` (a position kept from an earlier run, so anything),
// going round to the start of the file once. Empty lines and lines that start with a
// space, a tab or ';' are not tips. Nothing when the file holds no tip.
std::optional<TipLine> nextTip(std::string_view file, std::size_t from);

} // namespace rotamap
