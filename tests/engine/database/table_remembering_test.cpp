// table_remembering_test.cpp: what a table remembers of its finds and lookups, what each write forgets, and
// posts held inside a transaction until the file is next read or the transaction ends.
#include "engine/database/game_database.h"
#include "engine/database/queries.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zolv {
namespace {

// Work units of the table: a remembered find or lookup costs this, a read from the file more.
constexpr std::uint64_t kRemembered = 20;

// Checks that what a table keeps in memory stays equal to the file through posts, appends, deletes
// and transactions. WorkOf measures a read by the database's work counter, which tells an answer
// from memory from a read of the file. SetGV writes by find, set and post, and GVOnFile closes and
// reopens the tables before it reads. Tests usually read a key first so that an answer is
// remembered, then write, then read again, since a stale answer shows only in that order.
class TableRememberingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::GameFixture game = test::GameFixture::Basic();
        // Rooms 4 and 5 share a map cell: a find on the cell gives the first in key order.
        game.Room({.RNum = 4, .MCol = 3, .MName = "Yard"})
            .Room({.RNum = 5, .MCol = 3, .MName = "Shed"})
            .Verb(7, 1, 12, 2)
            .Verb(5, 1, 11, 30)
            .Verb(2, 3, 11, 10)
            .GV(1, 10, "first")
            .GV(2, 20, "second")
            .GV(3, 30, "third");
        ASSERT_TRUE(game.Write(dir.Path()));
        db.SetDirectory(dir.Path());
        ASSERT_TRUE(db.OpenGameTables());
    }

    /** The work units a call costs. */
    std::uint64_t WorkOf(const std::function<void()>& call)
    {
        // The counter belongs to the whole database, so the call should do nothing but the read
        // being measured.
        const std::uint64_t before = db.Work();
        call();
        return db.Work() - before;
    }

    int GV(int n) { return static_cast<int>(db.Get(TableId::GV).Lookup("GVNum", {n}, "GVVal").AsInt()); }

    void SetGV(int n, int v)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on, with the failure
        // recorded.
        Table& gv = db.Get(TableId::GV);
        auto row = gv.Find("GVNum", {n});
        ASSERT_TRUE(row);
        row->Set("GVVal", v);
        ASSERT_TRUE(gv.Post(*row));
    }

    /** The value of GV n as the file holds it once the tables are closed and opened again. */
    int GVOnFile(int n)
    {
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(db.Disconnect());
        EXPECT_TRUE(db.OpenGameTables());
        return GV(n);
    }

    test::TempDir dir;
    GameDatabase db;
};

TEST_F(TableRememberingTest, APostForgetsNothingOfOtherRowsAndItsOwnRowIsReadWithoutTheFile)
{
    Table& gv = db.Get(TableId::GV);
    EXPECT_EQ(GV(1), 10);
    EXPECT_EQ(GV(2), 20);
    // That no row exists is remembered too, so the same find costs only kRemembered further down.
    EXPECT_FALSE(gv.Find("GVNum", {9}));
    SetGV(1, 11);
    // Row 2 was not posted, so its answer must survive the write to row 1. Dropping everything on
    // each post would still give the right values but fail on the cost.
    EXPECT_EQ(WorkOf([&] { EXPECT_EQ(GV(2), 20); }), kRemembered);
    EXPECT_EQ(WorkOf([&] { EXPECT_EQ(GV(1), 11); }), kRemembered);
    EXPECT_EQ(WorkOf([&] { EXPECT_EQ(gv.Find("GVNum", {1})->Int("GVVal"), 11); }), kRemembered);
    EXPECT_EQ(WorkOf([&] { EXPECT_FALSE(gv.Find("GVNum", {9})); }), kRemembered);
    EXPECT_EQ(gv.Find("GVNum", {1})->Text("GVDesc"), "first");
}

