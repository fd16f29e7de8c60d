#pragma once

#include "generator/core/commands/message_dialog.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"

#include <filesystem>

namespace forgemap {

// Saves the map picture as a GIF file, telling the user when that fails. True when the
// file was written.
bool writeGifPicture(const std::filesystem::path& path, const GeneratorMap& map,
                     const GeneratorSettings& settings, MessageDialog& messages);

} // namespace forgemap
