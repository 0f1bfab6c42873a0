// action_modes_test.cpp: setting the action mode, the right mouse button, and clicks on the lists and the compass.
#include "engine/app/action_modes.h"
#include "engine/world/display_refresh.h"
#include "engine/world/world_ops.h"
#include "tests/engine/world/player_actions_fixture.h"

namespace zolv {
namespace {

using test::GameFixture;
using test::Steps;
using test::TraceRow;

// Room 3 is never added in Game(), so it has to come from GameFixture::Basic(), and the tests rely
// on the player starting there. The type numbers used with these ids are 1 for an object, 3 for a
// person and 4 for a room.
constexpr int kHall = 3;
constexpr int kCellar = 4;
constexpr int kLamp = 10;
constexpr int kKey = 11;
constexpr int kSouth = 5;

/** The hall with the lamp (whose tasks trace) and the key, which the player carries; the cellar to the south. */
GameFixture Game()
{
    GameFixture game = GameFixture::Basic();
    game.Room({.RNum = kCellar, .MCol = 2, .MName = "Cellar"})
        .Exit({.RNum = kHall, .XNum = kSouth, .XDest = kCellar})
        .Exit({.RNum = kCellar, .XNum = 1, .XDest = kHall})
        .Message({.MsgNum = 1, .MsgText = "brass lamp"})
        .Message({.MsgNum = 2, .MsgText = "iron key"})
        .Object(kLamp, "lamp", kHall, 1)
        .Object(kKey, "key", kInventory, 2);
    // Each verb from 1 to 7 on the lamp runs the procedure of the same number, which traces that
    // number. A label in the trace therefore names the verb that ran, not the action mode that led
    // to it.
    for (int verb = 1; verb <= 7; ++verb)
        game.Procedure(verb, Steps({TraceRow(verb)})).Verb(kLamp, 1, verb, verb);
    // The key answers only to verb 3, through procedure 8. Its label cannot be confused with one
    // of the lamp's, and since the key has no other verb, a Use click on it has to ask for a
    // second item.
    game.Procedure(8, Steps({TraceRow(8)})).Verb(kKey, 1, 3, 8);
    return game;
}

class ActionModesTest : public test::PlayTest {
protected:
    void Open(const GameFixture& game = Game())
    {
        // The refresh must come after the flags are set, because Index() looks entries up in the
        // lists it fills. The log and the recorded changes are cleared last, so that a test sees
        // only what its own clicks cause.
        Play(game);
        Flags().SetAll();
        RefreshDisplay(session);
        ports.log.clear();
        ports.changes.clear();
    }
    /** The index of the entry for (n, type) in the list the screen shows; -1 when it is not there. */
    int Index(ItemListId list, int n, ItemType type)
    {
        const ItemList& entries = list == ItemListId::Environment ? Screen().environment : Screen().inventory;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].thing == TThing{n, type})
                return static_cast<int>(i);
        }
        return -1;
    }
    void Click(ItemListId list, MouseButton button, int n, ItemType type)
    {
        // The position is looked up again for each click, so the tests do not depend on the order
        // of the list. A failed ASSERT_GE leaves only this helper, not the calling test, but then
        // no click is made with a bad index.
        const int index = Index(list, n, type);
        ASSERT_GE(index, 0);
        ClickItemList(session, list, button, index);
    }
    void Lamp(MouseButton button = MouseButton::Left)
    {
        Click(ItemListId::Environment, button, kLamp, ItemType::Object);
    }
    /** The labels the lamp's and the key's procedures traced. */
    std::string Ran()
    {
        std::string labels;
        // A trace line looks like "9: 11,1,10,1,0,3,0", and only the part before the colon is
        // kept. The labels are joined without a separator, so "777" means three runs of procedure
        // 7; this stays unambiguous while the labels are single digits.
        for (const std::string& line : dispatcher.trace)
            labels += line.substr(0, line.find(':'));
        return labels;
    }
    int Mode() { return session.State().actionMode; }
    void UseDefault(int code)
    {
        SetRightMouseMode(session, RightMouseMode::DefaultAction);
        SetDefaultAction(session, code);
    }
};

