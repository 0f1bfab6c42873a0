// player_actions_move_test.cpp: moving people along paths, looking in a direction and throwing, with the decisions of path procedures.
#include "engine/app/action_modes.h"
#include "engine/world/player_actions.h"
#include "engine/world/world_ops.h"
#include "tests/engine/world/player_actions_fixture.h"

#include <set>

namespace zolv {
namespace {

using test::AllowMoveRow;
using test::DecisionRow;
using test::GameFixture;
using test::MovePersonRow;
using test::Steps;
using test::TraceRow;

// Plays moves, looks and throws around the player's room and checks where things end up, what is
// narrated, whether the no-drop cursor shows and whether a turn ends. Rooms, GuardedSouth and
// LookSouth supply the game rows, Play starts the session, and the tests then call the action
// directly. Procedures under test leave trace lines and decisions. The player's own task is
// procedure 90, which runs as a turn ends, so its trace lines count the turns. Looking and
// throwing also need their option switched on after Play.
constexpr int kHall = 3;
constexpr int kCellar = 4;
constexpr int kTower = 5;
constexpr int kBall = 10;
constexpr int kStatue = 20;
constexpr int kGuard = 7;
// Directions run clockwise from north in eighths of a turn, so south is 5 and south-west, used by
// the look tests, is 6.
constexpr int kSouth = 5;
constexpr int kNorth = 1;
constexpr int kEast = 3;
// TurnsEnded and TaskTrace match this number as the text "90:", so the three have to change
// together.
constexpr int kTurnMarker = 90;
constexpr int kMoveProcedure = 60;

/**
 * The hall (the player's room), the cellar south of it and the tower east of
 * it, which stands on level 2, whose tab is hidden. A ball and a statue in
 * the hall, the guard in the cellar.
 */
GameFixture Rooms(test::RoomSpec cellar = {.RNum = kCellar, .MCol = 2, .MName = "Cellar"},
                  test::ExitSpec south = {.RNum = kHall, .XNum = kSouth, .XDest = kCellar})
{
    // A test may pass its own cellar or southward path, but the room numbers and the direction
    // must stay the same, because the rows below refer to them.
    GameFixture game = GameFixture::Basic();
    // The hall gets no path north, which one test relies on. Message 1 supplies the name "red
    // ball" that the throw text uses.
    game.Level(2, 0)
        .Room(cellar)
        .Room({.RNum = kTower, .MLevel = 2, .MName = "Tower"})
        .Exit(south)
        .Exit({.RNum = kHall, .XNum = kEast, .XDest = kTower})
        .Exit({.RNum = kCellar, .XNum = kNorth, .XDest = kHall})
        .Message({.MsgNum = 1, .MsgText = "red ball"})
        .Object(kBall, "ball", kHall, 1)
        .Scenery(kStatue, kHall, "statue")
        .Person(kGuard, "guard", kCellar)
        .Procedure(kTurnMarker, Steps({TraceRow(kTurnMarker)}))
        .Verb(1, 3, 11, kTurnMarker);
    return game;
}

/** The hall and the cellar south of it, whose path runs procedure 60 of these rows; the guard in the hall. */
GameFixture GuardedSouth(std::vector<test::ProcRow> rows)
{
    GameFixture game = GameFixture::Basic();
    // The path south names the procedure and the path back has none, so a test controls just the
    // way out.
    game.Level(2, 0)
        .Room({.RNum = kCellar, .MCol = 2, .MName = "Cellar"})
        .Exit({.RNum = kHall, .XNum = kSouth, .XDest = kCellar, .XPgmMove = kMoveProcedure})
        .Exit({.RNum = kCellar, .XNum = kNorth, .XDest = kHall})
        .Person(kGuard, "guard", kHall)
        .Procedure(kMoveProcedure, Steps(std::move(rows)))
        .Procedure(kTurnMarker, Steps({TraceRow(kTurnMarker)}))
        .Verb(1, 3, 11, kTurnMarker);
    return game;
}

class MoveTest : public test::PlayTest {
protected:
    // The trace grows through the whole test, so this is the total since the start and not the
    // count for the last action. The colon keeps labels such as 900 from matching.
    int TurnsEnded() const
    {
        return static_cast<int>(std::count_if(dispatcher.trace.begin(), dispatcher.trace.end(),
                                              [](const std::string& l) { return l.starts_with("90:"); }));
    }
    // What remains is the procedures under test, in the order in which they ran.
    std::vector<std::string> TaskTrace() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : dispatcher.trace) {
            if (!line.starts_with("90:"))
                lines.push_back(line);
        }
        return lines;
    }
    int Room() { return session.World().currentRoom; }
};

