// table_kept_column_test.cpp: the global variables' values kept in memory answer and write exactly as
// finds, lookups and posts of the table do, in step with every other read and write of it.
#include "engine/database/game_database.h"
#include "engine/database/sqlite_handle.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace zolv {
namespace {

class TableKeptColumnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::GameFixture game = test::GameFixture::Basic();
        game.GV(1, 10, "first").GV(2, 20, "second").GV(3, 30, "third").GV(-4, 7);
        ASSERT_TRUE(game.Write(dir.Path()));
        db.SetDirectory(dir.Path());
        ASSERT_TRUE(db.OpenGameTables());
    }

    Table& GVs() { return db.Get(TableId::GV); }

    /** GV n as a lookup of the file's rows gives it, bypassing the kept values. */
    Value LookedUp(std::int64_t n) { return GVs().Lookup("GVNum", {Value(n)}, "GVVal"); }

    /** Sets GV n the way every other writer of the table does. */
    void Posted(int n, int v)
    {
        auto row = GVs().Find("GVNum", {n});
        ASSERT_TRUE(row);
        row->Set("GVVal", v);
        ASSERT_TRUE(GVs().Post(*row));
    }

    /** Every way of reading GV n agrees on value; -1 stands for "no row". */
    void ExpectEverywhere(int n, int value)
    {
        SCOPED_TRACE("GV " + std::to_string(n));
        const Value kept = GVs().KeptValue(n);
        const auto found = GVs().Find("GVNum", {n});
        if (value < 0) {
            EXPECT_TRUE(kept.IsNull());
            EXPECT_TRUE(LookedUp(n).IsNull());
            EXPECT_FALSE(found);
            return;
        }
        EXPECT_EQ(kept, Value(value));
        EXPECT_EQ(LookedUp(n), Value(value));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Int("GVVal"), value);
        const auto byId = GVs().RowById(found->RowId());
        ASSERT_TRUE(byId);
        EXPECT_EQ(byId->Int("GVVal"), value);
        EXPECT_EQ(byId->Text("GVDesc"), found->Text("GVDesc"));
    }

    /** GV n as the file holds it once the tables are closed and opened again. */
    Value OnFile(int n)
    {
        EXPECT_TRUE(db.Disconnect());
        EXPECT_TRUE(db.OpenGameTables());
        return LookedUp(n);
    }

    /** Changes the GV file behind the tables' back, as a damaged or hand-made file would be. */
    void RewriteFile(const std::string& sql)
    {
        ASSERT_TRUE(db.Disconnect());
        {
            SqliteConnection raw;
            ASSERT_TRUE(raw.Open(dir.Path() / "GV.DAT", SqliteConnection::Mode::ReadWrite));
            // One statement at a time: "; " parts them.
            std::size_t from = 0;
            while (from <= sql.size()) {
                const std::size_t end = std::min(sql.find("; ", from), sql.size());
                ASSERT_TRUE(raw.Exec(sql.substr(from, end - from))) << sql << ": " << raw.LastError();
                from = end + 2;
            }
        }
        ASSERT_TRUE(db.OpenGameTables());
    }

    test::TempDir dir;
    GameDatabase db;
};

TEST_F(TableKeptColumnTest, KeptValuesAnswerAsLookupsDo)
{
    ASSERT_TRUE(GVs().Append({Value(8)})); // a row whose value is null
    const std::int64_t keys[] = {1, 2, 3, -4, 8, 0, 4, -5, 99, std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(GVs().KeptValue(key), LookedUp(key));
    }
    EXPECT_TRUE(GVs().KeptValue(8).IsNull());
    EXPECT_FALSE(GVs().SetKeptValue(99, Value(1))) << "no row, nothing written";
    EXPECT_TRUE(GVs().SetKeptValue(8, Value(80)));
    ExpectEverywhere(8, 80);
}

