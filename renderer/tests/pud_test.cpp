#include "renderer/binding.h"
#include "renderer/pud.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using rendertest::ScenarioSpec;

// Runs against the fake resource library beside the test program (see fake_vornres.cpp):
// image k of era e is colour 10 e + k + 1, tile 0x0050 takes image 1.
class Wrapper : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bound::missing().empty()) << bound::missing();
        bound::GRPinit(bound::RESgetGrp());
    }

    pud::FileResult load(const ScenarioSpec& spec) {
        rendertest::writeBytes(folder / "map.pud", rendertest::buildScenario(spec));
        return pud.load((folder / "map.pud").string());
    }

    std::uint8_t pixel(int x, int y) const {
        return pud.bitmap()->pixels[y * pud.bitmap()->width + x];
    }

    void render() {
        pud.updateMap();
        pud.updateUnits();
        pud.updateUnitDisplay();
    }

    rendertest::TempFolder folder;
    PUD pud;
};

TEST_F(Wrapper, VerifyWantsTheSectionsThePictureIsDrawnFrom) {
    ScenarioSpec complete;
    EXPECT_TRUE(load(complete));
    EXPECT_EQ(pud.fileName(), "map.pud");
    for (const char* id : {"MTXM", "ERA ", "DIM ", "UNIT"}) {
        ScenarioSpec spec;
        spec.omit = id;
        const pud::FileResult refused = load(spec);
        EXPECT_EQ(refused.failure, pud::FileResult::Failure::Format) << id;
        EXPECT_EQ(refused.path, folder / "map.pud") << id;
        EXPECT_EQ(pud.bitmap(), nullptr) << id;
        EXPECT_NE(refused.error, "") << id;
    }
    // Sections the picture never reads are not asked for.
    for (const char* id : {"SQM ", "REGM", "TYPE", "VER ", "DESC", "OWNR", "UDTA", "UGRD", "SIDE",
                           "SGLD", "SLBR", "SOIL", "AIPL", "OILM"}) {
        ScenarioSpec spec;
        spec.omit = id;
        EXPECT_TRUE(load(spec)) << id;
    }
    ScenarioSpec noUnits;
    noUnits.units.clear();
    EXPECT_FALSE(load(noUnits));
    ScenarioSpec shortMap;
    shortMap.mapValueMissing = true;
    EXPECT_FALSE(load(shortMap));
    for (int side : {16, 50, 100, 130}) {
        ScenarioSpec odd;
        odd.side = side;
        EXPECT_FALSE(load(odd)) << side;
    }
    EXPECT_FALSE(pud.load((folder / "absent.pud").string()));
}

TEST_F(Wrapper, PicturesAreThirtyTwoPixelsATileWithAMarginForSprites) {
    for (int side : {32, 64, 96, 128}) {
        ScenarioSpec spec;
        spec.side = side;
        ASSERT_TRUE(load(spec)) << side;
        EXPECT_EQ(pud.bitmap()->width, side * 32);
        EXPECT_EQ(pud.bitmap()->height, side * 32);
        EXPECT_EQ(pud.mapBitmap()->width, side * 32);
        EXPECT_EQ(pud.layerBitmap()->width, side * 32 + 48);
        EXPECT_EQ(pud.layerBitmap()->height, side * 32 + 48);
        EXPECT_EQ(pud.getPudUnitCount(), 1);
    }
}

