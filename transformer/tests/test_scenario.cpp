/*
 * Builds the rotamap test fixtures on top of the shared scenario builder and gives the tests a few
 * helpers. scenarioSections takes the usual sections, removes five player sections, and fills "SQM
 * " and "REGM" with runs of distinct words and "OILM" with the low byte of each cell index.
 * setCell and cell write and read little-endian 16-bit values in a row-major grid. openDoc writes
 * bytes through TempFolder::write, sets the document's path and only then opens it, reporting a
 * failure without stopping the test.
 */
#include "test_scenario.h"

#include "common/byte_writer.h"
#include "transformer/core/rotamap_doc.h"

#include <gtest/gtest.h>

namespace rotamap::test {

// Words base, base + 1, ... one a cell.
namespace {

// One 16-bit word per cell counting up from base; the cast keeps the low 16 bits, so 1024 cells
// from 0x4000 give 0x4000 to 0x43FF, and larger grids wrap round.
std::vector<std::uint8_t> numbered(int cells, std::uint16_t base) {
    pud::ByteWriter out;
    for (int i = 0; i < cells; ++i)
        out.u16(static_cast<std::uint16_t>(base + i));
    return out.take();
}

} // namespace

std::vector<FixtureSection> scenarioSections(int width, int height,
                                             const std::vector<pud::UnitRecord>& units, int era) {
    const int cells = width * height;
    std::vector<FixtureSection> sections = pud::testing::usualSections(width, height, units, era);
    // rotamap's fixtures have always done without the player sections; their bytes stay.
    for (const char* name : {"SIDE", "SGLD", "SLBR", "SOIL", "AIPL"})
        pud::testing::removeSection(sections, name);
    sectionNamed(sections, "SQM ").data = numbered(cells, 0x4000);
    std::vector<std::uint8_t>& oil = sectionNamed(sections, "OILM").data;
    // Expects "OILM" to hold at least one byte per cell already; cell 300 stores 44, the low byte
    // of 300.
    for (int i = 0; i < cells; ++i)
        oil[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    sectionNamed(sections, "REGM").data = numbered(cells, 0x8000);
    return sections;
}

void setCell(FixtureSection& grid, int width, int x, int y, std::uint16_t value) {
    // Two bytes per cell in row-major order: x 3, y 1 in a 32-wide grid gives (32 + 3) * 2 = 70,
    // low byte at 70 and high byte at 71.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 2;
    grid.data[at] = static_cast<std::uint8_t>(value);
    grid.data[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t cell(const std::vector<std::uint8_t>& grid, int width, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 2;
    return static_cast<std::uint16_t>(grid[at] | grid[at + 1] << 8);
}

std::filesystem::path TempFolder::write(const std::string& name,
                                        const std::vector<std::uint8_t>& bytes) {
    const auto path = this->path() / name;
    pud::testing::writeBytes(path, bytes);
    return path;
}

} // namespace rotamap::test

namespace rotamap::test {

std::unique_ptr<CRotamapDoc> openDoc(TempFolder& folder, const std::vector<std::uint8_t>& bytes,
                                     const std::string& name) {
    auto doc = std::make_unique<CRotamapDoc>();
    const auto path = folder.write(name, bytes);
    // The path is set before opening, so tests that save to GetPathName or export beside the file
    // can rely on it.
    doc->SetPathName(path);
    const pud::FileResult opened = doc->OnOpenDocument(path);
    // A non-fatal check: the document is returned even when opening fails, and the test goes on.
    EXPECT_TRUE(opened) << opened.error;
    return doc;
}

} // namespace rotamap::test