TEST_F(TableKeptColumnTest, KeptWritesAndPostsInterleavedAgreeEverywhereAndReachTheFileOncePerRow)
{
    // Remembered copies of every row first, so stale copies would show.
    for (int n = 1; n <= 3; ++n)
        ExpectEverywhere(n, n * 10);
    ASSERT_TRUE(GVs().Begin());
    const std::uint64_t writes = GVs().WriteCount();
    ASSERT_TRUE(GVs().SetKeptValue(1, Value(11)));
    ExpectEverywhere(1, 11);
    Posted(1, 12);
    ExpectEverywhere(1, 12);
    ASSERT_TRUE(GVs().SetKeptValue(1, Value(13)));
    ASSERT_TRUE(GVs().SetKeptValue(2, Value(21)));
    ExpectEverywhere(1, 13);
    ExpectEverywhere(2, 21);
    // A post of another field of a row whose kept value awaits its write keeps that value.
    auto row = GVs().Find("GVNum", {2});
    ASSERT_TRUE(row);
    row->Set("GVDesc", "renamed");
    ASSERT_TRUE(GVs().Post(*row));
    ExpectEverywhere(2, 21);
    EXPECT_EQ(GVs().Find("GVNum", {2})->Text("GVDesc"), "renamed");
    // The same value again is no write.
    ASSERT_TRUE(GVs().SetKeptValue(3, Value(30)));
    EXPECT_EQ(GVs().WriteCount() - writes, 5u) << "every changing write counts, held or not";
    // A walk of the file sees what is held.
    const auto rows = GVs().Rows("GVNum", {1});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Int("GVVal"), 13);
    ASSERT_TRUE(GVs().SetKeptValue(3, Value(31)));
    ASSERT_TRUE(GVs().Commit());
    EXPECT_EQ(OnFile(1), Value(13));
    ExpectEverywhere(2, 21);
    ExpectEverywhere(3, 31);
    EXPECT_EQ(GVs().Find("GVNum", {2})->Text("GVDesc"), "renamed");
}

TEST_F(TableKeptColumnTest, AKeptWriteOutsideATransactionIsOnTheFileAtOnce)
{
    ASSERT_TRUE(GVs().SetKeptValue(2, Value(-7)));
    ASSERT_TRUE(GVs().Close());
    GameDatabase other(dir.Path());
    ASSERT_TRUE(other.OpenTable(TableId::GV));
    EXPECT_EQ(other.Get(TableId::GV).Lookup("GVNum", {2}, "GVVal"), Value(-7));
}

TEST_F(TableKeptColumnTest, RowsThatComeGoOrChangeKeyAreFollowed)
{
    EXPECT_EQ(GVs().KeptValue(3), Value(30));
    ASSERT_TRUE(GVs().Begin());
    ASSERT_TRUE(GVs().SetKeptValue(3, Value(33)));
    // A post that moves the row to another key.
    auto third = GVs().Find("GVNum", {3});
    ASSERT_TRUE(third);
    third->Set("GVNum", 9);
    ASSERT_TRUE(GVs().Post(*third));
    ExpectEverywhere(3, -1);
    ExpectEverywhere(9, 33);
    ASSERT_TRUE(GVs().Append({Value(5), Value(50)}));
    ExpectEverywhere(5, 50);
    ASSERT_TRUE(GVs().SetKeptValue(2, Value(22)));
    auto second = GVs().Find("GVNum", {2});
    ASSERT_TRUE(second);
    ASSERT_TRUE(GVs().Delete(*second));
    ExpectEverywhere(2, -1);
    EXPECT_FALSE(GVs().SetKeptValue(2, Value(1)));
    // Put back as an undo does, as it was found.
    ASSERT_TRUE(GVs().Restore(second->RowId(), second->Values()));
    ExpectEverywhere(2, 22);
    ASSERT_TRUE(GVs().Commit());
    EXPECT_EQ(OnFile(9), Value(33));
    ExpectEverywhere(5, 50);
    ExpectEverywhere(2, 22);
}

