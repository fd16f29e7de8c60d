#pragma once

// The two libraries' functions, bound by name from the program's own folder before main
// runs. A library or function that is missing leaves its pointer null.

#include "renderer/wc2/vornwc2.h"

#include <string>

namespace bound {

inline decltype(&::RESgetTileset) RESgetTileset = nullptr;
inline decltype(&::RESgetPalette) RESgetPalette = nullptr;
inline decltype(&::RESgetGrp) RESgetGrp = nullptr;
inline decltype(&::RESgetName) RESgetName = nullptr;

inline decltype(&::PUDload) PUDload = nullptr;
inline decltype(&::PUDdestroy) PUDdestroy = nullptr;
inline decltype(&::PUDfind_section) PUDfind_section = nullptr;
inline decltype(&::PUDsection_count) PUDsection_count = nullptr;
inline decltype(&::PUDsection_realloc) PUDsection_realloc = nullptr;
inline decltype(&::PUDtileset) PUDtileset = nullptr;
inline decltype(&::PUDrenderMap) PUDrenderMap = nullptr;
inline decltype(&::make_bitmap) make_bitmap = nullptr;
inline decltype(&::zero_bitmap) zero_bitmap = nullptr;
inline decltype(&::set_palette) set_palette = nullptr;
inline decltype(&::copy_image) copy_image = nullptr;
inline decltype(&::copy_full_image) copy_full_image = nullptr;
inline decltype(&::size_bitmap) size_bitmap = nullptr;
inline decltype(&::save_bitmap) save_bitmap = nullptr;
inline decltype(&::save_jpeg) save_jpeg = nullptr;
inline decltype(&::save_error) save_error = nullptr;
inline decltype(&::GRPinit) GRPinit = nullptr;
inline decltype(&::GRPdraw) GRPdraw = nullptr;

// Why binding is incomplete ("libVornRES.so: cannot open ...", "VornWC2: save_jpeg"), or
// empty when every pointer is set.
const std::string& missing();

} // namespace bound
