/*
 * Tests the map transforms. They check the tile remapping tables, the unit footprint sizes, the
 * document's turns and mirrors of grid sections and units, its refusal of maps it can't transform,
 * and round trips on random maps. dataOf copies one section's data out of the document image, and
 * unitAt decodes one 8-byte record from it. moveCorners is an independent model of how a boundary
 * tile's corner mask moves, and the remapping tables are checked against it.
 */
#include "test_scenario.h"
#include "transformer/core/rotamap_doc.h"
#include "transformer/core/tile_remap.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace rotamap {
namespace {

using namespace test;

// value() throws if the section is missing. The data starts 8 bytes past the section offset and
// runs SectionLength bytes.
std::vector<std::uint8_t> dataOf(const CRotamapDoc& doc, std::string_view name) {
    const int index = doc.FindSection(name).value();
    const auto begin = doc.image().begin() + doc.SectionOffset(index) + 8;
    return {begin, begin + doc.SectionLength(index)};
}

std::vector<std::uint8_t> imageOf(const CRotamapDoc& doc) {
    return {doc.image().begin(), doc.image().end()};
}

// Records are 8 bytes, so index 2 starts at byte 16. The result of readUnitRecord is dereferenced
// unchecked, so the index must lie within the section.
pud::UnitRecord unitAt(const CRotamapDoc& doc, std::size_t index) {
    const auto units = dataOf(doc, "UNIT");
    pud::ByteReader reader(std::span<const std::uint8_t>(units).subspan(index * 8));
    return *pud::readUnitRecord(reader);
}

// Corner masks of a boundary pattern turned or mirrored as a picture, to check the tables
// against: NW = 1, NE = 2, SW = 4, SE = 8.
int moveCorners(int mask, TileMove move) {
    // Example of a quarter turn: mask 1 (NW only) becomes mask 2 (NE only).
    const bool nw = mask & 1, ne = mask & 2, sw = mask & 4, se = mask & 8;
    switch (move) {
    case TileMove::QuarterTurn: // clockwise: NW goes to NE, NE to SE, SE to SW, SW to NW
        return (sw ? 1 : 0) | (nw ? 2 : 0) | (se ? 4 : 0) | (ne ? 8 : 0);
    // FlipX swaps west and east, NW with NE and SW with SE; FlipY swaps north and south.
    case TileMove::FlipX:
        return (ne ? 1 : 0) | (nw ? 2 : 0) | (se ? 4 : 0) | (sw ? 8 : 0);
    case TileMove::FlipY:
        return (sw ? 1 : 0) | (se ? 2 : 0) | (nw ? 4 : 0) | (ne ? 8 : 0);
    }
    // Reached only for a value outside the three moves.
    return mask;
}

TEST(TileRemap, BoundaryTablesMoveTheCorners) {
    for (TileMove move : {TileMove::QuarterTurn, TileMove::FlipX, TileMove::FlipY})
        for (int pattern = 0; pattern < 14; ++pattern) {
            // The tile's high byte is 0x05, bits 4 to 7 hold the pattern, and the low nibble 3
            // must survive the move. Pattern p stands for mask p + 1, so masks 0 and 15 are not
            // tested. For example, pattern 0 (NW) under a quarter turn gives mask 2, pattern 1,
            // tile 0x0513.
            const auto tile = static_cast<std::uint16_t>(0x0500 | pattern << 4 | 0x3);
            const int expected = moveCorners(pattern + 1, move) - 1;
            EXPECT_EQ(remapTile(tile, move), 0x0500 | expected << 4 | 0x3)
                << "pattern " << pattern << " move " << static_cast<int>(move);
        }
}

// Walls have no corner picture; the tables must still form the group of the square: four
// turns are none, mirrors undo themselves, a half turn is both mirrors.
TEST(TileRemap, TablesFormTheTurnsOfASquare) {
    // For these high bytes, every low byte is checked against the rules of the square only, not
    // against specific results.
    for (std::uint16_t high : {0x0100, 0x0800, 0x0900, 0x0A00, 0x7F00})
        for (int low = 0; low < 256; ++low) {
            const auto tile = static_cast<std::uint16_t>(high | low);
            auto turn = [](std::uint16_t t) { return remapTile(t, TileMove::QuarterTurn); };
            EXPECT_EQ(turn(turn(turn(turn(tile)))), tile);
            EXPECT_EQ(remapTile(remapTile(tile, TileMove::FlipX), TileMove::FlipX), tile);
            EXPECT_EQ(remapTile(remapTile(tile, TileMove::FlipY), TileMove::FlipY), tile);
            // Two quarter turns must equal FlipY followed by FlipX.
            EXPECT_EQ(turn(turn(tile)),
                      remapTile(remapTile(tile, TileMove::FlipY), TileMove::FlipX));
        }
}

TEST(TileRemap, Examples) {
    struct Case {
        std::uint16_t tile;
        TileMove move;
        std::uint16_t expected;
    };
    // Some tiles, such as 0x0050 and 0x00A3, come back unchanged. 0x0815 under FlipX changes only
    // its second nibble, from 1 to 7.
    const Case cases[] = {
        {0x0123, TileMove::QuarterTurn, 0x0193}, {0x0210, TileMove::QuarterTurn, 0x0270},
        {0x0815, TileMove::FlipX, 0x0875},       {0x0815, TileMove::QuarterTurn, 0x0805},
        {0x0915, TileMove::FlipY, 0x0915},       {0x0A15, TileMove::FlipX, 0x0A05},
        {0x0A15, TileMove::QuarterTurn, 0x0A75}, {0x0050, TileMove::QuarterTurn, 0x0050},
        {0x00A3, TileMove::FlipY, 0x00A3},       {0x02E7, TileMove::FlipX, 0x02E7},
        {0x08F1, TileMove::QuarterTurn, 0x08F1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(remapTile(c.tile, c.move), c.expected) << std::hex << c.tile;
}

TEST(TileRemap, UnitFootprint) {
    // Side lengths in cells. The listed types from 0x7F upward give 1.
    const std::pair<int, int> cases[] = {
        {0x00, 1}, {0x19, 1}, {0x1A, 2}, {0x21, 2}, {0x22, 1}, {0x26, 2}, {0x2C, 1},
        {0x39, 2}, {0x3C, 3}, {0x40, 2}, {0x42, 3}, {0x4A, 4}, {0x4B, 4}, {0x4C, 3},
        {0x56, 2}, {0x58, 4}, {0x5C, 3}, {0x5D, 3}, {0x5E, 1}, {0x5F, 1}, {0x60, 2},
        {0x64, 2}, {0x65, 4}, {0x66, 2}, {0x67, 1}, {0x7F, 1}, {0x80, 1}, {0xFF, 1}};
    for (auto [type, side] : cases)
        EXPECT_EQ(UnitFootprint(static_cast<std::uint8_t>(type)), side) << std::hex << type;
}

TEST(MapTransforms, QuarterTurnOf32By32) {
    TempFolder folder;
    auto sections = scenarioSections(32, 32);
    // Puts corner tile 0x0210 at 0, 0. The quarter turn moves it to 31, 0 and remaps it to 0x0270.
    setCell(sectionNamed(sections, "MTXM"), 32, 0, 0, 0x0210);
    auto doc = openDoc(folder, joinSections(sections));
    const auto sqm = dataOf(*doc, "SQM ");
    const auto oil = dataOf(*doc, "OILM");
    // The turn is clockwise: the top-left cell goes to the top-right, and then on around the
    // corners.
    doc->Rotate90();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(cell(dataOf(*doc, "MTXM"), 32, 31, 0), 0x0270);
    const auto turned = dataOf(*doc, "SQM ");
    EXPECT_EQ(cell(turned, 32, 31, 0), cell(sqm, 32, 0, 0));
    EXPECT_EQ(cell(turned, 32, 31, 31), cell(sqm, 32, 31, 0));
    EXPECT_EQ(cell(turned, 32, 0, 31), cell(sqm, 32, 31, 31));
    EXPECT_EQ(cell(turned, 32, 0, 0), cell(sqm, 32, 0, 31));
    // Every cell: new (x, y) = old (y, 31 - x), the bytes of "OILM" unremapped.
    const auto turnedOil = dataOf(*doc, "OILM");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(cell(turned, 32, x, y), cell(sqm, 32, y, 31 - x));
            // OILM holds one byte per cell, at index y × 32 + x. The old index (31 − x) × 32 + y
            // is old cell (y, 31 − x). The bytes are moved but not remapped.
            ASSERT_EQ(turnedOil[static_cast<std::size_t>(y * 32 + x)],
                      oil[static_cast<std::size_t>((31 - x) * 32 + y)]);
        }
}

TEST(MapTransforms, MirrorsExchangeEveryPairIncludingTheMiddle) {
    TempFolder folder;
    auto doc = openDoc(folder, joinSections(scenarioSections(32, 32)));
    const auto regm = dataOf(*doc, "REGM");
    doc->FlipX();
    auto mirrored = dataOf(*doc, "REGM");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(cell(mirrored, 32, x, y), cell(regm, 32, 31 - x, y));
    // The two middle columns, 15 and 16, are exchanged too.
    EXPECT_EQ(cell(mirrored, 32, 15, 3), cell(regm, 32, 16, 3));
    // The second FlipX restores the grid, so the FlipY result can be compared with the original
    // REGM.
    doc->FlipX();
    doc->FlipY();
    mirrored = dataOf(*doc, "REGM");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(cell(mirrored, 32, x, y), cell(regm, 32, x, 31 - y));
}

// On an odd side the centre cell, column or row stays where it is, tile unremapped.
TEST(MapTransforms, OddCentreKeepsItsTile) {
    TempFolder folder;
    auto sections = scenarioSections(5, 5);
    auto& tiles = sectionNamed(sections, "MTXM");
    for (int i = 0; i < 5; ++i) {
        // Builds a cross of 0x0210 tiles along column 2 and row 2 of the 5 × 5 map.
        setCell(tiles, 5, 2, i, 0x0210);
        setCell(tiles, 5, i, 2, 0x0210);
    }
    auto doc = openDoc(folder, joinSections(sections));
    doc->Rotate90();
    // After the turn, new (x, y) is old (y, 4 − x). The centre (2, 2) keeps its tile unremapped,
    // while (2, 0) comes from (0, 2) and is remapped to 0x0270.
    EXPECT_EQ(cell(dataOf(*doc, "MTXM"), 5, 2, 2), 0x0210);
    EXPECT_EQ(cell(dataOf(*doc, "MTXM"), 5, 2, 0), 0x0270);
    // Rotate270 undoes the turn. Under FlipX, (2, 4) on the centre column stays 0x0210, while (0,
    // 2) comes from (4, 2), remapped to 0x0200.
    doc->Rotate270();
    doc->FlipX();
    EXPECT_EQ(cell(dataOf(*doc, "MTXM"), 5, 2, 4), 0x0210);
    EXPECT_EQ(cell(dataOf(*doc, "MTXM"), 5, 0, 2), 0x0200);
    doc->FlipX();
    // Under FlipY, (4, 2) on the centre row stays 0x0210, while (2, 0) comes from (2, 4), remapped
    // to 0x0270.
    doc->FlipY();
    EXPECT_EQ(cell(dataOf(*doc, "MTXM"), 5, 4, 2), 0x0210);
    EXPECT_EQ(cell(dataOf(*doc, "MTXM"), 5, 2, 0), 0x0270);
}

TEST(MapTransforms, UnitMoves) {
    struct Case {
        const char* what;
        int size;
        pud::UnitRecord unit;
        void (CRotamapDoc::*operation)();
        int x, y;
    };
    // A square of side s at (x, y) on a map of side W moves this way: Rotate90 sends it to (W − s
    // − y, x), FlipX to (W − s − x, y), FlipY to (x, W − s − y), and Rotate180 to both. For
    // example, side 4 at 0, 0 on 64 goes to 60, 0, and the side-3 mine at 10, 20 on 32 goes to 19,
    // 9 under Rotate180.
    const pud::UnitRecord side4{0, 0, 0x4A, 1, 7};
    const pud::UnitRecord corner{63, 63, 0x02, 0, 1};
    // A position that falls below 0 is pulled to 0, and one past W − s is pulled to W − s. Side 2
    // at x 31 mirrors to −1, so 0. Side 4 at 30, 30 turns to −2, 30, so 0, 28. Records at x = −1
    // or x = W are not moved.
    const Case cases[] = {
        {"side 4, Rotate90", 64, side4, &CRotamapDoc::Rotate90, 60, 0},
        {"side 4, FlipY", 64, side4, &CRotamapDoc::FlipY, 0, 60},
        {"side 4, FlipX", 64, side4, &CRotamapDoc::FlipX, 60, 0},
        {"side 1 corner, Rotate90", 64, corner, &CRotamapDoc::Rotate90, 0, 63},
        {"side 1 corner, FlipX", 64, corner, &CRotamapDoc::FlipX, 0, 63},
        {"side 1 corner, FlipY", 64, corner, &CRotamapDoc::FlipY, 63, 0},
        {"side 3 mine, Rotate180", 32, {10, 20, 0x5C, 15, 40}, &CRotamapDoc::Rotate180, 19, 9},
        {"x = -1 stays", 32, {0xFFFF, 5, 0x02, 0, 1}, &CRotamapDoc::Rotate90, -1, 5},
        {"x = W stays", 32, {32, 5, 0x02, 0, 1}, &CRotamapDoc::FlipX, 32, 5},
        // Corrupted: a square that reaches past the edge comes back onto the map.
        {"side 2 critter at 31, FlipX", 32, {31, 4, 0x39, 15, 0}, &CRotamapDoc::FlipX, 0, 4},
        {"side 4 at 30, Rotate90", 32, {30, 30, 0x4A, 1, 0}, &CRotamapDoc::Rotate90, 0, 28},
        {"side 3 at 31, FlipY", 32, {2, 31, 0x5C, 15, 0}, &CRotamapDoc::FlipY, 2, 0},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        auto doc = openDoc(folder, joinSections(scenarioSections(c.size, c.size, {c.unit})));
        (doc.get()->*c.operation)();
        const auto moved = unitAt(*doc, 0);
        EXPECT_EQ(static_cast<std::int16_t>(moved.x), c.x) << c.what;
        EXPECT_EQ(static_cast<std::int16_t>(moved.y), c.y) << c.what;
        // A move changes only the position; type, owner and value stay as they were.
        EXPECT_EQ(moved.type, c.unit.type) << c.what;
        EXPECT_EQ(moved.owner, c.unit.owner) << c.what;
        EXPECT_EQ(moved.value, c.unit.value) << c.what;
    }
}

// Files the grids must be left alone in, whatever the operation.
TEST(MapTransforms, UnusableMapsAndGridsAreLeftAlone) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool unitsStay;
    };
    const std::vector<pud::UnitRecord> units = {{1, 2, 0x02, 0, 1}};
    auto notSquare = scenarioSections(32, 32, units);
    // DIM is set to 32 by 16 while the grids stay 32 × 32, so the map is not square.
    sectionNamed(notSquare, "DIM ").data = {32, 0, 16, 0};
    auto tiny = scenarioSections(1, 1, units);
    // The single unit is replaced by one record at 0, 0, which fits on the one cell.
    sectionNamed(tiny, "UNIT").data = {0, 0, 0, 0, 2, 0, 1, 0};
    auto shortGrid = scenarioSections(32, 32);
    sectionNamed(shortGrid, "MTXM").data.resize(2 * 32 * 32 - 2);
    // The bytes 0x10, 0x02 make the first tile 0x0210, so any remapping would show.
    sectionNamed(shortGrid, "MTXM").data[0] = 0x10; // a boundary tile that would be remapped
    sectionNamed(shortGrid, "MTXM").data[1] = 0x02;
    auto gridAtEnd = scenarioSections(32, 32);
    // With the last section dropped, REGM ends the file. The loop at 551 shows that REGM is then
    // left as it was while SQM is still transformed.
    gridAtEnd.pop_back(); // "REGM" ends the file
    const std::vector<Case> cases = {
        {"not square", joinSections(notSquare), true},
        {"one cell", joinSections(tiny), true},
        // A grid short of "DIM": turning the rest and the units would corrupt the map.
        {"short grid", joinSections(shortGrid), true},
    };
    TempFolder folder;
    using Operation = void (CRotamapDoc::*)();
    const Operation operations[] = {&CRotamapDoc::Rotate90, &CRotamapDoc::Rotate180,
                                    &CRotamapDoc::Rotate270, &CRotamapDoc::FlipX,
                                    &CRotamapDoc::FlipY};
    for (const Case& c : cases)
        for (Operation operation : operations) {
            // A fresh document is opened for each operation, so one operation's changes can't
            // carry into the next.
            auto doc = openDoc(folder, c.bytes);
            (doc.get()->*operation)();
            EXPECT_EQ(imageOf(*doc), c.bytes) << c.what;
        }

