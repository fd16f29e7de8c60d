#pragma once

#include "common/file_io.h"
#include "common/indexed_picture.h"
#include "common/message_dialog.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace forgemap {

inline constexpr int kMinPngScale = 1;
inline constexpr int kMaxPngScale = 4;

// The whole PNG file of `picture` with each pixel a `scale` x `scale` square: 8-bit
// palette colour with the picture's 256-entry colour table, rows unfiltered.
std::vector<std::uint8_t> encodePng(const pud::IndexedPicture& picture, int scale);

// Saves the map picture, the one the GIF export writes, as a PNG file at `scale` 1 to 4,
// telling the user when that fails ("Can't open PNG for writing", "Write Error in PNG
// file"), as the GIF export does.
pud::FileResult writePngPicture(const std::filesystem::path& path, const GeneratorMap& map,
                                const GeneratorSettings& settings, int scale,
                                pud::MessageDialog& messages);

} // namespace forgemap
