/*
 * Tests the built resource library as a renderer would use it: it is loaded with dlopen and its
 * four functions are found with dlsym. The fixture checks that the library and all four functions
 * resolved before each test. Tests then check the name table, the shared tile key list and per-era
 * images, the tiles against the game's tile list, the palettes, the terrain colours and every
 * sprite sheet's layout and run-length lines. Tile images are read as 1024-byte blocks indexed by
 * image number. decodeSheet is the only place that parses the sprite format, and the sprite-sheet
 * tests that need frame data go through it.
 */
#include "art/tile_table.h"
#include "vornres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The library as the renderer sees it: loaded by name, functions looked up by name.
struct Library {
    // handle is declared first, so it is set before the members below call bind; reordering these
    // fields would make bind read an uninitialized handle.
    void* handle = dlopen("libVornRES.so", RTLD_NOW);
    decltype(&RESgetTileset) getTileset = bind<decltype(&RESgetTileset)>("RESgetTileset");
    decltype(&RESgetPalette) getPalette = bind<decltype(&RESgetPalette)>("RESgetPalette");
    decltype(&RESgetGrp) getGrp = bind<decltype(&RESgetGrp)>("RESgetGrp");
    decltype(&RESgetName) getName = bind<decltype(&RESgetName)>("RESgetName");

    // Gives null for every function when the library failed to load, and SetUp reports that.
    template <class F> F bind(const char* name) {
        return handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
    }
};

const Library& lib() {
    // Loaded once on first use and shared by all tests; the handle is never closed.
    static const Library library;
    return library;
}

class VornRes : public ::testing::Test {
protected:
    // An ASSERT failing here stops the test before its body runs, which keeps the null function
    // pointers from being called.
    void SetUp() override {
        ASSERT_NE(lib().handle, nullptr) << dlerror();
        ASSERT_TRUE(lib().getTileset && lib().getPalette && lib().getGrp && lib().getName);
    }
};

std::vector<std::uint16_t> keysOf(const RESTileset* t) {
    return std::vector<std::uint16_t>(t->keys, t->keys + t->count);
}

// A few names checked one by one against the game's unit types; the rest of the table is
// checked for its shape: a distinct name for every type 0x00..0x68 but the five without one.
TEST_F(VornRes, NamesSitAtTheirUnitTypes) {
    const std::pair<int, const char*> known[] = {
        {0x00, "Footman"},        {0x03, "Peon"},      {0x21, "Ogre Juggernaught"},
        {0x29, "Goblin Zepplin"}, {0x39, "Critter"},   {0x3A, "Farm"},
        {0x5C, "Gold Mine"},      {0x5D, "Oil Patch"}, {0x5E, "Human Start"},
        {0x5F, "Orc Start"},      {0x66, "Runestone"}, {0x68, "Orc Wall"}};
    for (const auto& [type, name] : known) {
        EXPECT_STREQ(lib().getName(type), name) << std::hex << type;
        // Adding 0x100 must not change the result, so the name is looked up from the type's low
        // byte.
        EXPECT_EQ(lib().getName(type + 0x100), lib().getName(type)) << "only the low 8 bits count";
    }
    const std::set<int> unnamed = {0x22, 0x24, 0x25, 0x30, 0x36};
    std::set<std::string> names;
    for (int type = 0; type < kRESNameTableSize; ++type) {
        const char* name = lib().getName(type);
        // Types above 0x68 and the five listed gaps must give null, and every other type must give
        // a name not seen before. That leaves 0x69 - 5 = 100 distinct names.
        if (type > 0x68 || unnamed.count(type)) {
            EXPECT_EQ(name, nullptr) << std::hex << type;
        } else {
            ASSERT_NE(name, nullptr) << std::hex << type;
            EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        }
    }
    EXPECT_EQ(names.size(), 0x69u - unnamed.size());
}

TEST_F(VornRes, NameEdgeCases) {
    // -1 gives an empty string rather than null, and 0x100 wraps to type 0.
    ASSERT_NE(lib().getName(-1), nullptr);
    EXPECT_STREQ(lib().getName(-1), "");
    EXPECT_STREQ(lib().getName(0x100), "Footman");
    EXPECT_EQ(lib().getName(0x22), nullptr);
}

