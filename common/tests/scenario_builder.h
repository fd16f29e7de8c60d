#pragma once

#include "common/unit_record.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The one way tests build scenario files: named sections with their bytes, kept in file
// order, joined behind their headers on demand.
namespace pud::testing {

// One section of a scenario a test builds: its four-character name and its bytes.
struct FixtureSection {
    std::string name;
    std::vector<std::uint8_t> data;
};

// The sections one after the other, each behind its header: a whole scenario file.
std::vector<std::uint8_t> joinSections(const std::vector<FixtureSection>& sections);

// The first section called `name`; a missing one is a fault of the test.
FixtureSection& sectionNamed(std::vector<FixtureSection>& sections, const std::string& name);
void removeSection(std::vector<FixtureSection>& sections, const std::string& name);

// Little-endian 16-bit values, the way every grid and count is stored.
std::vector<std::uint8_t> words(const std::vector<std::uint16_t>& values);
// The records of a "UNIT" section.
std::vector<std::uint8_t> unitBytes(const std::vector<UnitRecord>& units);

// The usual sections of a valid width x height map of `era`: "TYPE", "VER " 0x13, "DESC"
// "Test map", "OWNR" (two humans, a computer and rescue slots), "ERA ", "DIM ", "SIDE"
// (human, orc in turn), "SGLD" 2000, "SLBR" and "SOIL" 1000 a player, "AIPL" all zero,
// "MTXM" all grass (0x0050), "SQM ", "OILM" and "REGM" all zero, and "UNIT" with `units`.
std::vector<FixtureSection> usualSections(int width, int height,
                                          const std::vector<UnitRecord>& units = {}, int era = 0);

// Writes or reads a whole file; a file that cannot be written or read fails the test.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);

} // namespace pud::testing
