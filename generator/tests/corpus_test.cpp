// Every real scenario file must open; files in the generator's own layout must save back
// byte for byte.

#include "common/sections.h"
#include "generator/core/files/scenario_file.h"
#include "generator/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace forgemap {
namespace {

// One section the generator writes, with its declared data length; the list below gives the order
// the sections must have.
struct Expected {
    std::string_view name;
    std::uint32_t length; // 0: depends on the map
};

// True when the file holds exactly the sections, lengths and fixed slot values the
// generator writes, so that reading and writing it must give the same bytes.
bool inGeneratorLayout(const std::vector<std::uint8_t>& file) {
    auto sections = pud::walkSections(file);
    // Sections must appear in exactly this order. For an s by s map, MTXM, SQM and REGM take 2·s·s
    // bytes, OILM takes s·s, and UNIT takes any multiple of 8 up to 4800. For 64 x 64 that is 8192
    // and 4096.
    std::vector<Expected> expected = {
        {"TYPE", 16},   {"VER ", 2},   {"DESC", 32}, {"OWNR", 16}, {"ERA ", 2},  {"DIM ", 4},
        {"UDTA", 5696}, {"UGRD", 782}, {"SIDE", 16}, {"SGLD", 32}, {"SLBR", 32}, {"SOIL", 32},
        {"AIPL", 16},   {"MTXM", 0},   {"SQM ", 0},  {"OILM", 0},  {"REGM", 0},  {"UNIT", 0}};
    const pud::Section* era = pud::findSection(sections, "ERA ");
    const pud::Section* erax = pud::findSection(sections, "ERAX");
    if (!era || era->data.size() != 2)
        return false;
    // ERAX is accepted only as ERA 2 followed by ERAX 3, 0. It then goes in right after ERA, at
    // index 5 before DIM, so the order check still lines up.
    if (erax) {
        if (era->data[0] != 2 || erax->data.size() != 2 || erax->data[0] != 3 || erax->data[1])
            return false;
        expected.insert(expected.begin() + 5, {"ERAX", 2});
    } else if (era->data[0] == 3) {
        return false; // written back as "ERA " 2 + "ERAX" 3
    }
    // Rejects files with a section missing or extra, a last section cut short, or bytes after its
    // data; the writer would reproduce none of these.
    if (sections.size() != expected.size() || !sections.back().complete() ||
        sections.back().dataOffset() + sections.back().data.size() != file.size())
        return false;
    const pud::Section* dim = pud::findSection(sections, "DIM ");
    std::uint16_t size = pud::le16(dim->data.data());
    // Width and height must match and be a size the generator supports, because the grid lengths
    // below are worked out from it.
    if (pud::le16(dim->data.data() + 2) != size || !isSupportedMapSize(size))
        return false;
    const std::uint32_t cells = static_cast<std::uint32_t>(size) * size;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::uint32_t length = expected[i].length;
        if (expected[i].name == "OILM")
            length = cells;
        else if (length == 0 && expected[i].name != "UNIT")
            length = 2 * cells;
        if (!sections[i].is(expected[i].name))
            return false;
        // UNIT's declared length is taken as it stands, assigned inside the condition, and must be
        // whole 8-byte records, 600 at most. Every other section must match its expected length
        // exactly.
        if (expected[i].name == "UNIT" ? (length = sections[i].declaredLength) % 8 || length > 4800
                                       : sections[i].declaredLength != length)
            return false;
    }
    // Looks up a section the order check has already found and returns a copy of its data.
    auto slots = [&](std::string_view name) { return pud::findSection(sections, name)->data; };
    auto owners = slots("OWNR"), races = slots("SIDE"), ai = slots("AIPL"), desc = slots("DESC");
    // Player slots 8 to 14 and slot 15 must hold the fixed owner and race values the generator
    // writes, and every AI slot from 8 on must be 0.
    bool fixedSlots =
        std::all_of(owners.begin() + 8, owners.end() - 1, [](auto v) { return v == 3; }) &&
        owners[15] == 2 &&
        std::all_of(races.begin() + 8, races.end() - 1, [](auto v) { return v == 0; }) &&
        races[15] == 2 && std::all_of(ai.begin() + 8, ai.end(), [](auto v) { return v == 0; });
    // Under the standard list only the four codes it names come back as they were read.
    bool standardAi = std::all_of(ai.begin(), ai.begin() + 8, [](auto v) {
        return v == 0x00 || v == 0x01 || v == 0x19 || v == 0x1A;
    });
    // The description's last byte must also be 0.
    return fixedSlots && standardAi && desc[31] == 0;
}

