#pragma once

#include <string>
#include <vector>

namespace forgemap {

// forgemap generate [options]: one Generate, or several, saved as scenario files.
int runGenerate(const std::vector<std::string>& args);

} // namespace forgemap
