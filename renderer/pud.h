#pragma once

// A loaded scenario with its pictures: the map, the unit layer (the map area with a
// 24-pixel margin for sprites reaching past the edge) and their composite. Works through
// the bound library functions, so the binding must be complete.

#include "common/file_io.h"
#include "renderer/wc2/vornwc2.h"

#include <cstdint>
#include <string>
#include <vector>

// A section name as the little-endian number of its 4 characters.

std::int32_t getPudDim(hpud handle);
hmibmp makePudBmp(std::int32_t size);
std::uint8_t* getPixmap(hmibmp picture);

class PUD {
public:
    PUD() = default;
    PUD(const PUD&) = delete;
    PUD& operator=(const PUD&) = delete;
    ~PUD() { free(); }

    // A refused scenario gives a Format failure that says why.
    pud::FileResult load(const std::string& path);
    pud::FileResult reload();
    pud::FileResult verify();
    std::uint8_t* section(const char* name);
    std::uint32_t sectionSize(const char* name);
    std::int32_t getPudUnitCount();
    std::int32_t tileset(std::int32_t era);
    void updateMap();
    void updateUnits();
    void updateUnitDisplay();
    void updateDisplay();
    hmibmp bitmap() const { return composite; }
    void free();

    hmibmp mapBitmap() const { return mapPicture; }
    hmibmp layerBitmap() const { return unitLayer; }
    std::int32_t eraInUse() const { return era; }
    const std::string& fileName() const { return name; }

private:
    std::vector<bool> lastOfEachDraw() const;
    bool spriteFits(std::uint8_t type, std::int64_t x, std::int64_t y, bool mobile) const;

    hpud handle = nullptr;
    std::int32_t era = -1;
    std::int32_t side = 0;
    std::int32_t pictureSide = 0;
    std::int32_t layerSide = 0;
    const std::uint16_t* tiles = nullptr;
    const std::uint8_t* units = nullptr;
    std::int32_t unitCount = 0;
    hmibmp mapPicture = nullptr;
    hmibmp unitLayer = nullptr;
    hmibmp composite = nullptr;
    std::string path;
    std::string name;
};
