// table_test.cpp: keyed finds, lookups, edits and walks on one game table.
#include "engine/database/game_database.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Exercises the basic operations of a single table: finds and lookups by key, edits of a row copy,
// appends, deletes, walks and transactions. SetUp writes a small game and opens its tables, and
// each test takes a Table from the database. A found Row is a copy: Set changes only that copy
// until Post writes it. Failures come back as false, null or an empty result, so the tests check
// these as closely as the values.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::GameFixture game = test::GameFixture::Basic();
        game.Exit({.RNum = 3, .XNum = 1, .XDest = 4})
            .Room({.RNum = 4, .MCol = 3, .MName = "Yard"})
            .Verb(7, 1, 12, 2)
            .Verb(5, 1, 11, 30)
            .Verb(2, 3, 11, 10)
            .Verb(9, 1, 11, 10)
            .GV(1, 10, "first")
            .GV(-3, 0);
        ASSERT_TRUE(game.Write(dir.Path()));
        db.SetDirectory(dir.Path());
        ASSERT_TRUE(db.OpenGameTables());
    }

    test::TempDir dir;
    GameDatabase db;
};

TEST_F(TableTest, FindsTheRowOfAKeyList)
{
    auto row = db.Get(TableId::X).Find("RNum;XNum", {3, 1});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Int("XDest"), 4);
    // Positions count from 0, so 2 is the third field, XDest.
    EXPECT_EQ(row->At(2).AsInt(), 4);
    EXPECT_FALSE(db.Get(TableId::X).Find("RNum;XNum", {3, 11}));
}

TEST_F(TableTest, LookupGivesNullWhenTheRowIsMissing)
{
    Table& v = db.Get(TableId::V);
    EXPECT_EQ(v.Lookup("INum;IType;VerbNum", {7, 1, 12}, "ProgNum").AsInt(), 2);
    EXPECT_TRUE(v.Lookup("INum;IType;VerbNum", {7, 1, 13}, "ProgNum").IsNull());
    // The row exists but the field does not. The answer is null, just as for a missing row, so a
    // caller can't tell the two apart by it.
    EXPECT_TRUE(v.Lookup("INum;IType;VerbNum", {7, 1, 12}, "NoSuchField").IsNull());
}

TEST_F(TableTest, KeyAndFieldNamesNeverReachSqlUnchecked)
{
    Table& gv = db.Get(TableId::GV);
    // Pasted into SQL, this name would match each row. It is no field name, so the find must give
    // nothing.
    EXPECT_FALSE(gv.Find("GVNum OR 1=1", {1}));
    EXPECT_FALSE(gv.Find("GVNum;GVVal", {1}));  // value count differs
    EXPECT_TRUE(gv.Rows("GVVal\"--", {1}).empty());
    // A value is always bound, so quotes in it are just text.
    EXPECT_FALSE(gv.Find("GVDesc", {"x' OR '1'='1"}));
    EXPECT_EQ(gv.Count(), 2);
}

TEST_F(TableTest, EditPostAndRefresh)
{
    Table& x = db.Get(TableId::X);
    auto row = x.Find("RNum;XNum", {3, 1});
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->Set("XStatus", 2));
    // An unknown field is refused by the return value, and the copy can still be posted with its
    // earlier change.
    EXPECT_FALSE(row->Set("Nope", 2));
    ASSERT_TRUE(x.Post(*row));
    EXPECT_EQ(x.Lookup("RNum;XNum", {3, 1}, "XStatus").AsInt(), 2);
    auto fresh = x.Refresh(*row);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Int("XStatus"), 2);
    EXPECT_EQ(fresh->Int("XDest"), 4);
}

TEST_F(TableTest, PostingTheValuesARowAlreadyHoldsWritesNothing)
{
    Table& x = db.Get(TableId::X);
    auto row = x.Find("RNum;XNum", {3, 1});
    ASSERT_TRUE(row);
    const std::uint64_t before = x.WriteCount();
    // Set succeeds though XDest is 4 already, but the post has nothing to write and the count
    // stays.
    ASSERT_TRUE(row->Set("XDest", 4));
    ASSERT_TRUE(x.Post(*row));
    EXPECT_EQ(x.WriteCount(), before);

    // Changed and changed back before the post: still written, since the field was changed.
    ASSERT_TRUE(row->Set("XDest", 5));
    ASSERT_TRUE(row->Set("XDest", 4));
    ASSERT_TRUE(row->Set("XType", 2));
    ASSERT_TRUE(x.Post(*row));
    // One post is one write, however many fields it carries.
    EXPECT_EQ(x.WriteCount(), before + 1);
    EXPECT_EQ(x.Lookup("RNum;XNum", {3, 1}, "XDest").AsInt(), 4);
    EXPECT_EQ(x.Lookup("RNum;XNum", {3, 1}, "XType").AsInt(), 2);
}

