// runner_test.cpp: procedures as rows of table P, run through the runner with a test catalogue.
#include "tests/engine/procedures/runner_test_support.h"

#include "engine/ports/procedure_viewer.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

using namespace zolv::test;
using Procedures = std::vector<std::pair<int, std::vector<ProcRow>>>;
using Trace = std::vector<std::string>;

// Zero copies give an empty trace, which is what a loop without any pass needs.
Trace Times(int n, const Trace& part)
{
    Trace out;
    for (int i = 0; i < n; ++i)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Trace Join(std::initializer_list<Trace> parts)
{
    Trace out;
    for (const Trace& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

/** Procedure 1 runs at the top level; the others are there to be called or jumped to. */
struct RunCase {
    // It becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    Procedures procedures;
    Trace trace;
    // What the top-level run returns: the number of loaded rows after a full run, -1 for an
    // invalid procedure, -2 when a called procedure ended its caller too.
    int position;
    // Text expected in the main status; when empty, nothing may have been reported.
    std::string status{};
    // A run that comes back normally ends at -1. When a called procedure ends everything, each of
    // the two levels is lowered once more, which gives -3.
    int depthAfter = -1;
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes.
void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

/** IF (checks) THEN message 1 ELSE message 2. */
std::vector<ProcRow> Decide(std::vector<ProcRow> checks)
{
    // Six rows surround the checks, so a decision with two checks finishes at position 8 whichever
    // branch it takes.
    std::vector<ProcRow> rows{Cond(0), If(1)};
    rows.insert(rows.end(), checks.begin(), checks.end());
    rows.insert(rows.end(), {Then(1), Msg(2, 1), Else(1), Msg(2, 2)});
    return Proc(rows);
}

const std::string kInvalid1 = "Invalid Procedure : 1";

// In the traces "m" is a message, "c" a check, "s" the subject shown and "r" a result action, each
// with its number. A check row gives its level, its operator, the outcome it will have and its
// trace number. A check missing from the trace was not read at all.
std::vector<RunCase> RunCases()
{
    // A list joined by AND ends at its first false check: false, true leaves just "c1" and goes to
    // message 2. A bracketed group counts as one check for the list around it, so a false group
    // also cuts off the checks behind it.
    constexpr int A = kOperAnd;
    // OR ends at the first true check. Where operators are mixed, the later one joins: false under
    // OR followed by true under AND is false, so message 2 is shown.
    constexpr int O = kOperOr;
    // Faults in the structure count when the walk meets them: a Then without a statement is
    // invalid if the If is true, yet the same rows run to their end if it is false. Calls nest
    // down to depth 4, so procedure 5 cannot call procedure 6 but still goes on with message 15,
    // and so do its callers. An invalid called procedure does not stop its caller either, unlike a
    // jump or an absolute end inside it.
    return {
        {"ThreeTopLevelActions", {{1, Proc({Msg(0, 1), Msg(0, 2), Msg(0, 3)})}}, {"m1", "m2", "m3"}, 3},
        {"AndStopsAtTheFirstFalseCheck", {{1, Decide({Check(2, A, false, 1), Check(2, A, true, 2)})}},
         {"c1", "m2"}, 8},
        {"OrStopsAtTheFirstTrueCheck", {{1, Decide({Check(2, O, true, 1), Check(2, O, false, 2)})}},
         {"c1", "m1"}, 8},
        {"AndOfTrueChecksReadsThemAll", {{1, Decide({Check(2, A, true, 1), Check(2, A, true, 2)})}},
         {"c1", "c2", "m1"}, 8},
        {"OrOfFalseChecksReadsThemAll", {{1, Decide({Check(2, O, false, 1), Check(2, O, false, 2)})}},
         {"c1", "c2", "m2"}, 8},
        {"MixedOperatorsJoinWithTheLastOne", {{1, Decide({Check(2, O, false, 1), Check(2, A, true, 2)})}},
         {"c1", "c2", "m2"}, 8},
        {"ConnectiveRowsArePassedOver",
         {{1, Decide({Check(2, A, true, 1), Conn(2), Check(2, A, true, 2)})}}, {"c1", "c2", "m1"}, 9},
        {"BracketedGroupMixesOperators",
         {{1, Decide({Check(2, A, true, 1), Group(2, A), Check(3, O, false, 2), Check(3, O, true, 3)})}},
         {"c1", "c2", "c3", "m1"}, 10},
        {"FalseBracketedGroupCutsTheOuterAnd",
         {{1, Decide({Group(2, A), Check(3, O, false, 1), Check(3, O, false, 2), Check(2, A, true, 3)})}},
         {"c1", "c2", "m2"}, 10},
        {"ConditionThenNextStatement",
         {{1, Proc({Cond(0), If(1), Check(2, A, true, 1), Then(1), Msg(2, 1), Msg(2, 3), Else(1), Msg(2, 2),
                    Msg(0, 9)})}},
         {"c1", "m1", "m3", "m9"}, 9},
        {"NestedConditionInsideElse",
         {{1, Proc({Cond(0), If(1), Check(2, A, false, 1), Then(1), Msg(2, 1), Else(1), Cond(2), If(3),
                    Check(4, A, true, 2), Then(3), Msg(4, 5), Else(3), Msg(4, 6), Msg(2, 7), Msg(0, 9)})}},
         {"c1", "c2", "m5", "m7", "m9"}, 15},
        {"LoopWhoseUntilIsNeverTrueRuns1000Passes",
         {{1, Proc({Loop(0), Repeat(1), Msg(2, 1), Until(1), Check(2, A, false, 1), Msg(0, 2)})}},
         Join({Times(1000, {"m1", "c1"}), {"m2"}}), 6},
        {"LoopEndsWhenItsUntilIsTrue",
         {{1, Proc({Loop(0), Repeat(1), Msg(2, 1), Until(1), TrueOn(2, A, 3, 1), Msg(0, 2)})}},
         Join({Times(3, {"m1", "c1"}), {"m2"}}), 6},
        {"InnerLoopCounterStartsAtZeroEveryOuterPass",
         {{1, Proc({Loop(0), Repeat(1), Loop(2), Repeat(3), Msg(4, 1), Until(3), Check(4, A, false, 2), Until(1),
                    TrueOn(2, A, 3, 1), Msg(0, 9)})}},
         Join({Times(3, Join({Times(1000, {"m1", "c2"}), {"c1"}})), {"m9"}}), 10},
        {"BreakLoopInsideThenLeavesTheLoop",
         {{1, Proc({Loop(0), Repeat(1), Msg(2, 1), Cond(2), If(3), Check(4, A, true, 1), Then(3), Break(4),
                    Else(3), Msg(4, 8), Msg(2, 7), Until(1), Check(2, A, false, 2), Msg(0, 2)})}},
         {"m1", "c1", "m2"}, 14},
        {"BreakLoopPassesAnInnerLoopThatEnded",
         {{1, Proc({Loop(0), Repeat(1), Loop(2), Repeat(3), Msg(4, 1), Until(3), Check(4, A, true, 1), Break(2),
                    Until(1), Check(2, A, false, 2), Msg(0, 2)})}},
         {"m1", "c1", "m2"}, 11},
        {"BreakLoopInsideAnInnerLoopLeavesOnlyThatLoop",
         {{1, Proc({Loop(0), Repeat(1), Loop(2), Repeat(3), Msg(4, 1), Break(4), Until(3), Check(4, A, false, 1),
                    Msg(2, 3), Until(1), Check(2, A, true, 2), Msg(0, 2)})}},
         {"m1", "m3", "c2", "m2"}, 12},
        {"BreakLoopWithoutALoop", {{1, Proc({Msg(0, 1), Break(0), Msg(0, 2)})}}, {"m1"}, -1, kInvalid1},
        {"NoActionAloneInThen",
         {{1, Proc({Cond(0), If(1), Check(2, A, true, 1), Then(1), NoAction(2), Else(1), Msg(2, 2), Msg(0, 3)})}},
         {"c1", "m3"}, 8},
        {"ThenWithoutStatementWhenIfIsTrue",
         {{1, Proc({Cond(0), If(1), Check(2, A, true, 1), Then(1), Else(1), Msg(2, 2), Msg(0, 3)})}}, {"c1"}, -1,
         kInvalid1},
        {"ThenWithoutStatementUnusedWhenIfIsFalse",
         {{1, Proc({Cond(0), If(1), Check(2, A, false, 1), Then(1), Else(1), Msg(2, 2), Msg(0, 3)})}},
         {"c1", "m2", "m3"}, 7},
        {"ConditionAsLastRow", {{1, Proc({Msg(0, 1), Cond(0)})}}, {"m1"}, -1, kInvalid1},
        {"ConditionWithoutIf", {{1, Proc({Cond(0), Then(1), Msg(2, 1)})}}, {}, -1, kInvalid1},
        {"IfWithoutChecks", {{1, Proc({Cond(0), If(1), Then(1), Msg(2, 1), Else(1), Msg(2, 2)})}}, {}, -1,
         kInvalid1},
        {"ElseMissingForAFalseIf",
         {{1, Proc({Cond(0), If(1), Check(2, A, false, 1), Then(1), Msg(2, 1), Msg(0, 2)})}}, {"c1"}, -1,
         kInvalid1},
        {"LoopWithoutRepeat", {{1, Proc({Loop(0), Until(1), Check(2, A, true, 1), Msg(0, 2)})}}, {}, -1,
         kInvalid1},
        {"LoopWithoutUntil", {{1, Proc({Loop(0), Repeat(1), Msg(2, 1), Msg(0, 2)})}}, {"m1"}, -1, kInvalid1},
        {"CheckAtTheTopLevel", {{1, Proc({Check(0, A, true, 1)})}}, {"c1"}, -1, kInvalid1},
        {"ResultOneAtAValidDepthIsDone", {{1, Proc({Act(0, kActResult, {1}), Msg(0, 2)})}}, {"r1", "m2"}, 2},
        {"CallAtDepth4IsRefused",
         {{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 11)})},
          {2, Proc({Msg(0, 2), Call(0, 3), Msg(0, 12)})},
          {3, Proc({Msg(0, 3), Call(0, 4), Msg(0, 13)})},
          {4, Proc({Msg(0, 4), Call(0, 5), Msg(0, 14)})},
          {5, Proc({Msg(0, 5), Call(0, 6), Msg(0, 15)})},
          {6, Proc({Msg(0, 6)})}},
         {"m1", "m2", "m3", "m4", "m5", "m15", "m14", "m13", "m12", "m11"}, 3},
        {"CalledProcedureChangesTheSubject",
         {{1, Proc({Act(0, kActShowSubject), Call(0, 2), Act(0, kActShowSubject)})},
          {2, Proc({Act(0, kActSetSubject, {7})})}},
         {"s0", "s7"}, 3},
        {"JumpFromACalledProcedure",
         {{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 11)})},
          {2, Proc({Msg(0, 2), Jump(0, 3), Msg(0, 12)})},
          {3, Proc({Msg(0, 3), Msg(0, 13)})}},
         {"m1", "m2", "m3", "m13"}, -2, "", -3},
        {"EndRelativeEndsOnlyTheCalledProcedure",
         {{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 11)})},
          {2, Proc({Msg(0, 2), Act(0, kActEnd, {1}), Msg(0, 12)})}},
         {"m1", "m2", "m11"}, 3},
        {"EndAbsoluteEndsTheCallerToo",
         {{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 11)})},
          {2, Proc({Msg(0, 2), Act(0, kActEnd, {2}), Msg(0, 12)})}},
         {"m1", "m2"}, -2, "", -3},
        {"CallOfAProcedureWithoutRows", {{1, Proc({Msg(0, 1), Call(0, 9), Msg(0, 2)})}}, {"m1", "m2"}, 3},
        {"InvalidCalledProcedureLetsTheCallerGoOn",
         {{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 11)})},
          {2, Proc({Msg(0, 2), Break(0)})}},
         {"m1", "m2", "m11"}, 3, "Invalid Procedure : 2"},
        {"RowsOfOtherKindsAreNotLoaded",
         {{1, Proc({Msg(0, 1), RowOf(RowKind::Unallocated, 0), RowOf(RowKind::Blank, 0), Msg(0, 2),
                    RowOf(static_cast<RowKind>(0), 0), RowOf(static_cast<RowKind>(14), 0), Msg(0, 3)})}},
         {"m1", "m2", "m3"}, 3},
    };
}