TEST_F(Wrapper, TheExtendedEraWinsAndSetsTilesAndPalette) {
    const struct {
        std::uint16_t era;
        std::optional<std::uint16_t> erax;
        int current, drawn;
    } cases[] = {{2, std::nullopt, 2, 2}, {0, 3, 3, 3}, {1, 0, 0, 0}, {9, std::nullopt, 9, 0}};
    for (const auto& c : cases) {
        ScenarioSpec spec;
        spec.era = c.era;
        spec.erax = c.erax;
        spec.units.assign(1, {31, 31, 0x3A, 0});
        ASSERT_TRUE(load(spec));
        EXPECT_EQ(pud.tileset(-1), c.current);
        EXPECT_EQ(pud.eraInUse(), c.drawn);
        EXPECT_EQ(pixel(100, 100), 10 * c.drawn + 2);
        EXPECT_EQ(std::memcmp(pud.bitmap()->palette, bound::RESgetPalette(c.drawn), 1024), 0);
        EXPECT_EQ(std::memcmp(pud.layerBitmap()->palette, bound::RESgetPalette(c.drawn), 1024), 0);
    }
    ScenarioSpec spec;
    spec.erax = 3;
    ASSERT_TRUE(load(spec));
    EXPECT_EQ(pud.tileset(1), 3);
    EXPECT_EQ(pud.tileset(-1), 1);
    EXPECT_EQ(pud.section("ERA ")[0], 1);
    EXPECT_EQ(pixel(0, 0), 12);
}

TEST_F(Wrapper, UnitsLandOnTheirTiles) {
    ScenarioSpec spec;
    spec.side = 64;
    // Records at odd places are mirrored: the centre pixel of the fake footman moves one
    // column left.
    spec.units = {{0, 0, 0x00, 2},    // footman: box centred on the tile centre
                  {63, 63, 0x00, 1},  // mirrored
                  {0, 0, 0x3A, 0},    // farm: box from the tile's corner
                  {3, 0, 0x00, 15},   // mirrored; a neutral takes the neutral shade
                  {5000, 2, 0x00, 0}, // off the map: not drawn
                  {2, 2, 0x22, 0}};   // no sprite
    ASSERT_TRUE(load(spec));
    render();
    EXPECT_EQ(pud.bitmap()->width, 2048);
    EXPECT_EQ(pixel(16, 16), 208 + 4 * 2);
    EXPECT_EQ(pixel(0, 0), 100);
    EXPECT_EQ(pixel(63 * 32 + 15, 63 * 32 + 16), 208 + 4 * 1);
    EXPECT_EQ(pixel(3 * 32 + 15, 16), kRESNeutralColourFirst);
    EXPECT_EQ(pixel(1, 1), 2); // the map shows where sprites are transparent
    EXPECT_EQ(pixel(17, 16), 2);

    pud.updateDisplay(); // the map again, with the units laid over it
    EXPECT_EQ(pixel(16, 16), 208 + 4 * 2);
}

// Only the last of draws that repeat one another is made; a repeat painted over by
// something in between still ends on top. Two footmen of different owners on one tile
// cover the same pixel; a mobile unit's mirror follows its record's index, so they keep
// even indexes, with records without a sprite between them.
TEST_F(Wrapper, RepeatedRecordsEndAsIfAllWereDrawn) {
    const std::array<int, 4> red{0, 0, 0x00, 0}, blue{0, 0, 0x00, 1}, none{2, 2, 0x22, 0};
    auto picture = [&](std::vector<std::array<int, 4>> units) {
        ScenarioSpec spec;
        spec.units = std::move(units);
        EXPECT_TRUE(load(spec));
        render();
        return std::vector<std::uint8_t>(pud.bitmap()->pixels,
                                         pud.bitmap()->pixels +
                                             pud.bitmap()->width * pud.bitmap()->height);
    };
    const auto blueOnTop = picture({red, none, blue});
    const auto redOnTop = picture({blue, none, red});
    ASSERT_NE(blueOnTop, redOnTop) << "the two sprites overlap";
    EXPECT_EQ(picture({red, none, blue, none, red}), redOnTop);
    EXPECT_EQ(picture({red, none, red, none, red, none, blue}), blueOnTop);
}

TEST_F(Wrapper, ReloadStartsAfresh) {
    ScenarioSpec spec;
    ASSERT_TRUE(load(spec));
    hmibmp first = pud.bitmap();
    ASSERT_TRUE(pud.reload());
    EXPECT_NE(pud.bitmap(), first);
    EXPECT_EQ(pud.getPudUnitCount(), 1);
    pud.free();
    EXPECT_EQ(pud.bitmap(), nullptr);
    EXPECT_EQ(pud.section("MTXM"), nullptr);
}

} // namespace