TEST_F(TableTest, AppendByPositionDeleteAndEmpty)
{
    Table& v = db.Get(TableId::V);
    // Values fill the fields from the left, so -1 lands in VUnused. The shorter row below leaves
    // ProgNum null, and a list with no values is refused.
    ASSERT_TRUE(v.Append({4, 2, 11, 12, -1}));
    EXPECT_EQ(v.Lookup("INum;IType;VerbNum", {4, 2, 11}, "VUnused").AsInt(), -1);
    ASSERT_TRUE(v.Append({6, 2, 11}));
    EXPECT_TRUE(v.Lookup("INum;IType;VerbNum", {6, 2, 11}, "ProgNum").IsNull());
    auto row = v.Find("INum;IType;VerbNum", {4, 2, 11});
    ASSERT_TRUE(row);
    ASSERT_TRUE(v.Delete(*row));
    EXPECT_FALSE(v.Find("INum;IType;VerbNum", {4, 2, 11}));
    EXPECT_FALSE(v.Append({}));
    // Empty is a command here: it removes the rows, and the count of 0 confirms it.
    ASSERT_TRUE(v.Empty());
    EXPECT_EQ(v.Count(), 0);
}

TEST_F(TableTest, WalksInKeyOrder)
{
    std::vector<std::int64_t> order;
    db.Get(TableId::GV).ForEach([&](const Row& row) {
        order.push_back(row.Get("GVNum").AsInt());
        return true;
    });
    // GV -3 was added after GV 1 but comes first, so the walk follows the key and not the order of
    // insertion.
    EXPECT_EQ(order, (std::vector<std::int64_t>{-3, 1}));
    // Only the first of the two key fields is given, which selects the ten exits of room 3,
    // numbered 1 to 10.
    auto exits = db.Get(TableId::X).Rows("RNum", {3});
    ASSERT_EQ(exits.size(), 10u);
    for (std::size_t i = 0; i < exits.size(); ++i)
        EXPECT_EQ(exits[i].Int("XNum"), static_cast<int>(i + 1));
}

TEST_F(TableTest, LookupsSeeEveryWriteOfTheTable)
{
    Table& gv = db.Get(TableId::GV);
    // Asked before the append on purpose: the lookup and the find both learn that GV 9 is missing,
    // and the append must overturn both.
    EXPECT_TRUE(gv.Lookup("GVNum", {9}, "GVVal").IsNull());
    EXPECT_FALSE(gv.Find("GVNum", {9}));
    ASSERT_TRUE(gv.Append({9, 90, ""}));
    EXPECT_EQ(gv.Lookup("GVNum", {9}, "GVVal").AsInt(), 90) << "a missing row found before is found after Append";
    auto row = gv.Find("GVNum", {9});
    ASSERT_TRUE(row);
    row->Set("GVVal", 91);
    ASSERT_TRUE(gv.Post(*row));
    EXPECT_EQ(gv.Lookup("GVNum", {9}, "GVVal").AsInt(), 91);
    EXPECT_EQ(gv.Find("GVNum", {9})->Int("GVVal"), 91);
    ASSERT_TRUE(gv.Delete(*row));
    EXPECT_FALSE(gv.Find("GVNum", {9}));
    ASSERT_TRUE(gv.Begin());
    ASSERT_TRUE(gv.Append({9, 92, ""}));
    EXPECT_EQ(gv.Lookup("GVNum", {9}, "GVVal").AsInt(), 92);
    // The lookup just above has seen 92, so the rollback must undo what is remembered as well as
    // the row itself.
    ASSERT_TRUE(gv.Rollback());
    EXPECT_TRUE(gv.Lookup("GVNum", {9}, "GVVal").IsNull()) << "a rolled-back row is gone";
    ASSERT_TRUE(gv.Empty());
    EXPECT_TRUE(gv.Lookup("GVNum", {1}, "GVVal").IsNull());
}

TEST_F(TableTest, ClosingKeepsTheWritesOfAnOpenTransaction)
{
    Table& gv = db.Get(TableId::GV);
    ASSERT_TRUE(gv.Begin());
    ASSERT_TRUE(gv.Append({7, 70, "in a transaction"}));
    // No commit comes first: disconnecting has to keep the appended row. The reference gv stays
    // usable, since the database holds on to its Table while it is closed.
    ASSERT_TRUE(db.Disconnect());
    ASSERT_TRUE(db.OpenTable(TableId::GV));
    EXPECT_EQ(gv.Lookup("GVNum", {7}, "GVVal").AsInt(), 70);
}

TEST_F(TableTest, ClosedTableAnswersNothing)
{
    ASSERT_TRUE(db.Disconnect());
    EXPECT_FALSE(db.Get(TableId::GV).IsOpen());
    // GV 1 was on the file, so null here comes from the table being closed. Reads give null or 0
    // and writes give false.
    EXPECT_TRUE(db.Get(TableId::GV).Lookup("GVNum", {1}, "GVVal").IsNull());
    EXPECT_EQ(db.Get(TableId::GV).Count(), 0);
    EXPECT_FALSE(db.Get(TableId::GV).Append({5, 5, ""}));
}

} // namespace
} // namespace zolv
