#include "common/export.h"
#include "vornwc2.h"

#include "common/byte_reader.h"

#include <cstddef>

// Sprites are drawn within their sheet's frame box and nowhere else: the box is centred on
// the point for mobile units and has its upper-left corner there for buildings. The caller
// must leave room for the whole box around the point, since only the row length is known.

namespace {

const std::uint8_t* const* sheets = nullptr;

// Player colour shades follow the owner; owners 8 and above (rescue and neutral slots)
// take the neutral shades, and a negative owner keeps the sheet's own.
std::uint8_t ownerColour(std::uint8_t index, std::int32_t owner) {
    const bool shade =
        index >= kRESPlayerColourFirst && index < kRESPlayerColourFirst + kRESPlayerColourCount;
    if (!shade || owner < 0)
        return index;
    if (owner > 7)
        return static_cast<std::uint8_t>(index - kRESPlayerColourFirst + kRESNeutralColourFirst);
    return static_cast<std::uint8_t>(index + kRESPlayerColourCount * owner);
}

} // namespace

PUD_EXPORT void GRPinit(const std::uint8_t* const* sprites) {
    sheets = sprites;
}

// A frame number beyond the sheet's frames wraps round; a packet of length 0 ends its line.
PUD_EXPORT void GRPdraw(std::int32_t type, std::int32_t frame, std::uint8_t* point,
                        std::int32_t rowLength, std::int32_t owner, std::int32_t mobile,
                        std::int32_t mirror) {
    if (!sheets || !point || type < 0 || type >= kRESSpriteTableSize || !sheets[type])
        return;
    const std::uint8_t* sheet = sheets[type];
    const std::uint32_t frames = pud::le16(sheet);
    const std::int32_t boxWidth = static_cast<std::int32_t>(pud::le16(sheet + 2));
    const std::int32_t boxHeight = static_cast<std::int32_t>(pud::le16(sheet + 4));
    if (frames == 0)
        return;
    const std::uint8_t* entry =
        sheet + 6 + 8 * (static_cast<std::uint32_t>(frame < 0 ? 0 : frame) % frames);
    const std::int32_t left = entry[0], top = entry[1], width = entry[2], height = entry[3];
    const std::uint8_t* data = sheet + pud::le32(entry + 4);
    const std::ptrdiff_t stride = rowLength;
    std::uint8_t* box = point;
    if (mobile)
        box -= (boxHeight / 2) * stride + boxWidth / 2;

    for (std::int32_t line = 0; line < height && top + line < boxHeight; ++line) {
        std::uint8_t* target = box + (top + line) * stride;
        auto put = [&](std::int32_t x, std::uint8_t index) {
            const std::int32_t column = left + x;
            if (index == 0 || x >= width || column >= boxWidth)
                return;
            target[mirror ? boxWidth - 1 - column : column] = ownerColour(index, owner);
        };
        const std::uint8_t* packet = data + pud::le16(data + 2 * line);
        for (std::int32_t x = 0; x < width;) {
            const std::uint8_t head = *packet++;
            const std::int32_t length = head & (head & 0x80 ? 0x7F : 0x3F);
            if (length == 0)
                break;
            if (head & 0x80) {
                x += length;
            } else if (head & 0x40) {
                const std::uint8_t index = *packet++;
                for (std::int32_t i = 0; i < length; ++i)
                    put(x++, index);
            } else {
                for (std::int32_t i = 0; i < length; ++i)
                    put(x++, *packet++);
            }
        }
    }
}
