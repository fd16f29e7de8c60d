#pragma once

#include "pud_info.h"

#include <string>

namespace mapvista {

// The figures of the information text as one JSON object (no line end).
std::string BuildJson(const CPudInfo& info);

// Text in the Windows Latin-1 code page as UTF-8.
std::string windows1252ToUtf8(std::string_view text);

} // namespace mapvista
