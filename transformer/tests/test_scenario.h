#pragma once

#include "common/tests/scenario_builder.h"
#include "common/tests/temp_folder.h"
#include "common/unit_record.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rotamap {
class CRotamapDoc;
}

namespace rotamap::test {

using pud::testing::FixtureSection;
using pud::testing::joinSections;
using pud::testing::readBytes;
using pud::testing::sectionNamed;

// The usual sections of a width x height scenario, but "SQM " and "REGM" hold a different
// number per cell and "OILM" the low byte of the cell index, so that moves can be traced.
std::vector<FixtureSection> scenarioSections(int width, int height,
                                             const std::vector<pud::UnitRecord>& units = {},
                                             int era = 0);
void setCell(FixtureSection& grid, int width, int x, int y, std::uint16_t value);
std::uint16_t cell(const std::vector<std::uint8_t>& grid, int width, int x, int y);

// The shared temporary folder, with a way to put a file in it.
class TempFolder : public pud::testing::TempFolder {
public:
    std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes);
};

// Writes the bytes into the folder and opens them.
std::unique_ptr<CRotamapDoc> openDoc(TempFolder& folder, const std::vector<std::uint8_t>& bytes,
                                     const std::string& name = "map.pud");

} // namespace rotamap::test