// RunnerTest already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second fixture base.
class RunCaseTest : public RunnerTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunCaseTest, RunsAsExpected)
{
    const RunCase& c = GetParam();
    OpenWith(c.procedures);
    ports.display = &session.Display();
    EXPECT_EQ(RunProcedure(session, true, 1), c.position);
    EXPECT_EQ(dispatcher.trace, c.trace);
    EXPECT_EQ(MainStatus(), c.status);
    // A reported problem must also have reached the port as the last main status line. The empty
    // test comes first, because back() needs an element.
    if (!c.status.empty()) {
        ASSERT_FALSE(ports.Lines("status: main").empty());
        EXPECT_EQ(ports.Lines("status: main").back(), "status: main -1 " + c.status);
    }
    EXPECT_EQ(session.Runner().depth, c.depthAfter);
}

INSTANTIATE_TEST_SUITE_P(Procedures, RunCaseTest, ::testing::ValuesIn(RunCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(RunnerTest, WalkThatGoesRoundInACircleEndsAtTheStepLimit)
{
    // Break Loop finds a loop row that does not enclose it; the walk then cycles back to the Break Loop.
    OpenWith({{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 11)})},
              {2, Proc({Cond(0), If(1), Check(2, kOperOr, true, 1), Loop(2), Then(1), NoAction(2), Else(1),
                        NoAction(2), Break(0)})}});
    // A low limit keeps the endless walk short, and the step counter can then be compared with it
    // exactly.
    session.Runner().stepLimit = 10'000;
    {
        // The scope joins the runs inside it into one action with a single step budget. It must
        // close before the last run of this test, which expects a fresh budget.
        const ActionScope action(session);
        // Procedure 2 is the invalid one, but reaching the step limit ends the caller as well:
        // message 11 is missing, and both levels are lowered, to -3.
        EXPECT_EQ(RunProcedure(session, true, 1), kPositionEnded);
        EXPECT_EQ(dispatcher.trace, (Trace{"m1", "c1"}));
        EXPECT_EQ(MainStatus(), "Invalid Procedure : 2");
        EXPECT_EQ(session.Runner().stepCounter, 10'000);
        EXPECT_EQ(session.Runner().depth, -3);

        // Until the action ends every run is cut short, even after the turn's reset of the run counter.
        dispatcher.trace.clear();
        // The budget is already spent, so the run stops before its first row.
        EXPECT_EQ(RunProcedure(session, true, 1), kPositionInvalid);
        EXPECT_TRUE(dispatcher.trace.empty());
        ResetRunCounter(session);
        // Resetting the run counter does not refill the steps; the two limits are kept apart.
        EXPECT_EQ(RunProcedure(session, true, 1), kPositionInvalid);
        EXPECT_TRUE(dispatcher.trace.empty());
    }
    // The next action has a budget of its own.
    session.Runner().rowLists[1].clear();
    // The same result as the first run, so the steps were counted from 0 again.
    EXPECT_EQ(RunProcedure(session, true, 1), kPositionEnded);
    EXPECT_EQ(dispatcher.trace, (Trace{"m1", "c1"}));
}

