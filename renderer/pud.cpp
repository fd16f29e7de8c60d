#include "pud.h"

#include "binding.h"
#include "switches.h"

#include "common/byte_reader.h"
#include "common/sections.h"

#include <cstring>
#include <unordered_set>

namespace {

// The sections the picture is drawn from: size, tiles and units (the era has a section of
// its own or its extended one). Other sections are never read, so a map without them is
// drawn all the same.
constexpr const char* kRequiredSections[] = {"DIM ", "MTXM", "UNIT"};

// Room for 1500 unit records.
constexpr std::int32_t kUnitBufferBytes = 12000;
constexpr std::int32_t kMargin = 24;

} // namespace

std::int32_t getPudDim(hpud handle) {
    const PUDSection* dim = bound::PUDfind_section(handle, pud::sectionNumber("DIM "));
    return dim && dim->size ? dim->data[0] : 0;
}

hmibmp makePudBmp(std::int32_t size) {
    return bound::make_bitmap(size, size, 8);
}

std::uint8_t* getPixmap(hmibmp picture) {
    return picture->pixels;
}

pud::FileResult PUD::load(const std::string& scenario) {
    path = scenario;
    return reload();
}

pud::FileResult PUD::reload() {
    free();
    handle = bound::PUDload(path.c_str());
    if (!handle)
        return {pud::FileResult::Failure::Format, "not a scenario file", path};
    name = filename(path.c_str());
    side = getPudDim(handle);
    if (pud::FileResult verified = verify(); !verified) {
        bound::PUDdestroy(handle);
        handle = nullptr;
        return verified;
    }
    pictureSide = side * 32;
    layerSide = pictureSide + 2 * kMargin;
    mapPicture = makePudBmp(pictureSide);
    composite = makePudBmp(pictureSide);
    unitLayer = makePudBmp(layerSide);
    bound::PUDsection_realloc(bound::PUDfind_section(handle, pud::sectionNumber("UNIT")),
                              kUnitBufferBytes);
    tiles = reinterpret_cast<const std::uint16_t*>(section("MTXM"));
    units = section("UNIT");
    unitCount = getPudUnitCount();
    tileset(tileset(-1));
    return {};
}

pud::FileResult PUD::verify() {
    std::string refused;
    for (const char* required : kRequiredSections)
        if (sectionSize(required) == 0)
            refused = "no \"" + std::string(required) + "\" section, or an empty one";
    if (refused.empty() && sectionSize("ERA ") < 2 && sectionSize("ERAX") < 2)
        refused = "no \"ERA \" or \"ERAX\" section";
    // The size is taken from the first byte of "DIM "; the message gives the whole words. A
    // map that is not square would be drawn as a square of its width: it is refused.
    const std::uint8_t* dim = sectionSize("DIM ") >= 4 ? section("DIM ") : nullptr;
    const bool square = !dim || pud::le16(dim) == pud::le16(dim + 2);
    if (refused.empty() && (!square || (side != 32 && side != 64 && side != 96 && side != 128))) {
        refused = "the map is " +
                  (dim ? std::to_string(pud::le16(dim)) + " x " + std::to_string(pud::le16(dim + 2))
                       : std::to_string(side) + " x " + std::to_string(side)) +
                  "; mapcam draws maps of 32, 64, 96 or 128 tiles a side";
    }
    const std::uint32_t mapBytes = static_cast<std::uint32_t>(side * side * 2);
    if (refused.empty() && sectionSize("MTXM") != mapBytes)
        refused = "the \"MTXM\" section holds " + std::to_string(sectionSize("MTXM")) +
                  " bytes, not the " + std::to_string(mapBytes) + " of a " + std::to_string(side) +
                  " x " + std::to_string(side) + " map";
    if (refused.empty())
        return {};
    return {pud::FileResult::Failure::Format, refused, path};
}

std::uint8_t* PUD::section(const char* sectionId) {
    const PUDSection* found = bound::PUDfind_section(handle, pud::sectionNumber(sectionId));
    return found ? found->data : nullptr;
}

std::uint32_t PUD::sectionSize(const char* sectionId) {
    const PUDSection* found = bound::PUDfind_section(handle, pud::sectionNumber(sectionId));
    return found ? found->size : 0;
}

std::int32_t PUD::getPudUnitCount() {
    return static_cast<std::int32_t>(sectionSize("UNIT") / 8);
}

