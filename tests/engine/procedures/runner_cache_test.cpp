// runner_cache_test.cpp: procedures are read from table P once, and again after the database was disconnected.
#include "tests/engine/procedures/runner_test_support.h"

namespace zolv::test {
namespace {

TEST_F(RunnerTest, ProceduresAreReadOnceUntilTheDatabaseIsDisconnected)
{
    OpenWith({{7, Proc({Msg(0, 1)})}});
    RunProcedure(session, true, 7);

    // The file changes behind the open table: a running game never does this, so the cache may keep the old rows.
    Table& p = session.Db().Get(TableId::P);
    auto row = p.Find("GNum;GSeq", {7, 0});
    ASSERT_TRUE(row);
    row->Set("GParm0", 2);
    ASSERT_TRUE(p.Post(*row));
    RunProcedure(session, true, 7);

    // A load or save disconnects the database: the next run reads the procedure again.
    ASSERT_TRUE(session.Db().Disconnect());
    ASSERT_TRUE(session.Db().OpenGameTables());
    RunProcedure(session, true, 7);
    EXPECT_EQ(dispatcher.trace, (std::vector<std::string>{"m1", "m1", "m2"}));
}

} // namespace
} // namespace zolv::test