TEST_F(RunnerTest, LoadsTheTwelveValuesOfARow)
{
    // The numbers differ so that a mixed-up order shows: level 3 comes first, the operator 2
    // third, the code 17 sixth, and the six parameters last.
    ProcRow row = Act(3, 17, {1, 2, 3, 4, 5, 6});
    row.GOper = 2;
    OpenWith({{1, Proc({row})}});
    const std::vector<TEvalObj> rows = LoadProcedure(session.Db(), 1);
    ASSERT_EQ(rows.size(), 1u);
    std::vector<int> values;
    for (std::size_t i = 0; i < TEvalObj::kValueCount; ++i)
        values.push_back(rows[0].Value(i));
    EXPECT_EQ(values, (std::vector<int>{3, 5, 2, 0, 0, 17, 1, 2, 3, 4, 5, 6}));
}

TEST_F(RunnerTest, ProcedureWithoutRowZeroLoadsNothing)
{
    // Proc numbers its rows from 0, so raising each number leaves rows 1 and 2 and no start. The
    // run then behaves as for an unknown procedure: position 0 and no status, not an invalid one.
    std::vector<ProcRow> rows = Proc({Msg(0, 1), Msg(0, 2)});
    for (ProcRow& row : rows)
        ++row.GSeq;
    OpenWith({{1, rows}});
    EXPECT_TRUE(LoadProcedure(session.Db(), 1).empty());
    EXPECT_EQ(RunProcedure(session, true, 1), 0);
    EXPECT_TRUE(dispatcher.trace.empty());
    EXPECT_EQ(MainStatus(), "");
    EXPECT_EQ(session.Runner().depth, -1);
}

