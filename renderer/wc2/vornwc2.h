#pragma once

// The interface of the rendering library VornWC2: loading scenarios, drawing tiles and
// sprites into 8-bit pictures, resizing and saving. Loaded by name at start-up; only the
// operations the renderer calls are here.
//
// On this platform addresses are 64 bits wide: the records keep their field order with
// pointer-sized address fields.

#include "resources/vornres.h"

#include <cstdint>

extern "C" {

// A section of a loaded scenario: name (4 characters as a little-endian number), a field of
// the library's own, the data size in bytes and the data, writable while it is loaded.
struct PUDSection {
    std::uint32_t name;
    std::uint32_t reserved;
    std::uint32_t size;
    std::uint8_t* data;
};

// A picture: width, height, bits per pixel (8 or 32), then the pixels, rows top to bottom
// (8 bits: one palette index per pixel, width bytes per row; 32 bits: blue, green, red,
// unused per pixel), then its palette (256 x blue, green, red, 255).
struct MIBMP {
    std::int32_t width;
    std::int32_t height;
    std::int32_t bits;
    std::uint8_t* pixels;
    std::uint8_t palette[1024];
};
typedef MIBMP* hmibmp;
typedef struct PUDHandle* hpud;

hpud PUDload(const char* path);
void PUDdestroy(hpud pud);
PUDSection* PUDfind_section(hpud pud, std::uint32_t name);
std::int32_t PUDsection_count(hpud pud);
std::uint8_t* PUDsection_realloc(PUDSection* section, std::int32_t size);
void PUDtileset(const RESTileset* tileset);
void PUDrenderMap(hmibmp picture, const std::uint16_t* tiles, std::int32_t side);

hmibmp make_bitmap(std::int32_t width, std::int32_t height, std::int32_t bits);
void zero_bitmap(hmibmp picture);
void set_palette(hmibmp picture, const std::uint8_t* palette);
void copy_image(hmibmp source, std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height, hmibmp destination, std::int32_t dx, std::int32_t dy,
                std::int32_t flags);
void copy_full_image(hmibmp destination, hmibmp source, std::int32_t flags);
hmibmp size_bitmap(hmibmp picture, std::int32_t width, std::int32_t height);
std::int32_t save_bitmap(const char* path, hmibmp picture);
std::int32_t save_jpeg(const char* path, hmibmp picture, std::int32_t quality);
// Why the last save_bitmap or save_jpeg failed; empty after one that worked.
const char* save_error();

void GRPinit(const std::uint8_t* const* sprites);
void GRPdraw(std::int32_t type, std::int32_t frame, std::uint8_t* point, std::int32_t rowLength,
             std::int32_t owner, std::int32_t mobile, std::int32_t mirror);
}
