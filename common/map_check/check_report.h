#pragma once

#include "common/map_check/map_check.h"

#include <string>
#include <string_view>
#include <vector>

namespace pud {

// "FILE: severity code (x, y) sentence"; "(-, -)" for a finding about no one cell.
std::string findingLine(std::string_view file, const Finding& finding);

// The fairness table of one file: a heading line "FILE: fairness", a line of column names
// and one line per start position, then the spread. Empty without start positions.
std::vector<std::string> fairnessTable(std::string_view file,
                                       const std::vector<StartFigures>& starts);

// The same findings and figures as one JSON object.
std::string checkJson(std::string_view file, const CheckResult& result);

} // namespace pud
