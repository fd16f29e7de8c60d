#include "generator/app/console_workspace.h"

#include "common/command_line.h"
#include "common/file_io.h"

#include <iostream>
#include <system_error>
#include <vector>

namespace forgemap {

namespace fs = std::filesystem;

namespace {

fs::path currentDirectory() {
    std::error_code error;
    fs::path dir = fs::current_path(error);
    return error ? fs::path(".") : dir;
}

} // namespace

ConsoleWorkspace::ConsoleWorkspace()
    : workspace(messages, files, currentDirectory(), pud::programDir()) {}

bool ConsoleWorkspace::start(const std::optional<fs::path>& templateFile) {
    workspace.applyStartValues();
    if (templateFile) {
        // A template that was asked for and cannot be used ends the command: the built-in
        // one would give another map for the same seed.
        std::vector<std::uint8_t> bytes;
        if (pud::FileResult read = pud::readFile(*templateFile, bytes); !read) {
            std::cerr << "forgemap: " << read.error << '\n';
            return false;
        }
        return workspace.mapCommands.loadTemplate({*templateFile});
    }
    // Without any template the map keeps its built-in copy of the shipped one.
    std::error_code error;
    std::vector<fs::path> found;
    for (const auto& candidate : workspace.templateCandidates()) {
        if (fs::is_regular_file(candidate, error))
            found.push_back(candidate);
    }
    if (!found.empty())
        return workspace.mapCommands.loadTemplate(found);
    builtInTemplate = true;
    return true;
}

} // namespace forgemap