// Loads every corpus file, saves it and loads the saved bytes again. Tiles, unit count and terrain
// type must survive, and a second save must give the same bytes as the first. Only files in the
// generator's layout must also match their original bytes.
TEST(Corpus, EveryFileOpensAndOwnLayoutSavesBackByteForByte) {
    auto files = test::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    int ownLayout = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        auto bytes = test::readBytes(path);
        test::Loaded first = test::load(bytes);
        if (!first.outcome.result) {
            // A refused file must fail for a reason other than not being a scenario, since every
            // corpus file is one.
            EXPECT_NE(first.outcome.result.error, kNotAScenario);
            continue;
        }
        auto saved = writeScenario(*first.map, first.settings);
        test::Loaded second = test::load(saved);
        ASSERT_TRUE(second.outcome.result);
        EXPECT_EQ(second.map->tiles, first.map->tiles);
        EXPECT_EQ(second.map->unitCount, first.map->unitCount);
        EXPECT_EQ(second.settings.terrainTypeIndex, first.settings.terrainTypeIndex);
        EXPECT_EQ(writeScenario(*second.map, second.settings), saved);
        if (inGeneratorLayout(bytes)) {
            ++ownLayout;
            EXPECT_EQ(saved, bytes);
        }
    }
    // Catches the case where inGeneratorLayout accepts nothing and the byte-for-byte check never
    // runs.
    EXPECT_GT(ownLayout, 0) << "the corpus holds files of the generator's own layout";
}

// A file cut short is refused with nothing changed, or keeps the whole unit records before
// the cut.
TEST(Corpus, TruncatedFilesKeepTheirWholeUnitRecords) {
    auto files = test::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    // At least two units are needed so that the cut at size - 9 still falls inside the unit
    // records.
    auto found = std::find_if(files.begin(), files.end(), [](const auto& path) {
        auto bytes = test::readBytes(path);
        return inGeneratorLayout(bytes) && test::load(bytes).map->unitCount > 1;
    });
    ASSERT_NE(found, files.end()) << "the corpus holds a generator map with units";
    const auto bytes = test::readBytes(*found);
    const test::Loaded whole = test::load(bytes);
    // Loading no bytes gives the result of a load that read nothing; every refused cut must save
    // back to these same bytes.
    const test::Loaded untouched = test::load({});
    const auto nothingRead = writeScenario(*untouched.map, untouched.settings);
    // The cuts fall in the header, in the early sections, in the middle and in the last two unit
    // records.
    for (std::size_t cut : {std::size_t{0}, std::size_t{7}, std::size_t{20}, std::size_t{120},
                            bytes.size() / 2, bytes.size() - 9, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        test::Loaded opened =
            test::load(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut));
        if (!opened.outcome.result) {
            EXPECT_EQ(writeScenario(*opened.map, opened.settings), nothingRead);
            continue;
        }
        const std::size_t units = opened.map->unitCount;
        EXPECT_TRUE(std::equal(opened.map->units.begin(), opened.map->units.begin() + units,
                               whole.map->units.begin()));
        // UNIT is the last section, so its 8-byte records fill the end of the file. With n units,
        // the cut at size - 1 keeps n - 1 records and the cut at size - 9 keeps n - 2.
        const std::size_t recordsStart = bytes.size() - 8u * whole.map->unitCount;
        if (cut >= recordsStart) {
            EXPECT_EQ(units, (cut - recordsStart) / 8) << "every whole record before the cut";
        }
    }
}

} // namespace
} // namespace forgemap
