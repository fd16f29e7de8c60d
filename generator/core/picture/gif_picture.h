#pragma once

#include "common/message_dialog.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"

#include <filesystem>

namespace forgemap {

// Saves the map picture as a GIF file, telling the user when that fails: "Can't open GIF
// for writing" when the file cannot be opened or created (a missing folder, a read-only
// file, a folder of that name), "Write Error in GIF file" when writing it failed.
pud::FileResult writeGifPicture(const std::filesystem::path& path, const GeneratorMap& map,
                                const GeneratorSettings& settings, pud::MessageDialog& messages);

} // namespace forgemap
