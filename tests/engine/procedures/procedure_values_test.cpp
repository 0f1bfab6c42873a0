// procedure_values_test.cpp: item parameters against the context, global variables, the introduction hook.
#include "engine/procedures/procedure_values.h"

#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "tests/engine/procedures/runner_test_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace zolv {
namespace {

using namespace zolv::test;

// The type index points at the item type within the parameters, and the item number stands just
// before it: {0, 0, 8, 3} with index 3 gives item 8 of type 3. The offset is added to the slot
// number of a context pair, which is a pair with type 5.
struct ResolveCase {
    std::array<int, 6> parms;
    int typeIndex;
    int offset;
    ResolvedItem expected;
};

class ResolveItemTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveItemTest, ResolvesAgainstTheContext)
{
    // The values are the subject 11 of type 1, the object 12 of type 2, the rooms 13 and 14, and
    // the direction 6. All numbers differ, so a result tells which slot it came from. Rooms carry
    // no type here and come out with type 4.
    const ProcedureContext context{11, 1, 12, 2, 13, 14, 6};
    const ResolveCase& c = GetParam();
    // Slot 1 with offset 2 is slot 3, the Action Room, hence {13, 4}. Slot 4 with offset 2 is 6,
    // which does not exist, hence {-1, -1}. INT_MAX with an offset must also end there, without
    // overflowing in the addition.
    EXPECT_EQ(ResolveItem(context, c.parms, c.typeIndex, c.offset), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ResolveItemTest,
    ::testing::Values(ResolveCase{{7, 2}, 1, 0, {7, 2}}, ResolveCase{{0, 0, 8, 3}, 3, 0, {8, 3}},
                      ResolveCase{{0, 0, 0, 0, 9, 4}, 5, 0, {9, 4}},
                      // A direct pair ignores the offset.
                      ResolveCase{{9, 4}, 1, 2, {9, 4}},
                      ResolveCase{{1, 5}, 1, 0, {11, 1}}, ResolveCase{{2, 5}, 1, 0, {12, 2}},
                      ResolveCase{{3, 5}, 1, 0, {13, 4}}, ResolveCase{{4, 5}, 1, 0, {14, 4}},
                      ResolveCase{{5, 5}, 1, 0, {6, 0}}, ResolveCase{{6, 5}, 1, 0, {-1, -1}},
                      ResolveCase{{0, 5}, 1, 0, {-1, -1}},
                      // Rooms-only pairs: 1 is the Action Room, 2 the Person Room.
                      ResolveCase{{1, 5}, 1, 2, {13, 4}}, ResolveCase{{2, 5}, 1, 2, {14, 4}},
                      ResolveCase{{4, 5}, 1, 2, {-1, -1}}, ResolveCase{{0, 0, 1, 5}, 3, 2, {13, 4}},
                      ResolveCase{{0, 0, 0, 0, 2, 5}, 5, 0, {12, 2}},
                      ResolveCase{{INT_MAX, 5}, 1, 2, {-1, -1}}, ResolveCase{{1, 5}, 0, 0, {-1, -1}},
                      ResolveCase{{1, 5}, 6, 0, {-1, -1}}));

class GlobalVariableTest : public RunnerTest {
protected:
    void SetUp() override
    {
        // Rows 0 and -3 really exist, so a 0 read from them proves the range rule and not a
        // missing row.
        GameFixture game = GameFixture::Basic();
        game.GV(1, 5).GV(2, -3).GV(0, 77).GV(-3, 12);
        Open(game);
    }

    /** The stored value, bypassing GetGV's range rule; null when there is no row. */
    Value Stored(int n) { return session.Db().Get(TableId::GV).Lookup("GVNum", {n}, "GVVal"); }
};

TEST_F(GlobalVariableTest, GetReadsOnlyTheGamesOwnVariables)
{
    EXPECT_EQ(GetGV(session, 1), 5);
    EXPECT_EQ(GetGV(session, 2), -3);
    // Variable 3 has no row and reads as 0, just like the two below it, whose rows hold 77 and 12.
    EXPECT_EQ(GetGV(session, 3), 0);
    EXPECT_EQ(GetGV(session, 0), 0);
    EXPECT_EQ(GetGV(session, -3), 0);
}

TEST_F(GlobalVariableTest, SetKeepsTheRangeAndNeedsTheRow)
{
    struct Case {
        int n;
        int v;
        Value stored;
    };
    // Values from -32767 to 32767 are stored. One step further on either side is refused and
    // leaves the 5 in place. Setting variable 3 does not create its row.
    const Case cases[] = {
        {1, 100, 100}, {1, 32767, 32767}, {1, -32767, -32767}, {1, 32768, 5}, {1, -32768, 5},
        {1, INT_MIN, 5}, {3, 9, Value()}, {0, 9, 77}, {-3, 9, 12},
    };
    for (const Case& c : cases) {
        // Variable 1 goes back to 5 before each case; otherwise a refused write would show what
        // the previous case had stored.
        SetGV(session, 1, 5);
        SetGV(session, c.n, c.v);
        EXPECT_EQ(Stored(c.n), c.stored) << c.n << " := " << c.v;
    }
}

TEST_F(RunnerTest, SetContextFillsTheSevenValuesInOrder)
{
    // Seven different numbers, so that two swapped values would show.
    SetContext(session, 1, 2, 3, 4, 5, 6, 7);
    const ProcedureContext& c = session.Runner().context;
    EXPECT_EQ((std::array<int, 7>{c.subjectNum, c.subjectType, c.objectNum, c.objectType, c.actionRoom,
                                  c.personRoom, c.direction}),
              (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(RunnerTest, IntroductionRunsAtTheTopLevelInThePlayersRoom)
{
    GameFixture game;
    // The player stands in room 5, not in the first room, so the 5 in the expected context can be
    // told from a default. Variable -3 holds 4, the number of the one procedure there is.
    game.Title("T").MapGrid(20, 20).Level(1).Room({.RNum = 3}).Room({.RNum = 5}).Person(1, "You", 5);
    game.GV(-3, 4).GV(-1, 0);
    game.Procedure(4, Proc({Act(0, kActShowContext), Msg(0, 4)}));
    ASSERT_TRUE(game.Write(session.PDataDir()));
    StartProgram(session);
    session.FinishPauseMs() = 0;
    ASSERT_TRUE(session.Db().VerifyDatabase());
    InitialiseGame(session, StatusBarId::Welcome, 10);
    session.UserSettings().Set(SettingPos::GettingStarted, 0);
    // The old context and depth are deliberately wrong: the trace has to show zeros beside the
    // player's room, and the depth has to end at -1.
    SetContext(session, 9, 9, 9, 9, 9, 9, 9);
    session.Runner().depth = 3;

    AttachRunner(session);
    RunStartOfGameSequence(session);
    EXPECT_EQ(dispatcher.trace, (std::vector<std::string>{"ctx 0,0,0,0,0,5,0", "m4"}));
    EXPECT_EQ(session.Runner().depth, -1);
}

} // namespace
} // namespace zolv