TEST_F(VornRes, TilesetRecordsShareOneAscendingKeyList) {
    // All four records must be laid out back to back, 32 bytes each, with one key list of 515
    // entries.
    EXPECT_EQ(sizeof(RESTileset), 32u);
    const RESTileset* first = lib().getTileset(0);
    for (int era = 0; era < 4; ++era) {
        SCOPED_TRACE(era);
        const RESTileset* t = lib().getTileset(era);
        EXPECT_EQ(t, first + era); // consecutive records
        ASSERT_EQ(t->count, 515u);
        EXPECT_EQ(t->keys[0], 0x0000);
        EXPECT_EQ(t->keys[514], 0x09D0);
        // Together these demand that each key be strictly greater than the one before: the
        // less_equal comparison fails on any equal or falling pair, and adjacent_find finds no
        // duplicates.
        EXPECT_TRUE(std::is_sorted(t->keys, t->keys + t->count, std::less_equal<>()) &&
                    std::adjacent_find(t->keys, t->keys + t->count) == t->keys + t->count);
        EXPECT_EQ(keysOf(t), keysOf(first));
    }
}

TEST_F(VornRes, EveryEraUsesEachOfItsImages) {
    const unsigned expected[4] = {288, 293, 293, 301};
    for (int era = 0; era < 4; ++era) {
        SCOPED_TRACE(era);
        const RESTileset* t = lib().getTileset(era);
        // The set of image numbers must be exactly 0..count-1, so no image is left unused.
        std::set<unsigned> used(t->imageNumbers, t->imageNumbers + t->count);
        EXPECT_EQ(used.size(), expected[era]);
        EXPECT_EQ(*used.rbegin(), expected[era] - 1);
        // The last image is painted to its end: its last row is not blank.
        const std::uint8_t* lastRow = t->images + 1024 * expected[era] - 32;
        EXPECT_NE(std::count(lastRow, lastRow + 32, lastRow[0]), 32);
    }
}

TEST_F(VornRes, KeysHoldTheGameTilesAndTheGeneratorsTiles) {
    const std::vector<std::uint16_t> keys = keysOf(lib().getTileset(0));
    const std::set<unsigned> have(keys.begin(), keys.end());
    std::set<unsigned> wanted;
    for (const auto& [tile, eras] : vornart::readGameTiles(VORNRES_GAME_TILES)) {
        // The game list holds 393 tiles, and only those up to the last key are required.
        if (tile <= 0x09D0) // 0x09D2 and 0x09D4 lie past the last key
            wanted.insert(tile);
    }
    // What the generator writes: every plain tile with its variants, three variants of
    // every boundary pattern it draws, walls.
    for (unsigned t = 0x10; t < 0x90; ++t)
        wanted.insert(t);
    // Keys are built as family << 8 | pattern << 4 | variant. For example, family 0x05, pattern
    // 10, variant 2 gives 0x05A2. These loops require 252 keys for six families.
    for (unsigned family : {0x01u, 0x02u, 0x03u, 0x05u, 0x06u, 0x07u})
        for (unsigned pattern = 0; pattern <= 13; ++pattern)
            for (unsigned v = 0; v < 3; ++v)
                wanted.insert(family << 8 | pattern << 4 | v);
    // Family 0x04 is required only for patterns 2, 4, 9 and 11, three variants each.
    for (unsigned pattern : {2u, 4u, 9u, 11u})
        for (unsigned v = 0; v < 3; ++v)
            wanted.insert(0x0400 | pattern << 4 | v);
    // Wall families 0x08 and 0x09 are required only with variant 0.
    for (unsigned family : {0x08u, 0x09u})
        for (unsigned pattern = 0; pattern <= 13; ++pattern)
            wanted.insert(family << 8 | pattern << 4);
    for (unsigned tile : wanted)
        EXPECT_TRUE(have.count(tile)) << std::hex << tile;
    EXPECT_EQ(vornart::readGameTiles(VORNRES_GAME_TILES).size(), 393u);
}

