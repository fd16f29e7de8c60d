// A small stand-in for the resource library with values the tests can predict: tiles
// 0x0010 -> image 0 and 0x0050, 0x0100 -> image 1, image k of era e filled with colour
// 10 * e + k + 1; palette e holds (blue i, green 40 e, red 255 - i); a footman (type 0)
// is an 8 x 8 box with only its centre pixel (4, 4) set to player colour 208, a farm
// (type 0x3A) an 8 x 8 box with only its corner (0, 0) set to 100.

#include "common/export.h"
#include "renderer/tests/sheet_builder.h"
#include "resources/vornres.h"

#include <array>

namespace {

const std::uint16_t kKeys[] = {0x0010, 0x0050, 0x0100};
const std::uint16_t kImageNumbers[] = {0, 1, 1};

struct Data {
    std::array<std::array<std::uint8_t, 2048>, 4> images{};
    std::array<RESTileset, 4> tilesets{};
    std::array<std::array<std::uint8_t, 1024>, 4> palettes{};
    std::vector<std::uint8_t> footman, farm;
    std::array<const std::uint8_t*, kRESSpriteTableSize> sprites{};

    Data() {
        for (int era = 0; era < 4; ++era) {
            for (int i = 0; i < 2048; ++i)
                images[era][i] = static_cast<std::uint8_t>(10 * era + i / 1024 + 1);
            tilesets[era] = {3, kKeys, kImageNumbers, images[era].data()};
            for (int i = 0; i < 256; ++i) {
                std::uint8_t* entry = &palettes[era][4 * i];
                entry[0] = static_cast<std::uint8_t>(i);
                entry[1] = static_cast<std::uint8_t>(40 * era);
                entry[2] = static_cast<std::uint8_t>(255 - i);
                entry[3] = 255;
            }
        }
        sheet_builder::Frame centre(64, 0), corner(64, 0);
        centre[4 * 8 + 4] = kRESPlayerColourFirst;
        corner[0] = 100;
        footman = sheet_builder::build(8, 8, {centre});
        farm = sheet_builder::build(8, 8, {corner});
        sprites[0x00] = footman.data();
        sprites[0x3A] = farm.data();
    }
};

const Data& data() {
    static const Data instance;
    return instance;
}

} // namespace

PUD_EXPORT const RESTileset* RESgetTileset(std::int32_t era) {
    return &data().tilesets[era];
}
PUD_EXPORT const std::uint8_t* RESgetPalette(std::int32_t era) {
    return data().palettes[era].data();
}
PUD_EXPORT const std::uint8_t* const* RESgetGrp() {
    return data().sprites.data();
}
PUD_EXPORT const char* RESgetName(std::int32_t type) {
    return type == -1 ? "" : "Unit";
}