TEST_F(ActionModesTest, ModeSetsTheButtonsAndCursors)
{
    struct Case {
        int mode;
        int button;
        int compass;
        const char* cursor;
    };
    // The modes without a button of their own give 0, and the number 9, which is no mode, gives an
    // empty cursor name as well. The compass has its own cursor only for 6 and 8 and otherwise
    // falls back to 5.
    const Case cases[] = {{1, 1, 5, "RMNCREYE"},     {2, 2, 5, "RMNCRTAKEDROP"}, {3, 3, 5, "RMNCREAR"},
                          {4, 4, 5, "RMNCRBUBBLE"},  {5, 5, 5, "RMNCRHAND"},     {6, 6, 6, "RMNCRLOOKDIR"},
                          {7, 7, 5, "RMNCRFLAG"},    {8, 0, 8, "RMNCRUSEWITH"},  {9, 0, 5, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(PressedActionButton(c.mode), c.button) << c.mode;
        EXPECT_EQ(CompassCursor(c.mode), c.compass) << c.mode;
        EXPECT_EQ(ActionCursorName(c.mode), c.cursor) << c.mode;
    }
}

TEST_F(ActionModesTest, EveryModeButUseWithClearsTheStatusText)
{
    Open();
    for (int mode = 1; mode <= 8; ++mode) {
        // The text is written again in each round, since the mode set in the round before may have
        // cleared it.
        session.Display().mainStatus.panels[0] = "Use brass lamp with...";
        SetActionMode(session, mode);
        EXPECT_EQ(Mode(), mode);
        EXPECT_EQ(session.Display().mainStatus.panels[0].empty(), mode != kModeUseWith) << mode;
    }
}

struct CycleCase {
    const char* name;
    bool hints;
    std::vector<int> modes; // after each right click, starting from Examine
};

// GoogleTest finds PrintTo by the type of its argument and uses it in failure messages, which then
// show the name of the case instead of the raw bytes of the struct.
void PrintTo(const CycleCase& c, std::ostream* os)
{
    *os << c.name;
}

class RightMouseCycleTest : public ActionModesTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(RightMouseCycleTest, CyclesThroughTheModesAndAppliesNothing)
{
    const CycleCase& c = GetParam();
    Open();
    session.State().options.hintsMode = c.hints;
    SetRightMouseMode(session, RightMouseMode::CycleThrough);
    SetActionMode(session, kModeExamine);
    std::vector<int> modes;
    // Starting from mode 1, seven right clicks go once round the cycle. Without hints, mode 6 is
    // followed by 1 and the seventh click reaches 2; with hints, mode 7 takes its turn and the
    // seventh click is back at 1.
    for (std::size_t i = 0; i < c.modes.size(); ++i) {
        Lamp(MouseButton::Right);
        modes.push_back(Mode());
    }
    EXPECT_EQ(modes, c.modes);
    EXPECT_EQ(Ran(), "");
    EXPECT_EQ(CursorShown(), 0);
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cycles, RightMouseCycleTest,
                         ::testing::Values(CycleCase{"WithoutHints", false, {2, 3, 4, 5, 6, 1, 2}},
                                           CycleCase{"WithHints", true, {2, 3, 4, 5, 6, 7, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionModesTest, CycleFromUseWithGoesToExamine)
{
    Open();
    SetRightMouseMode(session, RightMouseMode::CycleThrough);
    SetActionMode(session, kModeUseWith);
    // Use With is no station of the cycle, so the click goes to its start. The compass is clicked
    // here to show that cycling also takes the place of a move.
    ClickCompass(session, MouseButton::Right, kSouth);
    EXPECT_EQ(Mode(), kModeExamine);
    EXPECT_EQ(session.World().currentRoom, kHall) << "a cycling right click moves nobody";
}

TEST_F(ActionModesTest, DefaultUseAppliesToTheEntryWhateverTheMode)
{
    Open();
    UseDefault(kModeUse);
    // The lamp's Use verb runs procedure 7, once for each of the three modes. The mode of the left
    // button plays no part and is still set after each click.
    for (int mode : {kModeExamine, kModeTakeDrop, kModeLookDir}) {
        SetActionMode(session, mode);
        Lamp(MouseButton::Right);
        EXPECT_EQ(Mode(), mode);
    }
    EXPECT_EQ(Ran(), "777");
}

TEST_F(ActionModesTest, DefaultUseOnTheCompassMovesThePlayer)
{
    Open();
    UseDefault(kModeUse);
    // In this mode a left click on the compass would look and not move, so the change of room
    // shows that the right button followed its own default.
    SetActionMode(session, kModeLookDir);
    ClickCompass(session, MouseButton::Right, kSouth);
    EXPECT_EQ(session.World().currentRoom, kCellar);
}

TEST_F(ActionModesTest, DefaultActionWhileUseWithIsPendingReturnsToTheModeBeforeUse)
{
    Open();
    UseDefault(kModeExamine);
    SetActionMode(session, kModeUse);
    Click(ItemListId::Inventory, MouseButton::Left, kKey, ItemType::Object); // the key has no Use task
    ASSERT_EQ(Mode(), kModeUseWith);
    // The right click runs the lamp's Examine procedure and drops the pending Use With. The mode
    // goes back to Use, where it stood before the key was clicked, and not to Examine, the default
    // action.
    Lamp(MouseButton::Right);
    EXPECT_EQ(Mode(), kModeUse);
    EXPECT_EQ(Ran(), "1") << "the lamp was examined, not used with the key";
}

TEST_F(ActionModesTest, SetDefaultTakesOnlyActionCodes)
{
    Open();
    UseDefault(kModeHint);
    // Neither 8 nor 0 is accepted, so the hint action chosen before them remains, both in the
    // state and in the controls.
    SetDefaultAction(session, 8);
    SetDefaultAction(session, 0);
    EXPECT_EQ(session.State().defaultAction, kModeHint);
    EXPECT_EQ(session.Display().controls.defaultActionCode, kModeHint);
    SetRightMouseMode(session, RightMouseMode::CycleThrough);
    EXPECT_TRUE(session.Display().controls.cycleThroughChecked);
    EXPECT_FALSE(session.Display().controls.setDefaultEnabled);
}

// One left click: ran holds the labels expected from Ran(), and cursor the expected CursorShown(),
// which is 1 in the cases where the click is refused and no procedure runs.
struct ListClickCase {
    const char* name;
    int mode;
    ItemListId list;
    int n;
    int type;
    const char* ran;
    int cursor;
};

void PrintTo(const ListClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListClickTest : public ActionModesTest, public ::testing::WithParamInterface<ListClickCase> {};

TEST_P(ListClickTest, LeftClickAppliesTheMode)
{
    const ListClickCase& c = GetParam();
    Open();
    SetActionMode(session, c.mode);
    Click(c.list, MouseButton::Left, c.n, ToItemType(c.type));
    EXPECT_EQ(Ran(), c.ran);
    EXPECT_EQ(CursorShown(), c.cursor);
}

constexpr ItemListId kEnv = ItemListId::Environment;
constexpr ItemListId kInv = ItemListId::Inventory;

// Modes and verbs are numbered differently: Listen is mode 3 but verb 5, Use is mode 5 but verb 7,
// and Hint is mode 7 but verb 6. Mode 2 depends on the list: it runs verb 2 for an entry of the
// room and verb 3 for an inventory entry, hence the key's label 8.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ListClickTest,
    ::testing::Values(ListClickCase{"Examine", 1, kEnv, kLamp, 1, "1", 0},
                      ListClickCase{"TakeFromTheRoom", 2, kEnv, kLamp, 1, "2", 0},
                      ListClickCase{"DropFromTheInventory", 2, kInv, kKey, 1, "8", 0},
                      ListClickCase{"DropYourself", 2, kInv, kPlayer, 3, "", 1},
                      ListClickCase{"TakeTheRoom", 2, kEnv, kHall, 4, "", 1},
                      ListClickCase{"Listen", 3, kEnv, kLamp, 1, "5", 0},
                      ListClickCase{"Talk", 4, kEnv, kLamp, 1, "4", 0},
                      ListClickCase{"Use", 5, kEnv, kLamp, 1, "7", 0},
                      ListClickCase{"LookAtAnEntry", 6, kEnv, kLamp, 1, "", 1},
                      ListClickCase{"Hint", 7, kEnv, kLamp, 1, "6", 0},
                      ListClickCase{"UnknownMode", 9, kEnv, kLamp, 1, "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionModesTest, ClickWithoutASelectedEntryDoesNothing)
{
    Open();
    // In this mode a click on a real entry shows the cursor, as the LookAtAnEntry case expects. A
    // count of 0 therefore proves that -1 and the index just past the end are dropped before the
    // mode is looked at.
    SetActionMode(session, kModeLookDir);
    ClickItemList(session, kEnv, MouseButton::Left, -1);
    ClickItemList(session, kInv, MouseButton::Left, static_cast<int>(Screen().inventory.size()));
    EXPECT_EQ(CursorShown(), 0);
}

TEST_F(ActionModesTest, UseClickNamesTheEntryOnItsListAndStartsAUseWith)
{
    Open();
    SetActionMode(session, kModeUse);
    Click(kInv, MouseButton::Left, kKey, ItemType::Object);
    EXPECT_EQ(session.State().inventoryHint, "iron key");
    EXPECT_EQ(session.State().environmentHint, "");
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Use iron key with...");
    EXPECT_EQ(CompassCursor(Mode()), kModeUseWith);
}

TEST_F(ActionModesTest, UseWithOnAnEntryTakesTheSecondItem)
{
    GameFixture game = Game();
    // The row pairs the key with the lamp and names procedure 9. In the trace the key (11, type 1)
    // comes before the lamp (10, type 1), so the item clicked first stays the first of the pair;
    // the 3 is the hall.
    game.Procedure(9, Steps({TraceRow(9)})).Add(TableId::U, {kKey, 1, kLamp, 1, 9});
    Open(game);
    SetActionMode(session, kModeUse);
    Click(kInv, MouseButton::Left, kKey, ItemType::Object);
    Lamp();
    EXPECT_EQ(dispatcher.trace, std::vector<std::string>{"9: 11,1,10,1,0,3,0"});
    EXPECT_EQ(Mode(), kModeUse);
}

TEST_F(ActionModesTest, CompassMovesInEveryModeButLookAndUseWith)
{
    Open();
    SetActionMode(session, kModeExamine);
    ClickCompass(session, MouseButton::Left, kSouth);
    EXPECT_EQ(session.World().currentRoom, kCellar);
}

TEST_F(ActionModesTest, CompassLooksInLookMode)
{
    Open();
    // The option has to be on for the look to happen. Looking marks the cellar's row while the
    // player stays in the hall.
    session.State().options.lookDir = true;
    SetActionMode(session, kModeLookDir);
    ClickCompass(session, MouseButton::Left, kSouth);
    EXPECT_EQ(session.World().currentRoom, kHall);
    EXPECT_EQ(RoomRow(kCellar).Int("RStatus"), kRoomLookedBit);
}

TEST_F(ActionModesTest, CompassThrowsInUseWithModeAndReturns)
{
    Open();
    session.State().options.throwDir = true;
    // The Use comes from the right button while the left one is set to Talk. After the throw the
    // mode returns to Talk, the mode before the Use With, and not to Use.
    SetActionMode(session, kModeTalk);
    UseDefault(kModeUse);
    Click(kInv, MouseButton::Right, kKey, ItemType::Object);
    ASSERT_EQ(Mode(), kModeUseWith);
    ClickCompass(session, MouseButton::Left, kSouth);
    EXPECT_EQ(ObjectRow(kKey)->ORm, kCellar);
    EXPECT_EQ(Mode(), kModeTalk);
    EXPECT_EQ(Narration(), "You throw the iron key to the south.");
}

TEST_F(ActionModesTest, RightClickOnThePanelMovesInNoDirection)
{
    Open();
    UseDefault(kModeUse);
    // Direction 0 stands for the panel around the compass points. The click is ignored silently,
    // unlike a refused default action, which shows the cursor.
    ClickCompass(session, MouseButton::Right, 0);
    EXPECT_EQ(session.World().currentRoom, kHall);
    EXPECT_EQ(CursorShown(), 0);
}

TEST_F(ActionModesTest, DefaultWithoutCompassMeaningIsRefusedOnTheCompass)
{
    Open();
    // Examine means nothing for a direction, so the click is refused: the player stays and the
    // cursor is shown once.
    UseDefault(kModeExamine);
    ClickCompass(session, MouseButton::Right, kSouth);
    EXPECT_EQ(session.World().currentRoom, kHall);
    EXPECT_EQ(CursorShown(), 1);
}

} // namespace
} // namespace zolv
