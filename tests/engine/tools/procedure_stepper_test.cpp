// procedure_stepper_test.cpp: the procedure viewer's tree and its step handlers driving the runner.
#include "engine/tools/procedure_stepper.h"

#include "engine/procedures/actions.h"
#include "engine/procedures/checks.h"
#include "engine/procedures/procedure_values.h"
#include "tests/engine/procedures/runner_test_support.h"

#include <deque>
#include <functional>

namespace zolv::test {
namespace {

// An action number that StepperDispatcher handles itself; the test catalogue does not see it.
constexpr int kActSetGV = 99; // GV P0 := P1

/** The test catalogue plus an action that sets a global variable. */
class StepperDispatcher : public TestDispatcher {
public:
    int ExecuteAction(Session& session, const TEvalObj& row) override
    {
        if (row.Func() == kActSetGV) {
            SetGV(session, row.Parm(0), row.Parm(1));
            return kActionDone;
        }
        return TestDispatcher::ExecuteAction(session, row);
    }
};

/** A window whose modal showing plays the test's clicks, one after the other, while it shows. */
class ScriptedWindow : public ViewerWindow {
public:
    void ShowModal() override
    {
        ++shown;
        showing = true;
        while (showing && !clicks.empty()) {
            // The click is taken out of the queue before it runs, so the queue is already in order
            // if the click closes the window or changes the queue.
            const std::function<void()> click = std::move(clicks.front());
            clicks.pop_front();
            click();
        }
        // A script that ran out leaves the window as its close box would.
        if (showing && abortWhenDone)
            abortWhenDone();
        showing = false;
    }
    void Close(int result) override
    {
        showing = false;
        closes.push_back(result);
    }
    bool IsShowing() const override { return showing; }
    void SetTimer(bool on) override
    {
        // No real timer runs. Tests look at this flag and call TimerTick themselves, which keeps
        // the ticks in a fixed order.
        timer = on;
        timerCalls.push_back(on);
    }
    void ViewerChanged(ViewerPart part) override { changes.push_back(part); }

    bool showing = false;
    int shown = 0;
    bool timer = false;
    std::vector<bool> timerCalls;
    // Results in the order of closing, kept across several runs until a test clears them.
    std::vector<int> closes;
    std::vector<ViewerPart> changes;
    std::deque<std::function<void()>> clicks;
    // Set by the fixture to the stepper's Abort, so a script that ends too early shows up as an
    // aborted run and not as a finished one.
    std::function<void()> abortWhenDone;
};

/** A row of kind 10 or 11 that the viewer shows and the runner does not load. */
ProcRow Unallocated(int level) { return RowOf(RowKind::Unallocated, level); }
ProcRow Blank(int level) { return RowOf(RowKind::Blank, level); }
ProcRow SetGVRow(int level, int gv, int value) { return Act(level, kActSetGV, {gv, value}); }

// Joins a runner, a scripted window and a stepper. A test opens a game, queues its clicks and then
// calls RunProcedure, which comes back after the window has closed and the run has ended. Clicks
// must therefore be queued beforehand, and state that exists while the window is open must be
// checked by an entry in the script.
class StepperTest : public RunnerTest {
protected:
    StepperTest()
    {
        session.Runner().dispatcher = &stepperDispatcher;
        session.State().options.testingMode = true;
        session.Runner().viewProcedures = true;
        AttachProcedureStepper(session, stepper);
        window.abortWhenDone = [this] { stepper.Abort(); };
    }

    // Makes the length of a script part of the test: if the procedure ends one step earlier than
    // expected, the last click is left over and the test fails.
    void TearDown() override { EXPECT_TRUE(window.clicks.empty()) << "clicks left after the window closed"; }

    /** Queues clicks for the modal showing. */
    void Clicks(std::initializer_list<std::function<void()>> list)
    {
        for (const auto& click : list)
            window.clicks.push_back(click);
    }
    std::function<void()> Step() { return [this] { stepper.StepThrough(); }; }
    // Returns its argument unchanged. It marks a script entry that looks at the state and does not
    // act on the stepper.
    std::function<void()> Expect(std::function<void()> check) { return check; }

    const ViewerModel& Model() const { return stepper.Model(); }
    // Lists the tree in display order with two spaces for each level of depth, so one comparison
    // covers text, order and parents. An IF under a condition reads "  IF".
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        ForEachViewerNode(Model(), [&](int i, int depth) {
            texts.push_back(std::string(static_cast<std::size_t>(2 * depth), ' ') +
                            Model().nodes[static_cast<std::size_t>(i)].text);
        });
        return texts;
    }
    /** The node of the row with this GSeq. */
    int NodeOf(int seq) const
    {
        for (std::size_t i = 0; i < Model().nodes.size(); ++i) {
            if (Model().nodes[i].seq == seq)
                return static_cast<int>(i);
        }
        return -1;
    }
    int SelectedSeq() const
    {
        // With nothing selected the result is -2, which differs from the -1 that NodeOf gives for
        // a missing row and avoids indexing with a negative number.
        return Model().selected < 0 ? -2 : Model().nodes[static_cast<std::size_t>(Model().selected)].seq;
    }
    // The dispatcher's trace without the lines that begin with "viewer", which leaves the messages
    // (m1) and checks (c1) in the order they ran.
    std::vector<std::string> Trace() const
    {
        std::vector<std::string> trace;
        for (const std::string& line : stepperDispatcher.trace) {
            if (!line.starts_with("viewer"))
                trace.push_back(line);
        }
        return trace;
    }

