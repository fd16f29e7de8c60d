/*
 * Builds scenario files for tests as lists of named sections, which a test can find, replace or
 * drop before joining them into one byte buffer. usualSections gives a complete small map. words
 * and unitBytes encode section payloads through ByteWriter. writeBytes and readBytes move whole
 * files and report a failure through gtest rather than by throwing.
 */
#include "common/tests/scenario_builder.h"

#include "common/byte_writer.h"
#include "common/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace pud::testing {

// Each header's length is taken from the section's own data size, so a joined file always declares
// exactly the bytes that follow each header.
std::vector<std::uint8_t> joinSections(const std::vector<FixtureSection>& sections) {
    ByteWriter out;
    for (const auto& section : sections) {
        out.sectionHeader(section.name, static_cast<std::uint32_t>(section.data.size()));
        out.bytes(section.data);
    }
    return out.take();
}

// The reference points into `sections` and is invalidated if that vector later reallocates, for
// example when a section is added.
FixtureSection& sectionNamed(std::vector<FixtureSection>& sections, const std::string& name) {
    auto found = std::find_if(sections.begin(), sections.end(),
                              [&](const FixtureSection& s) { return s.name == name; });
    if (found == sections.end())
        throw std::logic_error("fixture has no section " + name);
    return *found;
}

// Removes every section with that name, not only the first one, and does nothing when none exists.
void removeSection(std::vector<FixtureSection>& sections, const std::string& name) {
    std::erase_if(sections, [&](const FixtureSection& s) { return s.name == name; });
}

std::vector<std::uint8_t> words(const std::vector<std::uint16_t>& values) {
    ByteWriter out;
    for (std::uint16_t value : values)
        out.u16(value);
    return out.take();
}

std::vector<std::uint8_t> unitBytes(const std::vector<UnitRecord>& units) {
    ByteWriter out;
    for (const auto& unit : units)
        writeUnitRecord(out, unit);
    return out.take();
}

namespace {

// A start amount for the eight players, none for the other slots.
std::vector<std::uint16_t> perPlayer(std::uint16_t amount) {
    // Sixteen slots in all: the first eight get `amount`, and slots 8 to 15 stay zero.
    std::vector<std::uint16_t> values(16, 0);
    std::fill_n(values.begin(), 8, amount);
    return values;
}

} // namespace

std::vector<FixtureSection> usualSections(int width, int height,
                                          const std::vector<UnitRecord>& units, int era) {
    // The product is taken in size_t so a large width times height cannot overflow int.
    const auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> desc(32, 0);
    const std::string text = "Test map";
    std::copy(text.begin(), text.end(), desc.begin());
    // Grid sizes follow from `cells`: "MTXM" holds one word per cell and "SQM " and "REGM" two
    // bytes per cell, so each takes 2 * cells bytes, and "OILM" takes cells bytes. For a 32 x 32
    // map that is 2048, 2048, 2048 and 1024 bytes.
    return {
        {"TYPE", {'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0, 10, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"VER ", words({0x13})},
        {"DESC", desc},
        {"OWNR", {5, 4, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2}},
        {"ERA ", words({static_cast<std::uint16_t>(era)})},
        {"DIM ", words({static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)})},
        {"SIDE", {0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2}},
        {"SGLD", words(perPlayer(2000))},
        {"SLBR", words(perPlayer(1000))},
        {"SOIL", words(perPlayer(1000))},
        {"AIPL", std::vector<std::uint8_t>(16, 0)},
        {"MTXM", words(std::vector<std::uint16_t>(cells, 0x0050))},
        {"SQM ", std::vector<std::uint8_t>(2 * cells, 0)},
        {"OILM", std::vector<std::uint8_t>(cells, 0)},
        {"REGM", std::vector<std::uint8_t>(2 * cells, 0)},
        {"UNIT", unitBytes(units)},
    };
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // EXPECT rather than ASSERT lets the test carry on after a failed write, so later checks still
    // report.
    const FileResult written = writeFileAtomically(path, bytes);
    EXPECT_TRUE(written) << path << ": " << written.error;
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    // On failure the test is marked failed and the caller gets `bytes` as readFile left it.
    const FileResult read = readFile(path, bytes);
    EXPECT_TRUE(read) << path << ": " << read.error;
    return bytes;
}

} // namespace pud::testing
