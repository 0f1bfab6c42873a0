// player_actions_test.cpp: the actions on items (examine, take, drop, use and the rest) with and without tasks.
#include "engine/app/action_modes.h"
#include "engine/world/item_values.h"
#include "engine/world/player_actions.h"
#include "engine/world/world_ops.h"
#include "tests/engine/world/player_actions_fixture.h"

namespace zolv {
namespace {

using test::GameFixture;
using test::Steps;
using test::TraceRow;

// Checks what an action on an item leads to: a task run with the right context, a built-in
// default, or a refusal that costs no turn. Each case builds a small game on top of Hall(), loads
// it with Play, calls the action functions directly and then reads the shared dispatcher trace,
// the cursor count, the narration and the item rows. The trace is the main witness: task
// procedures write their context there, and the marker on the player's Active Task adds a line
// when a turn ends. Rows have to be added to the game before Play, and one trace collects the
// lines of a whole test.
constexpr int kHall = 3;
constexpr int kCellar = 4;
constexpr int kLamp = 10;
constexpr int kStatue = 20;
constexpr int kGuard = 7;
/** Procedure 90 is the player's Active Task: its trace line shows that a turn ended. */
constexpr int kTurnMarker = 90;

/** The hall (the player's room) and the cellar south of it; a lamp, a statue and a guard in the hall. */
GameFixture Hall()
{
    GameFixture game = GameFixture::Basic();
    game.Room({.RNum = kCellar, .MCol = 2, .MName = "Cellar"})
        .Exit({.RNum = kHall, .XNum = 5, .XDest = kCellar})
        .Exit({.RNum = kCellar, .XNum = 1, .XDest = kHall})
        .Message({.MsgNum = 1, .MsgText = "brass lamp"})
        .Object(kLamp, "lamp", kHall, 1)
        .Scenery(kStatue, kHall, "statue")
        .Person(kGuard, "guard", kHall)
        .Procedure(kTurnMarker, Steps({TraceRow(kTurnMarker)}))
        .Verb(1, 3, 11, kTurnMarker);
    // Types 1 to 4 are object, scenery, person and room, as the ids in the Verb rows below pair
    // with them, so the Examined attribute exists for each kind of item.
    for (int type = 1; type <= 4; ++type)
        game.Attribute(0, type, 3, 0, "Examined");
    game.Verb(kLamp, 1, 14, 0).Verb(kStatue, 2, 14, 0).Verb(kGuard, 3, 14, 0).Verb(kHall, 4, 14, 0);
    return game;
}

class PlayerActionsTest : public test::PlayTest {
protected:
    // Compares the marker's whole line, including the room fields (3,3), so it recognises a turn
    // that ended with the player in the hall. A turn ended elsewhere would leave a different line.
    // It searches the entire trace, so once one turn has ended it stays true for the rest of the
    // test.
    bool TurnEnded() const
    {
        return std::find(dispatcher.trace.begin(), dispatcher.trace.end(), "90: 1,3,0,0,3,3,0") !=
               dispatcher.trace.end();
    }
    /** The trace without the turn marker. */
    std::vector<std::string> TaskTrace() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : dispatcher.trace) {
            // The colon is part of the prefix, so only procedure 90 itself is filtered out, and
            // the other lines keep the order in which they ran.
            if (!line.starts_with("90:"))
                lines.push_back(line);
        }
        return lines;
    }
};

// --- Examine, Listen, Talk, Hint ---

using ItemAction = void (*)(Session&, int, ItemType);