TEST_F(TableRememberingTest, TwoCopiesOfARowPostingDifferentFieldsBothReachTheFile)
{
    Table& gv = db.Get(TableId::GV);
    auto first = gv.Find("GVNum", {2});
    auto second = gv.Find("GVNum", {2});
    ASSERT_TRUE(first && second);
    first->Set("GVVal", 21);
    ASSERT_TRUE(gv.Post(*first));
    // This copy was taken before the first post and still holds 20 in GVVal. Its post must write
    // only the description; writing the whole row would put 20 back over 21.
    second->Set("GVDesc", "renamed");
    ASSERT_TRUE(gv.Post(*second));
    // The first pass reads what the posts left in memory. The reopening at its end makes the
    // second pass start from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "remembered" : "from the file");
        EXPECT_EQ(GV(2), 21);
        EXPECT_EQ(gv.Lookup("GVNum", {2}, "GVDesc").AsText(), "renamed");
        EXPECT_EQ(gv.Find("GVNum", {2})->Int("GVVal"), 21);
        EXPECT_EQ(gv.Rows("GVNum", {2}).at(0).Text("GVDesc"), "renamed");
        ASSERT_TRUE(db.Disconnect());
        ASSERT_TRUE(db.OpenGameTables());
    }
}

TEST_F(TableRememberingTest, PostingAKeyFieldMovesTheRowBetweenKeys)
{
    Table& v = db.Get(TableId::V);
    EXPECT_EQ(v.Lookup("INum;IType;VerbNum", {7, 1, 12}, "ProgNum").AsInt(), 2);
    // Both answers are now remembered, program 2 under item 7 and no row under item 8. The post
    // has to correct both: forgetting only the old key would leave item 8 missing.
    EXPECT_TRUE(v.Lookup("INum;IType;VerbNum", {8, 1, 12}, "ProgNum").IsNull());
    auto row = v.Find("INum;IType;VerbNum", {7, 1, 12});
    ASSERT_TRUE(row);
    row->Set("INum", 8);
    ASSERT_TRUE(v.Post(*row));
    EXPECT_TRUE(v.Lookup("INum;IType;VerbNum", {7, 1, 12}, "ProgNum").IsNull());
    EXPECT_FALSE(v.Find("INum;IType;VerbNum", {7, 1, 12}));
    EXPECT_EQ(v.Lookup("INum;IType;VerbNum", {8, 1, 12}, "ProgNum").AsInt(), 2);
}

TEST_F(TableRememberingTest, AFindOnFieldsThatAreNoKeyFollowsWhichRowComesFirst)
{
    Table& r = db.Get(TableId::R);
    auto first = r.Find("MLevel;MCol;MRow", {1, 3, 1});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Int("RNum"), 4);
    EXPECT_EQ(r.Lookup("MLevel;MCol;MRow", {1, 3, 1}, "MName").AsText(), "Yard");

    // The Yard leaves the cell: the Shed is the first room there now.
    first->Set("MCol", 5);
    // The find on this cell was remembered as room 4. The post changes which row comes first
    // there, so the answer must pass to room 5, and the new cell in column 5 must give the Yard.
    ASSERT_TRUE(r.Post(*first));
    EXPECT_EQ(r.Find("MLevel;MCol;MRow", {1, 3, 1})->Int("RNum"), 5);
    EXPECT_EQ(r.Lookup("MLevel;MCol;MRow", {1, 3, 1}, "MName").AsText(), "Shed");
    EXPECT_EQ(r.Lookup("MLevel;MCol;MRow", {1, 5, 1}, "MName").AsText(), "Yard");

    // A room that takes a number before the Shed's comes first, whichever way its number changed.
    auto shed = r.Find("RNum", {5});
    ASSERT_TRUE(shed);
    shed->Set("MName", "Shed with a roof");
    ASSERT_TRUE(r.Post(*shed));
    EXPECT_EQ(r.Lookup("MLevel;MCol;MRow", {1, 3, 1}, "MName").AsText(), "Shed with a roof");
    // Room 2 is put in the same cell by position, with no name given. It precedes room 5 in key
    // order, so the null name below shows that the lookup answers from room 2 and no longer from
    // the Shed.
    ASSERT_TRUE(r.Append({2, 1, 3, 1}));
    EXPECT_EQ(r.Find("MLevel;MCol;MRow", {1, 3, 1})->Int("RNum"), 2);
    EXPECT_TRUE(r.Lookup("MLevel;MCol;MRow", {1, 3, 1}, "MName").IsNull());
}

