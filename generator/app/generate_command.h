#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forgemap {

// forgemap generate [options]: one Generate, or several, saved as scenario files.
int runGenerate(const std::vector<std::string>& args);

struct ConsoleWorkspace;

// Reads the template and the settings into `console` and applies the setting options of `args`, as
// `generate` does, for another command that generates (`command` names it in messages). The
// exit code when it stops, nothing when the settings can be generated from.
std::optional<int> prepareGeneration(ConsoleWorkspace& console,
                                     const std::vector<std::string>& args,
                                     std::string_view command);

} // namespace forgemap
