// memory_table_test.cpp: keys, small integers, text length and row filters of the memory tables.
#include "engine/database/memory_tables.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Scenery 4 is appended with room 6 before room 5, so a test that expects ascending rooms cannot
// pass on insertion order alone.
MemoryTables Sample()
{
    MemoryTables m;
    m.mtPpl.Append({.PNum = 1, .PDesc = "you", .PRm = 5});
    m.mtPpl.Append({.PNum = 2, .PDesc = "guard", .PRm = 5});
    m.mtPpl.Append({.PNum = 3, .PDesc = "cook", .PRm = 6});
    m.mtScen.Append({.SNum = 4, .SRm = 6, .SDesc = "wall"});
    m.mtScen.Append({.SNum = 4, .SRm = 5, .SDesc = "wall"});
    return m;
}

struct FilterCase {
    const char* text;
    std::vector<int> people; // PNum of the rows passed; a malformed text passes none
};

class PeopleFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PeopleFilterTest, PassesTheMatchingRows)
{
    const MemoryTables m = Sample();
    std::vector<int> passed;
    for (const PplRow& row : m.mtPpl.Filtered(GetParam().text))
        passed.push_back(row.PNum);
    EXPECT_EQ(passed, GetParam().people);
}

// Conditions can be joined by "and" in either case, with or without spaces around the operator.
// "PNum>1 and PRm=5" drops person 1 by number and person 3 by room, leaving 2. "PRm = -2" is well
// formed but matches nobody. An "or", trailing text, a text field, an unknown field and an empty
// filter pass no rows, not all of them.
INSTANTIATE_TEST_SUITE_P(Texts, PeopleFilterTest,
                         ::testing::Values(FilterCase{"PRm=5", {1, 2}}, FilterCase{"PNum>1 and PRm=5", {2}},
                                           FilterCase{"PNum>1 AND PRm=6", {3}}, FilterCase{"PRm = -2", {}},
                                           FilterCase{"PRm<>5", {3}}, FilterCase{"PNum>=2", {2, 3}},
                                           FilterCase{"PRm=", {}}, FilterCase{"PRm=5; delete", {}},
                                           FilterCase{"PRm=5 or PNum=3", {}}, FilterCase{"PDesc=5", {}},
                                           FilterCase{"Nope=1", {}}, FilterCase{"", {}}));

TEST(MemoryTableTest, KeysAreUniqueAndSceneryIsKeyedByRoomToo)
{
    MemoryTables m = Sample();
    EXPECT_FALSE(m.mtPpl.Append({.PNum = 2, .PDesc = "again"}));
    EXPECT_TRUE(m.mtScen.Append({.SNum = 4, .SRm = 7}));
    EXPECT_EQ(m.SceneryRooms(4), (std::vector<std::int16_t>{5, 6, 7}));
    // The row is copied, so changing the copy leaves the table alone until Replace is called with
    // the old key.
    ScenRow moved = *m.mtScen.Find({4, 7});
    moved.SRm = 5;
    EXPECT_FALSE(m.mtScen.Replace({4, 7}, moved)) << "(4, 5) is taken";
    moved.SRm = 2;
    EXPECT_TRUE(m.mtScen.Replace({4, 7}, moved));
    // The row has left room 7 and sorts in under its new key, ahead of 5.
    EXPECT_EQ(m.SceneryRooms(4), (std::vector<std::int16_t>{2, 5, 6}));
}

// The range is that of a signed 16-bit integer. A refused value leaves the field as it was, so
// -32768 is still there after 32768 fails. Text is accepted if it reads as a number, so "12"
// becomes 12 and "hall" fails.
TEST(MemoryTableTest, SmallIntegersRefuseValuesThatDoNotFit)
{
    PplRow row;
    EXPECT_TRUE(MtPpl::Set(row, "PRm", Value(-32768)));
    EXPECT_EQ(row.PRm, -32768);
    EXPECT_FALSE(MtPpl::Set(row, "PRm", Value(32768)));
    EXPECT_EQ(row.PRm, -32768);
    EXPECT_FALSE(MtPpl::FromValues({1, "you", 70000}));
    EXPECT_FALSE(MtPpl::FromValues({1, "you", "hall"}));
    auto fromText = MtPpl::FromValues({1, "you", "12"});
    ASSERT_TRUE(fromText);
    EXPECT_EQ(fromText->PRm, 12);
}

// The limit counts characters, not bytes. Each accented letter takes two bytes in UTF-8, so 50 of
// the 55 remain and fill 100 bytes; cutting at 50 bytes would keep only 25.
TEST(MemoryTableTest, TextIsCutToFiftyWholeCharacters)
{
    ObjRow row;
    ASSERT_TRUE(MtObj::Set(row, "ODesc", Value(std::string(60, 'a'))));
    EXPECT_EQ(row.ODesc.size(), 50u);
    std::string accents;
    for (int i = 0; i < 55; ++i)
        accents += "\xC3\xA9"; // e acute
    ASSERT_TRUE(MtObj::Set(row, "ODesc", Value(accents)));
    EXPECT_EQ(row.ODesc.size(), 100u);
}

// Position 2 and the name ORm must mean the same field. An unknown name gives a null value instead
// of an error.
TEST(MemoryTableTest, FieldsByNameAndPositionAgree)
{
    const ObjRow row{.ONum = 3, .ODesc = "key", .ORm = 1, .OListMsg = 9, .OClass = 2, .OCUse = true};
    const auto values = MtObj::ToValues(row);
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[2].AsInt(), 1);
    EXPECT_EQ(MtObj::Get(row, "OListMsg").AsInt(), 9);
    EXPECT_TRUE(MtObj::Get(row, "Missing").IsNull());
    auto back = MtObj::FromValues(values);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ODesc, "key");
    EXPECT_TRUE(back->OCUse);
}

// Sample sets no previous room, so the 6 and 5 found afterwards can only be copies of each
// person's current room.
TEST(MemoryTableTest, PreRoomsBecomeTheCurrentRooms)
{
    MemoryTables m = Sample();
    m.SetPreRoomsToCurrent();
    EXPECT_EQ(m.mtPpl.Find(3)->PPreRm, 6);
    EXPECT_EQ(m.mtPpl.Find(1)->PPreRm, 5);
}

} // namespace
} // namespace zolv
