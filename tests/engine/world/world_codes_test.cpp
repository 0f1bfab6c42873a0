// world_codes_test.cpp: direction names and opposites, item type names.
#include "engine/world/world_codes.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(WorldCodesTest, OppositesPairUpEveryDirection)
{
    // Entry d - 1 holds the expected opposite of direction d. Directions 1 to 8 pair with the one
    // four places away, so 2 and 6 swap, while 9 and 10 swap with each other.
    const int expected[] = {5, 6, 7, 8, 1, 2, 3, 4, 10, 9};
    for (int d = 1; d <= kDirectionCount; ++d) {
        EXPECT_EQ(OppositeDirection(d), expected[d - 1]) << d;
        EXPECT_EQ(OppositeDirection(OppositeDirection(d)), d) << d;
    }
    // Codes that are not a real direction give 0 instead of a pair.
    EXPECT_EQ(OppositeDirection(0), 0);
    EXPECT_EQ(OppositeDirection(kContextDirection), 0);
}

TEST(WorldCodesTest, DirectionsHaveThreeNames)
{
    EXPECT_EQ(DirectionName(2), "North-East");
    EXPECT_EQ(DirectionNarrationName(8), "north-west");
    EXPECT_EQ(DirectionShortName(6), "SW");
    EXPECT_EQ(DirectionName(10), "Down");
    EXPECT_EQ(DirectionShortName(9), "U");
    // 11 and 0 lie just outside the named range 1 to 10, and both give empty text.
    EXPECT_EQ(DirectionName(11), "");
    EXPECT_EQ(DirectionNarrationName(0), "");
}

TEST(WorldCodesTest, ItemTypesAreNamed)
{
    EXPECT_EQ(ItemTypeName(ItemType::Scenery), "Scenery");
    EXPECT_EQ(ItemTypeName(ItemType::MapLevel), "Map Level");
    EXPECT_EQ(ItemTypeName(ToItemType(0)), "");
}

} // namespace
} // namespace zolv