TEST_F(RunnerTest, RowsBeforeRowZeroAreNotLoaded)
{
    // Lowering each number gives -1, 0 and 1; message 9 sits at -1 and is left out.
    std::vector<ProcRow> rows = Proc({Msg(0, 9), Msg(0, 1), Msg(0, 2)});
    for (ProcRow& row : rows)
        --row.GSeq;
    OpenWith({{1, rows}});
    RunProcedure(session, true, 1);
    EXPECT_EQ(dispatcher.trace, (Trace{"m1", "m2"}));
}

TEST_F(RunnerTest, UnknownProcedureRunsNothingAndSaysNothing)
{
    OpenWith({});
    EXPECT_EQ(RunProcedure(session, true, 42), 0);
    EXPECT_TRUE(dispatcher.trace.empty());
    EXPECT_EQ(MainStatus(), "");
    // A run that finds no rows still counts.
    EXPECT_EQ(session.Runner().runCounter, 1);
}

// The passes are what is left up to 1000: a stored 998 allows 2, and a stored 1000 none, so not
// even the Until check is read.
struct PassCounterCase {
    int stored;
    int passes;
};

class PassCounterTest : public RunnerTest, public ::testing::WithParamInterface<PassCounterCase> {};

TEST_P(PassCounterTest, LoopCountsFromTheStoredCounter)
{
    ProcRow loop = Loop(0);
    // The sixth parameter of the loop row is where its counter starts. The Until check below is
    // false each time, so nothing but the limit can end the loop.
    loop.GParm[5] = GetParam().stored;
    OpenWith({{1, Proc({loop, Repeat(1), Msg(2, 1), Until(1), Check(2, kOperAnd, false, 1)})}});
    RunProcedure(session, true, 1);
    EXPECT_EQ(dispatcher.trace, Times(GetParam().passes, {"m1", "c1"}));
}

