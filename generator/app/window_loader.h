#pragma once

#include <string>
#include <vector>

namespace forgemap {

// True when the arguments ask for the window: none at all, or one scenario file to open.
bool wantsWindow(const std::vector<std::string>& args);

// Loads the window library from beside the program (or from the installed library folder)
// and runs the window until it closes; the command line never loads Qt.
int runWindow(int argc, char** argv);

} // namespace forgemap
