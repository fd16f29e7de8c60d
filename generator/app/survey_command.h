#pragma once

#include <string>
#include <vector>

namespace forgemap {

// forgemap survey [options]: many maps of one set of settings, and how playable and fair they
// are, as one table.
int runSurvey(const std::vector<std::string>& args);

} // namespace forgemap
