#include "generator/core/picture/gif_picture.h"

#include "common/file_io.h"
#include "common/gif_encoder.h"
#include "generator/core/picture/map_picture.h"

#include <cstdint>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace forgemap {

namespace {

// The file is written as a new file in its folder and renamed into place, so it can be
// created whenever that folder takes new files and the name is not a folder.
bool canCreate(const std::filesystem::path& path) {
    const std::filesystem::path folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::error_code error;
    return !std::filesystem::is_directory(path, error) &&
           std::filesystem::is_directory(folder, error) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace

bool writeGifPicture(const std::filesystem::path& path, const GeneratorMap& map,
                     const GeneratorSettings& settings, MessageDialog& messages) {
    const std::vector<std::uint8_t> file =
        pud::encodeGif87a(buildMapPicture(map, settings.terrainTypeIndex));
    if (pud::writeFileAtomically(path, file))
        return true;
    messages.show(canCreate(path) ? "Write Error in GIF file" : "Can't open GIF for writing",
                  kProgramName, MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
}

} // namespace forgemap
