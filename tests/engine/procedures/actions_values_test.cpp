// actions_values_test.cpp: global variables, the game turn, days and clock, the score, stored values, context slots.
#include "tests/engine/procedures/actions_test_support.h"

#include <set>

namespace zolv::test {
namespace {

// Runs single actions against the fixture's start game and checks the numbers they leave in the
// global variables, the turn, the clock, the score and the context. An action is a code with up to
// six parameters handed to Act; the tests then read the session state, the GV rows or both, since
// the turn and the score are kept in both. The start game supplies the operands: GV3 is 12, GV4 is
// -3, GV5 is 7, the score is 10 and the clock stands at day 5, 23:59:00. Loops over cases first
// reset what their cases change, so the order of the cases doesn't matter.
class ActionValuesTest : public ActionsTest {
protected:
    void SetUp() override { Start(); }
};

// Parameters of action 7: P0 is the target GV, P1 the operator (0 set, 1 add, 2 subtract, 3
// multiply, 4 divide) and P2 the source of the operand: 1 the number P4, 2 a random number from 1
// to P4, 3 GV P4, 4 and 5 the appearance and the state of item (P4, P5). So {5, 2, 3, 0, 4, 0}
// subtracts GV4 from GV5: 7 - (-3) = 10.
struct ArithmeticCase {
    const char* name;
    int initial;
    std::array<int, 6> parms;
    int expected;
};

// A result outside -32767 to 32767 is dropped and GV5 keeps its value. The range is tested after
// 32-bit wrapping: 2 * 2147483647 = 4294967294 wraps to -2, which is in range and gets stored. An
// unknown operator writes nothing, while an unknown source still writes, with 0 as the operand.
TEST_F(ActionValuesTest, GlobalVariableArithmetic)
{
    const ArithmeticCase cases[] = {
        {"divide toward zero", 7, {5, 4, 1, 0, 2, 0}, 3},
        {"divide a negative toward zero", -7, {5, 4, 1, 0, 2, 0}, -3},
        {"32767 + 1 is dropped", 32767, {5, 1, 1, 0, 1, 0}, 32767},
        {"-32767 - 1 is dropped", -32767, {5, 2, 1, 0, 1, 0}, -32767},
        {"set to -32767", 7, {5, 0, 1, 0, -32767, 0}, -32767},
        {"set to 32768 is dropped", 7, {5, 0, 1, 0, 32768, 0}, 7},
        {"add GV3", 7, {5, 1, 3, 0, 3, 0}, 19},
        {"subtract GV4", 7, {5, 2, 3, 0, 4, 0}, 10},
        {"multiply", 7, {5, 3, 1, 0, 3, 0}, 21},
        {"multiply past the range is dropped", 32767, {5, 3, 1, 0, 2, 0}, 32767},
        {"32-bit wrap lands in range", 2, {5, 3, 1, 0, 2147483647, 0}, -2},
        {"unknown operator", 7, {5, 5, 1, 0, 3, 0}, 7},
        {"unknown source counts as 0", 7, {5, 0, 9, 0, 3, 0}, 0},
        {"appearance of the Guard", 7, {5, 0, 4, 0, 2, 3}, 1},
        {"state of the lamp", 7, {5, 1, 5, 0, 1, 1}, 8},
        {"appearance of a context item without type does nothing", 7, {5, 0, 4, 0, 1, 5}, 7},
        {"GV of a missing row reads 0", 7, {5, 0, 3, 0, 99, 0}, 0},
        {"division by zero leaves it", 7, {5, 4, 1, 0, 0, 0}, 7},
        {"random range below 1 leaves it", 7, {5, 0, 2, 0, 0, 0}, 7},
    };
    for (const ArithmeticCase& c : cases) {
        SetGVRow(5, c.initial);
        // The action reports done for dropped results too, so only the value of GV5 tells a
        // refusal from a write.
        EXPECT_EQ(Act(7, c.parms), kActionDone) << c.name;
        EXPECT_EQ(GV(5), c.expected) << c.name;
    }
    EXPECT_TRUE(ports.Lines("warning").empty()) << "warnings only in testing mode";
}

TEST_F(ActionValuesTest, ArithmeticWritesOnlyGameVariablesWithRows)
{
    Act(7, {0, 0, 1, 0, 9, 0}); // GV 0 is a setting (Throw (Dir))
    EXPECT_EQ(GV(0), 0);
    // Row -9 exists and would read 2 if the write went through; negative numbers are refused just
    // as 0 is.
    Act(7, {-9, 0, 1, 0, 2, 0});
    EXPECT_EQ(GV(-9), 1);
    // Writing to a number without a row must not create the row.
    Act(7, {42, 0, 1, 0, 2, 0});
    EXPECT_FALSE(HasGV(42));
}

TEST_F(ActionValuesTest, DivisionByZeroAndEmptyRandomRangeWarnInTestingMode)
{
    Testing(true);
    Act(7, {5, 4, 1, 0, 0, 0});
    Act(27, {4, 0, 1, 0, 0, 0});
    // Source 3 takes the divisor from GV1, which counts as 0 here, so a variable divisor is
    // refused like a literal 0.
    Act(36, {4, 0, 3, 0, 1, 0});
    Act(7, {5, 0, 2, 0, -4, 0});
    EXPECT_EQ(ports.Lines("warning"),
              (std::vector<std::string>{"warning: Division by zero : \rGV5 is left unchanged.",
                                        "warning: Division by zero : \rGame Turn is left unchanged.",
                                        "warning: Division by zero : \rScore is left unchanged.",
                                        "warning: Random number range (1 to -4) is empty : \rGV5 is left unchanged."}));
    EXPECT_EQ(GV(5), 7);
    EXPECT_EQ(session.State().turnCounter, 1);
    EXPECT_EQ(session.State().score, 10);
}

TEST_F(ActionValuesTest, RandomNumbersCoverOneToTheTopEvenly)
{
    // The fixed seed makes the counts repeatable. 600 draws over six values average 100 each, so
    // the bound of 60 leaves room for chance but catches a lopsided range.
    session.Random().seed(7);
    std::map<int, int> seen;
    for (int i = 0; i < 600; ++i) {
        Act(7, {5, 0, 2, 0, 6, 0});
        ++seen[GV(5)];
    }
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 6);
    for (const auto& [value, count] : seen)
        EXPECT_GT(count, 60) << value;
}

// Parameters of action 27: P0 is the operator, P1 the part (0 turn, 1 days, 2 time of day), P2 the
// source and P4 the operand, numbered as for action 7. The turn must stay within 1 to 32767, while
// days may also be 0: 1 + 32767 = 32768 is refused, and days 5 - (-3) = 8 is stored.
struct TurnCase {
    const char* name;
    std::array<int, 6> parms;
    int turn;
    int days;
};

TEST_F(ActionValuesTest, GameTurnAndDays)
{
    // Turn 1, day 5 before each case.
    const TurnCase cases[] = {
        {"turn set to 0 is refused", {0, 0, 1, 0, 0, 0}, 1, 5},
        {"turn set to 5", {0, 0, 1, 0, 5, 0}, 5, 5},
        {"turn past 32767 is refused", {1, 0, 1, 0, 32767, 0}, 1, 5},
        {"turn plus GV3", {1, 0, 3, 0, 3, 0}, 13, 5},
        {"turn divided by zero", {4, 0, 1, 0, 0, 0}, 1, 5},
        {"days set to 0 is accepted", {0, 1, 1, 0, 0, 0}, 1, 0},
        {"days set below 0 is refused", {0, 1, 1, 0, -1, 0}, 1, 5},
        {"days times 3", {3, 1, 1, 0, 3, 0}, 1, 15},
        {"days minus GV4", {2, 1, 3, 0, 4, 0}, 1, 8},
        {"days, unknown source counts 0", {1, 1, 7, 0, 4, 0}, 1, 5},
        {"days, random range below 1", {0, 1, 2, 0, 0, 0}, 1, 5},
        {"unknown part", {0, 3, 1, 0, 4, 0}, 1, 5},
    };
    for (const TurnCase& c : cases) {
        session.State().turnCounter = 1;
        // Row -1 mirrors the turn counter, so both are reset together and both are compared
        // afterwards.
        SetGVRow(-1, 1);
        SetGVRow(-19, 5);
        EXPECT_EQ(Act(27, c.parms), kActionDone) << c.name;
        EXPECT_EQ(session.State().turnCounter, c.turn) << c.name;
        EXPECT_EQ(GV(-1), c.turn) << c.name;
        EXPECT_EQ(GV(-19), c.days) << c.name;
    }
}

// For the time of day P4 holds the hours and P5 the minutes times 100 plus the seconds, so 1530 is
// 15:30. Setting checks hours and minutes separately: 6005 means minute 60, which is refused, and
// second 5, which is taken. When adding or subtracting, source 2 reads GV P4 as a number of
// seconds.
struct ClockCase {
    const char* name;
    std::array<int, 6> parms;
    std::array<int, 4> clock; // days, hours, minutes, seconds
};

TEST_F(ActionValuesTest, GameTimeOfDay)
{
    // Day 5, 23:59:00 before each case.
    const ClockCase cases[] = {
        {"set with hours 24 keeps the hours", {0, 2, 1, 0, 24, 1530}, {5, 23, 15, 30}},
        {"set 09:00:00", {0, 2, 1, 0, 9, 0}, {5, 9, 0, 0}},
        {"set with minutes 60 keeps the minutes", {0, 2, 1, 0, 9, 6005}, {5, 9, 59, 5}},
        {"add 1:00:01", {1, 2, 1, 0, 1, 1}, {6, 0, 59, 1}},
        {"add GV3 seconds", {1, 2, 2, 0, 3, 0}, {5, 23, 59, 12}},
        {"subtract one minute", {2, 2, 1, 0, 0, 100}, {5, 23, 58, 0}},
        {"subtract GV5 seconds", {2, 2, 2, 0, 5, 0}, {5, 23, 58, 53}},
        {"any other operator subtracts", {4, 2, 1, 0, 0, 1}, {5, 23, 58, 59}},
    };
    for (const ClockCase& c : cases) {
        SetGVRow(-19, 5);
        SetGVRow(-16, 23);
        SetGVRow(-17, 59);
        SetGVRow(-18, 0);
        Act(27, c.parms);
        EXPECT_EQ((std::array<int, 4>{GV(-19), GV(-16), GV(-17), GV(-18)}), c.clock) << c.name;
    }
}

TEST_F(ActionValuesTest, ChangeGameTimeCarriesBetweenParts)
{
    // All arrays run days, hours, minutes, seconds. Carries go upward: 30 + 61 seconds leave 31
    // and carry 1, 30 + 61 + 1 minutes leave 32 and carry 1, 10 + 25 + 1 hours leave 12 and carry
    // 1, and 1 + 2 + 1 gives day 4. Days never drop below 0, though the clock still wraps, and
    // 32766 + 1 starts again at 0.
    struct Case {
        std::array<int, 4> before;
        std::array<int, 4> change;
        bool add;
        std::array<int, 4> after;
    };
    const Case cases[] = {
        {{5, 23, 59, 0}, {0, 0, 0, 3700}, true, {6, 1, 0, 40}},
        {{0, 0, 0, 0}, {0, 0, 0, 1}, false, {0, 23, 59, 59}},
        {{32766, 12, 0, 0}, {1, 0, 0, 0}, true, {0, 12, 0, 0}},
        {{3, 0, 0, 0}, {0, 0, 0, 100000}, false, {1, 20, 13, 20}},
        {{1, 0, 0, 0}, {0, 0, 0, 100000}, false, {0, 20, 13, 20}},
        {{1, 10, 30, 30}, {2, 25, 61, 61}, true, {4, 12, 32, 31}},
    };
    for (const Case& c : cases) {
        SetGVRow(-19, c.before[0]);
        SetGVRow(-16, c.before[1]);
        SetGVRow(-17, c.before[2]);
        SetGVRow(-18, c.before[3]);
        ChangeGameTime(session, c.change[0], c.change[1], c.change[2], c.change[3], c.add);
        EXPECT_EQ((std::array<int, 4>{GV(-19), GV(-16), GV(-17), GV(-18)}), c.after)
            << c.before[0] << " " << c.before[1] << ":" << c.before[2] << ":" << c.before[3];
    }
}

TEST_F(ActionsTest, ChangeGameTimeReadsMissingRowsAsZeroAndWritesOnlyExistingOnes)
{
    // A game without the seconds row: 3700 seconds still carry into the minutes.
    GameFixture noSeconds = GameFixture::Basic();
    noSeconds.GV(-19, 5).GV(-16, 23).GV(-17, 59);
    Start(noSeconds);
    ChangeGameTime(session, 0, 0, 0, 3700, true);
    // 23:59:00 plus 1:01:40 is 1:00:40 on day 6; the 40 seconds have no row to go to and are lost.
    EXPECT_EQ((std::array<int, 3>{GV(-19), GV(-16), GV(-17)}), (std::array<int, 3>{6, 1, 0}));
    EXPECT_FALSE(HasGV(-18));
}

TEST_F(ActionValuesTest, ScoreChangesAndAlwaysRefreshesThePanel)
{
    struct Case {
        const char* name;
        std::array<int, 6> parms;
        int score;
    };
    const Case cases[] = {
        {"add 5", {1, 0, 1, 0, 5, 0}, 15},
        {"set GV3", {0, 0, 3, 0, 3, 0}, 12},
        {"set out of range is dropped", {0, 0, 1, 0, 40000, 0}, 10},
        {"divide by zero", {4, 0, 1, 0, 0, 0}, 10},
        {"random below 1", {0, 0, 2, 0, 0, 0}, 10},
        {"unknown operator", {9, 0, 1, 0, 3, 0}, 10},
        {"random 1 to 1", {2, 0, 2, 0, 1, 0}, 9},
    };
    for (const Case& c : cases) {
        session.State().score = 10;
        SetGVRow(-11, 10);
        // A marker text shows that the panel is redrawn even when the score change is refused.
        session.Display().mainStatus.panels[2] = "stale";
        ports.log.clear();
        EXPECT_EQ(Act(36, c.parms), kActionDone) << c.name;
        EXPECT_EQ(session.State().score, c.score) << c.name;
        EXPECT_EQ(GV(-11), c.score) << c.name;
        EXPECT_EQ(session.Display().mainStatus.panels[2], "Score: " + std::to_string(c.score) + " out of 50")
            << c.name;
        EXPECT_EQ(ports.Lines("status: main").size(), 1u) << c.name;
    }
}

TEST_F(ActionValuesTest, ShowScoreFollowsTheDisplayModeRow)
{
    // Mode 2 puts the percent sign after the score as it stands, 10, not after its share of 50.
    // Modes other than 0, 1 and 2 leave the panel untouched, whereas mode 0 clears it.
    const std::pair<int, std::string> cases[] = {
        {0, ""}, {1, "Score: 10 out of 50"}, {2, "Score: 10%"}, {3, "before"}, {-1, "before"}};
    for (const auto& [mode, text] : cases) {
        SetGVRow(-9, mode);
        session.Display().mainStatus.panels[2] = "before";
        ShowScore(session);
        EXPECT_EQ(session.Display().mainStatus.panels[2], text) << mode;
    }
}

TEST_F(ActionValuesTest, StoreScoreOrAPartOfTheClock)
{
    session.State().turnCounter = 44;
    const std::pair<std::array<int, 6>, int> cases[] = {
        {{2, 0, 1}, 10},  {{1, 0, 1}, 44}, {{0, 1, 1}, 5},  {{0, 2, 1}, 23},
        {{0, 3, 1}, 59},  {{0, 4, 1}, 0},  {{0, 9, 1}, -1}, {{2, 9, 1}, 10},
    };
    for (const auto& [parms, expected] : cases) {
        // The -1 makes a missing write visible: an unknown clock part, {0, 9, 1}, leaves it, while
        // second 0 overwrites it. P0 picks clock, turn or score, and for the score the part in P1
        // is ignored.
        SetGVRow(1, -1);
        Act(38, parms);
        EXPECT_EQ(GV(1), expected) << parms[0] << "," << parms[1];
    }
}

TEST_F(ActionValuesTest, ContextSlots)
{
    // P1 picks the slot: 1 Subject, 2 Object, 3 Action Room, 4 Person Room, 5 Direction. An item
    // type of 5 in P5 copies from the context, so {0, 2, 0, 0, 1, 5} makes the Object the Subject
    // (2, 3), and an unknown context item gives (-1, -1). For rooms, P3 = 2 reads the number from
    // GV P4: GV3 gives room 12.
    struct Case {
        std::array<int, 6> parms;
        ProcedureContext expected;
    };
    const ProcedureContext start{2, 3, 1, 1, 4, 3, 7};
    const Case cases[] = {
        {{0, 1, 0, 0, 3, 1}, {3, 1, 1, 1, 4, 3, 7}},
        {{0, 2, 0, 0, 1, 5}, {2, 3, 2, 3, 4, 3, 7}},
        {{0, 1, 0, 0, 9, 5}, {-1, -1, 1, 1, 4, 3, 7}},
        {{0, 3, 0, 1, 2, 5}, {2, 3, 1, 1, 3, 3, 7}},
        {{0, 4, 0, 1, 6, 4}, {2, 3, 1, 1, 4, 6, 7}},
        {{0, 4, 0, 2, 3, 4}, {2, 3, 1, 1, 4, 12, 7}},
        {{0, 5, 0, 0, 9, 0}, {2, 3, 1, 1, 4, 3, 9}},
        {{0, 6, 0, 0, 9, 0}, start},
    };
    for (const Case& c : cases) {
        Context() = start;
        Act(42, c.parms);
        const ProcedureContext& x = Context();
        // Comparing all seven fields also proves that setting one slot leaves the others alone.
        EXPECT_EQ((std::array<int, 7>{x.subjectNum, x.subjectType, x.objectNum, x.objectType, x.actionRoom,
                                      x.personRoom, x.direction}),
                  (std::array<int, 7>{c.expected.subjectNum, c.expected.subjectType, c.expected.objectNum,
                                      c.expected.objectType, c.expected.actionRoom, c.expected.personRoom,
                                      c.expected.direction}))
            << c.parms[1] << " " << c.parms[4] << " " << c.parms[5];
    }
}

TEST_F(ActionValuesTest, PreAndPostProcessProcedures)
{
    Act(44, {1, 0, 1, 50});
    EXPECT_EQ(GV(-4), 50);
    Act(44, {2, 0, 2, 3});
    EXPECT_EQ(GV(-5), 12);
    Act(44, {1, 0, 1, 40000});
    EXPECT_EQ(GV(-4), 40000) << "no range test";
    // A selector other than 1 lands on the post-process row here, and the unknown source stores 0
    // over the 12 set above.
    Act(44, {7, 0, 9, 3});
    EXPECT_EQ(GV(-5), 0);
}

} // namespace
} // namespace zolv::test