// A negative stored counter counts as 0, so no loop can exceed 1000 passes.
INSTANTIATE_TEST_SUITE_P(Stored, PassCounterTest,
                         ::testing::Values(PassCounterCase{0, 1000}, PassCounterCase{998, 2},
                                           PassCounterCase{1000, 0}, PassCounterCase{-7, 1000},
                                           PassCounterCase{-2147483647, 1000}));

// The parameter is the testing mode, which decides whether a warning is shown; the limit itself
// holds in both modes.
class RunLimitTest : public RunnerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RunLimitTest, RunBeyond1000EndsEveryCaller)
{
    // The loop in procedure 2 would allow 1000 passes, but two runs are already used by procedures
    // 1 and 2, so the run limit strikes first, in pass 999.
    OpenWith({{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 11)})},
              {2, Proc({Loop(0), Repeat(1), Call(2, 3), Until(1), Check(2, kOperAnd, false, 1), Msg(0, 12)})},
              {3, Proc({Msg(0, 3)})}});
    session.State().options.testingMode = GetParam();
    RunProcedure(session, true, 1);
    // Runs 1 and 2 are procedures 1 and 2, runs 3 to 1000 procedure 3; run 1001 is refused.
    EXPECT_EQ(dispatcher.trace, Join({{"m1"}, Times(998, {"m3", "c1"})}));
    // The refused run is counted too.
    EXPECT_EQ(session.Runner().runCounter, 1001);
    // Neither message 12 nor 11 was shown: beyond the run limit all callers end, whereas a call
    // refused for its depth lets its caller go on.
    EXPECT_EQ(session.Runner().depth, -3);
    const std::vector<std::string> warnings = ports.Lines("warning: ");
    const std::vector<std::string> expected{std::string("warning: ") + kRecursionWarning};
    EXPECT_EQ(warnings, GetParam() ? expected : std::vector<std::string>{});

    dispatcher.trace.clear();
    // The counter stays above the limit, so even a new top-level run is refused until the reset.
    EXPECT_EQ(RunProcedure(session, true, 3), kPositionRefused);
    EXPECT_TRUE(dispatcher.trace.empty());
    ResetRunCounter(session);
    EXPECT_EQ(RunProcedure(session, true, 3), 1);
    EXPECT_EQ(dispatcher.trace, (Trace{"m3"}));
}

INSTANTIATE_TEST_SUITE_P(TestingMode, RunLimitTest, ::testing::Bool());