    StepperDispatcher stepperDispatcher;
    ScriptedWindow window;
    // Declared after the window because it is constructed with a reference to it; members are
    // built in the order of declaration.
    ProcedureStepper stepper{session, window};
};

using Lines = std::vector<std::string>;

TEST_F(StepperTest, TheTreeShowsEveryRowWithItsTextPictureAndParent)
{
    OpenWith({{7,
               Proc({Cond(0), If(1), Check(2, kOperAnd, true, 1), Conn(2, kOperAnd), Check(2, kOperOr, true, 2),
                     Then(1), Msg(2, 5), Else(1), Unallocated(2), Blank(2), NoAction(2), Loop(0), Repeat(1),
                     Group(2, kOperAnd), Until(1), Check(2, kOperAnd, true, 3)})}});
    Clicks({Expect([&] {
        EXPECT_EQ(Model().caption, "Procedure 7");
        EXPECT_EQ(Model().title, "");
        // The expected text comes from the same functions the viewer can use, so the test does not
        // depend on the wording of the catalogue.
        const std::string check = CheckText(session, kCheckConstant, {1, 1, 0, 0, 0, 0});
        EXPECT_EQ(Texts(), (Lines{"[Condition]", "  IF", "    " + check, "    AND",
                                  "    " + CheckText(session, kCheckConstant, {1, 2, 0, 0, 0, 0}), "  THEN",
                                  "    " + ActionText(session, kActMessage, {5, 0, 0, 0, 0, 0}), "  ELSE",
                                  "    [Unallocated]", "    ", "    [No Action]", "[Loop]", "  REPEAT", "    [...]",
                                  "  UNTIL", "    " + CheckText(session, kCheckConstant, {1, 3, 0, 0, 0, 0})}));
        std::vector<int> pictures;
        for (const ViewerNode& node : Model().nodes)
            pictures.push_back(node.statePicture);
        // A text that begins with "Invalid" goes with the invalid picture. The expected picture is
        // derived from the text, so the test holds whether or not the fixture's game has the item
        // the row names.
        const int checkPicture = check.starts_with("Invalid") ? kProgInvalidPicture : kProgCheckPicture;
        const int messagePicture = ActionText(session, kActMessage, {5, 0, 0, 0, 0, 0}).starts_with("Invalid")
            ? kProgInvalidPicture
            : kProgActionPicture;
        EXPECT_EQ(pictures, (std::vector<int>{1, 0, checkPicture, 0, checkPicture, 0, messagePicture, 0, 6, 7, 5, 2,
                                              0, 4, 0, checkPicture}));
        // Two rows are shown only: the runner's rows after them sit two places earlier.
        EXPECT_EQ(Model().nodes[10].runnerRow, 8);
        EXPECT_EQ(Model().nodes[8].runnerRow, -1);
        EXPECT_EQ(Model().nodes[9].runnerRow, -1);
        EXPECT_EQ(Model().selected, 0);
        EXPECT_TRUE(Model().skipEnabled);
        EXPECT_FALSE(Model().evalEnabled);
    })});
    RunProcedure(session, true, 7);
    EXPECT_EQ(window.shown, 1);
}

TEST_F(StepperTest, TitleComesFromTheHeaderOrSaysItIsMissing)
{
    GameFixture game = GameFixture::Basic();
    game.Procedure(1, Proc({Msg(0, 1)}), "Opening the gate");
    // These rows go straight into the P table without a header, since the Procedure helper used
    // above writes one along with the title. The procedure can still run, and the viewer shows
    // kNoTitleText.
    for (const ProcRow& row : Proc({Msg(0, 2)}))
        game.Add(TableId::P, {2, row.GSeq, row.GType, row.GLevel, 0, row.GFunc, 2, 0, 0, 0, 0, 0, row.GParent});
    Open(game);
    Clicks({Expect([&] { EXPECT_EQ(Model().title, "Opening the gate"); })});
    RunProcedure(session, true, 1);
    Clicks({Expect([&] { EXPECT_EQ(Model().title, kNoTitleText); })});
    RunProcedure(session, true, 2);
}

TEST_F(StepperTest, StepThroughRestsOnEachRowNotYetRunAndClosesWhenTheProcedureEnds)
{
    OpenWith({{1, Proc({Msg(0, 1), Cond(0), If(1), Check(2, kOperAnd, false, 1), Then(1), Msg(2, 2), Else(1),
                        Msg(2, 3), Msg(0, 4)})}});
    std::vector<int> rests;
    // Notes the selection after each click. The fourth click evaluates the false check and goes
    // from row 3 to row 6, past THEN and its message. The seventh runs row 8 and ends the
    // procedure, so the selection stays at 8.
    auto step = [&] {
        stepper.StepThrough();
        rests.push_back(SelectedSeq());
    };
    for (int i = 0; i < 7; ++i)
        window.clicks.push_back(step);
    RunProcedure(session, true, 1);
    EXPECT_EQ(Trace(), (Lines{"m1", "c1", "m3", "m4"}));
    // Each click rests on the next row not yet run: the checks, the ELSE and its action, the last action.
    EXPECT_EQ(rests, (std::vector<int>{1, 2, 3, 6, 7, 8, 8}));
    EXPECT_EQ(window.closes, (std::vector<int>{kViewerFinished}));
    EXPECT_EQ(stepper.Result(), kViewerFinished);
    EXPECT_EQ(session.Runner().depth, -1);
}

TEST_F(StepperTest, ANestedProcedureIsShownAndTheCallerResumesAtItsSavedRow)
{
    // Row 3 of procedure 1 is marked as skipped before the call, to prove that the mark survives
    // while procedure 2 is on show. After the return one step moves from the calling row to row 2.
    // The last step runs message 3, passes the skipped row and ends the procedure, so message 4 is
    // missing from the trace.
    OpenWith({{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 3), Msg(0, 4)})}, {2, Proc({Msg(0, 20), Msg(0, 21)})}});
    Clicks({[&] { stepper.Select(NodeOf(3)); },
            [&] { stepper.SkipStep(); },
            Step(),
            Step(),
            Expect([&] {
                EXPECT_EQ(Model().caption, "Procedure 2");
                EXPECT_EQ(stepper.ShownDepth(), 1);
                EXPECT_EQ(SelectedSeq(), 0) << "the nested procedure starts at its first node";
            }),
            Step(),
            Expect([&] {
                EXPECT_EQ(Model().caption, "Procedure 2");
                EXPECT_EQ(SelectedSeq(), 1);
            }),
            Step(),
            Expect([&] {
                EXPECT_EQ(Model().caption, "Procedure 1");
                EXPECT_EQ(stepper.ShownDepth(), 0);
                EXPECT_EQ(SelectedSeq(), 1) << "the calling row";
                EXPECT_EQ(Model().nodes[3].text, ActionText(session, kActMessage, {4, 0, 0, 0, 0, 0}) + kSkipMark)
                    << "the caller's skip mark comes back with it";
            }),
            Step(),
            Step()});
    RunProcedure(session, true, 1);
    EXPECT_EQ(Trace(), (Lines{"m1", "m20", "m21", "m3"}));
    EXPECT_EQ(window.closes, (std::vector<int>{kViewerFinished}));
    EXPECT_EQ(window.shown, 1) << "the nested procedure shows in the open window";
}

