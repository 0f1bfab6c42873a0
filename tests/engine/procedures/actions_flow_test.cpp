// actions_flow_test.cpp: calls, jumps and ends of procedures, the game options, conversations and the end of the game.
#include "engine/ports/procedure_viewer.h"
#include "tests/engine/procedures/actions_test_support.h"

namespace zolv::test {
namespace {

// GV1 := GV1 * 10 + digit: the order in which rows ran reads off GV1's digits.
std::vector<ProcRow> Trace(int digit, int level = 0)
{
    // The multiplying row must run before the adding row. From GV1 = 0, Trace(1) followed by
    // Trace(2) gives 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12, while the reverse order gives 21. A
    // skipped Trace leaves no digit at all.
    return {ActionRow(7, {1, 3, 1, 0, 10, 0}, level), ActionRow(7, {1, 1, 1, 0, digit, 0}, level)};
}

std::vector<ProcRow> Join(std::vector<std::vector<ProcRow>> parts)
{
    std::vector<ProcRow> rows;
    for (auto& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    // Numbering is applied once to the joined list, not to each part, because the parts together
    // form one procedure.
    return Numbered(rows);
}

// Base for the tests below. A test hands its procedures to StartWith, starts one with Run and then
// reads from GV1 which rows were reached and in what order.
class ActionFlowTest : public ActionsTest {
protected:
    void StartWith(const std::vector<std::pair<int, std::vector<ProcRow>>>& procedures)
    {
        // The procedures go into the game before Start, since the session is built from the
        // finished game.
        GameFixture game = ActionGame();
        for (const auto& [number, rows] : procedures)
            game.Procedure(number, rows);
        Start(game);
    }
    void Run(int n) { RunProcedure(session, true, n); }
};

// Procedure 60 calls 61 before its own Trace(2). The called rows append 1 and the caller then
// appends 2, so 12 proves both that the call ran and that it ran first.
TEST_F(ActionFlowTest, CallRunsTheProcedureAndTheCallerGoesOn)
{
    StartWith({{60, Join({{ActionRow(11, {61})}, Trace(2)})},
               {61, Join({Trace(1)})},
               {62, Join({{ActionRow(11, {99})}, Trace(3)})}});
    Run(60);
    EXPECT_EQ(GV(1), 12);
    // GV1 keeps its digits between runs. Without this reset the next run would append to 12 and
    // give 123.
    SetGVRow(1, 0);
    Run(62);
    EXPECT_EQ(GV(1), 3) << "a call of a procedure without rows does nothing";
    EXPECT_EQ(Act(11, {99}), kActionDone);
}

// 62 jumps to 61, which leaves the single digit 1. If the jumping procedure went on, GV1 would be
// 13, and if only the caller 60 went on, it would be 14.
TEST_F(ActionFlowTest, JumpRunsTheTargetAndNothingThatWasRunning)
{
    StartWith({{60, Join({{ActionRow(11, {62})}, Trace(4)})},
               {61, Join({Trace(1)})},
               {62, Join({{ActionRow(12, {61})}, Trace(3)})},
               {63, Join({{ActionRow(12, {99})}, Trace(5)})}});
    Run(62);
    EXPECT_EQ(GV(1), 1);
    SetGVRow(1, 0);
    Run(60);
    EXPECT_EQ(GV(1), 1) << "neither the jumping procedure nor its caller goes on";
    SetGVRow(1, 0);
    Run(63);
    EXPECT_EQ(GV(1), 5) << "a jump to a procedure without rows does nothing";
}

// Each odd-numbered procedure ends itself ahead of its Trace(9), so a 9 in GV1 would mean the end
// came too late. With P0 = 1 only the called procedure stops and 60 appends its 4. With P0 = 2 the
// caller stops as well and GV1 stays 0.
TEST_F(ActionFlowTest, EndProcedureRelativeAndAbsolute)
{
    StartWith({{60, Join({{ActionRow(11, {61})}, Trace(4)})},
               {61, Join({{ActionRow(22, {1})}, Trace(9)})},
               {62, Join({{ActionRow(11, {63})}, Trace(4)})},
               {63, Join({{ActionRow(22, {2})}, Trace(9)})},
               {64, Join({{ActionRow(11, {65})}, Trace(4)})},
               {65, Join({{ActionRow(22, {0})}, Trace(9)})}});
    Run(60);
    EXPECT_EQ(GV(1), 4) << "relative: the caller continues";
    SetGVRow(1, 0);
    Run(62);
    EXPECT_EQ(GV(1), 0) << "absolute: no procedure continues";
    SetGVRow(1, 0);
    Run(64);
    EXPECT_EQ(GV(1), 4) << "any P0 but 2 is relative";
    // A depth below 0 means that no procedure is running. It has to be back there after a run,
    // whichever way the procedures ended.
    EXPECT_LT(session.Runner().depth, 0);
}

TEST_F(ActionFlowTest, ResultCodesOfTheFlowActions)
{
    Start();
    // Only codes 10 and 22 ask the runner to change its course here. The codes 0, 45 and -3 must
    // come back as done, so such a row cannot stop a procedure.
    const std::pair<int, int> cases[] = {{10, kActionBreakLoop}, {22, kActionEndProcedure}, {0, kActionDone},
                                         {45, kActionDone},     {-3, kActionDone},          {25, kActionDone}};
    for (const auto& [code, result] : cases)
        EXPECT_EQ(Act(code, {}), result) << code;
    // The depth is set by hand because Act runs a single action outside any procedure. The
    // absolute end drops it from 2 straight to -1 and returns a different result from the relative
    // end, telling the runner to look at the depth again.
    session.Runner().depth = 2;
    EXPECT_EQ(Act(22, {2}), kActionDoneCheckDepth);
    EXPECT_EQ(session.Runner().depth, -1);
}

TEST_F(ActionFlowTest, InvalidActionCursor)
{
    Start();
    // The action runs without parameters, and the comparison with the whole list also proves that
    // it waits exactly once.
    Act(25);
    EXPECT_EQ(ports.Lines("wait"), (std::vector<std::string>{"wait 500"}));
}

// Ties the option number passed in P2 to the two places that must agree after a switch: the GV row
// and the flag in memory.
struct OptionCase {
    int option;
    int gvRow;
    // A pointer to member lets one loop check a different flag for each case.
    bool GameOptions::*member;
};

TEST_F(ActionFlowTest, OptionsSwitchInMemoryAndInTheirRows)
{
    Start();
    // Option numbers and row numbers follow no common rule. Option 3 uses row 0, for example, and
    // the others use negative rows, so each pair is spelled out.
    const OptionCase cases[] = {{1, -6, &GameOptions::testingMode},    {2, -2, &GameOptions::lookDir},
                                {3, 0, &GameOptions::throwDir},        {4, -8, &GameOptions::hintsMode},
                                {5, -7, &GameOptions::flagNewChoices}, {6, -12, &GameOptions::mapUpdateMode}};
    for (const OptionCase& c : cases) {
        Act(15, {1, 0, c.option});
        EXPECT_TRUE(session.State().options.*c.member) << c.option;
        EXPECT_EQ(GV(c.gvRow), 1) << c.option;
        Act(15, {2, 0, c.option});
        EXPECT_FALSE(session.State().options.*c.member) << c.option;
        EXPECT_EQ(GV(c.gvRow), 0) << c.option;
        // Switched on again first, so that P0 = 0 has something to clear. Otherwise the flag would
        // be false already and the check would prove nothing.
        Act(15, {1, 0, c.option});
        Act(15, {0, 0, c.option});
        EXPECT_FALSE(session.State().options.*c.member) << "only 1 enables: " << c.option;
    }
    const GameOptions before = session.State().options;
    // 7 and 0 lie just outside the option numbers 1 to 6. Row 0 belongs to option 3, so it must
    // not pick up a value from option number 0.
    Act(15, {1, 0, 7});
    Act(15, {1, 0, 0});
    EXPECT_EQ(session.State().options.hintsMode, before.hintsMode);
    EXPECT_EQ(GV(0), 0);
}

// The basic game has no row -7 for option 5. The flag in memory must switch all the same, and the
// action must not add the row.
TEST_F(ActionFlowTest, OptionWithoutItsRowStillSwitches)
{
    GameFixture game = GameFixture::Basic();
    Start(game);
    Act(15, {1, 0, 5});
    EXPECT_TRUE(session.State().options.flagNewChoices);
    EXPECT_FALSE(HasGV(-7));
}

TEST_F(ActionFlowTest, TestingModeShowsTheToolsAndBuildsEmptyNameListsOnce)
{
    Start();
    // The name lists have to be attached before testing mode is switched on, because switching it
    // on fills them.
    AttachNameLists(session);
    int hidden = 0;
    session.Runner().actions.hooks.hideItemList = [&] { ++hidden; };
    Act(15, {1, 0, 1});
    EXPECT_TRUE(session.Display().controls.itemListMenuVisible);
    // ASSERT stops the test here when the list is empty, before a name is looked up in it.
    ASSERT_FALSE(NameList(session, kPeopleNames)->empty());
    EXPECT_EQ(ListedName(session, kPeopleNames, 2), "Guard");

    Act(15, {2, 0, 1});
    EXPECT_FALSE(session.Display().controls.itemListMenuVisible);
    EXPECT_EQ(hidden, 1);

    // Lists already built are not built again.
    session.Names().Get(kPeopleNames)->front().name = "kept";
    // The changed first name works as a marker: a rebuild would overwrite "kept" with the name
    // from the game. Switching on must not call the hide hook either, so the count stays 1.
    Act(15, {1, 0, 1});
    EXPECT_EQ(session.Names().Get(kPeopleNames)->front().name, "kept");
    EXPECT_EQ(hidden, 1);
}

// Everything that hint mode touches is set by hand to its hint value, with 7 as the action code.
// Switching the option off must then send both the current and the default action back to 1, empty
// the panel and hide the controls.
TEST_F(ActionFlowTest, HintsModeOffLeavesTheHintModeAndTheHintDefault)
{
    Start();
    session.State().options.hintsMode = true;
    session.State().actionMode = 7;
    session.State().defaultAction = 7;
    session.Display().controls.defaultActionCode = 7;
    session.Display().controls.hintControlsVisible = true;
    session.Display().mainStatus.panels[0] = "Hint: the lamp";
    Act(15, {2, 0, 4});
    EXPECT_EQ(session.State().actionMode, 1);
    EXPECT_EQ(session.Display().mainStatus.panels[0], "");
    EXPECT_FALSE(session.Display().controls.hintControlsVisible);
    EXPECT_EQ(session.State().defaultAction, 1);
    EXPECT_EQ(session.Display().controls.defaultActionCode, 1);

    // Action mode 3 is not the hint mode, so it must survive the option going on and off again.
    // Only a current mode of 7 is replaced by 1.
    session.State().actionMode = 3;
    Act(15, {1, 0, 4});
    EXPECT_TRUE(session.Display().controls.hintControlsVisible);
    EXPECT_EQ(session.State().actionMode, 3);
    Act(15, {2, 0, 4});
    EXPECT_EQ(session.State().actionMode, 3) << "only the Hint mode gives way";
}

// Switching off comes first and must draw nothing. The single redraw recorded afterwards therefore
// belongs to switching on.
TEST_F(ActionFlowTest, MapUpdateModeOnRedrawsTheChangedLevels)
{
    Start();
    Act(15, {2, 0, 6});
    EXPECT_TRUE(map.calls.empty());
    Act(15, {1, 0, 6});
    EXPECT_EQ(map.calls, (std::vector<std::string>{"redraw changed levels"}));
}

/** Stands in for the conversation engine: records how the window was prepared. */
struct ConversationProbe {
    // One entry for each opening, in order, such as "1 with 2/3 attitude" for conversation 1 with
    // item 2 of type 3.
    std::vector<std::string> opened;
    void Attach(Session& session)
    {
        // The hook keeps the address of this probe, so the probe must stay in place and alive for
        // as long as a conversation can be opened.
        session.Runner().actions.hooks.openConversation = [this](int c, int n, int t, bool attitude) {
            opened.push_back(std::to_string(c) + " with " + std::to_string(n) + "/" + std::to_string(t) +
                             (attitude ? " attitude" : ""));
        };
    }
};

// 60 calls 61, which opens the conversation ahead of its Trace(9). Afterwards neither the 9 of 61
// nor the 4 of 60 may appear, so GV1 stays 0.
TEST_F(ActionFlowTest, OpenConversationTalksToTheSubjectAndEndsEveryProcedure)
{
    StartWith({{60, Join({{ActionRow(11, {61})}, Trace(4)})}, {61, Join({{ActionRow(23, {1, 0, 1})}, Trace(9)})}});
    ConversationProbe probe;
    probe.Attach(session);
    bool showingWhileOpen = false;
    // The callback runs while the window is up, the only moment at which the showing flag can be
    // seen set. After the run it must be cleared again.
    ports.onConversation = [&] { showingWhileOpen = session.Runner().actions.conversation.showing; };
    // The arguments are Subject number and type, Object number and type, Action Room, Person Room
    // and Direction. The partner here is person 2, in room 3.
    SetContext(session, 2, 3, 0, 0, 3, 3, 0);
    Run(60);
    EXPECT_EQ(probe.opened, (std::vector<std::string>{"1 with 2/3 attitude"}));
    EXPECT_EQ(ports.Lines("conversation window").size(), 1u);
    EXPECT_TRUE(showingWhileOpen);
    EXPECT_FALSE(session.Runner().actions.conversation.showing);
    EXPECT_EQ(GV(1), 0) << "no procedure goes on after the conversation";
}

TEST_F(ActionFlowTest, OpenConversationWithoutSubjectTalksToTheActionRoom)
{
    Start();
    ConversationProbe probe;
    probe.Attach(session);
    // Starts as true, so the false expected below can only come from the callback having run.
    bool panel = true;
    ports.onConversation = [&] { panel = session.Runner().actions.conversation.attitudePanel; };
    // Subject number 0 means there is no Subject. The partner then becomes Action Room 4 with type
    // 4, which the probe writes as "4/4".
    SetContext(session, 0, 0, 0, 0, 4, 3, 0);
    // Act runs outside any procedure, so a running one is imitated with depth 0. Opening the
    // conversation must end it.
    session.Runner().depth = 0;
    EXPECT_EQ(Act(23, {1, 0, 1}), kActionDoneCheckDepth);
    EXPECT_EQ(probe.opened, (std::vector<std::string>{"1 with 4/4 attitude"}));
    EXPECT_FALSE(panel) << "a room partner never shows the top panel";
    EXPECT_EQ(session.Runner().depth, -1);
}

TEST_F(ActionFlowTest, OpenConversationWhileOneIsOpenDoesNothingAndTheProcedureGoesOn)
{
    StartWith({{60, Join({{ActionRow(23, {1, 0, 2})}, Trace(9)})}, {61, Join({{ActionRow(23, {1})}, Trace(7)})}});
    ConversationProbe probe;
    probe.Attach(session);
    // Runs a second procedure from inside the open window. Its own opening is ignored, so it goes
    // on to Trace(7). When the window closes, 60 still ends before its Trace(9), so GV1 is 7 and
    // not 79.
    ports.onConversation = [&] { Run(61); };
    SetContext(session, 2, 3, 0, 0, 3, 3, 0);
    Run(60);
    EXPECT_EQ(probe.opened, (std::vector<std::string>{"1 with 2/3"}));
    EXPECT_EQ(GV(1), 7);
}

TEST_F(ActionFlowTest, CancellingTheConversationAsksAndYesAbortsTheGame)
{
    Start();
    SetContext(session, 2, 3, 0, 0, 3, 3, 0);
    // false cancels the window and true ends it normally. The first cancel is answered with No, so
    // the window must come up a second time, and the second answer then lets the game continue.
    ports.conversationAnswers = {false, true};
    ports.yesNoAnswers = {false};
    Act(23, {1});
    EXPECT_EQ(ports.log, (std::vector<std::string>{"conversation window",
                                                   "ask: Cancelling the Conversation will abort the game.\rDo you "
                                                   "wish to abort?",
                                                   "conversation window"}));
    EXPECT_EQ(session.Play().endState, GameEndState::Playing);

    // The log is emptied so that the count below covers only the second conversation, which is
    // cancelled, confirmed with Yes and not shown again.
    ports.log.clear();
    ports.conversationAnswers = {false};
    ports.yesNoAnswers = {true};
    Act(23, {1});
    EXPECT_EQ(ports.Lines("conversation window").size(), 1u);
    EXPECT_EQ(session.Play().endState, GameEndState::ConversationAborted);
}

/** A viewer that steps the procedure handed to it straight through while it shows. */
class SteppingViewer : public ProcedureViewer {
public:
    explicit SteppingViewer(Session& session) : m_session(session) {}
    void HandOver(int procedure, int depth) override
    {
        m_procedure = procedure;
        m_depth = depth;
    }
    bool IsShowing() const override { return m_showing; }
    // Each Step returns the position of the next row, and a negative position ends the loop. A
    // changed depth ends it too, because then the procedure handed over is no longer the running
    // one.
    void ShowModal() override
    {
        m_showing = true;
        RunnerState& runner = m_session.Runner();
        int position = 0;
        // The depth is compared first, so the row list is only read while this procedure is still
        // on top.
        while (runner.depth == m_depth && position >= 0 &&
               position < static_cast<int>(runner.rowLists[static_cast<std::size_t>(m_depth)].size()))
            position = Step(m_session, position);
        // Closing the viewer leaves no procedure running, even when the loop stopped at the end of
        // the rows.
        runner.depth = -1;
        m_showing = false;
    }
    int ShownProcedure() const override { return m_procedure; }

private:
    Session& m_session;
    int m_procedure = 0;
    int m_depth = 0;
    bool m_showing = false;
};

// The action meets the viewer while it shows, so the conversation can only be stored as a request
// and must open once the viewer has closed.
TEST_F(ActionFlowTest, UnderTheViewerTheConversationOpensWhenTheViewerCloses)
{
    StartWith({{60, Join({{ActionRow(23, {1, 0, 1})}, Trace(9)})}});
    ConversationProbe probe;
    probe.Attach(session);
    SteppingViewer viewer(session);
    session.Runner().viewer = &viewer;
    // The viewer, this switch and testing mode are all set before the run, so that the procedure
    // goes through the viewer.
    session.Runner().viewProcedures = true;
    Testing(true);
    // A request left over from earlier, for conversation 5 with 5/5. If it survived, the probe
    // would record it beside or instead of the new one.
    session.Runner().actions.conversationRequest = {5, 5, 5, true, false};
    std::vector<std::string> duringViewer;
    ports.onConversation = [&] { duringViewer.push_back(viewer.IsShowing() ? "viewer showing" : "viewer closed"); };
    SetContext(session, 2, 3, 0, 0, 3, 3, 0);
    Run(60);
    EXPECT_EQ(probe.opened, (std::vector<std::string>{"1 with 2/3 attitude"})) << "the stale request was dropped";
    EXPECT_EQ(duringViewer, (std::vector<std::string>{"viewer closed"}));
    EXPECT_FALSE(session.Runner().actions.conversationRequest.pending);
    EXPECT_EQ(GV(1), 0);
}

// 60 writes a message and calls 61, which ends the game. The message must reach the screen and the
// turn text must be emptied, while neither Trace(9) nor Trace(4) may run.
TEST_F(ActionFlowTest, EndGameWritesTheNarrationEndsEverythingAndAsksRestartOrExit)
{
    StartWith({{60, Join({{ActionRow(1, {10})}, {ActionRow(11, {61})}, Trace(4)})},
               {61, Join({{ActionRow(32)}, Trace(9)})}});
    ports.gameOverAnswers = {true};
    Run(60);
    EXPECT_EQ(session.Display().screen.narrationText, "Hello there.");
    EXPECT_EQ(session.World().narration.turnText, "");
    EXPECT_EQ(ports.Lines("game over").size(), 1u);
    EXPECT_EQ(session.Play().endState, GameEndState::BackToWelcome);
    EXPECT_EQ(GV(1), 0);

    // The only scripted answer was used up by the first ending, so this dialog is not answered
    // with Restart.
    Act(32);
    EXPECT_EQ(session.Play().endState, GameEndState::QuitAndClear) << "Exit, or closing the dialog";
}

TEST_F(ActionFlowTest, ConversationEngineValues)
{
    Start();
    ConversationWindowState& window = session.Runner().actions.conversation;
    Act(29, {2});
    EXPECT_FALSE(window.choiceValid);
    Act(29, {1});
    EXPECT_TRUE(window.choiceValid);
    // P2 names the source and P3 is the value or the GV number. Source 1 takes 17 as it stands,
    // while source 2 with 3 reads GV3, which holds 12.
    Act(35, {0, 0, 1, 17});
    EXPECT_EQ(window.response, 17);
    Act(35, {0, 0, 2, 3});
    EXPECT_EQ(window.response, 12);
    Act(35, {0, 0, 7, 3});
    EXPECT_EQ(window.response, 12) << "any source but 1 reads the GV";
}

TEST_F(ActionFlowTest, ChoiceActiveOrInactive)
{
    Start();
    // Reads the active flag of one choice in conversation 1, straight from the table, so the
    // effect of the action is checked where it is stored.
    const auto active = [&](int layer, int choice) {
        return session.Db().Get(TableId::Vc).Lookup("VNum;VLayer;VChoice", {1, layer, choice}, "VCActive").AsInt();
    };
    Act(41, {1, 0, 1, 0, 2, 1});
    EXPECT_EQ(active(1, 2), 1);
    Act(41, {1, 0, 1, 0, 2, 0});
    EXPECT_EQ(active(1, 2), 0);
    // The last parameter is 2 here: only 1 makes a choice active, so the row must read 0.
    Act(41, {1, 0, 0, 0, 1, 2});
    EXPECT_EQ(active(0, 1), 0);
    // Layer 4 has no such choice. The row count shows that the action changes existing rows and
    // adds none.
    Act(41, {1, 0, 4, 0, 1, 1});
    EXPECT_EQ(session.Db().Get(TableId::Vc).Count(), 2) << "no row is created";
}

} // namespace
} // namespace zolv::test
