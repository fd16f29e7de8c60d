/*
 * Decides whether a program opens its window or runs a command line, and loads the window library
 * at run time when it is needed. runProgram lists the subcommand names plus "help", checks for a
 * display, and asks wantsWindow. Either it passes argc and argv unchanged to the library's C
 * entry, or it hands them to runSubcommand.
 */
#include "window_loader.h"

#include "command_line.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace pud {

namespace fs = std::filesystem;

bool wantsWindow(const std::vector<std::string>& args, std::span<const std::string_view> commands,
                 std::size_t maxFiles) {
    // Too many arguments rule out a window; no arguments at all pass none_of and ask for one.
    if (args.size() > maxFiles)
        return false;
    return std::none_of(args.begin(), args.end(), [&](const std::string& arg) {
        // The error_code overload keeps is_regular_file from throwing on a path it cannot inspect;
        // such a path simply counts as not a file.
        std::error_code error;
        return arg.empty() || arg[0] == '-' ||
               std::find(commands.begin(), commands.end(), arg) != commands.end() ||
               !fs::is_regular_file(arg, error);
    });
}

int runWindowLibrary(std::string_view program, const char* library, const char* entry, int argc,
                     char** argv) {
    // RTLD_NOW resolves every symbol at load time, so a library with unresolved symbols fails
    // here. RTLD_LOCAL keeps its symbols from satisfying later loads.
    void* handle = dlopen(privateLibrary(program, library).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        // dlerror can give null, so the library name is printed in its place.
        std::cerr << program << ": cannot load the window: " << (reason ? reason : library) << '\n';
        return 1;
    }
    using WindowEntry = int (*)(int argc, char** argv);
    auto run = reinterpret_cast<WindowEntry>(dlsym(handle, entry));
    if (!run) {
        std::cerr << program << ": " << dlerror() << '\n';
        return 1;
    }
    return run(argc, argv);
}

int runProgram(std::string_view program, std::string_view usage,
               std::span<const Subcommand> commands, const ProgramWindow& window, int argc,
               char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // "help" is listed first so that a file named "help" runs the help subcommand instead of
    // opening the window.
    std::vector<std::string_view> names{"help"};
    for (const Subcommand& command : commands)
        names.push_back(command.name);
    if (displayAvailable() && wantsWindow(args, names, window.maxFiles))
        return runWindowLibrary(program, window.library, window.entry, argc, argv);
    return runSubcommand(program, usage, commands, argc, argv);
}

} // namespace pud
