/*
 * Writes the map picture as a GIF87a file: builds the indexed picture in the settings' terrain
 * colours, encodes it, writes it atomically, and on failure shows one of two messages before
 * returning the result.
 */
#include "generator/core/picture/gif_picture.h"

#include "common/file_io.h"
#include "common/gif_encoder.h"
#include "generator/core/picture/map_picture.h"

#include <cstdint>
#include <vector>

namespace forgemap {

pud::FileResult writeGifPicture(const std::filesystem::path& path, const GeneratorMap& map,
                                const GeneratorSettings& settings, pud::MessageDialog& messages) {
    const std::vector<std::uint8_t> file =
        pud::encodeGif87a(buildMapPicture(map, settings.terrainTypeIndex));
    pud::FileResult result = pud::writeFileAtomically(path, file);
    if (!result) {
        // Every failure other than opening reads as a write error.
        const bool opened = result.failure != pud::FileResult::Failure::Open;
        messages.showFileFailure(opened ? "Write Error in GIF file" : "Can't open GIF for writing",
                                 {}, pud::MessageIcon::Exclamation, result);
    }
    return result;
}

} // namespace forgemap
