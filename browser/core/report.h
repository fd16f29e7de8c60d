#pragma once

#include "pud_info.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mapvista {

// `value` with comma thousands separators: 1234567 -> "1,234,567".
std::string FormatAmount(std::uint32_t value);

// The information text of a summary, one entry per line; a separator line is " ".
std::vector<std::string> BuildReport(const CPudInfo& info);

// Why the file holds too little for the figures of a report (no map size, fewer tiles
// than the size asks for); empty when it holds enough.
std::string reportRefusal(const CPudInfo& info);

// The offered name of the information file: `fileName` with its last extension (a dot
// after the first character) replaced by ".pfo".
std::string pfoFileName(const std::string& fileName);

// Writes the lines, each ended by CR LF.
pud::FileResult writePfo(const std::filesystem::path& path, const std::vector<std::string>& lines);
// The message shown when writePfo failed: "Could not open " and the file.
std::string pfoFailureMessage(const pud::FileResult& result);

// Names used by the text; codes without a name give "Unknown".
std::string_view eraText(unsigned era);
std::string_view controllerText(unsigned controller);
std::string_view raceText(unsigned race);
std::string_view playerColourName(int player);

} // namespace mapvista