TEST_F(StepperTest, AProcedureWithoutRowsIsOneInvalidNodeThatEndsAtTheFirstStep)
{
    OpenWith({{1, Proc({Call(0, 9), Msg(0, 2)})}, {9, {}}});
    // Procedure 9 has its header but no rows: a call of it runs nothing.
    Clicks({Step(), Expect([&] { ASSERT_EQ(stepper.ShownProcedure(), 1); }), Step()});
    RunProcedure(session, true, 1);
    EXPECT_EQ(Trace(), (Lines{"m2"}));

    // Handed over at depth 0 it closes the viewer with result 1.
    window.closes.clear();
    Clicks({Expect([&] {
                EXPECT_EQ(Texts(), (Lines{kInvalidProcedureNode}));
                EXPECT_EQ(Model().nodes[0].statePicture, kProgInvalidPicture);
                EXPECT_EQ(Model().title, "");
                EXPECT_FALSE(Model().skipEnabled || Model().evalEnabled || Model().decisionEnabled);
            }),
            Step()});
    RunProcedure(session, true, 9);
    EXPECT_EQ(window.closes, (std::vector<int>{kViewerFinished}));
}

TEST_F(StepperTest, AnInvalidProcedureCalledFromAnotherShowsTheCallerAgain)
{
    // Rows with no kind the runner loads: the procedure exists, its row list is empty.
    GameFixture game = GameFixture::Basic();
    game.Procedure(1, Proc({Call(0, 9), Msg(0, 2)}));
    // The row makes the difference to a procedure without rows: the call now hands procedure 9
    // over to the viewer, although the runner has nothing in it to run. One step leaves it again,
    // and two more move to message 2 and run it.
    game.Procedure(9, Proc({Unallocated(0)}));
    Open(game);
    Clicks({Step(), Expect([&] { EXPECT_EQ(stepper.ShownProcedure(), 9); }), Step(),
            Expect([&] {
                EXPECT_EQ(stepper.ShownProcedure(), 1);
                EXPECT_EQ(SelectedSeq(), 0);
            }),
            Step(), Step()});
    RunProcedure(session, true, 1);
    EXPECT_EQ(Trace(), (Lines{"m2"}));
    EXPECT_EQ(window.closes, (std::vector<int>{kViewerFinished}));
}