TEST_F(TableKeptColumnTest, TheChangeLogKeepsWhatARowWasBeforeItsFirstKeptWriteOfEachTake)
{
    ChangeLog& log = db.Changes();
    log.Start(db);
    log.SetTablesRecorded(true);
    ASSERT_TRUE(GVs().Begin());
    ASSERT_TRUE(GVs().SetKeptValue(1, Value(11)));
    ASSERT_TRUE(GVs().SetKeptValue(1, Value(12)));
    TurnChanges first = log.Take(db);
    ASSERT_EQ(first.rows.size(), 1u);
    ASSERT_TRUE(first.rows[0].before && first.rows[0].after);
    EXPECT_EQ((*first.rows[0].before)[1], Value(10));
    EXPECT_EQ((*first.rows[0].after)[1], Value(12));
    // Still unwritten when the next take begins: its first write is recorded again.
    ASSERT_TRUE(GVs().SetKeptValue(1, Value(13)));
    TurnChanges second = log.Take(db);
    ASSERT_EQ(second.rows.size(), 1u);
    EXPECT_EQ((*second.rows[0].before)[1], Value(12));
    EXPECT_EQ((*second.rows[0].after)[1], Value(13));
    // Undone, the row is as it began.
    log.SetTablesRecorded(false);
    for (const TableRowChange& change : second.Reversed().rows)
        ASSERT_TRUE(GVs().Restore(change.rowId, change.after));
    ExpectEverywhere(1, 12);
    ASSERT_TRUE(GVs().Commit());
    EXPECT_EQ(OnFile(1), Value(12));
}

TEST_F(TableKeptColumnTest, AWriteAfterRecordingStartsOrAPauseEndsIsRecorded)
{
    ChangeLog& log = db.Changes();
    log.Start(db);
    ASSERT_TRUE(GVs().Begin());
    // Not recorded: the program's own writes between actions.
    ASSERT_TRUE(GVs().SetKeptValue(2, Value(21)));
    log.SetTablesRecorded(true);
    {
        const ChangeLog::Pause pause(log);
        ASSERT_TRUE(GVs().SetKeptValue(3, Value(31)));
    }
    ASSERT_TRUE(GVs().SetKeptValue(2, Value(22)));
    ASSERT_TRUE(GVs().SetKeptValue(3, Value(32)));
    const TurnChanges changes = log.Take(db);
    ASSERT_EQ(changes.rows.size(), 2u);
    for (const TableRowChange& change : changes.rows) {
        ASSERT_TRUE(change.before && change.after);
        const std::int64_t n = (*change.before)[0].AsInt();
        SCOPED_TRACE(n);
        EXPECT_EQ((*change.before)[1], Value(n == 2 ? 21 : 31));
        EXPECT_EQ((*change.after)[1], Value(n == 2 ? 22 : 32));
    }
}

struct UnusualKeys {
    const char* name;
    const char* sql;
    int gv;
};

class TableKeptColumnKeysTest : public TableKeptColumnTest, public ::testing::WithParamInterface<UnusualKeys> {};

// Keys only SQL can compare, keys spread too wide to keep by position, and a key given twice.
const UnusualKeys kUnusualKeys[] = {
    {"TextKey", "UPDATE GV SET GVNum = 'two' WHERE GVNum = 2", 1},
    {"FractionalKey", "UPDATE GV SET GVNum = 2.5 WHERE GVNum = 2", 3},
    {"WideKeys", "UPDATE GV SET GVNum = 1000000 WHERE GVNum = 2", 1000000},
    {"DuplicateKeys", "DROP INDEX GV_key; INSERT INTO GV (GVNum, GVVal) VALUES (1, 99)", 1},
};

TEST_P(TableKeptColumnKeysTest, ReadsAndWritesAnswerAsLookupsAndPostsDo)
{
    RewriteFile(GetParam().sql);
    for (const int key : {1, 2, 3, -4, 1000000}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(GVs().KeptValue(key), LookedUp(key));
    }
    const int gv = GetParam().gv;
    const Value before = LookedUp(gv);
    ASSERT_FALSE(before.IsNull());
    EXPECT_EQ(GVs().KeptValue(gv), before);
    ASSERT_TRUE(GVs().Begin());
    const Value after(before.AsInt() + 1);
    ASSERT_TRUE(GVs().SetKeptValue(gv, after));
    EXPECT_EQ(GVs().KeptValue(gv), after);
    EXPECT_EQ(LookedUp(gv), after);
    ASSERT_TRUE(GVs().Commit());
    EXPECT_EQ(OnFile(gv), after);
    EXPECT_EQ(GVs().KeptValue(gv), after);
}

INSTANTIATE_TEST_SUITE_P(Files, TableKeptColumnKeysTest, ::testing::ValuesIn(kUnusualKeys),
                         [](const ::testing::TestParamInfo<UnusualKeys>& info) { return info.param.name; });

} // namespace
} // namespace zolv
