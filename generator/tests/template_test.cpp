/*
 * Checks the shipped template and default settings files against the generator's reader and
 * writer. The template's raw bytes are first walked section by section to check their order and
 * header values. They are then read into a GeneratorMap and written back, which must reproduce the
 * file byte for byte. The default settings file, found beside the template, must read completely
 * without messages and agree with shippedSettings.
 */
#include "common/sections.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/files/settings_file.h"
#include "generator/core/files/shipped_settings.h"
#include "generator/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace forgemap {
namespace {

TEST(Template, IsAnEmptyTwoPlayerMapInTheGeneratorsLayout) {
    auto bytes = test::readBytes(FORGEMAP_TEMPLATE_PATH);
    // The size is exact, so any change to the file fails here first.
    ASSERT_EQ(bytes.size(), 121510u);
    auto sections = pud::walkSections(bytes);
    std::vector<std::string> names;
    for (const auto& s : sections)
        names.emplace_back(s.name.begin(), s.name.end());
    // The sections must appear in exactly this order.
    EXPECT_EQ(names, (std::vector<std::string>{"TYPE", "VER ", "DESC", "OWNR", "ERA ", "DIM ",
                                               "UDTA", "UGRD", "SIDE", "SGLD", "SLBR", "SOIL",
                                               "AIPL", "MTXM", "SQM ", "OILM", "REGM", "UNIT"}));
    auto type = pud::findSection(sections, "TYPE")->data;
    // The two-argument string keeps the embedded NUL bytes, so all ten bytes are compared.
    EXPECT_EQ(std::string(type.begin(), type.begin() + 10), std::string("WAR2 MAP\0\0", 10));
    EXPECT_EQ(type[10], 0x0A);
    EXPECT_EQ(type[11], 0xFF);
    EXPECT_EQ(pud::le16(pud::findSection(sections, "VER ")->data.data()), 0x11);
    for (const char* block : {"UDTA", "UGRD"})
        EXPECT_EQ(pud::le16(pud::findSection(sections, block)->data.data()), 1) << block;
    // declaredLength is the length the section header gives, checked separately from the data.
    EXPECT_EQ(pud::findSection(sections, "UDTA")->declaredLength, 5696u);
    EXPECT_EQ(pud::findSection(sections, "UGRD")->declaredLength, 782u);

    auto map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;
    // ASSERT stops here because the later checks read the map this call fills.
    ASSERT_TRUE(readScenario(bytes, *map, settings).result);
    EXPECT_EQ(map->owners[0], 5);
    EXPECT_EQ(map->owners[1], 5);
    EXPECT_EQ(map->owners[2], 3);
    EXPECT_EQ(map->startGold[1], 2000);
    EXPECT_EQ(map->startLumber[1], 1000);
    EXPECT_EQ(map->startOil[1], 1000);
    EXPECT_EQ(map->mapSize, 128);
    EXPECT_EQ(map->unitCount, 0);
    // Writing the read map back must give the file unchanged, so the reader and writer agree on
    // every byte.
    EXPECT_EQ(writeScenario(*map, settings), bytes);
}

TEST(ShippedSettings, DefaultFileHoldsThem) {
    // default.fgs is looked up in the template's own directory.
    std::filesystem::path file =
        std::filesystem::path(FORGEMAP_TEMPLATE_PATH).parent_path() / "default.fgs";
    auto map = std::make_unique<GeneratorMap>();
    GeneratorSettings read;
    SliderModel sliders;
    test::RecordingMessages messages;
    // The reader fills the settings, the slider model and the map together, and reports anything
    // it shows through messages.
    SettingsReadResult result = readSettingsFile(file, read, sliders, *map, messages);
    ASSERT_TRUE(result.complete);
    EXPECT_FALSE(result.seedFile);
    EXPECT_TRUE(messages.shown.empty());
    const GeneratorSettings shipped = shippedSettings();
    EXPECT_EQ(read.waterOrDirtDensity, shipped.waterOrDirtDensity);
    EXPECT_EQ(read.grassQuantity, shipped.grassQuantity);
    EXPECT_EQ(read.rockDensity, shipped.rockDensity);
    EXPECT_EQ(read.goldMineCount, shipped.goldMineCount);
    // The amount step is compared to a literal 40 rather than to shippedSettings.
    EXPECT_EQ(read.goldAmountStep, 40);
    EXPECT_EQ(read.playerRace, shipped.playerRace);
    EXPECT_EQ(read.playerCount(), 2);
    EXPECT_EQ(read.mapEdge(), 128);
    EXPECT_EQ(invalidSettingsField(read), "");
}

} // namespace
} // namespace forgemap
