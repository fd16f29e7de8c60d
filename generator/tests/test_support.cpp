/*
 * Builds fixture scenarios in the generator's section layout, and provides the scripted file
 * dialog and the load helper that the generator tests share. generatorLayout appends sections in
 * the order they are to be written, each as a four-character name with its bytes. Fixed header,
 * ownership and resource tables come first, then per-cell grids sized from DIM, then the units.
 * ScriptedFiles answers each dialog from preset fields and records every filter it is shown. load
 * reads bytes into a fresh Loaded whose map its member initialiser allocates.
 */
#include "generator/tests/test_support.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace forgemap::test {

namespace {

// Copies at most length bytes and zero-pads the rest. "Test map" in 32 gives 8 text bytes and 24
// zeros; longer text is cut at length.
std::vector<std::uint8_t> bytesOf(std::string_view text, std::size_t length) {
    std::vector<std::uint8_t> out(length, 0);
    std::copy_n(text.begin(), std::min(length, text.size()), out.begin());
    return out;
}

std::vector<std::uint8_t> filled(std::size_t length, std::uint8_t value) {
    return std::vector<std::uint8_t>(length, value);
}

} // namespace

std::vector<FixtureSection> generatorLayout(int size, int era,
                                            const std::vector<pud::UnitRecord>& units) {
    // The size is widened before the multiply, so the cell count is computed in size_t.
    const std::size_t cells = static_cast<std::size_t>(size) * size;
    std::vector<FixtureSection> s;
    s.push_back({"TYPE", {'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0, 0x0A, 0xFF, 1, 2, 3, 4}});
    s.push_back({"VER ", words({0x11})});
    s.push_back({"DESC", bytesOf("Test map", 32)});
    s.push_back({"OWNR", {5, 4, 6, 7, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2}});
    if (era == 3) {
        s.push_back({"ERA ", words({2})});
        s.push_back({"ERAX", words({3})});
    } else {
        s.push_back({"ERA ", words({static_cast<std::uint16_t>(era)})});
    }
    s.push_back(
        {"DIM ", words({static_cast<std::uint16_t>(size), static_cast<std::uint16_t>(size)})});
    std::vector<std::uint8_t> udta = filled(5696, 0xA5);
    udta[0] = 1;
    udta[1] = 0;
    s.push_back({"UDTA", udta});
    s.push_back({"UGRD", filled(782, 0x5A)});
    s.push_back({"SIDE", {0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2}});
    s.push_back(
        {"SGLD", words({2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 0, 0, 0, 0, 0, 0, 0, 0})});
    s.push_back(
        {"SLBR", words({1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 0, 0, 0, 0, 0, 0, 0, 0})});
    s.push_back({"SOIL", words({900, 901, 902, 903, 904, 905, 906, 907, 0, 0, 0, 0, 0, 0, 0, 0})});
    s.push_back({"AIPL", {0x00, 0x01, 0x19, 0x1A, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});

    // Seeding from size and era makes each fixture repeatable. With eras 0..3 and the factor 7, no
    // two (size, era) pairs share a seed; for example, size 32 and era 1 give 225.
    std::mt19937 random(static_cast<unsigned>(size * 7 + era));
    std::vector<std::uint16_t> tiles(cells), movement(cells), regions(cells);
    std::vector<std::uint8_t> oil(cells);
    // Every cell draws four numbers in a fixed order, so reordering these lines changes every grid
    // of every fixture.
    for (std::size_t i = 0; i < cells; ++i) {
        static const std::uint16_t kinds[] = {0x10, 0x31, 0x52, 0x70, 0x80, 0x0221, 0x0754};
        tiles[i] = kinds[random() % std::size(kinds)];
        movement[i] = static_cast<std::uint16_t>(random());
        regions[i] = static_cast<std::uint16_t>(random());
        oil[i] = static_cast<std::uint8_t>(random());
    }
    s.push_back({"MTXM", words(tiles)});
    s.push_back({"SQM ", words(movement)});
    s.push_back({"OILM", oil});
    s.push_back({"REGM", words(regions)});

    s.push_back({"UNIT", pud::testing::unitBytes(units)});
    return s;
}

std::optional<std::filesystem::path> ScriptedFiles::openFile(std::string_view filter,
                                                             std::string_view, std::string_view) {
    asked.emplace_back(filter);
    return openAnswer;
}

std::optional<std::filesystem::path> ScriptedFiles::saveFile(std::string_view filter,
                                                             std::string_view, std::string_view) {
    asked.emplace_back(filter);
    return saveAnswer;
}

std::optional<SaveChoice> ScriptedFiles::saveFileOfType(std::string_view filter,
                                                        std::string_view initialName,
                                                        std::string_view defaultExtension) {
    // Going through saveFile records the filter once and shares its cancel: an empty saveAnswer
    // returns nullopt before any type is chosen.
    std::optional<std::filesystem::path> path = saveFile(filter, initialName, defaultExtension);
    if (!path)
        return std::nullopt;
    return SaveChoice{*path, saveTypeAnswer ? *saveTypeAnswer : typeOfName(filter, *path)};
}

Loaded load(const std::vector<std::uint8_t>& bytes) {
    Loaded loaded;
    loaded.outcome = readScenario(bytes, *loaded.map, loaded.settings);
    return loaded;
}

} // namespace forgemap::test
