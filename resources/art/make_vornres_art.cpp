// Paints the resource library's art and writes it as C++ source:
//   make_vornres_art <game tiles list> <output .cpp> [<preview folder>]
// With a preview folder it also writes PPM sheets of every era's tiles and of the sprites.

#include "palette.h"
#include "sprites.h"
#include "terrain.h"
#include "tile_table.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using namespace vornart;

namespace {

void writeArray(std::ostream& out, const char* type, const std::string& name,
                const std::vector<unsigned>& values) {
    out << "alignas(4) const " << type << ' ' << name << '[' << values.size() << "] = {";
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i % 32 ? "" : "\n") << values[i] << ',';
    out << "\n};\n";
}

template <class Bytes> std::vector<unsigned> widen(const Bytes& bytes) {
    return std::vector<unsigned>(bytes.begin(), bytes.end());
}

void writePpm(const std::string& path, const Canvas& c, const std::array<std::uint8_t, 1024>& pal) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << c.width << ' ' << c.height << "\n255\n";
    for (std::uint8_t p : c.pixels) {
        // Transparent sprite pixels show as magenta.
        if (p == 0)
            out << '\xFF' << '\x00' << '\xFF';
        else
            out << pal[4 * p + 2] << pal[4 * p + 1] << pal[4 * p];
    }
}

void blit(Canvas& dst, const Canvas& src, int x0, int y0) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            if (src.get(x, y))
                dst.put(x0 + x, y0 + y, src.get(x, y));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_vornres_art <game tiles list> <output .cpp> [<preview folder>]\n";
        return 2;
    }
    try {
        const TileTable table = makeTileTable(argv[1]);
        std::ostringstream out;
        out << "// Made by make_vornres_art; do not edit.\n#include \"art_data.h\"\n\nnamespace "
               "vornres {\n\n";
        writeArray(out, "std::uint16_t", "kTileKeys", widen(table.keys));
        for (int era = 0; era < kEraCount; ++era) {
            const auto e = static_cast<std::size_t>(era);
            writeArray(out, "std::uint16_t", "kImageNumbers" + std::to_string(era),
                       widen(table.imageNumbers[e]));
            std::vector<unsigned> images;
            for (std::uint16_t key : table.imageKeys[e]) {
                Canvas c = paintTile(key, era);
                images.insert(images.end(), c.pixels.begin(), c.pixels.end());
            }
            writeArray(out, "std::uint8_t", "kImages" + std::to_string(era), images);
            writeArray(out, "std::uint8_t", "kPalette" + std::to_string(era),
                       widen(makePalette(era)));
        }
        std::vector<Sheet> sheets(kSpriteTableSize);
        for (int entry = 0; entry < kSpriteTableSize; ++entry) {
            if (sheetOwner(entry) == entry) {
                sheets[static_cast<std::size_t>(entry)] = paintSheet(entry);
                writeArray(out, "std::uint8_t", "kSheet" + std::to_string(entry),
                           widen(packSheet(sheets[static_cast<std::size_t>(entry)])));
            }
        }
        out << "\nconst std::uint16_t* const kImageNumbers[4] = {kImageNumbers0, kImageNumbers1, "
               "kImageNumbers2, kImageNumbers3};\n"
               "const std::uint8_t* const kImages[4] = {kImages0, kImages1, kImages2, kImages3};\n"
               "const std::uint8_t* const kPalettes[4] = {kPalette0, kPalette1, kPalette2, "
               "kPalette3};\n"
               "const std::uint8_t* const kSpriteSheets[kRESSpriteTableSize] = {";
        for (int entry = 0; entry < kSpriteTableSize; ++entry) {
            int owner = sheetOwner(entry);
            out << (entry % 8 ? " " : "\n")
                << (owner < 0 ? std::string("nullptr") : "kSheet" + std::to_string(owner)) << ',';
        }
        out << "\n};\n\n} // namespace vornres\n";
        std::ofstream(argv[2]) << out.str();

        if (argc > 3) {
            const std::string folder = argv[3];
            for (int era = 0; era < kEraCount; ++era) {
                const auto& keys = table.imageKeys[static_cast<std::size_t>(era)];
                Canvas sheet(32 * 20, 32 * static_cast<int>((keys.size() + 19) / 20));
                for (std::size_t i = 0; i < keys.size(); ++i)
                    blit(sheet, paintTile(keys[i], era), 32 * static_cast<int>(i % 20),
                         32 * static_cast<int>(i / 20));
                writePpm(folder + "/tiles" + std::to_string(era) + ".ppm", sheet, makePalette(era));
            }
            Canvas units(16 * 136, 9 * 136);
            int slot = 0;
            for (int entry = 0; entry < 0x70; ++entry) {
                if (sheets[static_cast<std::size_t>(entry)].frames.empty())
                    continue;
                const Sheet& s = sheets[static_cast<std::size_t>(entry)];
                blit(units, s.frames[0], 136 * (slot % 16), 136 * (slot / 16));
                ++slot;
            }
            writePpm(folder + "/sprites.ppm", units, makePalette(0));
        }
    } catch (const std::exception& e) {
        std::cerr << "make_vornres_art: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
