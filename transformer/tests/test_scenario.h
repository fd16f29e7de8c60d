#pragma once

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

struct FixtureSection {
    std::string name;
    std::vector<std::uint8_t> data;
};

// A scenario of width x height cells: "MTXM" is all grass (0x0050); "SQM " and "REGM" hold
// a different number per cell, "OILM" the low byte of the cell index, so that moves can be
// traced.
std::vector<FixtureSection> scenarioSections(int width, int height,
                                             const std::vector<pud::UnitRecord>& units = {},
                                             int era = 0);
std::vector<std::uint8_t> joinSections(const std::vector<FixtureSection>& sections);
FixtureSection& sectionNamed(std::vector<FixtureSection>& sections, const std::string& name);
void setCell(FixtureSection& grid, int width, int x, int y, std::uint16_t value);
std::uint16_t cell(const std::vector<std::uint8_t>& grid, int width, int x, int y);

// A fresh folder under the test temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes);

private:
    std::filesystem::path path_;
};

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);

// Writes the bytes into the folder and opens them.
std::unique_ptr<CRotamapDoc> openDoc(TempFolder& folder, const std::vector<std::uint8_t>& bytes,
                                     const std::string& name = "map.pud");

} // namespace rotamap::test
