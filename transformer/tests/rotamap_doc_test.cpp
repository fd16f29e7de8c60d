/*
 * Exercises CRotamapDoc on map files built byte by byte. Each section is a four-character name,
 * then a four-byte little-endian length, then that many data bytes. The tests assemble such files
 * with header, joinSections and the scenario fixtures, write and open them through openDoc, and
 * then query or change the document. They check section lookup, malformed lengths, era and
 * description fields, byte-exact saving, read-only files, comparison with another file and
 * stepping through its differences, bitmap export after a turn, and the modified flag.
 * SectionOffset gives a section's header offset, so its data starts eight bytes later, which
 * several tests use to reach single bytes.
 */
#include "test_scenario.h"
#include "transformer/core/rotamap_doc.h"

#include <gtest/gtest.h>

#include <functional>

namespace rotamap {
namespace {

using namespace test;

// Builds only a section header, the name's bytes and then the length lowest byte first, so
// 0x01020304 becomes 04 03 02 01; no data follows, which lets a test declare a length its data
// does not match.
std::vector<std::uint8_t> header(const std::string& name, std::uint32_t length) {
    std::vector<std::uint8_t> bytes(name.begin(), name.end());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    return bytes;
}

TEST(RotamapDocSections, LookupRules) {
    TempFolder folder;
    auto sections = scenarioSections(32, 32);
    // The inserted section comes before the fixture's own "DIM ", with width and height 64 as
    // little-endian words; the test expects the lower-case name to answer a lookup for "DIM " and
    // the earlier match to win, so width reads 64 rather than 32.
    sections.insert(sections.begin() + 5, {"dim ", {64, 0, 64, 0}}); // lower case, first
    auto doc = openDoc(folder, joinSections(sections));
    const int dim = doc->FindSection("DIM ").value_or(0);
    EXPECT_EQ(dim, 5);
    EXPECT_EQ(doc->width(), 64); // the first of two "DIM " sections counts
    // Offsets point at headers, as SectionOffset(0) being 0 shows below, and SectionLength gives
    // the four data bytes without the eight header bytes.
    EXPECT_EQ(doc->SectionOffset(dim), 98 + 10);
    EXPECT_EQ(doc->SectionLength(dim), 4);
    EXPECT_EQ(doc->FindSection("TYPE"), std::nullopt) << "the first section is never found";
    // "SIDE" is one of the sections scenarioSections removes, so it is absent.
    EXPECT_EQ(doc->FindSection("SIDE"), std::nullopt);
    EXPECT_EQ(doc->SectionOffset(0), 0);
    EXPECT_EQ(doc->SectionLength(0), 16);
    // An index past the last section yields 0 for both length and offset rather than failing.
    EXPECT_EQ(doc->SectionLength(99), 0);
    EXPECT_EQ(doc->SectionOffset(99), 0);
}

TEST(RotamapDocSections, DimFirstOrNearTheEndGivesNoSize) {
    TempFolder folder;
    // With "DIM " as the very first section it sits at index 0, which lookup never returns, so no
    // size is read and width stays 0.
    auto first = header("DIM ", 4);
    first.insert(first.end(), {32, 0, 32, 0});
    EXPECT_EQ(openDoc(folder, first, "first.pud")->width(), 0);

    // "TYPE" with 16 data bytes takes 8 + 16 = 24 bytes, so the "DIM " header starts at 24 and its
    // four data bytes end the file at 36, which is 24 + 12.
    auto nearEnd = joinSections({{"TYPE", std::vector<std::uint8_t>(16)}});
    auto dim = header("DIM ", 4);
    nearEnd.insert(nearEnd.end(), dim.begin(), dim.end());
    nearEnd.insert(nearEnd.end(), {32, 0, 32, 0}); // header offset + 12 == length
    auto doc = openDoc(folder, nearEnd, "near.pud");
    // The section is found, yet the test expects width and height 0 when its data ends exactly at
    // the end of the file.
    EXPECT_NE(doc->FindSection("DIM "), std::nullopt);
    EXPECT_EQ(doc->width(), 0);
    EXPECT_EQ(doc->height(), 0);
}

// Declared lengths that pass the end, or wrap a 32-bit offset, make a section absent.
TEST(RotamapDocSections, SectionsPassingTheEndAreAbsent) {
    TempFolder folder;
    // The file is 37 bytes and the "ERA " data would start at 32: a length of 100 ends far past
    // the end, 0x7FFFFFFF overflows a signed 32-bit sum, and 0xFFFFFFF8 + 32 and 0xFFFFFFFF + 32
    // wrap a 32-bit offset to 24 and 31, back inside the file.
    for (std::uint32_t length : {100u, 0x7FFFFFFFu, 0xFFFFFFF8u, 0xFFFFFFFFu}) {
        auto bytes = joinSections({{"TYPE", std::vector<std::uint8_t>(16)}});
        auto era = header("ERA ", length);
        bytes.insert(bytes.end(), era.begin(), era.end());
        // The five bytes after the header hold a plausible era word 2 and a cut-off "DIM" name;
        // for every length the test expects neither section to be found and GetEra to fall back to
        // 0.
        bytes.insert(bytes.end(), {2, 0, 'D', 'I', 'M'});
        auto doc = openDoc(folder, bytes);
        EXPECT_EQ(doc->FindSection("ERA "), std::nullopt) << length;
        EXPECT_EQ(doc->FindSection("DIM "), std::nullopt) << length;
        EXPECT_EQ(doc->GetEra(), 0) << length;
    }
}

TEST(RotamapDocSections, EraDescriptionAndHumanSlots) {
    TempFolder folder;
    struct Case {
        std::uint16_t stored;
        int era;
    };
    // Stored values 0 and 3 read back as themselves, while 4 and 0xFFFF read as 0, and the
    // picture's era agrees with GetEra in each case.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{4, 0}, Case{0xFFFF, 0}}) {
        auto sections = scenarioSections(32, 32);
        // The era is a 16-bit word stored low byte first.
        sectionNamed(sections, "ERA ").data = {static_cast<std::uint8_t>(c.stored),
                                               static_cast<std::uint8_t>(c.stored >> 8)};
        auto doc = openDoc(folder, joinSections(sections));
        EXPECT_EQ(doc->GetEra(), c.era) << c.stored;
        EXPECT_EQ(doc->pictureEra(), c.era) << c.stored;
    }