    // Each unusable case must also give a reason, through a non-empty transformRefusal.
    for (const Case& c : cases)
        EXPECT_NE(openDoc(folder, c.bytes)->transformRefusal(), "") << c.what;

    for (Operation operation : operations) {
        auto last = openDoc(folder, joinSections(gridAtEnd));
        const auto sqm = dataOf(*last, "SQM ");
        const auto regm = dataOf(*last, "REGM");
        (last.get()->*operation)();
        EXPECT_EQ(dataOf(*last, "REGM"), regm);
        // This needs the fixture's SQM to differ from every turned or mirrored copy of itself.
        EXPECT_NE(dataOf(*last, "SQM "), sqm);
    }

    // On a document with nothing opened, the operations change nothing and leave the image empty.
    CRotamapDoc empty;
    empty.Rotate90();
    empty.FlipX();
    EXPECT_TRUE(empty.image().empty());
}

TEST(MapTransforms, SectionOperationsRefuseBadRectangles) {
    TempFolder folder;
    auto doc = openDoc(folder, joinSections(scenarioSections(32, 32)));
    const auto before = imageOf(*doc);
    // Bounds are inclusive: whole is {0, 0, 31, 31} on a 32-side map. notSquare is 32 wide and 31
    // high, and outside reaches cell 32, past the edge.
    MapRect notSquare{0, 0, 31, 30};
    MapRect outside{1, 1, 32, 32};
    doc->RotateGridSection("SQM ", notSquare, 2);
    doc->RotateGridSection("SQM ", outside, 2);
    MapRect whole{0, 0, 31, 31};
    // None of these four calls changes any byte of the image.
    doc->RotateGridSection("SQM ", whole, 4);
    doc->MirrorGridColumns("SIDE", whole, 2);
    EXPECT_EQ(imageOf(*doc), before);
    doc->RotateGridSection("sqm ", whole, 2); // names in any letter case
    EXPECT_NE(imageOf(*doc), before);
    // The rectangle passed to the calls is not altered by them.
    EXPECT_EQ(whole.left, 0);
    EXPECT_EQ(whole.right, 31);
}

