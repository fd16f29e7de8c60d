/*
 * Decides from the arguments whether the window is wanted, and if so loads the window library at
 * run time and calls its C entry point with argc and argv. The library is searched for beside the
 * program, then in lib/forgemap under the program folder's parent, and last by its bare name
 * through the dynamic loader's own search path. The first file that loads is used.
 */
#include "generator/app/window_loader.h"

#include "common/command_line.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>

namespace forgemap {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLibraryName = "libforgemap_window.so";
constexpr const char* kEntryName = "forgemap_window_main";

// The C entry keeps the two C++ runtimes apart: the program links its own statically.
using WindowEntry = int (*)(int argc, char** argv);

} // namespace

bool wantsWindow(const std::vector<std::string>& args) {
    if (args.empty())
        return true;
    // A single argument that starts with a dash is an option for the command line. An empty
    // argument cannot name a file.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        return false;
    std::error_code error;
    const fs::path path(args[0]);
    // A name with the .pud extension counts even if no such file exists; any other name must be an
    // existing regular file. The error code stops a failing status check from throwing.
    return pud::hasExtension(path, ".pud") || fs::is_regular_file(path, error);
}

int runWindow(int argc, char** argv) {
    const fs::path dir = pud::programDir();
    void* handle = nullptr;
    for (const fs::path& candidate :
         {dir / kLibraryName, dir.parent_path() / "lib" / "forgemap" / kLibraryName}) {
        std::error_code error;
        if (fs::exists(candidate, error)) {
            // RTLD_NOW resolves every symbol at load time, so a missing symbol fails here.
            // RTLD_LOCAL keeps the library's symbols from serving later loads.
            handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle)
                break;
        }
    }
    if (!handle)
        handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "forgemap: cannot load the window: " << dlerror() << '\n';
        return 1;
    }
    auto entry = reinterpret_cast<WindowEntry>(dlsym(handle, kEntryName));
    if (!entry) {
        std::cerr << "forgemap: " << dlerror() << '\n';
        return 1;
    }
    return entry(argc, argv);
}

} // namespace forgemap
