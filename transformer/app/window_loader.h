#pragma once

#include <string>
#include <vector>

namespace rotamap {

// True when the arguments ask for the window: none at all, or only files to open.
bool wantsWindow(const std::vector<std::string>& args, const std::vector<std::string>& commands);

// True when there is a screen to open a window on.
bool displayAvailable();

// Loads the window library from beside the program (or from the installed library folder)
// and runs the window until it closes; the command line never loads Qt.
int runWindow(int argc, char** argv);

} // namespace rotamap