TEST_F(StepperTest, RowsWithoutRowZeroKeepTheOldTreeAndSaySo)
{
    GameFixture game = GameFixture::Basic();
    game.Procedure(1, Proc({Call(0, 3), Msg(0, 1)}));
    // The row has number 1, and there is no row 0. That is enough for the viewer to keep the tree
    // of procedure 1 on show, with two nodes, under a caption saying that no procedure was found.
    game.Add(TableId::P, {3, 1, 5, 0, 0, kActMessage, 3, 0, 0, 0, 0, 0, -1});
    Open(game);
    Clicks({Step(), Expect([&] {
                EXPECT_EQ(Model().caption, kNoProcFoundText);
                EXPECT_EQ(Texts().size(), 2u) << "the old tree stays";
                EXPECT_FALSE(Model().skipEnabled) << "its rows are not the runner's";
            }),
            [&] { stepper.SkipStep(); }, Step(), Step(), Step()});
    // The four steps enter procedure 3, return to the caller, move to row 1 and run message 1. The
    // skip in between must do nothing, as the tree on show belongs to procedure 1 while the runner
    // is in procedure 3.
    RunProcedure(session, true, 1);
    EXPECT_EQ(ports.Lines("warning: "), (Lines{std::string("warning: ") + kNoProcFoundText}));
    EXPECT_EQ(Trace(), (Lines{"m1"}));
}

TEST_F(StepperTest, SkipMapsTheNodeToItsRunnerRowPastRowsTheRunnerDoesNotHold)
{
    // The runner holds the four messages as rows 0 to 3, while the tree shows them as nodes 1, 3,
    // 4 and 5. Skipping node 4 must therefore mark runner row 2; used directly, 4 would lie past
    // the runner's last row.
    OpenWith({{1, Proc({Unallocated(0), Msg(0, 1), Blank(0), Msg(0, 2), Msg(0, 3), Msg(0, 4)})}});
    Clicks({[&] { stepper.Select(NodeOf(4)); },
            [&] { stepper.SkipStep(); },
            Expect([&] { EXPECT_EQ(Model().nodes[4].text, ActionText(session, kActMessage, {3}) + kSkipMark); }),
            [&] { stepper.Select(NodeOf(5)); },
            [&] { stepper.SkipStep(); },
            [&] { stepper.SkipStep(); },
            Expect([&] { EXPECT_EQ(Model().nodes[5].text, ActionText(session, kActMessage, {4})) << "skip undone"; }),
            Step(), Step(),
            // The message already run cannot be skipped any more.
            [&] { stepper.Select(NodeOf(1)); },
            [&] { stepper.SkipStep(); },
            Expect([&] { EXPECT_EQ(Model().nodes[1].text, ActionText(session, kActMessage, {1})); }),
            Step()});
    RunProcedure(session, true, 1);
    EXPECT_EQ(Trace(), (Lines{"m1", "m2", "m4"}));
}

TEST_F(StepperTest, SkipAndDecisionIgnoreRowsOfOtherKindsAndRowsTheRunnerDoesNotHold)
{
    OpenWith({{1, Proc({Unallocated(0), Msg(0, 1)})}});
    // Node 0 has no runner row. Skip, decision and evaluation must each leave its text alone, and
    // the empty list of information lines shows that no check result was reported.
    Clicks({[&] { stepper.Select(0); },
            Expect([&] { EXPECT_FALSE(Model().skipEnabled); }),
            [&] { stepper.SkipStep(); },
            [&] { stepper.SetDecision(); },
            [&] { stepper.EvaluateCheck(); },
            Expect([&] { EXPECT_EQ(Model().nodes[0].text, "[Unallocated]"); }),
            Step()});
    RunProcedure(session, true, 1);
    EXPECT_EQ(Trace(), (Lines{"m1"}));
    EXPECT_TRUE(ports.Lines("information").empty());
}

