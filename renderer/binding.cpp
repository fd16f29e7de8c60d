/*
 * Opens the VornRES and VornWC2 libraries from the program's private library folder and fills each
 * bound:: pointer by name during static initialization, before main runs. A failure leaves its
 * pointer null, and firstMissing keeps only the first reason: the dlerror text of a library that
 * would not open, or "library: function" for a symbol not found.
 */
#include "binding.h"

#include "common/command_line.h"

#include <dlfcn.h>
#include <filesystem>

namespace bound {
namespace {

// Stays empty while everything binds. Once set it is never overwritten, so later failures go
// unreported.
std::string firstMissing;

void* open(const char* name) {
    const std::filesystem::path path = pud::privateLibrary("mapcam", name);
    // RTLD_NOW resolves the library's own undefined symbols at load time, so a library that cannot
    // be completed fails here rather than during drawing.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library && firstMissing.empty())
        firstMissing = dlerror();
    return library;
}

template <typename Function>
void find(void* library, const char* libraryName, const char* name, Function& pointer) {
    // A library that did not open adds no message per function, since open already recorded why.
    if (library)
        pointer = reinterpret_cast<Function>(dlsym(library, name));
    if (library && !pointer && firstMissing.empty())
        firstMissing = std::string(libraryName) + ": " + name;
}

bool bindLibraries() {
    void* res = open("VornRES");
    find(res, "VornRES", "RESgetTileset", RESgetTileset);
    find(res, "VornRES", "RESgetPalette", RESgetPalette);
    find(res, "VornRES", "RESgetGrp", RESgetGrp);
    find(res, "VornRES", "RESgetName", RESgetName);

    void* wc2 = open("VornWC2");
    find(wc2, "VornWC2", "PUDload", PUDload);
    find(wc2, "VornWC2", "PUDdestroy", PUDdestroy);
    find(wc2, "VornWC2", "PUDfind_section", PUDfind_section);
    find(wc2, "VornWC2", "PUDsection_count", PUDsection_count);
    find(wc2, "VornWC2", "PUDsection_realloc", PUDsection_realloc);
    find(wc2, "VornWC2", "PUDtileset", PUDtileset);
    find(wc2, "VornWC2", "PUDrenderMap", PUDrenderMap);
    find(wc2, "VornWC2", "make_bitmap", make_bitmap);
    find(wc2, "VornWC2", "zero_bitmap", zero_bitmap);
    find(wc2, "VornWC2", "set_palette", set_palette);
    find(wc2, "VornWC2", "copy_image", copy_image);
    find(wc2, "VornWC2", "copy_full_image", copy_full_image);
    find(wc2, "VornWC2", "size_bitmap", size_bitmap);
    find(wc2, "VornWC2", "save_bitmap", save_bitmap);
    find(wc2, "VornWC2", "save_jpeg", save_jpeg);
    find(wc2, "VornWC2", "save_error", save_error);
    find(wc2, "VornWC2", "GRPinit", GRPinit);
    find(wc2, "VornWC2", "GRPdraw", GRPdraw);
    return firstMissing.empty();
}

// Declared after firstMissing so that it is set up first.
const bool bindingDone = bindLibraries();

} // namespace

const std::string& missing() {
    return firstMissing;
}

} // namespace bound