TEST_F(RunnerTest, RefusedCallsCountAsRuns)
{
    // Procedure 2 calls itself, so each call goes down to depth 4. With 31 runs in all, the limit
    // of 1000 plays no part.
    OpenWith({{1, Proc({Call(0, 2), Call(0, 2), Call(0, 2), Call(0, 2), Call(0, 2), Call(0, 2)})},
              {2, Proc({Call(0, 2)})}});
    RunProcedure(session, true, 1);
    // Each call from procedure 1 nests four deep and has the fifth level refused.
    EXPECT_EQ(session.Runner().runCounter, 1 + 6 * 5);
    EXPECT_EQ(session.Runner().depth, -1);
}

TEST_F(RunnerTest, NestedRunKeepsTheCallersRowList)
{
    OpenWith({{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 11)})}, {2, Proc({Msg(0, 2)})}});
    RunProcedure(session, true, 1);
    const RunnerState& runner = session.Runner();
    // Row lists are kept by depth: the caller's three rows in list 0, the called procedure's
    // single row in list 1. They stay readable after the run.
    ASSERT_EQ(runner.rowLists[0].size(), 3u);
    EXPECT_EQ(runner.rowLists[1].size(), 1u);
    for (const TEvalObj& row : runner.rowLists[0])
        EXPECT_TRUE(row.Visited() && row.Result());
}

TEST_F(RunnerTest, ShowsTheHourglassWhileRunning)
{
    OpenWith({{1, Proc({Msg(0, 1)})}});
    RunProcedure(session, true, 1);
    // The whole log is compared, so the pair must appear exactly once and in this order.
    EXPECT_EQ(ports.log, (std::vector<std::string>{"busy", "normal cursor"}));
}

TEST_F(RunnerTest, WithoutCatalogueChecksAreFalseAndActionsDoNothing)
{
    // The runner must cope with having no dispatcher: the check would be true, but it reads as
    // false and the Else branch is taken. One check and the six rows of the decision give position
    // 7.
    session.Runner().dispatcher = nullptr;
    OpenWith({{1, Decide({Check(2, kOperAnd, true, 1)})}});
    EXPECT_EQ(RunProcedure(session, true, 1), 7);
    // Row 1 is the If row, which keeps the outcome of its checks.
    EXPECT_FALSE(session.Runner().rowLists[0][1].Result());
}

TEST_F(RunnerTest, StepOutsideTheListOrDepthLeavesThePosition)
{
    OpenWith({{1, Proc({Msg(0, 1)})}});
    // The list and the depth are set by hand, because Step works on the current depth's list
    // without loading anything.
    session.Runner().rowLists[0] = LoadProcedure(session.Db(), 1);
    session.Runner().depth = 0;
    // The list has one row, so 1 is just past its end. Such a position comes back unchanged, and
    // nothing is carried out.
    EXPECT_EQ(Step(session, 1), 1);
    EXPECT_EQ(Step(session, -2), -2);
    // One deeper than the deepest allowed run, so there is no row list to read even for position
    // 0.
    session.Runner().depth = 5;
    EXPECT_EQ(Step(session, 0), 0);
    EXPECT_TRUE(dispatcher.trace.empty());
}

/** A viewer that only records; the test drives the steps. */
class FakeViewer : public ProcedureViewer {
public:
    void HandOver(int procedure, int depth) override
    {
        // The number is kept because the runner can ask for it again through ShownProcedure.
        shown = procedure;
        calls.push_back("hand over " + std::to_string(procedure) + " at " + std::to_string(depth));
    }
    bool IsShowing() const override { return showing; }
    void ShowModal() override { calls.push_back("show modal"); }
    int ShownProcedure() const override { return shown; }

    // While this is false a hand-over is followed by the modal call; when a test sets it to true,
    // the procedure is only handed over.
    bool showing = false;
    int shown = 0;
    std::vector<std::string> calls;
};

// The first three are the conditions for a hand-over, and all must hold. The cases switch off one
// at a time, so a condition that was ignored would show.
struct HandOverCase {
    bool testingMode;
    bool ticked;
    bool attached;
    bool handedOver;
};

