#include "generator/app/session.h"

#include <system_error>

namespace forgemap {

namespace fs = std::filesystem;

fs::path programDirectory() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path(".") : self.parent_path();
}

namespace {

fs::path currentDirectory() {
    std::error_code error;
    fs::path dir = fs::current_path(error);
    return error ? fs::path(".") : dir;
}

} // namespace

Session::Session()
    : startDir(currentDirectory()), programDir(programDirectory()),
      settingsCommands(map, settings, sliders, messages, files, startDir) {}

bool Session::start(const std::optional<fs::path>& templateFile) {
    applyStartValues(settings, sliders);
    if (templateFile) {
        std::error_code error;
        if (!fs::is_regular_file(*templateFile, error))
            return false;
        mapCommands.loadTemplate({*templateFile});
        return true;
    }
    // Without any template the map keeps its built-in copy of the shipped one.
    std::error_code error;
    std::vector<fs::path> found;
    for (const auto& candidate : templateCandidates(startDir, programDir)) {
        if (fs::is_regular_file(candidate, error))
            found.push_back(candidate);
    }
    if (!found.empty())
        mapCommands.loadTemplate(found);
    return true;
}

} // namespace forgemap
