#pragma once

// Opening a program's window. The window lives in a library of its own that is loaded only
// when a window opens, so that the command lines never load Qt.

#include "command_line.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pud {

// True when the arguments ask for a window: none at all, or up to `maxFiles` existing files,
// none of them named like one of the program's `commands` or like an option.
bool wantsWindow(const std::vector<std::string>& args, std::span<const std::string_view> commands,
                 std::size_t maxFiles);

// Loads the program's private library `library` ("forgemap_window", see `privateLibrary`),
// runs its C entry `entry` with the program's arguments until the window closes, and gives
// its exit code. The C entry keeps the two C++ runtimes apart: the programs link theirs
// statically.
int runWindowLibrary(std::string_view program, const char* library, const char* entry, int argc,
                     char** argv);

// The window of a program: its library, the library's C entry, and how many files it opens
// from the command line.
struct ProgramWindow {
    const char* library;
    const char* entry;
    std::size_t maxFiles;
};

// The main() of a program with subcommands and a window: with a display, arguments that ask
// for the window (see `wantsWindow`; "help" counts as a command) open it, anything else runs
// the named subcommand (see `runSubcommand`).
int runProgram(std::string_view program, std::string_view usage,
               std::span<const Subcommand> commands, const ProgramWindow& window, int argc,
               char** argv);

} // namespace pud
