// queries_test.cpp: the named queries give the rows and orders the game logic relies on.
#include "engine/database/queries.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Runs the named queries on a small game that SetUp writes to a temporary directory and opens
// through GameDatabase. Each test hands the rows to Column, which draws one field out as a list,
// so a comparison checks which rows came back and in what order. The fixture adds its rows out of
// the expected order, so insertion order alone would not pass.
class QueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::GameFixture game = test::GameFixture::Basic();
        game.Room({.RNum = 4, .MLevel = 2, .MCol = 5, .MRow = 7, .RDrawType = 1})
            .Room({.RNum = 5, .MLevel = 2, .MCol = 3, .MRow = 3, .RDrawType = 0})
            .Verb(9, 3, 11, 4)
            .Verb(2, 1, 11, 8)
            .Verb(1, 1, 11, 3)
            .Verb(1, 1, 12, 1)
            .Add(TableId::VH, {10, 0, 77})
            .Add(TableId::VH, {10, 1, 0})
            .Add(TableId::VH, {11, 0, 78})
            .Add(TableId::Vc, {10, 1, 1, 2, 100, true})
            .Add(TableId::Vc, {10, 1, 2, 1, 101, false})
            .Add(TableId::Vc, {10, 1, 3, 0, 102, true});
        ASSERT_TRUE(game.Write(dir.Path()));
        db.SetDirectory(dir.Path());
        ASSERT_TRUE(db.OpenGameTables());
    }

    static std::vector<std::int64_t> Column(const std::vector<Row>& rows, const char* field)
    {
        std::vector<std::int64_t> values;
        for (const Row& row : rows)
            values.push_back(row.Get(field).AsInt());
        return values;
    }

    // Declared before db so that it is destroyed after it: the tables go first, then their
    // directory.
    test::TempDir dir;
    GameDatabase db;
};

TEST_F(QueriesTest, TasksAreOrderedByItemTypeThenProcedure)
{
    // The row with verb 12 is no task and stays out. Item type sorts first: programs 3 and 8
    // belong to type 1, so they precede program 4 of type 3.
    const auto tasks = QryTasks(db);
    EXPECT_EQ(Column(tasks, "ProgNum"), (std::vector<std::int64_t>{3, 8, 4}));
    EXPECT_EQ(Column(tasks, "INum"), (std::vector<std::int64_t>{1, 2, 9}));
}

TEST_F(QueriesTest, ChoicesInDisplayOrderAndOnlyActiveOnes)
{
    // The fourth value of a choice row sets the order: choice 3 has 0, choice 2 has 1 and choice 1
    // has 2. Choice 2 ends in false, so the active list skips it.
    EXPECT_EQ(Column(QryChoices(db, 10, 1), "VChoice"), (std::vector<std::int64_t>{3, 2, 1}));
    EXPECT_EQ(Column(QryActiveChoices(db, 10, 1), "VChoice"), (std::vector<std::int64_t>{3, 1}));
    EXPECT_TRUE(QryActiveChoices(db, 10, 2).empty());
}

TEST_F(QueriesTest, ActiveChoicesAreLive)
{
    auto active = QryActiveChoices(db, 10, 1);
    ASSERT_EQ(active.size(), 2u);
    // Row 0 is choice 3, first in display order. A query's row must be postable like one from
    // Find, which the lookup by key then confirms.
    active[0].Set("VCFreq", 4);
    ASSERT_TRUE(db.Get(TableId::Vc).Post(active[0]));
    EXPECT_EQ(db.Get(TableId::Vc).Lookup("VNum;VLayer;VChoice", {10, 1, 3}, "VCFreq").AsInt(), 4);
}

TEST_F(QueriesTest, ConversationHeadersAndLayers)
{
    EXPECT_EQ(Column(QryConvHdrs(db), "VParm"), (std::vector<std::int64_t>{77, 78}));
    EXPECT_EQ(Column(QryLayers(db, 10), "VLayer"), (std::vector<std::int64_t>{0, 1}));
}

TEST_F(QueriesTest, VisibleRoomsOfALevelAndFreeCells)
{
    // Room 5 is on level 2 as well, but its draw type of 0 keeps it out.
    EXPECT_EQ(Column(QryAllVisibleByLevel(db, 2), "RNum"), (std::vector<std::int64_t>{4}));
    EXPECT_FALSE(QryTempCellIsFree(db, 2, 5, 7));
    // Column and row swapped: room 4 holds (5, 7), so (7, 5) is free only if the query keeps the
    // two apart.
    EXPECT_TRUE(QryTempCellIsFree(db, 2, 7, 5));
    EXPECT_TRUE(QryTempCellIsFree(db, 0, 0, 0)) << "the level rows are no rooms";
}

} // namespace
} // namespace zolv