TEST_F(StepperTest, SetDecisionCyclesAndAForcedResultTakesItsBranchWithoutTheChecks)
{
    // A blank row before the IF puts tree and runner positions out of step.
    OpenWith({{1, Proc({Blank(0), Cond(0), If(1), Check(2, kOperAnd, false, 1), Then(1), Msg(2, 2), Else(1),
                        Msg(2, 3)})}});
    const int ifNode = 2;
    std::vector<std::string> texts;
    // Four calls go once round the cycle of TRUE, FALSE and no decision, and end on TRUE again.
    // The check itself would give false, so message 2 can run only because of the forced result.
    auto decide = [&] {
        stepper.SetDecision();
        texts.push_back(Model().nodes[ifNode].text);
    };
    Clicks({[&] { stepper.Select(ifNode); }, Expect([&] { EXPECT_TRUE(Model().decisionEnabled); }), decide, decide,
            decide, decide, Step(), Step(), Step()});
    RunProcedure(session, true, 1);
    EXPECT_EQ(texts, (Lines{"IF [TRUE]", "IF [FALSE]", "IF", "IF [TRUE]"}));
    EXPECT_EQ(Trace(), (Lines{"m2"})) << "the check was not evaluated and THEN ran";
}

TEST_F(StepperTest, SetDecisionLeavesAnIfTheRunnerHasEvaluated)
{
    OpenWith({{1, Proc({Cond(0), If(1), Check(2, kOperAnd, false, 1), Then(1), Msg(2, 2), Else(1), Msg(2, 3)})}});
    // Three steps pass the condition row and the IF and evaluate the check. From then on the
    // branch is chosen, so a decision set on the IF would be shown without having an effect; the
    // text must stay a plain "IF".
    Clicks({Step(), Step(), Step(),
            Expect([&] { EXPECT_EQ(SelectedSeq(), 5) << "the checks gave false: ELSE"; }),
            [&] { stepper.Select(1); }, [&] { stepper.SetDecision(); },
            Expect([&] { EXPECT_EQ(Model().nodes[1].text, "IF"); }), Step(), Step()});
    RunProcedure(session, true, 1);
    EXPECT_EQ(Trace(), (Lines{"c1", "m3"}));
}

TEST_F(StepperTest, EvaluateCheckSaysTheResultWithoutMarkingTheRow)
{
    OpenWith({{1, Proc({Unallocated(0), Cond(0), If(1), Check(2, kOperAnd, true, 1), Conn(2),
                        Check(2, kOperAnd, false, 2), Then(1), Msg(2, 2), Else(1), Msg(2, 3)})}});
    // Evaluating by hand runs the checks for real, which gives the first c1 and c2 in the trace.
    // The results are not kept, so the fast forward evaluates both again. True AND false gives
    // false, and ELSE runs message 3.
    Clicks({[&] { stepper.Select(3); }, Expect([&] { EXPECT_TRUE(Model().evalEnabled); }),
            [&] { stepper.EvaluateCheck(); }, [&] { stepper.Select(5); }, [&] { stepper.EvaluateCheck(); },
            [&] { stepper.FastForward(); }});
    RunProcedure(session, true, 1);
    EXPECT_EQ(ports.Lines("information: "), (Lines{"information: Result is TRUE", "information: Result is FALSE"}));
    EXPECT_EQ(Trace(), (Lines{"c1", "c2", "c1", "c2", "m3"}));
}

TEST_F(StepperTest, FastForwardRunsToTheEndOrRestsAfterItsBound)
{
    // An outer loop of 1000 passes around an inner loop of 1000: far more than one click's steps.
    OpenWith({{1, Proc({Msg(0, 1), Loop(0), Repeat(1), Loop(2), Repeat(3), NoAction(4), Until(3),
                        Check(4, kOperAnd, false, 1), Until(1), Check(2, kOperAnd, false, 2), Msg(0, 2)})},
              {2, Proc({Msg(0, 1), Msg(0, 2)})}});
    Clicks({[&] { stepper.FastForward(); },
            Expect([&] {
                EXPECT_TRUE(window.showing) << "the window stays open";
                EXPECT_GE(stepper.Position(), 1);
                EXPECT_GE(Model().selected, 0);
                // Checks are a part of the steps, so one click must make fewer of them than the
                // limit. More than 1000 shows that the click went on beyond a single round of the
                // inner loop before it rested.
                EXPECT_LT(stepperDispatcher.CheckCalls(), kFastForwardLimit);
                EXPECT_GT(stepperDispatcher.CheckCalls(), 1000);
            }),
            [&] { stepper.Abort(); }});
    RunProcedure(session, true, 1);
    EXPECT_EQ(window.closes, (std::vector<int>{kViewerAborted}));

    // The second run uses a procedure short enough to finish within one click, which closes the
    // window with the finished result.
    Clicks({[&] { stepper.FastForward(); }});
    RunProcedure(session, true, 2);
    EXPECT_EQ(window.closes, (std::vector<int>{kViewerAborted, kViewerFinished}));
}