// --- Moving ---

TEST_F(MoveTest, PlayerMovesAlongAPathWithoutProcedure)
{
    Play(Rooms());
    // A fixed seed makes the choice of text repeatable, though the check accepts each of the
    // three.
    session.Random().seed(7);
    MovePerson(session, kPlayer, kSouth, true);
    EXPECT_EQ(Room(), kCellar);
    EXPECT_EQ(PersonRow(kPlayer)->PLastDir, kSouth);
    EXPECT_EQ(ExitRow(kHall, kSouth).Int("XStatus"), Code(PathStatus::Travelled));
    EXPECT_EQ(TurnsEnded(), 1);
    const std::set<std::string> texts = {"You move south.", "You head south.", "You go south."};
    EXPECT_TRUE(texts.contains(Narration())) << Narration();
}

TEST_F(MoveTest, TheThreeMoveTextsAllTurnUp)
{
    Play(Rooms());
    std::set<std::string> seen;
    // If the three texts are equally likely, the chance that a given one is missing after 40 moves
    // is (2/3)^40, less than one in ten million.
    for (int i = 0; i < 40; ++i) {
        // The direction follows the current room, so the player walks back and forth and each move
        // has a path.
        MovePerson(session, kPlayer, Room() == kHall ? kSouth : kNorth, true);
        std::string text = Narration();
        // The search starts at index 4, behind "You ", and so finds the space after the verb: "You
        // move south." becomes "You move".
        text.erase(text.find(' ', 4));
        seen.insert(text);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"You go", "You head", "You move"}));
}

// The rows become the path's procedure, and cursor is the number of times the no-drop cursor is
// expected.
struct DecisionCase {
    const char* name;
    std::vector<test::ProcRow> rows;
    bool moves;
    bool narrated;
    int cursor;
};

// GoogleTest finds this through the argument's namespace and prints the name for a failing case,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const DecisionCase& c, std::ostream* os)
{
    *os << c.name;
}

class MoveDecisionTest : public MoveTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(MoveDecisionTest, ThePathProcedureDecidesAndTheTurnEndsAnyway)
{
    const DecisionCase& c = GetParam();
    Play(GuardedSouth(c.rows));
    MovePerson(session, kPlayer, kSouth, true);
    EXPECT_EQ(Room(), c.moves ? kCellar : kHall);
    // 2 is the code of a travelled path; a refused move leaves the status at 0.
    EXPECT_EQ(ExitRow(kHall, kSouth).Int("XStatus"), c.moves ? 2 : 0);
    EXPECT_EQ(Narration().empty(), !c.narrated) << Narration();
    EXPECT_EQ(CursorShown(), c.cursor);
    EXPECT_EQ(TurnsEnded(), 1) << "the player's move always ends the turn";
}

