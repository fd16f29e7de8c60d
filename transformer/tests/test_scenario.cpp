#include "test_scenario.h"

#include "common/byte_writer.h"
#include "common/file_io.h"
#include "transformer/core/rotamap_doc.h"

#include <gtest/gtest.h>

namespace rotamap::test {

namespace {

std::vector<std::uint8_t> words(int cells, std::uint16_t base) {
    pud::ByteWriter out;
    for (int i = 0; i < cells; ++i)
        out.u16(static_cast<std::uint16_t>(base + i));
    return out.take();
}

} // namespace

std::vector<FixtureSection> scenarioSections(int width, int height,
                                             const std::vector<pud::UnitRecord>& units, int era) {
    const int cells = width * height;
    std::vector<FixtureSection> sections;
    sections.push_back(
        {"TYPE", {'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0, 10, 0, 0xFF, 0xFF, 0xFF, 0xFF}});
    sections.push_back({"VER ", {0x13, 0x00}});
    std::vector<std::uint8_t> desc(32, 0);
    const std::string text = "Test map";
    std::copy(text.begin(), text.end(), desc.begin());
    sections.push_back({"DESC", desc});
    sections.push_back({"OWNR", {5, 4, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2}});
    sections.push_back({"ERA ", {static_cast<std::uint8_t>(era), 0}});
    pud::ByteWriter dim;
    dim.u16(static_cast<std::uint16_t>(width));
    dim.u16(static_cast<std::uint16_t>(height));
    sections.push_back({"DIM ", dim.take()});
    std::vector<std::uint8_t> tiles;
    for (int i = 0; i < cells; ++i)
        tiles.insert(tiles.end(), {0x50, 0x00});
    sections.push_back({"MTXM", tiles});
    sections.push_back({"SQM ", words(cells, 0x4000)});
    std::vector<std::uint8_t> oil(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i)
        oil[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    sections.push_back({"OILM", oil});
    sections.push_back({"REGM", words(cells, 0x8000)});
    pud::ByteWriter unitData;
    for (const auto& unit : units)
        pud::writeUnitRecord(unitData, unit);
    sections.push_back({"UNIT", unitData.take()});
    return sections;
}

void setCell(FixtureSection& grid, int width, int x, int y, std::uint16_t value) {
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
    EXPECT_TRUE(pud::writeFileAtomically(path, bytes));
    return path;
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(pud::readFile(path, bytes)) << path;
    return bytes;
}

} // namespace rotamap::test

namespace rotamap::test {

std::unique_ptr<CRotamapDoc> openDoc(TempFolder& folder, const std::vector<std::uint8_t>& bytes,
                                     const std::string& name) {
    auto doc = std::make_unique<CRotamapDoc>();
    const auto path = folder.write(name, bytes);
    doc->SetPathName(path);
    const pud::FileResult opened = doc->OnOpenDocument(path);
    EXPECT_TRUE(opened) << opened.error;
    return doc;
}

} // namespace rotamap::test