TEST_F(StepperTest, FastForwardStopsAtANestedProcedureAndAtABreakpoint)
{
    OpenWith({{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 3), Msg(0, 4), Msg(0, 5)})}, {2, Proc({Msg(0, 20)})}});
    // The four fast forwards stop for different reasons: at the first row of procedure 2, at its
    // end, at the breakpoint on row 3, and at the end of procedure 1. The last one starts on the
    // breakpoint row and must not be held there again, or message 4 would never run.
    Clicks({[&] { stepper.Select(NodeOf(3)); }, [&] { stepper.ToggleBreakpoint(); },
            Expect([&] { EXPECT_TRUE(Model().nodes[3].breakpoint); }),
            [&] { stepper.FastForward(); },
            Expect([&] {
                EXPECT_EQ(stepper.ShownProcedure(), 2);
                EXPECT_EQ(SelectedSeq(), 0);
            }),
            [&] { stepper.FastForward(); },
            Expect([&] {
                EXPECT_EQ(stepper.ShownProcedure(), 1) << "the nested procedure ended: the caller shows";
                EXPECT_TRUE(Model().nodes[3].breakpoint) << "the breakpoint shows again with its procedure";
            }),
            [&] { stepper.FastForward(); },
            Expect([&] { EXPECT_EQ(SelectedSeq(), 3) << "rests on the breakpoint, not yet run"; }),
            [&] { stepper.FastForward(); }});
    RunProcedure(session, true, 1);
    EXPECT_EQ(Trace(), (Lines{"m1", "m20", "m3", "m4", "m5"}));
    // A breakpoint is stored as a pair of procedure and row number, here 1 and 3, and is still
    // there after the window has closed.
    EXPECT_EQ(stepper.Breakpoints(), (std::set<std::pair<int, int>>{{1, 3}}));
}

TEST_F(StepperTest, ContinuousPlayStepsAtEachTickAndStopsAtABreakpointANestedProcedureOrTheEnd)
{
    OpenWith({{1, Proc({Msg(0, 1), Msg(0, 2), Msg(0, 3), Call(0, 2), Msg(0, 4)})}, {2, Proc({Msg(0, 20)})}});
    std::vector<int> rests;
    // One tick does the work of one step. If the timer is off, ASSERT leaves the lambda before the
    // tick, and the list of rests comes out too short.
    auto tick = [&] {
        ASSERT_TRUE(window.timer);
        stepper.TimerTick();
        rests.push_back(SelectedSeq());
    };
    // Each stop switches the timer off, so play is started again after the breakpoint, after the
    // call and after the return. The rests follow from that: 1 and 2 up to the breakpoint, 3 and 0
    // into procedure 2, 3 back on the calling row, 4 on the last message, and 4 again when it has
    // run.
    Clicks({[&] { stepper.Select(NodeOf(2)); }, [&] { stepper.ToggleBreakpoint(); },
            [&] { stepper.ContinuousPlay(); }, Expect([&] { EXPECT_TRUE(Model().timerRunning); }), tick, tick,
            Expect([&] { EXPECT_FALSE(window.timer) << "stopped at the breakpoint"; }),
            [&] { stepper.ContinuousPlay(); }, tick, tick,
            Expect([&] {
                EXPECT_FALSE(window.timer) << "stopped: a nested procedure was handed over";
                EXPECT_EQ(stepper.ShownProcedure(), 2);
            }),
            [&] { stepper.ContinuousPlay(); }, tick,
            Expect([&] {
                EXPECT_FALSE(window.timer) << "stopped: the nested procedure ended";
                EXPECT_EQ(stepper.ShownProcedure(), 1);
            }),
            [&] { stepper.ContinuousPlay(); }, tick, tick});
    RunProcedure(session, true, 1);
    EXPECT_FALSE(window.timer);
    EXPECT_EQ(rests, (std::vector<int>{1, 2, 3, 0, 3, 4, 4}));
    EXPECT_EQ(Trace(), (Lines{"m1", "m2", "m3", "m20", "m4"}));
    EXPECT_EQ(window.closes, (std::vector<int>{kViewerFinished}));
}

TEST_F(StepperTest, ATickWhileTheWindowIsHiddenOnlyStopsTheTimer)
{
    OpenWith({{1, Proc({Msg(0, 1)})}});
    // Play starts but no tick comes before the abort, so message 1 has not run. The tick sent
    // after the window has closed must not run it either.
    Clicks({[&] { stepper.ContinuousPlay(); }, [&] { stepper.Abort(); }});
    RunProcedure(session, true, 1);
    window.timerCalls.clear();
    stepper.TimerTick();
    EXPECT_TRUE(Trace().empty());
    EXPECT_FALSE(window.timer);
}