TEST_F(TableRememberingTest, DeletingAnOlderCopyForgetsTheRowUnderItsKeyOnTheFile)
{
    Table& v = db.Get(TableId::V);
    auto older = v.Find("INum;IType;VerbNum", {7, 1, 12});
    ASSERT_TRUE(older);
    auto newer = v.Find("INum;IType;VerbNum", {7, 1, 12});
    newer->Set("INum", 6);
    ASSERT_TRUE(v.Post(*newer));
    EXPECT_EQ(v.Lookup("INum;IType;VerbNum", {6, 1, 12}, "ProgNum").AsInt(), 2);
    // The older copy still says item 7 while the file says 6. The delete must reach the same row
    // all the same, and what is forgotten must go by the key on the file; going by the copy's key
    // would leave item 6 answering with program 2.
    ASSERT_TRUE(v.Delete(*older));
    EXPECT_TRUE(v.Lookup("INum;IType;VerbNum", {6, 1, 12}, "ProgNum").IsNull());
    EXPECT_FALSE(v.Find("INum;IType;VerbNum", {6, 1, 12}));
}

TEST_F(TableRememberingTest, PostsInATransactionAreWrittenOncePerRowAndSeenByEveryRead)
{
    Table& gv = db.Get(TableId::GV);
    // Every row remembered first, so only the walk below reads the file.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(gv.Find("GVNum", {n}));
        GV(n);
    }
    ASSERT_TRUE(gv.Begin());
    for (int v = 11; v <= 15; ++v)
        SetGV(1, v);
    SetGV(2, 22);
    // Five posts to GV 1 and one to GV 2 make 6. The count is compared as it stands, so no earlier
    // write to this table may be added to the test.
    EXPECT_EQ(gv.WriteCount(), 6u) << "every post counts, held or not";
    EXPECT_EQ(GV(1), 15);
    // A read of the file writes what is held first.
    const auto rows = gv.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Int("GVVal"), 15);
    EXPECT_EQ(rows[1].Int("GVVal"), 22);
    // Posted after the walk has written out the earlier ones, so this one has to reach the file
    // through the count or the commit.
    SetGV(3, 33);
    EXPECT_EQ(gv.Count(), 3);
    ASSERT_TRUE(gv.Commit());
    EXPECT_EQ(GVOnFile(1), 15);
    EXPECT_EQ(GV(2), 22);
    EXPECT_EQ(GV(3), 33);
}

TEST_F(TableRememberingTest, HeldPostsEndAsTheirTransactionEnds)
{
    // Ending a transaction by commit, close or disconnect keeps the 12; only a rollback returns to
    // the 10 that stood before Begin.
    struct Case {
        const char* name;
        std::function<bool(GameDatabase&)> end;
        int onFile;
    };
    const Case cases[] = {
        {"commit", [](GameDatabase& d) { return d.Get(TableId::GV).Commit(); }, 12},
        {"close", [](GameDatabase& d) { return d.Get(TableId::GV).Close(); }, 12},
        {"disconnect", [](GameDatabase& d) { return d.Disconnect(); }, 12},
        {"rollback", [](GameDatabase& d) { return d.Get(TableId::GV).Rollback(); }, 10},
    };
    // A post, and the write of a global variable's value kept in memory, end alike.
    const std::function<void(int, int)> writes[] = {
        [this](int n, int v) { SetGV(n, v); },
        [this](int n, int v) { ASSERT_TRUE(db.Get(TableId::GV).SetKeptValue(n, Value(v))); },
    };
    for (const auto& write : writes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Puts 10 back outside a transaction, because the case before may have left 12 on the
            // file.
            write(1, 10);
            ASSERT_TRUE(db.Get(TableId::GV).Begin());
            write(1, 12);
            EXPECT_EQ(GV(1), 12);
            EXPECT_EQ(db.Get(TableId::GV).KeptValue(1), Value(12));
            ASSERT_TRUE(c.end(db));
            // Close and disconnect leave the table shut, so it is opened again before the reads.
            // These come before GVOnFile, whose own reopening would hide a value wrongly kept
            // after a rollback.
            ASSERT_TRUE(db.OpenGameTables());
            EXPECT_EQ(GV(1), c.onFile);
            EXPECT_EQ(db.Get(TableId::GV).KeptValue(1), Value(c.onFile));
            EXPECT_EQ(GVOnFile(1), c.onFile);
        }
    }
}

