/*
 * Checks the name tables at their edges: the first and last entries that are named, and values
 * with no name, such as unit type 0x69 or controller 1, which give an empty string instead of
 * failing.
 */
#include "common/names.h"

#include <gtest/gtest.h>

namespace pud {
namespace {

TEST(Names, Tables) {
    EXPECT_EQ(unitTypeName(0x00), "Footman");
    EXPECT_EQ(unitTypeName(0x39), "Critter");
    EXPECT_EQ(unitTypeName(0x5C), "Gold Mine");
    EXPECT_EQ(unitTypeName(0x5F), "Orc Start");
    EXPECT_EQ(unitTypeName(0x68), "Orc Wall");
    EXPECT_EQ(unitTypeName(0x69), "");
    EXPECT_EQ(aiCodeName(0), "Land Attack");
    EXPECT_EQ(aiCodeName(25), "Sea Attack");
    EXPECT_EQ(aiCodeName(31), "Orc 14 (White)");
    // The expansion codes follow the orc ones and are numbered from code 32, so code 82 is
    // expansion 82 - 31 = 51.
    EXPECT_EQ(aiCodeName(32), "Expansion 1");
    EXPECT_EQ(aiCodeName(82), "Expansion 51");
    EXPECT_EQ(aiCodeName(83), "");
    EXPECT_EQ(eraName(3), "Swamp");
    EXPECT_EQ(eraName(4), "");
    EXPECT_EQ(controllerName(5), "human player");
    EXPECT_EQ(controllerName(1), "");
    EXPECT_EQ(raceName(1), "Orc");
    EXPECT_EQ(playerSlotName(3), "4 (Violet)");
    EXPECT_EQ(playerSlotName(8), "");
}

} // namespace
} // namespace pud
