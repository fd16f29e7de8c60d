/*
 * Draws a scenario's tiles into an 8-bit picture as 32 by 32 images taken from a tileset.
 * PUDtileset sets that shared tileset for every later PUDrenderMap call, which draws nothing until
 * a non-empty one has been set.
 */
#include "common/export.h"
#include "vornwc2.h"

#include <algorithm>
#include <cstring>

namespace {

const RESTileset* currentTileset = nullptr;

// A tile value without a key of its own is drawn with image 0.
const std::uint8_t* tileImage(const RESTileset& tileset, std::uint16_t value) {
    const std::uint16_t* end = tileset.keys + tileset.count;
    // lower_bound needs the keys sorted ascending. Each image is 1024 bytes, one byte per pixel.
    const std::uint16_t* key = std::lower_bound(tileset.keys, end, value);
    const std::uint16_t image =
        key != end && *key == value ? tileset.imageNumbers[key - tileset.keys] : 0;
    return tileset.images + image * 1024;
}

} // namespace

PUD_EXPORT void PUDtileset(const RESTileset* tileset) {
    currentTileset = tileset;
}

// Only whole tiles that fit the picture are drawn.
PUD_EXPORT void PUDrenderMap(hmibmp picture, const std::uint16_t* tiles, std::int32_t side) {
    if (!picture || !tiles || !currentTileset || !currentTileset->count || picture->bits != 8)
        return;
    // With a picture 100 pixels wide and side 4, three columns are drawn; tiles still steps by
    // side from row to row.
    const std::int32_t columns = std::min(side, picture->width / 32);
    const std::int32_t rows = std::min(side, picture->height / 32);
    for (std::int32_t ty = 0; ty < rows; ++ty)
        for (std::int32_t tx = 0; tx < columns; ++tx) {
            const std::uint8_t* image = tileImage(*currentTileset, tiles[ty * side + tx]);
            std::uint8_t* target = picture->pixels + (ty * 32) * picture->width + tx * 32;
            for (int y = 0; y < 32; ++y)
                std::memcpy(target + y * picture->width, image + y * 32, 32);
        }
}
