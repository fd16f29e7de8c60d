#pragma once

#include "browser/core/map_entry.h"
#include "common/file_io.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mapvista {

// The report of a whole collection as CSV: a header line, then one line per file in the
// given order, fields quoted where they hold a comma, a quote or a line break. A file that
// did not load has its name, its path and why, and no figures.
std::string csvReport(const std::vector<MapEntry>& entries);

// Writes csvReport(entries) to `path` whole or not at all.
pud::FileResult writeCsvReport(const std::filesystem::path& path,
                               const std::vector<MapEntry>& entries);

} // namespace mapvista