    auto doc = openDoc(folder, joinSections(scenarioSections(32, 32)));
    // Both humanSlots and CountHumanSlots are expected to report the fixture's two human slots.
    EXPECT_EQ(doc->humanSlots(), 2);
    EXPECT_EQ(doc->CountHumanSlots(), 2);
    EXPECT_STREQ(doc->GetDescription().data(), "Test map");
    // SetEra writes into the image, and both GetEra and the picture's era follow at once.
    doc->SetEra(2);
    EXPECT_EQ(doc->GetEra(), 2);
    EXPECT_EQ(doc->pictureEra(), 2);
    // Data starts eight bytes after the header offset, so this is the low byte of the stored era
    // word.
    const auto era = doc->SectionOffset(doc->FindSection("ERA ").value()) + 8;
    EXPECT_EQ(doc->image()[static_cast<std::size_t>(era)], 2);

    auto bare = scenarioSections(32, 32);
    // Renaming the three sections takes them out of lookup while keeping the file's size and
    // layout, so the calls below meet absent sections.
    sectionNamed(bare, "ERA ").name = "XXXX";
    sectionNamed(bare, "OWNR").name = "YYYY";
    sectionNamed(bare, "DESC").name = "ZZZZ";
    auto without = openDoc(folder, joinSections(bare));
    // A copy is taken before SetEra so that its lack of effect can be checked byte for byte.
    const std::vector<std::uint8_t> before(without->image().begin(), without->image().end());
    without->SetEra(1);
    EXPECT_EQ(std::vector<std::uint8_t>(without->image().begin(), without->image().end()), before);
    // Without "OWNR" no slots are counted, and without "DESC" the description is empty.
    EXPECT_EQ(without->CountHumanSlots(), 0);
    EXPECT_TRUE(without->GetDescription().empty());
}

// A swamp map says so in "ERAX"; "ERA " keeps 2 there, and the picture keeps the era of
// "ERA ", as a file opened afresh would have it.
TEST(RotamapDocSections, TerrainEraFollowsEraxWhereThereIsOne) {
    TempFolder folder;
    struct Case {
        bool erax;
        int chosen;
        std::uint8_t era;      // "ERA " after the choice
        std::uint8_t extended; // "ERAX" after it
    };
    // With "ERAX", choosing 3 leaves "ERA " at 2 and stores 3 only in "ERAX", while 0 and 1 go
    // into both sections; without "ERAX" the chosen value goes straight into "ERA ".
    for (const Case& c : {Case{true, 0, 0, 0}, Case{true, 1, 1, 1}, Case{true, 3, 2, 3},
                          Case{false, 3, 3, 0}, Case{false, 1, 1, 0}}) {
        // The fourth argument sets "ERA " to 2; where wanted, "ERAX" is inserted at index 5
        // holding the little-endian word 3.
        auto sections = scenarioSections(32, 32, {}, 2);
        if (c.erax)
            sections.insert(sections.begin() + 5, FixtureSection{"ERAX", {3, 0}});
        auto doc = openDoc(folder, joinSections(sections));
        // Reads the low data byte of the named section, eight bytes past its header; value()
        // throws std::bad_optional_access if the section is missing.
        auto byteOf = [&doc](const char* name) {
            return doc->image()[static_cast<std::size_t>(
                doc->SectionOffset(doc->FindSection(name).value()) + 8)];
        };
        EXPECT_EQ(doc->GetEra(), 2);
        // GetTerrainEra reports "ERAX" where present (3), otherwise "ERA " (2).
        EXPECT_EQ(doc->GetTerrainEra(), c.erax ? 3 : 2);
        doc->SetTerrainEra(static_cast<std::int16_t>(c.chosen));
        EXPECT_EQ(doc->GetTerrainEra(), c.chosen) << c.erax << c.chosen;
        EXPECT_EQ(byteOf("ERA "), c.era) << c.erax << c.chosen;
        if (c.erax) {
            EXPECT_EQ(byteOf("ERAX"), c.extended) << c.chosen;
        }
        EXPECT_EQ(doc->pictureEra(), c.era);
        // Every choice marks the document modified, even one that leaves "ERA " unchanged.
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST(RotamapDocFile, SaveGivesBackEveryByte) {
    TempFolder folder;
    auto bytes = joinSections(scenarioSections(32, 32));
    // These seven trailing bytes are one short of an eight-byte header, so no section can be read
    // from them, yet saving must write them back unchanged.
    bytes.insert(bytes.end(), {'T', 'A', 'I', 'L', 1, 2, 3}); // trailing partial section
    auto doc = openDoc(folder, bytes);
    // The copy goes to another path and is compared with the exact input, partial tail included.
    ASSERT_TRUE(doc->OnSaveDocument(folder.path() / "copy.pud"));
    EXPECT_EQ(readBytes(folder.path() / "copy.pud"), bytes);
}

TEST(RotamapDocFile, ReadOnlyFileOpensButDoesNotSave) {
    TempFolder folder;
    const auto bytes = joinSections(scenarioSections(32, 32));
    const auto path = folder.write("locked.pud", bytes);
    // Only owner read permission is left, so opening succeeds but writing to the same path must
    // fail.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    CRotamapDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.Rotate90();
    // The refused save reports an Open failure, the path it tried and a message mentioning
    // "read-only", and the file keeps the bytes first written.
    const pud::FileResult refused = doc.OnSaveDocument(path);
    EXPECT_EQ(refused.failure, pud::FileResult::Failure::Open);
    EXPECT_EQ(refused.path, path);
    EXPECT_NE(refused.error.find("read-only"), std::string::npos) << refused.error;
    EXPECT_EQ(readBytes(path), bytes);
}

TEST(RotamapDocFile, MissingFileDoesNotOpen) {
    CRotamapDoc doc;
    // A nonexistent path fails to open and leaves loaded() false.
    EXPECT_FALSE(doc.OnOpenDocument("/nonexistent/map.pud"));
    EXPECT_FALSE(doc.loaded());
}

TEST(RotamapDocCompare, Ranges) {
    TempFolder folder;
    const auto bytes = joinSections(scenarioSections(32, 32));
    auto doc = openDoc(folder, bytes);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> other;
        std::vector<DiffRange> expected; // newest first
    };
    // Returns a copy of the original with each listed offset XORed with 0xFF, which changes every
    // chosen byte whatever its value.
    auto changed = [&](std::initializer_list<std::size_t> offsets) {
        auto copy = bytes;
        for (std::size_t at : offsets)
            copy[at] ^= 0xFF;
        return copy;
    };
    // Byte 0 is changed and 50 bytes are appended, but only {0, 0} is expected, so bytes beyond
    // the document's length are not reported.
    auto longer = changed({0});
    longer.insert(longer.end(), 50, 0xAA);
    // A 100-byte identical prefix gives no range, so a shorter file's missing tail is not reported
    // either.
    auto shorter = bytes;
    shorter.resize(100);
    // The last two bytes differ, so the run is still open when the scan reaches the end and must
    // be closed at the last offset.
    auto tailDiffers = changed({bytes.size() - 2, bytes.size() - 1});
    const auto last = static_cast<std::int32_t>(bytes.size()) - 1;
    // Ranges include both ends, so bytes 10 to 12 give {10, 12}; "two runs" shows the order, with
    // 20..21 listed before 3..3.
    const std::vector<Case> cases = {
        {"identical", bytes, {}},
        {"bytes 10 to 12", changed({10, 11, 12}), {{10, 12}}},
        {"two runs", changed({3, 20, 21}), {{20, 21}, {3, 3}}},
        {"longer other file", longer, {{0, 0}}},
        {"shorter other file", shorter, {}},
        {"run open at the end", tailDiffers, {{last - 1, last}}},
    };
    for (const Case& c : cases) {
        // One file name is rewritten for every case; the exact lists expected show that each
        // Compare replaces the ranges of the one before.
        const auto path = folder.write("other.pud", c.other);
        ASSERT_TRUE(doc->Compare(path)) << c.what;
        EXPECT_EQ(std::vector<DiffRange>(doc->diffRanges().begin(), doc->diffRanges().end()),
                  c.expected)
            << c.what;
    }
    // A missing file makes Compare return false.
    EXPECT_FALSE(doc->Compare(folder.path() / "missing.pud"));
}

// Stepping through the differences in file order, whatever order Compare lists them in,
// and the section each lies in.
TEST(RotamapDocCompare, StepsAndSections) {
    TempFolder folder;
    const auto bytes = joinSections(scenarioSections(32, 32));
    auto doc = openDoc(folder, bytes);
    // Flipping bytes 3 and 4 makes one run, sqm + 20 a second and the first byte of the "UNIT"
    // header a third.
    const int unit = doc->SectionOffset(doc->FindSection("UNIT").value());
    const int sqm = doc->SectionOffset(doc->FindSection("SQM ").value());
    auto other = bytes;
    for (int at : {3, 4, sqm + 20, unit})
        other[static_cast<std::size_t>(at)] ^= 0xFF;
    ASSERT_TRUE(doc->Compare(folder.write("other.pud", other)));

    std::vector<int> forward;
    // Starting from -1 gives the first run; each step returns the run's first offset, which is
    // passed back to find the next, until none follows.
    for (auto step = doc->NextDifference(-1); step; step = doc->NextDifference(step->first))
        forward.push_back(step->first);
    // The runs come back in file order, unlike the newest-first list, and 3..4 appears once, at
    // its start.
    EXPECT_EQ(forward, (std::vector<int>{3, sqm + 20, unit}));
    std::vector<int> backward;
    // Starting at unit + 1 walks backwards from the last run.
    for (auto step = doc->PreviousDifference(unit + 1); step;
         step = doc->PreviousDifference(step->first))
        backward.push_back(step->first);
    EXPECT_EQ(backward, (std::vector<int>{unit, sqm + 20, 3}));

    // A header offset belongs to its own section, and the byte just before the "UNIT" header
    // belongs to the section before it, "REGM".
    EXPECT_EQ(doc->SectionHolding(3), 0);
    EXPECT_EQ(doc->SectionHolding(sqm), doc->FindSection("SQM ").value());
    EXPECT_EQ(doc->SectionHolding(unit - 1), doc->FindSection("REGM").value());
    // An offset five bytes past the end of the file is expected to give the "UNIT" index.
    EXPECT_EQ(doc->SectionHolding(static_cast<int>(bytes.size()) + 5),
              doc->FindSection("UNIT").value());
}

// A picture drawn before a change must not be what the export writes after it.
TEST(RotamapDocChanges, ExportAfterATurnShowsTheTurnedMap) {
    TempFolder folder;
    const auto sections = scenarioSections(32, 32, {pud::UnitRecord{2, 5, 1, 1, 0}});
    auto doc = openDoc(folder, joinSections(sections));
    // The picture is built before the turn, so the export would show the unturned map if Rotate90
    // left that picture in use.
    doc->BuildPicture();
    doc->Rotate90();
    // The bitmap is named after the document, map.pud giving map.bmp beside it, as turned.pud
    // gives turned.bmp below.
    ASSERT_TRUE(doc->ExportBitmap());

    // A document opened from the turned bytes is the reference: its bitmap must equal the export,
    // and the unturned map's bitmap must differ from it.
    auto turned = openDoc(
        folder, std::vector<std::uint8_t>(doc->image().begin(), doc->image().end()), "turned.pud");
    ASSERT_TRUE(turned->ExportBitmap());
    EXPECT_EQ(readBytes(folder.path() / "map.bmp"), readBytes(folder.path() / "turned.bmp"));
    EXPECT_NE(readBytes(folder.path() / "map.bmp"), [&] {
        auto fresh = openDoc(folder, joinSections(sections), "fresh.pud");
        fresh->ExportBitmap();
        return readBytes(folder.path() / "fresh.bmp");
    }());
}

// The modified flag means unsaved changes: every change of the image sets it, saving clears it.
TEST(RotamapDocChanges, ModifiedUntilSaved) {
    TempFolder folder;
    const auto bytes = joinSections(scenarioSections(32, 32));
    // Four ways of changing the image: a turn, a mirror, an era and a description.
    const std::vector<std::function<void(CRotamapDoc&)>> changes = {
        [](CRotamapDoc& d) { d.Rotate90(); },
        [](CRotamapDoc& d) { d.FlipY(); },
        [](CRotamapDoc& d) { d.SetEra(1); },
        [](CRotamapDoc& d) { EXPECT_TRUE(d.SetDescription("Renamed")); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        auto doc = openDoc(folder, bytes);
        EXPECT_FALSE(doc->IsModified());
        // The picture is built first so that the test can see the change invalidate it.
        doc->BuildPicture();
        changes[i](*doc);
        EXPECT_TRUE(doc->IsModified()) << i;
        EXPECT_FALSE(doc->pictureValid()) << i;
        doc->BuildPicture(); // a repaint does not count as saving
        EXPECT_TRUE(doc->IsModified()) << i;
        // Saving to the document's own path clears the flag.
        ASSERT_TRUE(doc->OnSaveDocument(doc->GetPathName()));
        EXPECT_FALSE(doc->IsModified()) << i;
    }
}

TEST(RotamapDocChanges, DescriptionHoldsThirtyCharacters) {
    TempFolder folder;
    auto sections = scenarioSections(32, 32);
    // "DESC" is given 32 zero bytes; 30 characters are accepted and 31 refused, and the refused
    // set leaves the earlier 30 in place.
    sectionNamed(sections, "DESC").data.assign(32, 0);
    auto doc = openDoc(folder, joinSections(sections));
    const std::string thirty(30, 'x');
    EXPECT_TRUE(doc->SetDescription(thirty));
    EXPECT_FALSE(doc->SetDescription(thirty + "y"));
    EXPECT_EQ(std::string(doc->GetDescription().data()), thirty);

    // With "DESC" renamed away the text has nowhere to go, and the refused set leaves the document
    // unmodified.
    sectionNamed(sections, "DESC").name = "ZZZZ";
    auto without = openDoc(folder, joinSections(sections), "bare.pud");
    EXPECT_FALSE(without->SetDescription("text"));
    EXPECT_FALSE(without->IsModified());
}

} // namespace
} // namespace rotamap
