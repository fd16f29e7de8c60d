#pragma once

#include <string>
#include <string_view>

namespace pud {

// `text` with every byte that is not part of a well-formed UTF-8 sequence replaced by
// U+FFFD, so that a file name of any bytes can stand in a JSON string.
std::string validUtf8(std::string_view text);

} // namespace pud
