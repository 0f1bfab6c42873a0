// turn_cycle_test.cpp: Active Tasks and their order, the pre- and post-process procedures, the turn counter, the clock, pre-rooms and the end of a game.
#include "engine/common/files.h"
#include "engine/procedures/runner.h"
#include "engine/world/player_actions.h"
#include "engine/world/turn_cycle.h"
#include "engine/world/world_ops.h"
#include "tests/engine/world/player_actions_fixture.h"

#include <algorithm>

namespace zolv {
namespace {

using test::EndGameRow;
using test::GameFixture;
using test::MoveItemRow;
using test::NarrateRow;
using test::Steps;
using test::TraceRow;

// Checks what happens once an action is done. AfterAction runs the Active Tasks, then the
// post-process procedure, the end of the turn and the pre-process procedure, while EndTurn is
// called alone where only the counter, clock or display matter. Both work on the session that Play
// loads, so a game's rows must be complete before that call. An end state set in the session, by a
// procedure or by the test, makes AfterAction leave the game for the welcome screen or close the
// program. Results are read from the trace, the GV rows, the ports and the files left on disk.
constexpr int kHall = 3;
constexpr int kCellar = 4;
constexpr int kLamp = 10;

/** The hall (the player's room) and the cellar; the lamp in the hall; GV rows for the turn and the clock. */
GameFixture Turns()
{
    GameFixture game = GameFixture::Basic();
    game.Room({.RNum = kCellar, .MCol = 2, .MName = "Cellar"})
        .Object(kLamp, "lamp", kHall)
        .GV(-1, 0, "Game Turn")
        .GV(-19, 0, "Days")
        .GV(-16, 0, "Hours")
        .GV(-17, 0, "Minutes")
        .GV(-18, 0, "Seconds");
    return game;
}

class TurnCycleTest : public test::PlayTest {
protected:
    // Days, hours, minutes and seconds in that order, which is not the order of the row numbers.
    std::vector<std::string> Clock() { return {Text(-19), Text(-16), Text(-17), Text(-18)}; }
    std::string Text(int gv) { return std::to_string(GV(gv)); }
    std::vector<std::string> PDataFiles()
    {
        std::vector<std::string> names = ListFiles(session.PDataDir());
        // Names are put in upper case and sorted so that comparisons do not depend on how the file
        // system spells or orders them.
        for (std::string& name : names)
            name = ToUpper(name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct CounterCase {
    int before;
    int after;
};

class TurnCounterTest : public TurnCycleTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(TurnCounterTest, AdvancesAndWrapsTo1)
{
    Play(Turns());
    // The counter is set directly, since reaching the wrap by playing would take 32767 turns.
    session.State().turnCounter = GetParam().before;
    EndTurn(session);
    EXPECT_EQ(Turn(), GetParam().after);
    EXPECT_EQ(GV(-1), GetParam().after) << "the Game Turn row mirrors the counter";
}

// The counter runs up to 32767 and then goes to 1, not 0, so 0 is met only before the first turn.
// A value already above the range, such as 40000, also goes to 1.
INSTANTIATE_TEST_SUITE_P(Counters, TurnCounterTest,
                         ::testing::Values(CounterCase{0, 1}, CounterCase{41, 42}, CounterCase{32766, 32767},
                                           CounterCase{32767, 1}, CounterCase{40000, 1}),
                         [](const auto& info) { return "From" + std::to_string(info.param.before); });

struct ClockCase {
    const char* name;
    int timeMode;
    int secondsPerTurn; // -1: no row
    std::vector<std::string> clock;
};

void PrintTo(const ClockCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockTest : public TurnCycleTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, AdvancesByTheSecondsPerTurnInTimeMode1)
{
    const ClockCase& c = GetParam();
    GameFixture game = Turns();
    game.GV(-14, c.timeMode);
    // A negative value means the row is left out altogether, which is a different case from a row
    // holding 0.
    if (c.secondsPerTurn >= 0)
        game.GV(-15, c.secondsPerTurn);
    Play(game);
    EndTurn(session);
    EndTurn(session);
    EXPECT_EQ(Clock(), c.clock);
}

// Two turns are ended in each case. At 90 seconds that is 180 seconds, or 3 minutes and 0 seconds;
// at 43200 it is 86400 seconds, exactly one day, so the carry passes through minutes and hours.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockTest,
    ::testing::Values(ClockCase{"NinetySecondsATurn", 1, 90, {"0", "0", "3", "0"}},
                      ClockCase{"MissingRowIsOneSecond", 1, -1, {"0", "0", "0", "2"}},
                      ClockCase{"OtherTimeModeStandsStill", 2, 90, {"0", "0", "0", "0"}},
                      ClockCase{"HalfADayATurn", 1, 43200, {"1", "0", "0", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnCycleTest, TasksRunPlayerFirstThenPeopleThenTheRestByTypeAndProcedure)
{
    GameFixture game = Turns();
    // The well gets two rows, one in the cellar and one in the hall, to show which room a task of
    // scenery in several rooms is given: the lower number, 3.
    game.Scenery(20, kCellar, "well")
        .Add(TableId::S, {20, kHall, "well"})
        .Person(7, "guard", kCellar)
        .Person(8, "cat", kHall)
        .Object(11, "key", kCellar)
        .GV(-5, 80)
        .GV(-4, 81);
    // Procedure numbers cut across the groups, so only the grouping can give this order.
    for (int p : {70, 71, 72, 73, 74, 75, 76, 80, 81})
        game.Procedure(p, Steps({TraceRow(p)}));
    // The rows are added out of order, so the order of the trace cannot come from the table. The
    // hall's row has procedure 0 and must leave no line.
    game.Verb(kCellar, 4, 11, 70)
        .Verb(kLamp, 1, 11, 75)
        .Verb(11, 1, 11, 71)
        .Verb(8, 3, 11, 76)
        .Verb(7, 3, 11, 74)
        .Verb(20, 2, 11, 72)
        .Verb(1, 3, 11, 73)
        .Verb(kHall, 4, 11, 0);
    Play(game);
    AfterAction(session);
    // Within a group the procedure number decides, not the item number: key 11 with procedure 71
    // comes before lamp 10 with procedure 75. The fifth field is the item's own room and the sixth
    // the player's, so the guard in the cellar gives 4,3.
    EXPECT_EQ(dispatcher.trace, (std::vector<std::string>{
                                    "73: 1,3,0,0,3,3,0",  // the player
                                    "74: 7,3,0,0,4,3,0",  // people, by procedure
                                    "76: 8,3,0,0,3,3,0",
                                    "71: 11,1,0,0,4,3,0", // objects
                                    "75: 10,1,0,0,3,3,0",
                                    "72: 20,2,0,0,3,3,0", // scenery: its lowest room
                                    "70: 0,0,0,0,4,3,0",  // rooms
                                    "80: 0,0,0,0,0,3,0",  // post-process
                                    "81: 0,0,0,0,0,3,0",  // pre-process, after the turn has ended
                                }));
}

TEST_F(TurnCycleTest, TasksSeeTheCurrentRoomAsItIsWhenTheyRun)
{
    GameFixture game = Turns();
    game.Procedure(70, Steps({MoveItemRow(1, 3, kCellar)}))
        .Procedure(71, Steps({TraceRow(71)}))
        .Verb(1, 3, 11, 70)
        .Verb(kLamp, 1, 11, 71);
    Play(game);
    AfterAction(session);
    // The lamp's own room is still 3, but the current room is already 4, because the player's task
    // ran first and moved the player.
    EXPECT_EQ(dispatcher.trace, std::vector<std::string>{"71: 10,1,0,0,3,4,0"});
}

TEST_F(TurnCycleTest, NarrationOfTheWholeTurnIsShownAtItsEnd)
{
    GameFixture game = Turns();
    game.Message({.MsgNum = 1, .MsgText = "The lamp flickers."})
        .Message({.MsgNum = 2, .MsgText = "Time passes."})
        .Message({.MsgNum = 3, .MsgText = "A bell rings."})
        .Procedure(70, Steps({NarrateRow(1)}))
        .Procedure(80, Steps({NarrateRow(2)}))
        .Procedure(81, Steps({NarrateRow(3)}))
        .Verb(kLamp, 1, 11, 70)
        .GV(-5, 80)
        .GV(-4, 81);
    Play(game);
    TakeItem(session, kLamp, ItemType::Object);
    // Texts are joined by two spaces in the order they arose: the action, the Active Task,
    // post-process, pre-process. The lamp has no name message in this game, so the default text
    // shows [Object 10].
    EXPECT_EQ(Narration(), "You take the [Object 10].  The lamp flickers.  Time passes.  A bell rings.");
    EXPECT_FALSE(session.World().narration.started);
    // The collected text has to be emptied once shown, or the next turn would repeat it.
    EXPECT_TRUE(session.World().narration.turnText.empty());
}

TEST_F(TurnCycleTest, SilentTurnClearsTheNarrationPane)
{
    Play(Turns());
    // Planted so that a turn which says nothing can be seen to replace the old text rather than
    // leave it.
    Screen().narrationText = "Old news.";
    EndTurn(session);
    EXPECT_EQ(Narration(), "");
    EXPECT_NE(std::find(ports.changes.begin(), ports.changes.end(), DisplayPart::Narration), ports.changes.end());
}

TEST_F(TurnCycleTest, TurnRefreshesTheDisplayAndMarksTheGameModified)
{
    Play(Turns());
    ASSERT_FALSE(session.State().current.modified);
    // Moving the lamp leaves display work pending; the turn that follows has to carry it out and
    // clear the flags.
    MoveItem(session, kLamp, ItemType::Object, kInventory);
    AfterAction(session);
    EXPECT_EQ(test::FlagText(Flags()), "-");
    EXPECT_EQ(Screen().inventory.size(), 2u) << "the player and the lamp";
    EXPECT_TRUE(session.State().current.modified);
}

TEST_F(TurnCycleTest, RunCounterStartsAfreshEveryTurn)
{
    GameFixture game = Turns();
    game.Procedure(70, Steps({TraceRow(70)})).Verb(kLamp, 1, 11, 70);
    Play(game);
    // With the counter at the limit, the first turn's task does not run. The end of that turn sets
    // the counter back to 0, so the second turn runs it normally.
    session.Runner().runCounter = kRunLimit;
    AfterAction(session);
    EXPECT_TRUE(dispatcher.trace.empty()) << "the limit was spent before the turn";
    AfterAction(session);
    EXPECT_EQ(dispatcher.trace, std::vector<std::string>{"70: 10,1,0,0,3,3,0"});
    EXPECT_EQ(session.Runner().runCounter, 0);
}

TEST_F(TurnCycleTest, RefusedActionAdvancesNothing)
{
    GameFixture game = Turns();
    game.GV(-14, 1).GV(-15, 5).Procedure(70, Steps({TraceRow(70)})).Verb(kLamp, 1, 11, 70);
    Play(game);
    const int turn = Turn();
    // Three different refusals: a room entry cannot be taken, the lamp has no examine task, and no
    // row joins the lamp with itself. The Active Task and the running clock are there so that an
    // unwanted turn would show.
    TakeItem(session, kHall, ItemType::Room);
    ExamineItem(session, kLamp, ItemType::Object);
    UseItemWith(session, kLamp, ItemType::Object);
    EXPECT_EQ(CursorShown(), 3);
    EXPECT_EQ(Turn(), turn);
    EXPECT_EQ(Clock(), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_TRUE(dispatcher.trace.empty());
    EXPECT_FALSE(session.State().current.modified);
}

TEST_F(TurnCycleTest, PersonKeepsLastTurnsRoomAsPreRoomUntilTheTurnEnds)
{
    GameFixture game = Turns();
    game.Person(7, "guard", kHall)
        .Procedure(70, Steps({MoveItemRow(7, 3, kCellar)}))
        .Procedure(80, Steps({TraceRow(80)}))
        .Verb(7, 3, 11, 70)
        .GV(-5, 80);
    Play(game);
    // The first turn records the guard's room as the pre-room, so the next turn has a known value
    // to keep.
    EndTurn(session);
    ASSERT_EQ(PersonRow(7)->PPreRm, kHall);
    int preRoomDuringTurn = 0;
    // The trace comes from the post-process procedure, after the guard's task has moved the guard
    // to the cellar. The hook therefore sees the pre-room still at 3 although the room is already
    // 4.
    dispatcher.onTrace = [&](int) { preRoomDuringTurn = PersonRow(7)->PPreRm; };
    AfterAction(session);
    EXPECT_EQ(preRoomDuringTurn, kHall);
    EXPECT_EQ(PersonRow(7)->PRm, kCellar);
    EXPECT_EQ(PersonRow(7)->PPreRm, kCellar);
}

// --- What a turn writes ---

test::ProcRow SetGVRow(int variable, int value)
{
    // Builds a procedure step that stores a value in a GV row, so a test can see from the tables
    // that the step ran.
    return test::Act(0, 7, {variable, 0, 1, 0, value});
}

/** GV row n as the table file holds it: the database is closed and the table opened afresh. */
int StoredGV(Session& session, int n)
{
    // Closing first means the value comes from the file and not from a table still held in memory.
    // It also leaves the session with only the GV table opened here, so call this after all checks
    // that need the running game.
    session.Db().Disconnect();
    EXPECT_TRUE(session.Db().OpenTable(TableId::GV));
    return session.Db().Get(TableId::GV).Lookup("GVNum", {n}, "GVVal").AsInt32();
}

TEST_F(TurnCycleTest, TurnsWritesReachTheTableFiles)
{
    GameFixture game = Turns();
    // The player's task walks the player south, which is a turn of its own inside this one.
    game.GV(5, 0)
        .GV(6, 0)
        .Exit({.RNum = kHall, .XNum = 5, .XDest = kCellar})
        .Procedure(70, Steps({SetGVRow(5, 7), test::MovePersonRow(1, 5, false), SetGVRow(6, 8)}))
        .Procedure(71, Steps({SetGVRow(6, 9)}))
        .Verb(1, 3, 11, 70)
        .Verb(kLamp, 1, 11, 71);
    Play(game);
    AfterAction(session);
    EXPECT_EQ(session.World().currentRoom, kCellar);
    EXPECT_EQ(StoredGV(session, 5), 7);
    EXPECT_EQ(StoredGV(session, 6), 9) << "the lamp's task ran last, in the inner turn";
    EXPECT_EQ(StoredGV(session, -1), 2) << "two turns ended";
}

TEST_F(TurnCycleTest, GameAbortedDuringATurnKeepsWhatTheTurnWrote)
{
    GameFixture game = Turns();
    game.GV(5, 0).Procedure(70, Steps({SetGVRow(5, 7), TraceRow(70)})).Verb(kLamp, 1, 11, 70);
    Play(game);
    // The trace step follows the write in procedure 70, so the game is aborted only after row 5
    // has been set, while the turn is still under way.
    dispatcher.onTrace = [&](int) { session.Play().endState = GameEndState::ConversationAborted; };
    AfterAction(session);
    ASSERT_TRUE(ports.ended);
    EXPECT_EQ(StoredGV(session, 5), 7);
}

// --- The end of a game ---

/** Turns() where examining the lamp ends the game, with tasks that must not run afterwards. */
GameFixture Ending()
{
    GameFixture game = Turns();
    // The trace step stands behind the step that ends the game, so an empty trace also proves that
    // the procedure itself stopped there.
    game.Procedure(50, Steps({EndGameRow(), TraceRow(50)}))
        .Verb(kLamp, 1, 1, 50)
        .Procedure(70, Steps({TraceRow(70)}))
        .Verb(1, 3, 11, 70)
        .Procedure(80, Steps({TraceRow(80)}))
        .GV(-5, 80)
        .GV(-4, 80);
    return game;
}

TEST_F(TurnCycleTest, EndGameWithRestartGoesStraightBackToTheWelcomeScreen)
{
    Play(Ending());
    const int turn = Turn();
    // Set by hand so that the later check shows leaving the game clears the mark.
    session.State().current.modified = true;
    // The answer true asks for a restart; false, used further down, closes the program.
    ports.gameOverAnswers = {true};
    ExamineItem(session, kLamp, ItemType::Object);
    EXPECT_EQ(ports.Lines("game over").size(), 1u);
    EXPECT_TRUE(dispatcher.trace.empty()) << "no Active Task, post- or pre-process procedure runs";
    EXPECT_EQ(Turn(), turn);
    EXPECT_FALSE(session.State().current.modified);
    EXPECT_EQ(PDataFiles(), (std::vector<std::string>{"C.DAT", "MB.DAT"})) << "only the title files stay";
    EXPECT_TRUE(session.Display().welcomeVisible);
    EXPECT_FALSE(session.Display().mainVisible);
    // The game's files are gone, so there is nothing to continue, unlike after the welcome command
    // at the end of this file.
    EXPECT_FALSE(session.Display().welcome.continueEnabled);
    EXPECT_FALSE(ports.ended);
}

TEST_F(TurnCycleTest, ReturnToWelcomeHidesTheItemListAndLeavesTheMapPage)
{
    Play(Turns());
    bool itemListHidden = false;
    session.Runner().actions.hooks.hideItemList = [&] { itemListHidden = true; };
    // Puts the display in the state of the map page, with the action buttons hidden and the zoom
    // panel shown, so that each has to be changed back.
    session.Display().mainPageShown = false;
    session.Display().controls.actionButtonsVisible = false;
    session.Display().controls.zoomPanelVisible = true;
    // The end state is set directly instead of through a procedure; AfterAction acts on it in the
    // same way.
    session.Play().endState = GameEndState::BackToWelcome;
    AfterAction(session);
    EXPECT_TRUE(itemListHidden);
    EXPECT_TRUE(session.Display().mainPageShown);
    EXPECT_TRUE(session.Display().controls.actionButtonsVisible);
    EXPECT_FALSE(session.Display().controls.zoomPanelVisible);
    EXPECT_TRUE(session.State().returnedFromGame);
}

struct QuitCase {
    const char* name;
    GameEndState state;
    // Whether the working files are deleted on the way out, leaving the two title files.
    bool cleared;
};

void PrintTo(const QuitCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuitTest : public TurnCycleTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, EndedGameClosesTheProgram)
{
    const QuitCase& c = GetParam();
    // The game has Active, post- and pre-process tasks that would trace, so the empty trace below
    // shows that an ended game skips them.
    Play(Ending());
    session.State().current.modified = true;
    session.Play().endState = c.state;
    AfterAction(session);
    EXPECT_TRUE(ports.ended);
    EXPECT_TRUE(ports.Lines("ask").empty()) << "no question to save";
    EXPECT_FALSE(session.State().current.modified);
    EXPECT_TRUE(dispatcher.trace.empty());
    EXPECT_EQ(PDataFiles().size() == 2, c.cleared);
    // The same fact from the database's side: the working directory counts as complete exactly
    // when it was not cleared.
    EXPECT_EQ(session.Db().WorkingDirectoryComplete(), !c.cleared);
}

INSTANTIATE_TEST_SUITE_P(States, QuitTest,
                         ::testing::Values(QuitCase{"GameOverExit", GameEndState::QuitAndClear, true},
                                           QuitCase{"ConversationAborted", GameEndState::ConversationAborted, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnCycleTest, GameEndedByTheTurnsProceduresIsLeftWhenTheTurnEnds)
{
    GameFixture game = Turns();
    // The pre-process procedure runs after the turn has ended, so the counter already stands at 1
    // when the game is over.
    game.Procedure(81, Steps({EndGameRow()})).GV(-4, 81);
    Play(game);
    ports.gameOverAnswers = {false};
    AfterAction(session);
    EXPECT_EQ(Turn(), 1) << "the turn itself was complete";
    EXPECT_TRUE(ports.ended);
    EXPECT_EQ(PDataFiles(), (std::vector<std::string>{"C.DAT", "MB.DAT"}));
}

TEST_F(TurnCycleTest, WelcomeCommandKeepsTheGameForContinue)
{
    Play(Turns());
    ShowWelcomeScreen(session);
    EXPECT_TRUE(session.Display().welcomeVisible);
    EXPECT_FALSE(session.Display().mainVisible);
    // Going to the welcome screen by command deletes nothing, so the same game can be resumed.
    EXPECT_TRUE(session.Display().welcome.continueEnabled);
    EXPECT_TRUE(session.State().returnedFromGame);
}

} // namespace
} // namespace zolv