TEST_F(StepperTest, AbortInANestedProcedureRunsNoFurtherRowOfAnyProcedure)
{
    OpenWith({{1, Proc({Msg(0, 1), Call(0, 2), Msg(0, 3)})}, {2, Proc({Msg(0, 20), Msg(0, 21)})}});
    Clicks({Step(), Step(), Step(), [&] { stepper.Abort(); }});
    // The abort comes at depth 1, after message 20. Messages 21 and 3 must both stay out of the
    // trace, and depth -1 shows that the caller was left as well. The returned kPositionHandedOver
    // tells this apart from a normal end.
    EXPECT_EQ(RunProcedure(session, true, 1), kPositionHandedOver);
    EXPECT_EQ(Trace(), (Lines{"m1", "m20"}));
    EXPECT_EQ(window.closes, (std::vector<int>{kViewerAborted}));
    EXPECT_EQ(session.Runner().depth, -1);
}

TEST_F(StepperTest, AJumpToTheShownProcedureStartsItAgain)
{
    OpenWith({{1, Proc({Msg(0, 1), Act(0, kActSetSubject, {1}), Jump(0, 1)})}});
    // Counts how often the check in the script was reached, so the test cannot pass without having
    // seen the restart.
    int jumps = 0;
    Clicks({Step(), Step(), Step(), Expect([&] {
                ++jumps;
                EXPECT_EQ(SelectedSeq(), 0) << "shown afresh from its first row";
                EXPECT_EQ(stepper.Position(), 0);
            }),
            [&] { stepper.Abort(); }});
    RunProcedure(session, true, 1);
    EXPECT_EQ(jumps, 1);
    // The jump puts the procedure back to row 0 but does not run that row; a second m1 would need
    // one more step.
    EXPECT_EQ(Trace(), (Lines{"m1"}));
}

TEST_F(StepperTest, BreakpointsOnlyModeOpensOnlyProceduresThatHoldOne)
{
    OpenWith({{1, Proc({Msg(0, 1), Msg(0, 2)})}, {2, Proc({Msg(0, 3), Call(0, 1)})}});
    stepper.SetBreakpointsOnly(true);
    RunProcedure(session, true, 1);
    EXPECT_EQ(window.shown, 0) << "no breakpoint: the procedure runs straight through";
    EXPECT_EQ(Trace(), (Lines{"m1", "m2"}));
    stepperDispatcher.trace.clear();

    // Set a breakpoint while viewing everything, then play on with breakpoints only.
    stepper.SetBreakpointsOnly(false);
    // Breakpoints are set through the viewer, so the mode that opens everything has to be on while
    // this one is made. The abort leaves the breakpoint in place and runs no row.
    Clicks({[&] { stepper.Select(1); }, [&] { stepper.ToggleBreakpoint(); }, [&] { stepper.Abort(); }});
    RunProcedure(session, true, 1);
    stepper.SetBreakpointsOnly(true);
    stepperDispatcher.trace.clear();

    // Procedure 2 runs straight and calls 1, which opens at depth 1; its end closes the viewer and 2 goes on.
    Clicks({Expect([&] {
                EXPECT_EQ(stepper.ShownProcedure(), 1);
                EXPECT_EQ(stepper.ShownDepth(), 1);
            }),
            [&] { stepper.FastForward(); }, Expect([&] { EXPECT_EQ(SelectedSeq(), 1); }),
            [&] { stepper.FastForward(); }});
    // The result is 2 and not kPositionHandedOver, which an aborted run returns: closing the
    // viewer for procedure 1 did not stop procedure 2.
    EXPECT_EQ(RunProcedure(session, true, 2), 2);
    // One showing was for setting the breakpoint and one is for this run; procedure 2 holds no
    // breakpoint and opened no window.
    EXPECT_EQ(window.shown, 2);
    EXPECT_EQ(Trace(), (Lines{"m3", "m1", "m2"}));
    EXPECT_EQ(window.closes.back(), kViewerFinished);
    EXPECT_EQ(session.Runner().depth, -1) << "procedure 2 ended normally after the viewer closed";
}

TEST_F(StepperTest, WatchedVariablesRefreshAfterEveryStep)
{
    GameFixture game = GameFixture::Basic();
    // GV 3 has a title and GV 4 has none, which gives the two forms of label. GV 40 does not exist
    // and can still be watched, with "Not found" as its value.
    game.GV(3, 0, "Doors opened").GV(4, 10);
    game.Procedure(1, Proc({SetGVRow(0, 3, 1), SetGVRow(0, 4, 11), Msg(0, 1)}));
    Open(game);
    std::vector<std::vector<std::string>> panels;
    // Copies the watch panel as text, with a star on entries marked as changed. The mark lasts
    // until the next refresh: GV3 loses it when the second step changes GV4, and GV4 loses it when
    // the watch on GV40 is removed.
    auto panel = [&] {
        std::vector<std::string> lines;
        for (const WatchEntry& e : Model().watches)
            lines.push_back(e.label + " = " + e.value + (e.changed ? " *" : ""));
        panels.push_back(lines);
    };
    Clicks({[&] { stepper.ToggleWatch(3); }, [&] { stepper.ToggleWatch(4); }, [&] { stepper.ToggleWatch(40); },
            panel, Step(), panel, Step(), panel, [&] { stepper.ToggleWatch(40); }, panel, Step()});
    RunProcedure(session, true, 1);
    panel();
    EXPECT_EQ(panels, (std::vector<std::vector<std::string>>{
                          {"GV3: Doors opened = 0", "GV4 = 10", "GV40 = Not found"},
                          {"GV3: Doors opened = 1 *", "GV4 = 10", "GV40 = Not found"},
                          {"GV3: Doors opened = 1", "GV4 = 11 *", "GV40 = Not found"},
                          {"GV3: Doors opened = 1", "GV4 = 11"},
                          {"GV3: Doors opened = 1", "GV4 = 11"},
                      }));
}