TEST_F(VornRes, VariantsAnEraLacksShareThePlainImage) {
    const auto game = vornart::readGameTiles(VORNRES_GAME_TILES);
    for (int era = 0; era < 4; ++era) {
        const RESTileset* t = lib().getTileset(era);
        std::map<unsigned, unsigned> image;
        // The whole key-to-image map is built first, so each lookup below finds its plain key.
        for (unsigned k = 0; k < t->count; ++k)
            image[t->keys[k]] = t->imageNumbers[k];
        for (unsigned k = 0; k < t->count; ++k) {
            unsigned key = t->keys[k];
            bool ground = (key >= 0x10 && key < 0x90) || (key >> 8 >= 1 && key >> 8 <= 7);
            auto g = game.find(key);
            bool inEra = g != game.end() && g->second[static_cast<std::size_t>(era)];
            // A ground key with a nonzero variant digit that the game lacks in this era must use
            // its plain key's image. For example, 0x0123 uses the image of 0x0120.
            if (ground && (key & 0xF) && !inEra) {
                EXPECT_EQ(image[key], image[key & 0xFFF0]) << era << ' ' << std::hex << key;
            }
        }
        // Forest and swamp have no variants 5..7 of water: they look like plain water.
        if (era == 0 || era == 3) {
            EXPECT_EQ(image[0x15], image[0x10]);
        } else {
            EXPECT_NE(image[0x15], image[0x10]);
        }
    }
    // Distinct patterns have distinct images.
    const RESTileset* t = lib().getTileset(0);
    std::set<unsigned> bases;
    for (unsigned k = 0; k < t->count; ++k) {
        // Keys ending in 0 are the plain form of each pattern; in era 0 no two of them may share
        // an image.
        if ((t->keys[k] & 0xF) == 0) {
            EXPECT_TRUE(bases.insert(t->imageNumbers[k]).second) << std::hex << t->keys[k];
        }
    }
}

TEST_F(VornRes, PalettesAreBgrWithOpaqueFourthBytes) {
    for (int era = 0; era < 4; ++era) {
        SCOPED_TRACE(era);
        const std::uint8_t* p = lib().getPalette(era);
        ASSERT_NE(p, nullptr);
        // Entries are four bytes: blue, green, red, then an alpha byte that must be 255.
        for (int i = 0; i < kRESPaletteEntries; ++i)
            EXPECT_EQ(p[4 * i + 3], 255);
        // Eight distinct player colours at 208 + 4 * player.
        std::set<std::vector<std::uint8_t>> players;
        for (int player = 0; player < 8; ++player) {
            // Each player owns four entries from 208 + 4 * player, and the third of them is
            // compared. For example, player 3 reads entry 222 at byte 888.
            const std::uint8_t* e = p + 4 * (208 + 4 * player + 2);
            players.insert({e[0], e[1], e[2]});
        }
        EXPECT_EQ(players.size(), 8u);
    }
    // Player 0 is red: its middle shade has more red (third byte) than blue (first).
    const std::uint8_t* red = lib().getPalette(0) + 4 * 210;
    // Entry 210 is player 0's middle shade; in era 0 its red byte must exceed its blue byte by
    // more than 60.
    EXPECT_GT(red[2], red[0] + 60);
    EXPECT_NE(std::memcmp(lib().getPalette(0), lib().getPalette(1), 1024), 0);
}

struct Colour {
    double r, g, b;
    // Brightness uses the 0.299 / 0.587 / 0.114 luma weights; hue is an angle from -180 to 180
    // degrees.
    double brightness() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
    double hue() const { // degrees
        return std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b) * 180 / 3.14159265358979;
    }
};

// The mean colour of the plain tiles whose second digit is `terrain`, as the map shows them.
Colour meanColour(int era, int terrain) {
    const RESTileset* t = lib().getTileset(era);
    const std::uint8_t* palette = lib().getPalette(era);
    Colour sum{0, 0, 0};
    int pixels = 0;
    for (std::uint32_t k = 0; k < t->count; ++k) {
        // key >> 4 equals terrain only for keys 0x10 * terrain up to 0x10 * terrain + 0xF. For
        // terrain 7 that is 0x70..0x7F. Keys of 0x100 and above never match.
        if (t->keys[k] >> 4 != terrain)
            continue;
        const std::uint8_t* image = t->images + 1024 * t->imageNumbers[k];
        for (int i = 0; i < 1024; ++i, ++pixels) {
            // The palette is stored blue, green, red, so the bytes are read in that order.
            sum.b += palette[4 * image[i]];
            sum.g += palette[4 * image[i] + 1];
            sum.r += palette[4 * image[i] + 2];
        }
    }
    return {sum.r / pixels, sum.g / pixels, sum.b / pixels};
}

