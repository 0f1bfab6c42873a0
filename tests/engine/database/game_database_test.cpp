// game_database_test.cpp: opening, verifying, completeness, memory tables load and write-back.
#include "engine/database/game_database.h"
#include "engine/common/files.h"
#include "engine/database/sqlite_handle.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// A failed assertion marks the test as failed but returns only from this helper, so the calling
// case carries on.
void Sql(const fs::path& file, const std::string& sql)
{
    SqliteConnection connection;
    ASSERT_TRUE(connection.Open(file, SqliteConnection::Mode::ReadWrite));
    ASSERT_TRUE(connection.Exec(sql)) << connection.LastError();
}

// Each case damages an intact game in one way and states what opening and verifying must then
// return. Where opens is true and verifies false, the damage shows only in the full check.
struct BrokenCase {
    const char* name;
    std::function<void(const fs::path&)> breakIt;
    bool opens;    // OpenGameTables
    bool verifies; // VerifyDatabase
};

class BrokenDatabaseTest : public ::testing::TestWithParam<BrokenCase> {};

// The game is written whole and damaged before the GameDatabase exists, so it never sees the
// intact state.
TEST_P(BrokenDatabaseTest, ReportsFailureWithoutCrashing)
{
    test::TempDir dir;
    test::GameFixture game = test::GameFixture::Basic();
    // These rows make sure that O and S are not empty. An UPDATE on an empty table would change
    // nothing, and the object cases would then verify without complaint.
    game.Object(1, "lamp", 3).Scenery(1, 3, "tree");
    ASSERT_TRUE(game.Write(dir.Path()));
    GetParam().breakIt(dir.Path());
    GameDatabase db(dir.Path());
    EXPECT_EQ(db.OpenGameTables(), GetParam().opens);
    // Closing first makes verification start from closed tables instead of reusing what opening
    // left behind, even if opening stopped halfway.
    db.Disconnect();
    EXPECT_EQ(db.VerifyDatabase(), GetParam().verifies);
    EXPECT_TRUE(db.Disconnect());
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores. The value 40000 is chosen because it exceeds 32767, the largest signed
// 16-bit number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDatabaseTest,
    ::testing::Values(
        BrokenCase{"intact", [](const fs::path&) {}, true, true},
        BrokenCase{"missing_file", [](const fs::path& d) { fs::remove(d / "GV.DAT"); }, false, false},
        BrokenCase{"not_a_database",
                   [](const fs::path& d) { test::WriteTextFile(d / "R.DAT", "this is no database at all"); },
                   false, false},
        BrokenCase{"empty_file", [](const fs::path& d) { test::WriteTextFile(d / "V.DAT", ""); }, false, false},
        BrokenCase{"table_missing", [](const fs::path& d) { Sql(d / "X.DAT", "DROP TABLE X"); }, false, false},
        BrokenCase{"field_missing",
                   [](const fs::path& d) { Sql(d / "P.DAT", "ALTER TABLE P DROP COLUMN GParm5"); }, false, false},
        BrokenCase{"message_links_missing",
                   [](const fs::path& d) { Sql(d / "M.DAT", "ALTER TABLE M DROP COLUMN Link9"); }, false, false},
        // O, S and Pp are not among the game tables opened, but verification reads them.
        BrokenCase{"object_file_missing", [](const fs::path& d) { fs::remove(d / "O.DAT"); }, true, false},
        BrokenCase{"object_value_too_big", [](const fs::path& d) { Sql(d / "O.DAT", "UPDATE O SET ORm=40000"); },
                   true, false},
        BrokenCase{"person_value_not_a_number",
                   [](const fs::path& d) { Sql(d / "PP.DAT", "UPDATE PP SET PRm='hall'"); }, true, false},
        BrokenCase{"scenery_fields_out_of_order",
                   [](const fs::path& d) {
                       // The table is rebuilt with SRm ahead of SNum. The fields can still be
                       // found by name, so only a check of their order notices the change.
                       Sql(d / "S.DAT", "DROP TABLE S");
                       Sql(d / "S.DAT", "CREATE TABLE S (SRm, SNum, SDesc, SListMsg, SClass, SCUse)");
                   },
                   true, false},
        BrokenCase{"duplicate_object_key",
                   [](const fs::path& d) {
                       // The index has to go first, since it would refuse a second row with the
                       // same key. The lamp already holds number 1, so the copy then creates the
                       // duplicate.
                       Sql(d / "O.DAT", "DROP INDEX O_key");
                       Sql(d / "O.DAT", "INSERT INTO O VALUES (1, 'copy', 3, 0, 0, 0)");
                   },
                   true, false},
        BrokenCase{"lower_case_names",
                   [](const fs::path& d) { fs::rename(d / "GV.DAT", d / "gv.dat"); }, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkingDirectoryTest, CompleteByUpperCasedNames)
{
    test::TempDir dir;
    // One object is used for all four states of the folder, including its absence, so the check
    // has to look at the disk on each call and may not keep an earlier answer.
    GameDatabase db(dir / "PData");
    EXPECT_FALSE(db.WorkingDirectoryComplete()) << "missing directory";
    fs::create_directory(dir / "PData");
    EXPECT_FALSE(db.WorkingDirectoryComplete()) << "empty directory";
    ASSERT_TRUE(test::GameFixture::Basic().Write(dir / "PData"));
    EXPECT_TRUE(db.WorkingDirectoryComplete());
    // ListFiles returns a finished list, so renaming does not disturb the loop. The number of
    // files stays the same; only a check of the names can fail here.
    for (const std::string& name : ListFiles(dir / "PData"))
        fs::rename(dir / "PData" / name, dir / "PData" / ("x" + name));
    EXPECT_FALSE(db.WorkingDirectoryComplete()) << "renamed files";
}

TEST(WorkingDirectoryTest, LowerCaseNamesPassAndOneMissingFails)
{
    test::TempDir dir;
    ASSERT_TRUE(test::GameFixture::Basic().Write(dir.Path()));
    for (const std::string& name : ListFiles(dir.Path())) {
        std::string lower = name;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::rename(dir / name, dir / lower);
    }
    GameDatabase db(dir.Path());
    EXPECT_TRUE(db.WorkingDirectoryComplete());
    // The files carry lower-case names by now, so this spelling is the one to remove; one missing
    // file makes the folder incomplete.
    fs::remove(dir / "cl.dat");
    EXPECT_FALSE(db.WorkingDirectoryComplete());
}

// Each test starts with a verified game on disk and its tables loaded into memory, and can then
// compare the two sides.
class MemoryTablesTest : public ::testing::Test {
protected:
    // Object 2 is added before object 1 so that key order differs from insertion order. Rooms 4
    // and 5 are added because the scenery and the guard stand there. A failed assertion here keeps
    // the test body from running.
    void SetUp() override
    {
        test::GameFixture game = test::GameFixture::Basic();
        game.Room({.RNum = 4})
            .Room({.RNum = 5})
            .Object(2, "rope", 1)
            .Object(1, "lamp", 3)
            .Scenery(7, 3, "river", 12)
            .Scenery(7, 4, "river", 12)
            .Scenery(7, 5, "river", 12)
            .Person(2, "guard", 4);
        ASSERT_TRUE(game.Write(dir.Path()));
        db.SetDirectory(dir.Path());
        ASSERT_TRUE(db.VerifyDatabase());
        ASSERT_TRUE(db.LoadMemoryTables());
    }

    // Reads a field from the file, not from memory, and closes the table again so that later steps
    // find it closed. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    std::vector<std::int64_t> DiskColumn(TableId id, const char* field)
    {
        std::vector<std::int64_t> values;
        EXPECT_TRUE(db.OpenTable(id));
        for (const Row& row : db.Get(id).Rows())
            values.push_back(row.Get(field).AsInt());
        db.Get(id).Close();
        return values;
    }

    // Members are destroyed in reverse order, so declaring dir first keeps it alive until db is
    // gone.
    test::TempDir dir;
    GameDatabase db;
};

// The lamp comes first although the rope was written first.
TEST_F(MemoryTablesTest, LoadKeepsKeyOrderAndClosesTheDiskTables)
{
    const MemoryTables& m = db.Memory();
    ASSERT_EQ(m.mtObj.Count(), 2u);
    std::vector<int> order;
    m.mtObj.ForEach([&](const ObjRow& row) { order.push_back(row.ONum); });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(m.mtObj.Find(1)->ODesc, "lamp");
    EXPECT_EQ(m.mtPpl.Find(2)->PRm, 4);
    EXPECT_FALSE(db.Get(TableId::O).IsOpen());
    EXPECT_FALSE(db.Get(TableId::Pp).IsOpen());
}

TEST_F(MemoryTablesTest, SceneryInThreeRoomsRoundTrips)
{
    EXPECT_EQ(db.Memory().SceneryRooms(7), (std::vector<std::int16_t>{3, 4, 5}));
    // The memory tables survive a disconnect, and write-back must work from that state.
    ASSERT_TRUE(db.Disconnect());
    ASSERT_TRUE(db.WriteBackMemoryTables());
    EXPECT_EQ(DiskColumn(TableId::S, "SRm"), (std::vector<std::int64_t>{3, 4, 5}));
    ASSERT_TRUE(db.LoadMemoryTables());
    // Loading again replaces the rows: still 3, where appending to the old ones would give 6 or
    // fail on their keys.
    EXPECT_EQ(db.Memory().mtScen.Count(), 3u);
    EXPECT_EQ(db.Memory().mtScen.Find({7, 5})->SListMsg, 12);
}

TEST_F(MemoryTablesTest, WriteBackStoresChangedPositions)
{
    db.Memory().mtObj.Edit(1)->ORm = 1;
    db.Memory().mtPpl.Edit(1)->PRm = 5;
    ASSERT_TRUE(db.WriteBackMemoryTables());
    // The lamp moved from room 3 to 1 and the rope was in room 1 already. Among the people only
    // the first changes, from 3 to 5, and the guard stays in 4.
    EXPECT_EQ(DiskColumn(TableId::O, "ORm"), (std::vector<std::int64_t>{1, 1}));
    EXPECT_EQ(DiskColumn(TableId::Pp, "PRm"), (std::vector<std::int64_t>{5, 4}));
}

// An empty memory table counts as a valid state and clears the file, rather than being skipped as
// not loaded. The scenery keeps its three rows.
TEST_F(MemoryTablesTest, WriteBackOfAnEmptyObjectTableLeavesOEmpty)
{
    db.Memory().mtObj.Empty();
    ASSERT_TRUE(db.WriteBackMemoryTables());
    EXPECT_TRUE(DiskColumn(TableId::O, "ONum").empty());
    EXPECT_EQ(DiskColumn(TableId::S, "SNum").size(), 3u);
}

// A missing object file turns the whole write-back into a no-op that still returns true: the file
// is not created, and the people are not written either.
TEST_F(MemoryTablesTest, WriteBackWithoutTheObjectFileDoesNothing)
{
    ASSERT_TRUE(db.Disconnect());
    fs::remove(dir / "O.DAT");
    // This change exists only in memory. The file must still say 3 afterwards, which shows that
    // nothing was stored.
    db.Memory().mtPpl.Edit(1)->PRm = 5;
    EXPECT_TRUE(db.WriteBackMemoryTables());
    EXPECT_FALSE(fs::exists(dir / "O.DAT"));
    EXPECT_EQ(DiskColumn(TableId::Pp, "PRm"), (std::vector<std::int64_t>{3, 4}));
}

} // namespace
} // namespace zolv
