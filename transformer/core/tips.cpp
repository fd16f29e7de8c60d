/*
 * Finds the next tip by cutting the file into lines of at most kTipLineLimit bytes, searching from
 * a clamped start to the end, then once more from the beginning.
 */
#include "tips.h"

#include <algorithm>

namespace rotamap {

namespace {

bool isTip(std::string_view line) {
    return !line.empty() && line[0] != '\t' && line[0] != '\n' && line[0] != '\r' &&
           line[0] != ' ' && line[0] != ';';
}

} // namespace

std::optional<TipLine> nextTip(std::string_view file, std::size_t from) {
    std::size_t position = std::min(from, file.size());
    for (int round = 0; round < 2; ++round) {
        while (position < file.size()) {
            const std::size_t limit = std::min(file.size(), position + kTipLineLimit);
            const std::size_t newline = file.find('\n', position);
            // A line ends just after its newline, or at the limit: 1500 bytes without a newline
            // read as 999, then 501.
            const std::size_t end = newline < limit ? newline + 1 : limit;
            const std::string_view line = file.substr(position, end - position);
            position = end;
            if (isTip(line))
                return TipLine{line, position};
        }
        position = 0;
    }
    return std::nullopt;
}

} // namespace rotamap