// A procedure that gives no decision refuses the move silently. Of the explicit ones, a reported
// allowance brings the move text and a reported refusal brings the cursor, while both silent ones
// bring neither.
INSTANTIATE_TEST_SUITE_P(
    Decisions, MoveDecisionTest,
    ::testing::Values(DecisionCase{"NeverSaysAllow", {TraceRow(1)}, false, false, 0},
                      DecisionCase{"AllowReported", {AllowMoveRow(Decision::AllowReported)}, true, true, 0},
                      DecisionCase{"AllowSilent", {AllowMoveRow(Decision::AllowSilent)}, true, false, 0},
                      DecisionCase{"PreventReported", {AllowMoveRow(Decision::PreventReported)}, false, false, 1},
                      DecisionCase{"PreventSilent", {AllowMoveRow(Decision::PreventSilent)}, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveTest, MoveProcedureSeesThePersonThePathAndTheDirection)
{
    Play(GuardedSouth({TraceRow(60)}));
    MovePerson(session, kPlayer, kSouth, true);
    // After the label come the subject (person 1, type 3), no object, the destination 4 as action
    // room, the person's room 3 and direction 5. The procedure runs before the move, so the person
    // is still in the hall.
    EXPECT_EQ(TaskTrace(), std::vector<std::string>{"60: 1,3,0,0,4,3,5"});
}

TEST_F(MoveTest, IgnoringPathProceduresMovesAtOnce)
{
    // This procedure would refuse the move, so arriving in the cellar shows that it was not asked.
    Play(GuardedSouth({AllowMoveRow(Decision::PreventReported)}));
    MovePerson(session, kPlayer, kSouth, false);
    EXPECT_EQ(Room(), kCellar);
    EXPECT_TRUE(TaskTrace().empty());
}

TEST_F(MoveTest, PathLeadingNowhereDoesNothing)
{
    Play(Rooms());
    // A direction without a path row is passed over: no turn, no cursor, and the last direction
    // stays 0.
    MovePerson(session, kPlayer, kNorth, true);
    EXPECT_EQ(Room(), kHall);
    EXPECT_EQ(TurnsEnded(), 0);
    EXPECT_EQ(CursorShown(), 0);
    EXPECT_EQ(PersonRow(kPlayer)->PLastDir, 0);
}

TEST_F(MoveTest, OtherPeopleMoveSilentlyAndEndNoTurn)
{
    Play(Rooms());
    MovePerson(session, kGuard, kNorth, true);
    EXPECT_EQ(PersonRow(kGuard)->PRm, kHall);
    EXPECT_EQ(PersonRow(kGuard)->PLastDir, kNorth);
    EXPECT_EQ(ExitRow(kCellar, kNorth).Int("XStatus"), 0) << "only the player's paths become travelled";
    EXPECT_EQ(TurnsEnded(), 0);
    // With no turn ended, the text gathered so far is where a stray line would turn up.
    EXPECT_TRUE(session.World().narration.turnText.empty());
    EXPECT_TRUE(Flags().environment) << "the guard arrives in the player's room";
}

TEST_F(MoveTest, MissingPersonIsWarnedOnlyInTestingMode)
{
    Play(Rooms());
    MovePerson(session, 9, kNorth, true);
    EXPECT_TRUE(ports.Lines("warning").empty());
    SetTesting(true);
    MovePerson(session, 9, kNorth, true);
    // The list holds exactly one warning, so the first call, outside testing mode, added none.
    EXPECT_EQ(ports.Lines("warning"), std::vector<std::string>{"warning: Unable to locate person 9"});
}

TEST_F(MoveTest, ProcedureMovesAPersonThroughItsPathProcedureNested)
{
    // The guard's Active Task walks it south from the hall; the path lets it pass.
    GameFixture game = GuardedSouth({TraceRow(60), AllowMoveRow(Decision::AllowReported)});
    // Verb 11 of a person holds the task run as a turn ends. This one first moves the guard and
    // then traces, so the second line shows the context left behind by the nested run.
    game.Procedure(61, Steps({MovePersonRow(kGuard, kSouth, true), TraceRow(61)})).Verb(kGuard, 3, 11, 61);
    Play(game);
    MovePerson(session, kPlayer, kEast, true); // no path east: nothing
    TakeItem(session, kHall, ItemType::Room);  // refused: no turn either
    EXPECT_EQ(PersonRow(kGuard)->PRm, kHall);
    // This is the first call here to end a turn, and with the turn the guard's task runs.
    DropItem(session, kGuard, ItemType::Person);
    EXPECT_EQ(PersonRow(kGuard)->PRm, kCellar);
    // In the second line the person room is still 3 although the guard is by then in room 4,
    // because the context is not renewed after the move.
    EXPECT_EQ(TaskTrace(), (std::vector<std::string>{"60: 7,3,0,0,4,3,5", "61: 7,3,0,0,4,3,5"}))
        << "the calling procedure goes on with the path procedure's context";
    // The path's decision was a reported one, yet the move text is kept for the player.
    EXPECT_TRUE(session.World().narration.turnText.empty());
}

// --- Looking ---

/** The hall with a path south into the cellar, whose description has the given truncate count. */
GameFixture LookSouth(int truncate)
{
    GameFixture game = Rooms();
    // The number 6 is used twice: as the direction south-west and as the new room. The guard stays
    // in room 4, so the room looked into is empty of people.
    game.Message({.MsgNum = 30, .MsgText = "You are in the cellar.", .Truncate = truncate})
        .Room({.RNum = 6, .MCol = 5, .RDescMsg = 30, .MName = "Cellar two"})
        .Exit({.RNum = kHall, .XNum = 6, .XDest = 6});
    return game;
}

// The truncate count is the number of characters cut from the front of the room's description
// before it joins the sentence.
struct LookTextCase {
    const char* name;
    int truncate;
    const char* narration;
};

void PrintTo(const LookTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class LookTextTest : public MoveTest, public ::testing::WithParamInterface<LookTextCase> {};

TEST_P(LookTextTest, NarratesTheRoomLookedInto)
{
    const LookTextCase& c = GetParam();
    Play(LookSouth(c.truncate));
    session.State().options.lookDir = true;
    LookInDirection(session, 6);
    EXPECT_EQ(Narration(), c.narration);
    EXPECT_EQ(TurnsEnded(), 1);
}

// The description has 22 characters, and "You are in" takes up 10. Cutting 10 leaves a space in
// front and cutting 11 does not, yet both must read with one space after "see". Cutting 40 leaves
// nothing of the description. With 0 the description stays whole and stands in its own paragraph.
INSTANTIATE_TEST_SUITE_P(
    Truncates, LookTextTest,
    ::testing::Values(LookTextCase{"NoTruncate", 0, "You look south-west...\r\n\r\nYou are in the cellar."},
                      LookTextCase{"TruncateBeforeASpace", 10, "Looking south-west you can see the cellar."},
                      LookTextCase{"TruncateAfterTheSpace", 11, "Looking south-west you can see the cellar."},
                      LookTextCase{"TruncateEverything", 40, "Looking south-west you can see "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveTest, LookSouthIntoTheCellar)
{
    GameFixture game = Rooms({.RNum = kCellar, .MCol = 2, .RDescMsg = 30, .MName = "Cellar"});
    game.Message({.MsgNum = 30, .MsgText = "You are in the cellar.", .Truncate = 10});
    Play(game);
    session.State().options.lookDir = true;
    LookInDirection(session, kSouth);
    EXPECT_EQ(Narration(), "Looking south you can see the cellar.\r\n\r\n")
        << "the guard stands there, without an Active Message";
    // With the guard gone no person is left in the cellar, so the blank line that introduces
    // people disappears as well.
    MoveItem(session, kGuard, ItemType::Person, kTower);
    LookInDirection(session, kSouth);
    EXPECT_EQ(Narration(), "Looking south you can see the cellar.");
}

TEST_F(MoveTest, LookNamesThePeopleInTheRoomAfterABlankLine)
{
    GameFixture game = LookSouth(0);
    // Verb 17 of a person holds the number of its message. The ghost has none, and the row for
    // person 11 is added before the one for person 8, so the expected text can tell number order
    // from the order of adding.
    game.Message({.MsgNum = 31, .MsgText = "A guard dozes."})
        .Message({.MsgNum = 32, .MsgText = "A cat purrs."})
        .Person(8, "cat", 6)
        .Person(9, "ghost", 6)
        .Person(11, "sleeper", 6)
        .Verb(11, 3, 17, 31)
        .Verb(8, 3, 17, 32);
    Play(game);
    session.State().options.lookDir = true;
    LookInDirection(session, 6);
    // The cat (8) comes before the sleeper (11), the two are spaced like any two sentences, and
    // the ghost between them leaves no gap.
    EXPECT_EQ(Narration(), "You look south-west...\r\n\r\nYou are in the cellar.\r\n\r\nA cat purrs.  A guard dozes.");
}

TEST_F(MoveTest, LookIntoADarkRoomGivesItsDarkMessage)
{
    GameFixture game = Rooms({.RNum = kCellar, .MCol = 2, .RDescMsg = 30, .RDarkMsg = 33, .MName = "Cellar"});
    // Verb 14 of the cellar is set to 2, which is bit 1, the property that makes a room dark.
    // Message 33 then takes the place of description 30.
    game.Message({.MsgNum = 30, .MsgText = "A cellar."})
        .Message({.MsgNum = 33, .MsgText = "Darkness."})
        .Verb(kCellar, 4, 14, 2);
    Play(game);
    // The guard would add a blank line at the end of the text, so it is moved out first.
    MoveItem(session, kGuard, ItemType::Person, kTower);
    session.State().options.lookDir = true;
    LookInDirection(session, kSouth);
    EXPECT_EQ(Narration(), "You look south...\r\n\r\nDarkness.");
    // The room row keeps the number of the message that was given, here the dark one.
    EXPECT_EQ(RoomRow(kCellar).Int("MRptMsg"), 33);
}

TEST_F(MoveTest, LookRecordsTheRoomAndThePath)
{
    Play(Rooms());
    session.State().options.lookDir = true;
    LookInDirection(session, kSouth);
    const Row cellar = RoomRow(kCellar);
    EXPECT_EQ(cellar.Int("RStatus"), kRoomLookedBit);
    EXPECT_EQ(cellar.Int("RDrawType"), Code(RoomDrawType::LookedInto));
    EXPECT_EQ(ExitRow(kHall, kSouth).Int("XStatus"), Code(PathStatus::LookedAlong));
    // The hall is drawn before the cellar, and the check depends on that order.
    EXPECT_EQ(map.calls, (std::vector<std::string>{"draw room 3", "draw room 4"}));
    EXPECT_EQ(Room(), kHall);
}

TEST_F(MoveTest, LookKeepsAVisitedRoomsMarksAndATravelledPath)
{
    Play(Rooms());
    session.State().options.lookDir = true;
    // Walking there and back leaves the cellar visited and the path travelled before the look
    // under test.
    MovePerson(session, kPlayer, kSouth, true);
    MovePerson(session, kPlayer, kNorth, true);
    LookInDirection(session, kSouth);
    const Row cellar = RoomRow(kCellar);
    // The looked bit joins the visited bit instead of replacing it, while the draw type and the
    // path status keep the values from the visit.
    EXPECT_EQ(cellar.Int("RStatus"), kRoomVisitedBit | kRoomLookedBit);
    EXPECT_EQ(cellar.Int("RDrawType"), Code(RoomDrawType::Visited));
    EXPECT_EQ(ExitRow(kHall, kSouth).Int("XStatus"), Code(PathStatus::Travelled));
}

TEST_F(MoveTest, LookIntoAHiddenLevelShowsItsTab)
{
    Play(Rooms());
    session.State().options.lookDir = true;
    // The tab list counts from 0, so index 1 is level 2. If the tab were already visible, the
    // check after the look would prove nothing.
    ASSERT_FALSE(session.Display().mapPage.levelTabVisible[1]);
    LookInDirection(session, kEast);
    EXPECT_TRUE(session.Display().mapPage.levelTabVisible[1]);
    // When the tab has to be shown, the whole level is redrawn in place of the single room.
    EXPECT_EQ(map.calls, (std::vector<std::string>{"draw room 3", "show tab 2", "redraw level 2"}));
}

TEST_F(MoveTest, LookIntoARoomDrawnInItsParentMarksTheParent)
{
    GameFixture game =
        Rooms({.RNum = kCellar, .MCol = 2, .MDrawType = kDrawnInParent, .MParent = kTower, .MName = "Cellar"});
    Play(game);
    session.State().options.lookDir = true;
    LookInDirection(session, kSouth);
    // A room drawn inside its parent passes the looked bit on: the tower's row gets it, and the
    // cellar's own row stays at 0.
    EXPECT_EQ(RoomRow(kTower).Int("RStatus"), kRoomLookedBit);
    EXPECT_EQ(RoomRow(kCellar).Int("RStatus"), 0);
}

TEST_F(MoveTest, LookNeedsItsSwitch)
{
    Play(Rooms());
    // The option is left as it stands after Play. The look is refused with the cursor, costs no
    // turn and leaves the room unmarked.
    LookInDirection(session, kSouth);
    EXPECT_EQ(CursorShown(), 1);
    EXPECT_EQ(TurnsEnded(), 0);
    EXPECT_EQ(RoomRow(kCellar).Int("RStatus"), 0);
}

TEST_F(MoveTest, LookWithoutAPathRowDoesNothing)
{
    Play(Rooms());
    session.State().options.lookDir = true;
    // There is no path row for direction 0. Unlike a look with the option off, this does not even
    // show the cursor.
    LookInDirection(session, 0);
    EXPECT_EQ(CursorShown(), 0);
    EXPECT_EQ(TurnsEnded(), 0);
}

// The two flags say which procedures exist, both with the same decision, and the trace tells which
// one was asked.
struct LookProcedureCase {
    const char* name;
    bool pathProcedure;
    bool roomTask;
    Decision decision;
    const char* trace;
    bool described;
    int cursor;
};

void PrintTo(const LookProcedureCase& c, std::ostream* os)
{
    *os << c.name;
}

class LookProcedureTest : public MoveTest, public ::testing::WithParamInterface<LookProcedureCase> {};

TEST_P(LookProcedureTest, PathProcedureThenRoomTaskDecide)
{
    const LookProcedureCase& c = GetParam();
    // A procedure number of 0 on the path means that it has none, and the question then goes to
    // the room's task.
    GameFixture game = Rooms({.RNum = kCellar, .MCol = 2, .RDescMsg = 30, .MName = "Cellar"},
                             {.RNum = kHall, .XNum = kSouth, .XDest = kCellar, .XPgmLook = c.pathProcedure ? 62 : 0});
    game.Message({.MsgNum = 30, .MsgText = "A cellar."})
        .Procedure(62, Steps({TraceRow(62), DecisionRow(28, c.decision)}))
        .Procedure(63, Steps({TraceRow(63), DecisionRow(28, c.decision)}));
    // Verb 8 of the room looked into holds its look task.
    if (c.roomTask)
        game.Verb(kCellar, 4, 8, 63);
    Play(game);
    session.State().options.lookDir = true;
    LookInDirection(session, kSouth);
    // Exactly one line is expected even where both procedures exist, so the room's task does not
    // run once the path's procedure has decided.
    EXPECT_EQ(TaskTrace(), std::vector<std::string>{c.trace});
    EXPECT_EQ(Narration().empty(), !c.described) << Narration();
    EXPECT_EQ(CursorShown(), c.cursor);
    EXPECT_EQ(TurnsEnded(), 1);
}

// A look has no subject, hence the zeros after the label; the rest is action room 4, player's room
// 3 and direction 5. A silent allowance leaves out the description as well as the cursor, so in
// these results it looks the same as a silent refusal.
INSTANTIATE_TEST_SUITE_P(
    Procedures, LookProcedureTest,
    ::testing::Values(
        LookProcedureCase{"PathAllows", true, true, Decision::AllowReported, "62: 0,0,0,0,4,3,5", true, 0},
        LookProcedureCase{"PathAllowsSilently", true, false, Decision::AllowSilent, "62: 0,0,0,0,4,3,5", false, 0},
        LookProcedureCase{"PathPreventsReported", true, false, Decision::PreventReported, "62: 0,0,0,0,4,3,5",
                          false, 1},
        LookProcedureCase{"RoomTaskAllows", false, true, Decision::AllowReported, "63: 0,0,0,0,4,3,5", true, 0},
        LookProcedureCase{"RoomTaskPreventsSilently", false, true, Decision::PreventSilent, "63: 0,0,0,0,4,3,5",
                          false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Throwing ---

class ThrowTest : public MoveTest {
protected:
    /** Takes up item (n, type) for the throw and switches the Throw (Dir) option on. */
    void Aim(int n, ItemType type)
    {
        session.State().options.throwDir = true;
        // The throw takes no item as an argument but reads it from here, so Aim must come before
        // ThrowInDirection.
        session.Play().useWithItem = TThing{n, type};
    }
};

TEST_F(ThrowTest, CarriedObjectFliesAlongThePath)
{
    Play(Rooms());
    // The ball starts in the hall, and an object has to be carried before it can be thrown.
    MoveItem(session, kBall, ItemType::Object, kInventory);
    Aim(kBall, ItemType::Object);
    ThrowInDirection(session, kSouth);
    EXPECT_EQ(ObjectRow(kBall)->ORm, kCellar);
    EXPECT_EQ(Narration(), "You throw the red ball to the south.");
    EXPECT_EQ(TurnsEnded(), 1);
}

// The room is where the item is put before the throw, and option is the state of the throw switch.
struct RefusedThrowCase {
    const char* name;
    bool option;
    int n;
    int type;
    int room;
};

void PrintTo(const RefusedThrowCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedThrowTest : public ThrowTest, public ::testing::WithParamInterface<RefusedThrowCase> {};

TEST_P(RefusedThrowTest, IsRefusedWithoutATurn)
{
    const RefusedThrowCase& c = GetParam();
    Play(Rooms());
    MoveItem(session, c.n, ToItemType(c.type), c.room);
    Aim(c.n, ToItemType(c.type));
    // This comes after Aim because Aim turns the option on; in the other order the case with the
    // option off would test nothing.
    session.State().options.throwDir = c.option;
    ThrowInDirection(session, kSouth);
    EXPECT_EQ(CursorShown(), 1);
    EXPECT_EQ(TurnsEnded(), 0);
    // The cursor alone would not show that the item stayed away from the destination.
    EXPECT_FALSE(ItemIsInRoom(session, c.n, ToItemType(c.type), kCellar));
}

// Each case breaks one condition: the ball is not carried, the switch is off, or the item is
// scenery.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedThrowTest,
                         ::testing::Values(RefusedThrowCase{"FromTheRoom", true, kBall, 1, kHall},
                                           RefusedThrowCase{"OptionOff", false, kBall, 1, kInventory},
                                           RefusedThrowCase{"Scenery", true, kStatue, 2, kHall}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowTest, MissingPathIsAnErrorInTestingMode)
{
    Play(Rooms());
    MoveItem(session, kBall, ItemType::Object, kInventory);
    Aim(kBall, ItemType::Object);
    SetTesting(true);
    // A throw without a path row shows the cursor, where a look without one does nothing. In
    // testing mode it also reports the error, and neither costs a turn.
    ThrowInDirection(session, 0);
    EXPECT_EQ(ports.Lines("error"), std::vector<std::string>{"error: Unable to locate Destination record"});
    EXPECT_EQ(CursorShown(), 1);
    EXPECT_EQ(TurnsEnded(), 0);
}

// The three flags name the possible sources of a decision in the order in which they are asked:
// the item, the path, the destination room.
struct ThrowProcedureCase {
    const char* name;
    bool itemTask;
    bool pathProcedure;
    bool roomTask;
    Decision decision;
    const char* trace;
    int ballRoom;
    int cursor;
};

void PrintTo(const ThrowProcedureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThrowProcedureTest : public ThrowTest, public ::testing::WithParamInterface<ThrowProcedureCase> {};

TEST_P(ThrowProcedureTest, FirstProcedureFoundDecides)
{
    const ThrowProcedureCase& c = GetParam();
    GameFixture game = Rooms({.RNum = kCellar, .MCol = 2, .MName = "Cellar"},
                             {.RNum = kHall, .XNum = kSouth, .XDest = kCellar, .XPgmThrow = c.pathProcedure ? 65 : 0});
    // All three procedures are added in each case, but one can run only if the item, the path or
    // the room refers to it. Their labels equal their numbers.
    for (int p = 64; p <= 66; ++p)
        game.Procedure(p, Steps({TraceRow(p), DecisionRow(37, c.decision)}));
    // Verb 9 of the item holds its throw task.
    if (c.itemTask)
        game.Verb(kBall, 1, 9, 64);
    // Verb 10 of the destination room holds the task asked when neither the item nor the path has
    // a procedure.
    if (c.roomTask)
        game.Verb(kCellar, 4, 10, 66);
    Play(game);
    MoveItem(session, kBall, ItemType::Object, kInventory);
    Aim(kBall, ItemType::Object);
    ThrowInDirection(session, kSouth);
    // A single line proves that the search stops at the first procedure found, even when its
    // decision is to allow the throw.
    EXPECT_EQ(TaskTrace(), std::vector<std::string>{c.trace});
    // A refused ball stays in the inventory; an allowed one lands in the cellar.
    EXPECT_EQ(ObjectRow(kBall)->ORm, c.ballRoom);
    EXPECT_EQ(CursorShown(), c.cursor);
    EXPECT_EQ(TurnsEnded(), 1);
}

// The subject is the ball, number 10 of type 1. The item's task runs with action room 0, while the
// path's procedure and the room's task see the destination 4. A task on the item therefore cannot
// tell from that field where the throw would go, though it does get direction 5.
INSTANTIATE_TEST_SUITE_P(
    Procedures, ThrowProcedureTest,
    ::testing::Values(
        ThrowProcedureCase{"ItemTaskPrevents", true, true, true, Decision::PreventSilent, "64: 10,1,0,0,0,3,5",
                           kInventory, 0},
        ThrowProcedureCase{"PathProcedureAllows", false, true, true, Decision::AllowSilent, "65: 10,1,0,0,4,3,5",
                           kCellar, 0},
        ThrowProcedureCase{"RoomTaskPreventsReported", false, false, true, Decision::PreventReported,
                           "66: 10,1,0,0,4,3,5", kInventory, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zolv
