#pragma once

// Opening a program's window. The window lives in a library of its own that is loaded only
// when a window opens, so that the command lines never load Qt.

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

// Loads `library` from beside the program (or from the installed "../lib/<program>/"), runs
// its C entry `entry` with the program's arguments until the window closes, and gives its
// exit code. The C entry keeps the two C++ runtimes apart: the programs link theirs statically.
int runWindowLibrary(std::string_view program, const char* library, const char* entry, int argc,
                     char** argv);

} // namespace pud
