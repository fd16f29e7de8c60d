#include "generator/app/session.h"

#include "common/command_line.h"
#include "common/file_io.h"

#include <iostream>

#include <system_error>

namespace forgemap {

namespace fs = std::filesystem;

namespace {

fs::path currentDirectory() {
    std::error_code error;
    fs::path dir = fs::current_path(error);
    return error ? fs::path(".") : dir;
}

} // namespace

Session::Session()
    : startDir(currentDirectory()), programDir(pud::programDir()),
      settingsCommands(map, settings, sliders, messages, files, startDir) {}

bool Session::start(const std::optional<fs::path>& templateFile) {
    applyStartValues(settings, sliders);
    if (templateFile) {
        // A template that was asked for and cannot be used ends the command: the built-in
        // one would give another map for the same seed.
        std::vector<std::uint8_t> bytes;
        if (pud::FileResult read = pud::readFile(*templateFile, bytes); !read) {
            std::cerr << "forgemap: " << read.error << '\n';
            return false;
        }
        return mapCommands.loadTemplate({*templateFile});
    }
    // Without any template the map keeps its built-in copy of the shipped one.
    std::error_code error;
    std::vector<fs::path> found;
    for (const auto& candidate : templateCandidates(startDir, programDir)) {
        if (fs::is_regular_file(candidate, error))
            found.push_back(candidate);
    }
    if (!found.empty())
        return mapCommands.loadTemplate(found);
    builtInTemplate = true;
    return true;
}

} // namespace forgemap