class HandOverTest : public RunnerTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, ViewerTakesTheProcedureOnlyInTestingModeWhenTicked)
{
    const HandOverCase& c = GetParam();
    OpenWith({{1, Proc({Msg(0, 1)})}});
    FakeViewer viewer;
    session.State().options.testingMode = c.testingMode;
    session.Runner().viewProcedures = c.ticked;
    session.Runner().viewer = c.attached ? &viewer : nullptr;
    const int position = RunProcedure(session, true, 1);
    if (c.handedOver) {
        EXPECT_EQ(position, kPositionHandedOver);
        EXPECT_EQ(viewer.calls, (std::vector<std::string>{"hand over 1 at 0", "show modal"}));
        // The dispatcher hears of the viewer before and after it is shown. No message appears,
        // since the rows are left for the viewer to step through.
        EXPECT_EQ(dispatcher.trace, (Trace{"viewer opening", "viewer closed"}));
        // The viewer lowers the depth itself.
        EXPECT_EQ(session.Runner().depth, 0);
        // The rows must be loaded already at the hand-over, or the viewer would have nothing to
        // step through.
        EXPECT_EQ(session.Runner().rowLists[0].size(), 1u);
    } else {
        EXPECT_EQ(position, 1);
        EXPECT_TRUE(viewer.calls.empty());
        EXPECT_EQ(dispatcher.trace, (Trace{"m1"}));
        EXPECT_EQ(session.Runner().depth, -1);
    }
    // Both ways put the cursor back, and each shows the hourglass once.
    EXPECT_EQ(ports.log, (std::vector<std::string>{"busy", "normal cursor"}));
}

INSTANTIATE_TEST_SUITE_P(Switches, HandOverTest,
                         ::testing::Values(HandOverCase{true, true, true, true}, HandOverCase{false, true, true, false},
                                           HandOverCase{true, false, true, false},
                                           HandOverCase{true, true, false, false}));

TEST_F(RunnerTest, CallWhileTheViewerShowsSavesTheResumePoint)
{
    OpenWith({{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 3)})}, {2, Proc({Msg(0, 2)})}});
    FakeViewer viewer;
    // The viewer counts as open from the start, so the calls below contain no modal entry.
    viewer.showing = true;
    session.State().options.testingMode = true;
    session.Runner().viewProcedures = true;
    session.Runner().viewer = &viewer;
    // A leftover resume point at a depth that is not in use; starting a top-level run has to clear
    // it.
    session.Runner().resumePoints[3] = {7, 7};

    EXPECT_EQ(RunProcedure(session, true, 1), kPositionHandedOver);
    EXPECT_EQ(session.Runner().resumePoints[3].position, 0);
    EXPECT_EQ(session.Runner().depth, 0);
    // The test steps as the viewer would.
    EXPECT_EQ(Step(session, 0), 0);
    // A row takes two steps: the first carries it out and returns its own position, the second
    // finds it visited and moves on.
    EXPECT_EQ(Step(session, 0), 1);
    // The call row hands procedure 2 to the viewer and returns at once. The position stays at 1,
    // and the depth rises to 1 without message 2 having been shown.
    EXPECT_EQ(Step(session, 1), 1);
    EXPECT_EQ(viewer.calls, (std::vector<std::string>{"hand over 1 at 0", "hand over 2 at 1"}));
    EXPECT_EQ(session.Runner().depth, 1);
    // The caller's place is saved under its own depth, with the row of the call and the procedure
    // number, so that the viewer can find its way back.
    EXPECT_EQ(session.Runner().resumePoints[0].position, 1);
    EXPECT_EQ(session.Runner().resumePoints[0].procedure, 1);
    EXPECT_TRUE(session.Runner().rowLists[0][1].Visited());
    ASSERT_EQ(session.Runner().rowLists[1].size(), 1u);
    EXPECT_EQ(dispatcher.trace, (Trace{"m1"}));

    // The viewer ends the nested procedure and goes back to the caller's saved row.
    EXPECT_EQ(Step(session, 0), 0);
    EXPECT_EQ(Step(session, 0), 1);
    // The runner does not lower the depth while a viewer steps, so the test does it here; the next
    // step then reads the caller's list again.
    session.Runner().depth = 0;
    // The call row is already marked as visited, so this step moves on to 2 instead of calling
    // procedure 2 a second time.
    EXPECT_EQ(Step(session, 1), 2);
    EXPECT_EQ(Step(session, 2), 2);
    EXPECT_EQ(Step(session, 2), 3);
    EXPECT_EQ(dispatcher.trace, (Trace{"m1", "m2", "m3"}));
}

} // namespace
} // namespace zolv