TEST_F(StepperTest, TheReferenceBarShowsTheMessageOrProcedureTitleARowNames)
{
    GameFixture game = GameFixture::Basic();
    game.Message({.MsgNum = 30, .MsgText = "The gate creaks."});
    game.Procedure(4, Proc({Msg(0, 1)}), "Gatekeeper");
    // Which parameter holds the reference depends on the function: action 1 uses the first, action
    // 20 the sixth. Some functions have a selector as well: action 21 names procedure 4 when its
    // third parameter is 1 and nothing when it is 2, and check 13 does the same with its fifth.
    // Message number 0 gives an empty text.
    game.Procedure(1, Proc({Act(0, 1, {30}), Act(0, 11, {4}), Act(0, 12, {4}), Act(0, 20, {0, 0, 0, 0, 0, 4}),
                            Act(0, 21, {0, 0, 1, 4}), Act(0, 21, {0, 0, 2, 4}), Act(0, 24, {0, 0, 1, 0, 30}),
                            Act(0, 34, {0, 0, 1, 30}), Act(0, 1, {0}),
                            RowOf(RowKind::Check, 0, kOperAnd, 8, {0, 0, 0, 0, 1, 4}),
                            RowOf(RowKind::Check, 0, kOperAnd, 13, {0, 0, 0, 0, 1, 30}),
                            RowOf(RowKind::Check, 0, kOperAnd, 13, {0, 0, 0, 0, 2, 30})}));
    Open(game);
    std::vector<std::string> texts;
    Clicks({[&] {
        for (int i = 0; i < 12; ++i) {
            stepper.Select(i);
            texts.push_back(Model().referenceText);
        }
        // Aborting before the first step keeps these rows from running; the test needs them in the
        // tree and nothing more.
        stepper.Abort();
    }});
    RunProcedure(session, true, 1);
    EXPECT_EQ(texts, (Lines{"The gate creaks.", "Gatekeeper", "Gatekeeper", "Gatekeeper", "Gatekeeper", "",
                            "The gate creaks.", "The gate creaks.", "", "Gatekeeper", "The gate creaks.", ""}));
}

TEST_F(StepperTest, CollapseAllGivesTheSelectionOfAChildToTheFirstNode)
{
    OpenWith({{1, Proc({Msg(0, 1), Cond(0), If(1), Check(2, kOperAnd, true, 1), Then(1), Msg(2, 2), Else(1),
                        Msg(2, 3)})}});
    // Node 1 is a condition at the top level and stays visible when the tree is collapsed. Node 3
    // lies two levels below it and gets hidden, and the selection then goes to node 0, not to its
    // ancestor at node 1.
    Clicks({[&] { stepper.Select(1); }, [&] { stepper.CollapseAll(); },
            Expect([&] { EXPECT_EQ(Model().selected, 1) << "a top-level node keeps the selection"; }),
            [&] { stepper.Select(3); }, [&] { stepper.CollapseAll(); },
            Expect([&] { EXPECT_EQ(Model().selected, 0); }), [&] { stepper.Abort(); }});
    RunProcedure(session, true, 1);
}

TEST_F(StepperTest, AStepChangesOnlyWhatItMustAndTheTreeIsSentWhenBuilt)
{
    OpenWith({{1, Proc({Msg(0, 1), Msg(0, 2)})}});
    // Building the tree reports one change that covers the rest. The list is cleared after that,
    // so the next check sees just what the step reports: the selection first, then the watches,
    // and no new tree.
    Clicks({Expect([&] {
                EXPECT_EQ(window.changes, (std::vector<ViewerPart>{ViewerPart::Tree}));
                window.changes.clear();
            }),
            Step(),
            Expect([&] {
                EXPECT_EQ(window.changes, (std::vector<ViewerPart>{ViewerPart::Selection, ViewerPart::Watches}));
            }),
            [&] { stepper.Abort(); }});
    RunProcedure(session, true, 1);
}

} // namespace
} // namespace zolv::test