// Forest must stand apart from open ground when the map is shrunk to a few pixels a tile:
// in every era it is clearly darker than grass and dark grass, and of another hue.
TEST_F(VornRes, ForestIsDarkerThanGrassAndOfAnotherHueInEveryEra) {
    for (int era = 0; era < 4; ++era) {
        const Colour forest = meanColour(era, 0x7);
        for (int open : {0x5, 0x6}) {
            SCOPED_TRACE(testing::Message() << "era " << era << " terrain " << open);
            const Colour grass = meanColour(era, open);
            EXPECT_GE(grass.brightness() - forest.brightness(), 25.0);
            // The hue gap is taken the short way round the circle: 350 and 10 degrees are 20
            // apart, not 340.
            double hueGap = std::abs(grass.hue() - forest.hue());
            EXPECT_GE(std::min(hueGap, 360 - hueGap), 15.0);
        }
    }
}

// Reads a little-endian 16-bit value.
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

struct Frame {
    int x, y, width, height;
    std::vector<std::uint8_t> pixels; // 0 = transparent
};

// Decodes every frame, failing the test when a line does not come to the frame's width.
std::vector<Frame> decodeSheet(const std::uint8_t* sheet) {
    // The header gives the frame count, width and height as 16-bit values. After it, from byte 6,
    // comes one 8-byte entry per frame: x, y, width and height bytes, then a 32-bit data offset.
    const int count = u16(sheet), fw = u16(sheet + 2), fh = u16(sheet + 4);
    std::vector<Frame> frames;
    for (int f = 0; f < count; ++f) {
        const std::uint8_t* e = sheet + 6 + 8 * f;
        Frame frame{e[0], e[1], e[2], e[3], {}};
        EXPECT_LE(frame.x + frame.width, fw);
        EXPECT_LE(frame.y + frame.height, fh);
        std::uint32_t offset;
        std::memcpy(&offset, e + 4, 4);
        if (f == 0) {
            // The first frame's data must start right after the entry table. For example, with 4
            // frames it starts at 6 + 32 = 38.
            EXPECT_EQ(offset, 6u + 8u * static_cast<unsigned>(count));
        }
        const std::uint8_t* data = sheet + offset;
        for (int y = 0; y < frame.height; ++y) {
            // Each frame's data opens with one 16-bit offset per line, counted from the start of
            // that frame's data.
            const std::uint8_t* p = data + u16(data + 2 * y);
            int x = 0;
            while (x < frame.width) {
                std::uint8_t packet = *p++;
                // Packets are decoded as follows: with the high bit set, the low 7 bits count
                // transparent pixels; with 0x40 set, the low 6 bits repeat the next byte;
                // otherwise the packet counts raw bytes that follow. For example, 0x85 gives 5
                // transparent pixels, and 0x43 0x9A gives three pixels of 0x9A.
                if (packet & 0x80) {
                    frame.pixels.insert(frame.pixels.end(), packet & 0x7F, 0);
                    x += packet & 0x7F;
                } else if (packet & 0x40) {
                    frame.pixels.insert(frame.pixels.end(), packet & 0x3F, *p++);
                    x += packet & 0x3F;
                } else {
                    EXPECT_NE(packet, 0); // an empty packet would never end the line
                    frame.pixels.insert(frame.pixels.end(), p, p + packet);
                    p += packet;
                    x += packet;
                }
                // A zero packet stops the line, so the width check below reports it.
                if (packet == 0)
                    break;
            }
            EXPECT_EQ(x, frame.width) << "frame " << f << " line " << y;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

TEST_F(VornRes, SpriteTableHasItsNullsAndSharedSheets) {
    const std::uint8_t* const* grp = lib().getGrp();
    // Besides the five unnamed unit types, 0x67..0x6F and 0x73..0x75 have no sheet.
    std::set<int> nulls = {0x22, 0x24, 0x25, 0x30, 0x36, 0x73, 0x74, 0x75};
    for (int t = 0x67; t <= 0x6F; ++t)
        nulls.insert(t);
    const std::vector<std::vector<int>> shared = {{0x00, 0x2E},
                                                  {0x01, 0x19, 0x2F},
                                                  {0x02, 0x10},
                                                  {0x03, 0x11},
                                                  {0x06, 0x0C, 0x2C, 0x32, 0x34},
                                                  {0x07, 0x0D, 0x17, 0x31},
                                                  {0x08, 0x12, 0x14},
                                                  {0x09, 0x13, 0x35},
                                                  {0x0A, 0x18},
                                                  {0x0B, 0x15, 0x33},
                                                  {0x16, 0x2A},
                                                  {0x23, 0x2B}};
    std::map<const std::uint8_t*, int> seen;
    for (int t = 0; t < kRESSpriteTableSize; ++t) {
        if (nulls.count(t)) {
            EXPECT_EQ(grp[t], nullptr) << std::hex << t;
            continue;
        }
        ASSERT_NE(grp[t], nullptr) << std::hex << t;
        // emplace keeps the first type per sheet, so seen counts distinct sheets.
        seen.emplace(grp[t], t);
    }
    for (const auto& group : shared)
        for (int t : group)
            EXPECT_EQ(grp[t], grp[group[0]]) << std::hex << t;
    // Everything not listed as shared has a sheet of its own.
    std::size_t sharing = 0;
    // Each group adds one sheet less than its size: 21 shared slots over the twelve groups.
    for (const auto& group : shared)
        sharing += group.size() - 1;
    EXPECT_EQ(seen.size(), kRESSpriteTableSize - nulls.size() - sharing);
}

TEST_F(VornRes, SheetsHaveTheirFrameCountsAndSizes) {
    struct Case {
        int type, frames, width, height;
    };
    const Case cases[] = {
        {0x70, 3, 32, 32},   {0x71, 4, 32, 32},   {0x72, 196, 46, 38}, {0x00, 4, 72, 72},
        {0x20, 4, 72, 72},   {0x28, 4, 72, 72},   {0x39, 4, 72, 72},   {0x3A, 2, 64, 64},
        {0x3C, 2, 96, 96},   {0x4A, 2, 128, 128}, {0x56, 3, 96, 96},   {0x5C, 2, 96, 96},
        {0x5D, 1, 64, 64},   {0x5E, 1, 32, 32},   {0x5F, 1, 32, 32},   {0x60, 2, 64, 64},
        {0x65, 1, 128, 128},
    };
    const std::uint8_t* const* grp = lib().getGrp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::uint8_t* s = grp[c.type];
        EXPECT_EQ(u16(s), c.frames);
        EXPECT_EQ(u16(s + 2), c.width);
        EXPECT_EQ(u16(s + 4), c.height);
    }
    // Every unit type up to 0x39 that has a sheet must have at least four frames and be 72 pixels
    // wide.
    for (int t = 0; t <= 0x39; ++t) {
        if (grp[t]) {
            EXPECT_GE(u16(grp[t]), 4) << std::hex << t;
            EXPECT_EQ(u16(grp[t] + 2), 72) << std::hex << t;
        }
    }
}

TEST_F(VornRes, EverySheetDecodesAndUsesOnlyThePlayerColourOfPlayerZero) {
    const std::uint8_t* const* grp = lib().getGrp();
    for (int t = 0; t < kRESSpriteTableSize; ++t) {
        if (!grp[t])
            continue;
        SCOPED_TRACE(t);
        std::vector<Frame> frames = decodeSheet(grp[t]);
        ASSERT_EQ(frames.size(), u16(grp[t]));
        bool team = false;
        for (const Frame& f : frames) {
            ASSERT_EQ(f.pixels.size(), static_cast<std::size_t>(f.width * f.height));
            EXPECT_GT(f.width * f.height, 0);
            for (std::uint8_t p : f.pixels) {
                // Entries 212..239 are players 1 to 7, four each. Sprites may hold only player 0's
                // entries, 208..211, which the renderer is left to recolour.
                EXPECT_FALSE(p >= 212 && p < 240) << "other players' colour " << int(p);
                team = team || (p >= 208 && p < 212);
            }
        }
        // Units and buildings show their owner; critters, mines and oil do not.
        bool neutral = t == 0x39 || t == 0x2D || t == 0x5C || t == 0x5D || t >= 0x64;
        if (!neutral) {
            EXPECT_TRUE(team);
        }
    }
}

} // namespace