struct VerbCase {
    const char* name;
    ItemAction action;
    // Number of the verb row that carries the task; it has to belong to the same action as the
    // function above, or the task is registered where the action does not look.
    int verb;
    int n;
    int type;
    const char* context; // what the task sees, or nullptr when the verb has no task
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter;
// without it a failure would print the struct as raw bytes.
void PrintTo(const VerbCase& c, std::ostream* os)
{
    *os << c.name;
}

class ItemVerbTest : public PlayerActionsTest, public ::testing::WithParamInterface<VerbCase> {};

TEST_P(ItemVerbTest, RunsTheTaskAndEndsTheTurnOrIsRefused)
{
    const VerbCase& c = GetParam();
    GameFixture game = Hall();
    // Only cases with a context get a row for the verb. The others leave the item without one,
    // which is what brings about the refusal.
    if (c.context != nullptr)
        game.Procedure(50, Steps({TraceRow(50)})).Verb(c.n, c.type, c.verb, 50);
    Play(game);
    const int turn = Turn();
    c.action(session, c.n, ToItemType(c.type));
    if (c.context == nullptr) {
        // The count goes up once per refused action, so 1 means that this single call was turned
        // down.
        EXPECT_EQ(CursorShown(), 1);
        EXPECT_EQ(Turn(), turn);
        EXPECT_FALSE(TurnEnded());
        EXPECT_TRUE(TaskTrace().empty());
    } else {
        EXPECT_EQ(CursorShown(), 0);
        EXPECT_EQ(Turn(), turn + 1);
        EXPECT_TRUE(TurnEnded());
        // The whole list is compared, so a task that ran twice, or a second task, would fail here
        // too.
        EXPECT_EQ(TaskTrace(), std::vector<std::string>{std::string("50: ") + c.context});
    }
}

// The context reads: item and type, second item and type, room, current room, and a last field
// that is 0 throughout. Examining the lamp gives 10,1,0,0,0,3,0. Examining the room entry gives
// 0,0,0,0,3,3,0: the hall leaves the item fields and appears in the room field instead.
INSTANTIATE_TEST_SUITE_P(
    Verbs, ItemVerbTest,
    ::testing::Values(VerbCase{"ExamineObject", ExamineItem, 1, kLamp, 1, "10,1,0,0,0,3,0"},
                      VerbCase{"ExamineRoomEntry", ExamineItem, 1, kHall, 4, "0,0,0,0,3,3,0"},
                      VerbCase{"ExamineWithoutTask", ExamineItem, 1, kLamp, 1, nullptr},
                      VerbCase{"ListenToPerson", ListenToItem, 5, kGuard, 3, "7,3,0,0,0,3,0"},
                      VerbCase{"ListenWithoutTask", ListenToItem, 5, kGuard, 3, nullptr},
                      VerbCase{"TalkToPerson", TalkToItem, 4, kGuard, 3, "7,3,0,0,0,3,0"},
                      VerbCase{"TalkToRoomEntry", TalkToItem, 4, kHall, 4, "0,0,0,0,3,3,0"},
                      VerbCase{"TalkWithoutTask", TalkToItem, 4, kGuard, 3, nullptr},
                      VerbCase{"HintScenery", HintItem, 6, kStatue, 2, "20,2,0,0,0,3,0"},
                      VerbCase{"HintWithoutTask", HintItem, 6, kStatue, 2, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerActionsTest, ExamineMarksTheItemExaminedWithOrWithoutATask)
{
    GameFixture game = Hall();
    // Only the statue gets an examine task, so the lamp goes down the path without one in the same
    // game.
    game.Procedure(50, Steps({TraceRow(50)})).Verb(kStatue, 2, 1, 50);
    Play(game);
    ExamineItem(session, kLamp, ItemType::Object);
    EXPECT_TRUE(HasProperty(session, kLamp, ItemType::Object, kPropertyExamined));
    // This has to be checked before the statue is examined, because the marker of that later turn
    // would stay in the trace.
    EXPECT_FALSE(TurnEnded()) << "examining without a task ends no turn";
    ExamineItem(session, kStatue, ItemType::Scenery);
    EXPECT_TRUE(HasProperty(session, kStatue, ItemType::Scenery, kPropertyExamined));
    EXPECT_TRUE(TurnEnded());
}

// --- Take and Drop ---

struct TakeCase {
    const char* name;
    int n;
    int type;
    // Adds a take row for the item itself, leading to procedure 51.
    bool ownTask;
    // Adds a take row for the hall, leading to procedure 52, which serves items that have no task
    // of their own.
    bool roomTask;
    const char* context;   // the task's context; nullptr: no task ran
    bool refused;
    const char* narration; // after the turn
    // Room number in the lamp's row afterwards; kInventory stands in the same field when the lamp
    // is carried.
    int lampRoomAfter;
};

void PrintTo(const TakeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TakeTest : public PlayerActionsTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakeTest, TaskThenRoomTaskThenTheDefault)
{
    const TakeCase& c = GetParam();
    GameFixture game = Hall();
    // Both procedures exist in every case, so the verb rows alone decide which one runs.
    game.Procedure(51, Steps({TraceRow(51)})).Procedure(52, Steps({TraceRow(52)}));
    if (c.ownTask)
        game.Verb(c.n, c.type, 2, 51);
    if (c.roomTask)
        game.Verb(kHall, 4, 2, 52);
    Play(game);
    TakeItem(session, c.n, ToItemType(c.type));
    EXPECT_EQ(CursorShown(), c.refused ? 1 : 0);
    EXPECT_EQ(TurnEnded(), !c.refused);
    std::vector<std::string> expected;
    if (c.context != nullptr)
        expected.push_back(c.context);
    // With a null context the expected list is empty, which also proves that neither task ran.
    EXPECT_EQ(TaskTrace(), expected);
    EXPECT_EQ(Narration(), c.narration);
    // A task replaces the default move. When procedure 51 or 52 runs and only traces, the lamp is
    // still in the hall afterwards.
    EXPECT_EQ(ObjectRow(kLamp)->ORm, c.lampRoomAfter);
}

// The first case sets both tasks and expects only the line of 51, so the item's own task wins. The
// room's task still sees the item, but with the hall in the room field: 52: 10,1,0,0,3,3,0 against
// 51: 10,1,0,0,0,3,0. With neither task an object is taken, while scenery, a person and a room
// entry are refused.
INSTANTIATE_TEST_SUITE_P(
    Takes, TakeTest,
    ::testing::Values(
        TakeCase{"ObjectWithTask", kLamp, 1, true, true, "51: 10,1,0,0,0,3,0", false, "", kHall},
        TakeCase{"ObjectWithRoomTask", kLamp, 1, false, true, "52: 10,1,0,0,3,3,0", false, "", kHall},
        TakeCase{"ObjectByDefault", kLamp, 1, false, false, nullptr, false, "You take the brass lamp.", kInventory},
        TakeCase{"SceneryWithRoomTask", kStatue, 2, false, true, "52: 20,2,0,0,3,3,0", false, "", kHall},
        TakeCase{"SceneryRefused", kStatue, 2, false, false, nullptr, true, "", kHall},
        TakeCase{"PersonRefused", kGuard, 3, false, false, nullptr, true, "", kHall},
        TakeCase{"RoomEntryRefused", kHall, 4, false, false, nullptr, true, "", kHall}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerActionsTest, TakenObjectAppearsInTheInventoryList)
{
    Play(Hall());
    TakeItem(session, kLamp, ItemType::Object);
    const ItemList& inventory = Screen().inventory;
    // Looks for the number and type together, since the list can hold other things and numbers are
    // not unique across types.
    EXPECT_NE(std::find_if(inventory.begin(), inventory.end(),
                           [](const ListEntry& e) { return e.thing == TThing{kLamp, ItemType::Object}; }),
              inventory.end());
}

struct DropCase {
    const char* name;
    bool ownTask;
    bool roomTask;
    const char* context;
    const char* narration;
    int lampRoomAfter;
};

void PrintTo(const DropCase& c, std::ostream* os)
{
    *os << c.name;
}

class DropTest : public PlayerActionsTest, public ::testing::WithParamInterface<DropCase> {};

// There is no refused case here, unlike for taking: with or without a task a drop counts as a
// turn.
TEST_P(DropTest, AlwaysEndsATurn)
{
    const DropCase& c = GetParam();
    GameFixture game = Hall();
    game.Procedure(51, Steps({TraceRow(51)})).Procedure(52, Steps({TraceRow(52)}));
    if (c.ownTask)
        game.Verb(kLamp, 1, 3, 51);
    if (c.roomTask)
        game.Verb(kHall, 4, 3, 52);
    Play(game);
    // The lamp is put in the inventory directly. Going through TakeItem would end a turn of its
    // own, and its marker would satisfy the TurnEnded check whatever the drop did.
    MoveItem(session, kLamp, ItemType::Object, kInventory);
    DropItem(session, kLamp, ItemType::Object);
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(CursorShown(), 0);
    std::vector<std::string> expected;
    if (c.context != nullptr)
        expected.push_back(c.context);
    EXPECT_EQ(TaskTrace(), expected);
    EXPECT_EQ(Narration(), c.narration);
    EXPECT_EQ(ObjectRow(kLamp)->ORm, c.lampRoomAfter);
}

// In the two task cases the lamp stays in the inventory, because the task takes the place of the
// default drop. Only the last case moves it to the hall and narrates it.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Values(DropCase{"WithTask", true, true, "51: 10,1,0,0,0,3,0", "", kInventory},
                      DropCase{"WithRoomTask", false, true, "52: 10,1,0,0,3,3,0", "", kInventory},
                      DropCase{"ByDefault", false, false, nullptr, "You drop the brass lamp.", kHall}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Use and use-with ---

TEST_F(PlayerActionsTest, UseWithATaskRunsItForTheRoomEntryToo)
{
    GameFixture game = Hall();
    game.Procedure(53, Steps({TraceRow(53)})).Verb(kHall, 4, 7, 53);
    Play(game);
    SetActionMode(session, kModeUse);
    UseItem(session, kHall, ItemType::Room, "<Hall>");
    // The room entry keeps its own number and type here (3,4) and the room field is 0, the reverse
    // of what examine and talk pass for the same entry.
    EXPECT_EQ(TaskTrace(), std::vector<std::string>{"53: 3,4,0,0,0,3,0"});
    EXPECT_TRUE(TurnEnded());
    // An item with a use task is finished in one step, so no second item is asked for and the mode
    // stays as it was.
    EXPECT_EQ(session.State().actionMode, kModeUse);
}

TEST_F(PlayerActionsTest, UseWithoutTaskStartsAUseWith)
{
    Play(Hall());
    SetActionMode(session, kModeUse);
    UseItem(session, kLamp, ItemType::Object, "brass lamp");
    EXPECT_EQ(session.State().actionMode, kModeUseWith);
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Use brass lamp with...");
    EXPECT_EQ(session.Play().useWithItem, (TThing{kLamp, ItemType::Object}));
    // The mode to go back to is stored now, since the current mode has just been overwritten by
    // use-with.
    EXPECT_EQ(session.Play().returnMode, kModeUse);
    EXPECT_FALSE(TurnEnded());
    // Waiting for a second item is not a refusal, so the count stays at 0 even though no turn has
    // ended.
    EXPECT_EQ(CursorShown(), 0);
}

TEST_F(PlayerActionsTest, UnusedUseWithRestoresTheModeAndEndsNoTurn)
{
    Play(Hall());
    SetActionMode(session, kModeUse);
    UseItem(session, kLamp, ItemType::Object, "brass lamp");
    // No row joins the lamp and the statue, so the pair is refused. The mode and the status panel
    // still have to be put back, or the player would remain stuck in use-with.
    UseItemWith(session, kStatue, ItemType::Scenery);
    EXPECT_EQ(CursorShown(), 1);
    EXPECT_EQ(session.State().actionMode, kModeUse);
    EXPECT_EQ(session.Display().mainStatus.panels[0], "");
    EXPECT_FALSE(TurnEnded());
}

struct UseWithCase {
    const char* name;
    int target;
    int targetType;
    // Procedure stored in the U row; 0 is a valid value that runs nothing but still counts as a
    // match.
    int procedure;
    const char* context;
};

void PrintTo(const UseWithCase& c, std::ostream* os)
{
    *os << c.name;
}

class UseWithTest : public PlayerActionsTest, public ::testing::WithParamInterface<UseWithCase> {};

TEST_P(UseWithTest, RunsTheProcedureOfTheTwoItems)
{
    const UseWithCase& c = GetParam();
    GameFixture game = Hall();
    game.Procedure(54, Steps({TraceRow(54)}))
        .Add(TableId::U, {kLamp, 1, c.target, c.targetType, c.procedure});
    Play(game);
    // A mode other than use is set on purpose: ending in examine shows that the earlier mode is
    // remembered and not simply reset to use.
    SetActionMode(session, kModeExamine);
    UseItem(session, kLamp, ItemType::Object, "brass lamp");
    UseItemWith(session, c.target, ToItemType(c.targetType));
    std::vector<std::string> expected;
    if (c.context != nullptr)
        expected.push_back(c.context);
    EXPECT_EQ(TaskTrace(), expected);
    EXPECT_TRUE(TurnEnded()) << "a U row ends the turn even when its procedure is 0";
    EXPECT_EQ(session.State().actionMode, kModeExamine);
}

// A scenery target fills the second pair, as in 10,1,20,2,0,3,0. The room as target leaves that
// pair 0,0 and goes into the room field, as in 10,1,0,0,3,3,0.
INSTANTIATE_TEST_SUITE_P(
    Targets, UseWithTest,
    ::testing::Values(UseWithCase{"OnScenery", kStatue, 2, 54, "54: 10,1,20,2,0,3,0"},
                      UseWithCase{"OnTheRoom", kHall, 4, 54, "54: 10,1,0,0,3,3,0"},
                      UseWithCase{"ProcedureZero", kGuard, 3, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zolv
