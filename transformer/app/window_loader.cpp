/*
 * Decides whether a run should open the graphical window and, if so, loads the window from a
 * shared library at run time and hands it the command line. A caller checks wantsWindow and
 * displayAvailable, then calls runWindow. runWindow returns the window's exit code, or 1 when the
 * library or its entry point cannot be loaded.
 */
#include "transformer/app/window_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace rotamap {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLibraryName = "librotamap_window.so";
constexpr const char* kEntryName = "rotamap_window_main";

// The C entry keeps the two C++ runtimes apart: the program links its own statically.
using WindowEntry = int (*)(int argc, char** argv);

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

fs::path programDirectory() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // Without a readable /proc/self/exe, the current directory is searched instead.
    return error ? fs::path(".") : self.parent_path();
}

} // namespace

bool wantsWindow(const std::vector<std::string>& args, const std::vector<std::string>& commands) {
    // An empty list gives true, because none_of over nothing is true. A path that does not exist
    // counts as not a regular file, and the error_code overload keeps that from throwing.
    return std::none_of(args.begin(), args.end(), [&](const std::string& arg) {
        std::error_code error;
        return arg.empty() || arg[0] == '-' ||
               std::find(commands.begin(), commands.end(), arg) != commands.end() ||
               !fs::is_regular_file(arg, error);
    });
}

bool displayAvailable() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

int runWindow(int argc, char** argv) {
    const fs::path dir = programDirectory();
    void* handle = nullptr;
    for (const fs::path& candidate :
         {dir / kLibraryName, dir.parent_path() / "lib" / "rotamap" / kLibraryName}) {
        std::error_code error;
        if (fs::exists(candidate, error)) {
            // RTLD_NOW resolves every symbol at load, so an incomplete library fails here. A
            // candidate that exists but fails to load hands over to the next one.
            handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle)
                break;
        }
    }
    if (!handle) {
        std::cerr << "rotamap: cannot load the window: " << kLibraryName << '\n';
        return 1;
    }
    auto entry = reinterpret_cast<WindowEntry>(dlsym(handle, kEntryName));
    if (!entry) {
        std::cerr << "rotamap: " << dlerror() << '\n';
        return 1;
    }
    return entry(argc, argv);
}

} // namespace rotamap