TEST_F(TableRememberingTest, APostOutsideATransactionIsOnTheFileAtOnce)
{
    SetGV(1, 14);
    // A second connection sees the file once this one lets go of its lock.
    ASSERT_TRUE(db.Get(TableId::GV).Close());
    // A second database has remembered nothing of the first one's posts, so 14 can only come from
    // the file.
    GameDatabase other(dir.Path());
    ASSERT_TRUE(other.OpenTable(TableId::GV));
    EXPECT_EQ(other.Get(TableId::GV).Lookup("GVNum", {1}, "GVVal").AsInt(), 14);
}

TEST_F(TableRememberingTest, TheTaskListIsKeptUntilAWriteChangesATaskRow)
{
    struct Case {
        const char* name;
        std::function<void(Table&)> write;
        bool changes;
        std::size_t tasks;
    };
    const auto post = [](Table& v, std::vector<Value> key, const char* field, Value value) {
        auto row = v.Find("INum;IType;VerbNum", key);
        ASSERT_TRUE(row);
        row->Set(field, std::move(value));
        ASSERT_TRUE(v.Post(*row));
    };
    const auto remove = [](Table& v, std::vector<Value> key) {
        auto row = v.Find("INum;IType;VerbNum", key);
        ASSERT_TRUE(row);
        ASSERT_TRUE(v.Delete(*row));
    };
    // A write matters if the row is a task, verb 11, before it or after it. The last two cases
    // need both checks: one row is a task only after its post, the other only before. A verb
    // number given as the text "11" must count as well.
    const Case cases[] = {
        {"value of an item", [&](Table& v) { post(v, {7, 1, 12}, "ProgNum", 3); }, false, 2},
        {"value appended", [](Table& v) { ASSERT_TRUE(v.Append({8, 1, 13, 1, -1})); }, false, 2},
        {"task changed", [&](Table& v) { post(v, {5, 1, 11}, "ProgNum", 4); }, true, 2},
        {"task appended", [](Table& v) { ASSERT_TRUE(v.Append({8, 1, 11, 40, -1})); }, true, 3},
        {"task appended as text", [](Table& v) { ASSERT_TRUE(v.Append({8, 1, "11", 40, -1})); }, true, 3},
        {"task deleted", [&](Table& v) { remove(v, {2, 3, 11}); }, true, 1},
        {"value made a task", [&](Table& v) { post(v, {7, 1, 12}, "VerbNum", 11); }, true, 3},
        {"task made a value", [&](Table& v) { post(v, {5, 1, 11}, "VerbNum", 12); }, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the game afresh, so each case starts with the same two tasks whatever the last
        // one changed.
        SetUp();
        Table& v = db.Get(TableId::V);
        const auto before = QryTasksKept(db);
        EXPECT_EQ(QryTasksKept(db), before) << "read once";
        c.write(v);
        const auto after = QryTasksKept(db);
        // This compares which list is handed out, not its contents. "task changed" has two tasks
        // before and after, so the size alone would not show that the list was read again.
        EXPECT_EQ(after != before, c.changes);
        EXPECT_EQ(after->size(), c.tasks);
        // What is kept is what the query gives.
        std::vector<std::int64_t> kept, fresh;
        for (const Row& row : *after)
            kept.push_back(row.Get("ProgNum").AsInt());
        // Sorted by item type, then program: the fixture's tasks give 30, 10, since type 1
        // precedes type 3. Appending program 40 with type 1 gives 30, 40, 10.
        for (const Row& row : v.Select("fresh", "SELECT rowid, * FROM V WHERE VerbNum=11 ORDER BY IType, ProgNum, rowid", {}))
            fresh.push_back(row.Get("ProgNum").AsInt());
        EXPECT_EQ(kept, fresh);
        ASSERT_TRUE(db.Disconnect());
    }
}

} // namespace
} // namespace zolv