// The resource library holds eras 0..3 only: a larger era is drawn as era 0.
std::int32_t PUD::tileset(std::int32_t newEra) {
    std::uint8_t* extended = sectionSize("ERAX") >= 2 ? section("ERAX") : nullptr;
    std::uint8_t* plain = sectionSize("ERA ") >= 2 ? section("ERA ") : nullptr;
    const std::int32_t current = extended ? pud::le16(extended) : plain ? pud::le16(plain) : 0;
    if (newEra < 0)
        return current;
    for (std::uint8_t* value : {extended, plain})
        if (value) {
            value[0] = static_cast<std::uint8_t>(newEra);
            value[1] = static_cast<std::uint8_t>(newEra >> 8);
        }
    era = newEra <= 3 ? newEra : 0;
    bound::PUDtileset(bound::RESgetTileset(era));
    for (hmibmp picture : {mapPicture, unitLayer, composite})
        bound::set_palette(picture, bound::RESgetPalette(era));
    updateMap();
    updateDisplay();
    return current;
}

void PUD::updateMap() {
    bound::PUDtileset(bound::RESgetTileset(era));
    bound::PUDrenderMap(mapPicture, tiles, side);
}

// GRPdraw cannot clip: a sprite whose frame box would leave the unit layer (a unit placed
// off the map, or a building reaching more than the margin past the edge) is left out.
bool PUD::spriteFits(std::uint8_t type, std::int64_t x, std::int64_t y, bool mobile) const {
    const std::uint8_t* sheet = type < kRESSpriteTableSize ? bound::RESgetGrp()[type] : nullptr;
    if (!sheet)
        return true;
    const std::int64_t width = pud::le16(sheet + 2);
    const std::int64_t height = pud::le16(sheet + 4);
    if (mobile) {
        x -= width / 2;
        y -= height / 2;
    }
    return x >= 0 && y >= 0 && x + width <= layerSide && y + height <= layerSide;
}

// A sprite is drawn opaque, so a draw that a later record repeats exactly (same place,
// sprite, owner, frame and mirror) is wholly painted over by it: only the last of each is
// drawn. A unit section of a million copies of one record is then a few draws, and every
// picture stays as drawing all of them makes it.
std::vector<bool> PUD::lastOfEachDraw() const {
    std::vector<bool> last(static_cast<std::size_t>(unitCount));
    std::unordered_set<std::uint64_t> later;
    for (std::int32_t i = unitCount - 1; i >= 0; --i) {
        const std::uint8_t* record = units + 8 * i;
        const bool mobile = record[4] <= 0x39;
        const std::uint64_t frame = mobile ? static_cast<std::uint64_t>(i % 4) : 4;
        const std::uint64_t key = (std::uint64_t{pud::le32(record)} << 32) |
                                  (std::uint64_t{record[4]} << 16) |
                                  (std::uint64_t{record[5]} << 8) | frame;
        last[static_cast<std::size_t>(i)] = later.insert(key).second;
    }
    return last;
}

void PUD::updateUnits() {
    bound::zero_bitmap(unitLayer);
    std::uint8_t* layer = getPixmap(unitLayer);
    const std::int64_t stride = layerSide;
    const std::vector<bool> drawn = lastOfEachDraw();
    for (std::int32_t i = 0; i < unitCount; ++i) {
        if (!drawn[static_cast<std::size_t>(i)])
            continue;
        const std::uint8_t* record = units + 8 * i;
        const std::int64_t x = pud::le16(record);
        const std::int64_t y = pud::le16(record + 2);
        const std::uint8_t type = record[4];
        const std::uint8_t owner = record[5];
        const bool mobile = type <= 0x39;
        const std::int64_t px = 32 * x + (mobile ? kMargin + 16 : kMargin);
        const std::int64_t py = 32 * y + (mobile ? kMargin + 16 : kMargin);
        if (!spriteFits(type, px, py, mobile))
            continue;
        if (mobile)
            bound::GRPdraw(type, i % 4, layer + py * stride + px, layerSide, owner, 1, i % 2);
        else
            bound::GRPdraw(type, 0, layer + py * stride + px, layerSide, owner, 0, 0);
    }
}

void PUD::updateUnitDisplay() {
    bound::copy_image(unitLayer, kMargin, kMargin, pictureSide, pictureSide, composite, 0, 0, 0);
}

void PUD::updateDisplay() {
    bound::copy_full_image(composite, mapPicture, -1);
    updateUnitDisplay();
}

// Pictures are forgotten, not released: the library offers no way to release them.
void PUD::free() {
    if (handle)
        bound::PUDdestroy(handle);
    handle = nullptr;
    tiles = nullptr;
    units = nullptr;
    unitCount = 0;
    mapPicture = unitLayer = composite = nullptr;
}
