// catalogue_dispatcher_test.cpp: procedures of the small check game run with the real checks and actions.
#include "engine/procedures/catalogue_dispatcher.h"

#include "engine/procedures/procedure_values.h"
#include "engine/world/world_ops.h"
#include "tests/engine/procedures/checks_test_support.h"
#include "tests/engine/procedures/runner_test_support.h"

namespace zolv::test {
namespace {

constexpr int kSetGV = 7;

ProcRow CheckRow(int level, int oper, int code, std::array<int, 6> p)
{
    return RowOf(RowKind::Check, level, oper, code, p);
}

class CatalogueDispatcherTest : public WorldTest {
protected:
    void SetUp() override
    {
        // IF GV1 = 3 AND the Guard is in the Kitchen THEN GV2 := 9 ELSE GV2 := 1.
        GameFixture game = CheckGame();
        game.Procedure(1, Proc({Cond(0), If(1), CheckRow(2, kOperAnd, 5, {1, 0, 1, 0, 3}),
                                CheckRow(2, kOperAnd, 1, {2, 3, 1, 1, 4, 4}), Then(1), Act(2, kSetGV, {2, 0, 1, 0, 9}),
                                Else(1), Act(2, kSetGV, {2, 0, 1, 0, 1})}));
        Start(game);
        session.Runner().dispatcher = &dispatcher;
    }

    CatalogueDispatcher dispatcher;
};

TEST_F(CatalogueDispatcherTest, RunsChecksAndActionsOfTheGame)
{
    RunProcedure(session, true, 1);
    EXPECT_EQ(GetGV(session, 2), 9);
    MoveItem(session, 2, ItemType::Person, 5);
    RunProcedure(session, true, 1);
    EXPECT_EQ(GetGV(session, 2), 1);
}

TEST_F(CatalogueDispatcherTest, OpeningTheViewerDropsAConversationRequest)
{
    session.Runner().actions.conversationRequest.pending = true;
    dispatcher.ViewerOpening(session);
    EXPECT_FALSE(session.Runner().actions.conversationRequest.pending);
    // Nothing pending: closing the viewer opens no conversation.
    dispatcher.ViewerClosed(session);
    EXPECT_TRUE(ports.Lines("conversation").empty());
}

} // namespace
} // namespace zolv::test