// Random tiles of every family and units of every type: each move undone gives every byte.
TEST(MapTransforms, RoundTripsOnRandomMaps) {
    // The fixed seed makes every run draw the same maps, so a failure can be repeated.
    std::minstd_rand random(7);
    TempFolder folder;
    // Both even and odd sides are tested, down to 2 and 3.
    for (int size : {2, 3, 32, 33, 64}) {
        std::vector<pud::UnitRecord> units;
        for (int type = 0; type < 256; type += 3) {
            // room is the number of top-left positions where the square fits: side 3 on 32 gives
            // 30, positions 0 to 29. A side-4 type on a side-2 map gives −1 and is skipped.
            const int room = size - UnitFootprint(static_cast<std::uint8_t>(type)) + 1;
            if (room < 1)
                continue;
            units.push_back({static_cast<std::uint16_t>(random() % room),
                             static_cast<std::uint16_t>(random() % room),
                             static_cast<std::uint8_t>(type), 1, 0});
        }
        auto sections = scenarioSections(size, size, units);
        // Every MTXM byte is random, so tiles of every family appear.
        for (auto& byte : sectionNamed(sections, "MTXM").data)
            byte = static_cast<std::uint8_t>(random());
        const auto bytes = joinSections(sections);
        auto doc = openDoc(folder, bytes);
        std::vector<std::function<void()>> undone = {
            [&] { doc->Rotate90(), doc->Rotate90(), doc->Rotate180(); },
            [&] { doc->Rotate270(), doc->Rotate90(); },
            [&] { doc->FlipX(), doc->FlipX(); },
            [&] { doc->FlipY(), doc->FlipY(); },
        };
        // An odd centre line is remapped by the half turn but not by the mirrors.
        if (size % 2 == 0)
            undone.push_back([&] { doc->FlipX(), doc->FlipY(), doc->Rotate180(); });
        // The sequences run in order on one document, so each one must leave exactly the original
        // bytes for the next to start from.
        for (std::size_t i = 0; i < undone.size(); ++i) {
            undone[i]();
            EXPECT_TRUE(imageOf(*doc) == bytes) << "size " << size << ", steps " << i;
        }
        doc->Rotate90();
        // A single quarter turn must change the image, which shows the round trips above are not
        // passing because nothing moved.
        EXPECT_NE(imageOf(*doc), bytes);
    }
}

} // namespace
} // namespace rotamap
