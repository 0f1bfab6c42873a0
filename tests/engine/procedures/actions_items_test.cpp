// actions_items_test.cpp: item values, attitudes, Active Tasks and Messages, moves, counts and the decisions.
#include "engine/world/item_values.h"
#include "tests/engine/procedures/actions_test_support.h"

namespace zolv::test {
namespace {

// Adds to the shared action game the rows these tests need. GV6 = 2, GV7 = 7 and GV8 = 4 serve as
// indirect values, so a case that names GV6 should act with 2.
class ActionItemsTest : public ActionsTest {
protected:
    void SetUp() override
    {
        // The rows must be added before Start, which builds the session from the game.
        GameFixture game = ActionGame();
        game.Verb(1, 1, 14, 0).Verb(2, 3, 15, 0).GV(6, 2).GV(7, 7).GV(8, 4);
        Start(game);
    }
    int Appearance(int n, ItemType t) { return GetAppearance(session, n, t); }
    int State(int n, ItemType t) { return GetState(session, n, t); }
};

// The cases cover the three ways to name a value. P2 = 1 takes P4 itself, P2 = 2 reads the GV in
// P4, and a context item (P1 = 5) reads the GV even when P2 is 1. So {1, 5, 1, 0, 6} sets 2, the
// content of GV6, and not 6.
TEST_F(ActionItemsTest, AppearanceAndState)
{
    struct Case {
        const char* name;
        int code;
        std::array<int, 6> parms;
        ProcedureContext context;
        int appearance; // of the Guard
        int state;      // of the lamp
    };
    const ProcedureContext none{};
    // The Subject is the Guard (2, type 3) and the Object is the lamp (1, type 1), both with room
    // 3 as the Action Room and Person Room.
    const ProcedureContext guard{2, 3, 1, 1, 3, 3, 0};
    const Case cases[] = {
        {"appearance by number", 2, {2, 3, 1, 0, 2}, none, 2, 1},
        {"appearance from GV6", 2, {2, 3, 2, 0, 6}, none, 2, 1},
        {"context Subject reads GV P4 whatever P2", 2, {1, 5, 1, 0, 6}, guard, 2, 1},
        {"value without a definition", 2, {2, 3, 1, 0, 9}, none, 1, 1},
        {"item number below 1", 2, {0, 3, 1, 0, 2}, none, 1, 1},
        {"unresolved context slot", 2, {7, 5, 1, 0, 6}, guard, 1, 1},
        {"state by number", 3, {1, 1, 1, 0, 2}, none, 1, 2},
        {"state of the context Object", 3, {2, 5, 1, 0, 6}, guard, 1, 2},
    };
    for (const Case& c : cases) {
        SetContext(session, c.context.subjectNum, c.context.subjectType, c.context.objectNum, c.context.objectType,
                   c.context.actionRoom, c.context.personRoom, c.context.direction);
        // Both values go back to 1 before each case, so an expected 1 means that the action left
        // the item alone. Each case checks both items, which also catches a change to the wrong
        // one.
        SetAppearance(session, 2, ItemType::Person, 1);
        SetState(session, 1, ItemType::Object, 1);
        EXPECT_EQ(Act(c.code, c.parms), kActionDone) << c.name;
        EXPECT_EQ(Appearance(2, ItemType::Person), c.appearance) << c.name;
        EXPECT_EQ(State(1, ItemType::Object), c.state) << c.name;
    }
}

TEST_F(ActionItemsTest, Properties)
{
    // P0 sets or unsets, P2 is the property, and P4 and P5 are the item's number and type.
    Act(4, {1, 0, 4, 0, 1, 1});
    EXPECT_TRUE(HasProperty(session, 1, ItemType::Object, 4));
    Act(4, {2, 0, 4, 0, 1, 1});
    EXPECT_FALSE(HasProperty(session, 1, ItemType::Object, 4));
    // Object 1 becomes the Subject. For a context item the property number is read from a GV, so
    // the 8 below leads to property 4.
    SetContext(session, 1, 1, 0, 0, 3, 3, 0);
    Act(4, {1, 0, 8, 0, 1, 5}); // the property in GV8 for the context Subject
    EXPECT_TRUE(HasProperty(session, 1, ItemType::Object, 4));
    Act(4, {0, 0, 8, 0, 1, 5});
    EXPECT_FALSE(HasProperty(session, 1, ItemType::Object, 4)) << "any P0 but 1 unsets";
    Act(4, {1, 0, 4, 0, 0, 1});
    EXPECT_FALSE(HasProperty(session, 1, ItemType::Object, 4)) << "number below 1";
}

TEST_F(ActionItemsTest, PlainMoveTakesTheParametersAsTheyStand)
{
    Act(5, {1, 1, 4});
    EXPECT_EQ(ObjectRoom(1), 4);
    Act(5, {3, 3, 7});
    EXPECT_EQ(PersonRoom(3), 7);
    // If P1 = 5 were taken as the context, the Subject, object 3, would move to room 7. It must
    // stay in room 4, and so must object 1.
    SetContext(session, 3, 1, 0, 0, 3, 3, 0);
    Act(5, {1, 5, 7});
    EXPECT_EQ(ObjectRoom(1), 4) << "P1 = 5 is no context slot here";
    EXPECT_EQ(ObjectRoom(3), 4);
}

TEST_F(ActionItemsTest, DecisionsOfMoveLookAndThrow)
{
    // P0 chooses between allowing (0) and preventing (1), and P1 between reported (1) and silent
    // (2). The codes 6, 28 and 37 read them alike but each stores its own result.
    const std::pair<std::array<int, 6>, Decision> cases[] = {{{0, 1}, Decision::AllowReported},
                                                             {{0, 2}, Decision::AllowSilent},
                                                             {{1, 1}, Decision::PreventReported},
                                                             {{1, 2}, Decision::PreventSilent}};
    PlayState& play = session.Play();
    for (const auto& [parms, decision] : cases) {
        play = PlayState{};
        Act(6, parms);
        EXPECT_EQ(play.lastMoveResult, decision);
        Act(28, parms);
        EXPECT_EQ(play.lastLookResult, decision);
        Act(37, parms);
        EXPECT_EQ(play.lastThrowResult, decision);
    }
    // In a fresh PlayState all three decisions are PreventSilent. After a look is allowed, the
    // other two must still have that value.
    play = PlayState{};
    Act(28, {0, 1});
    EXPECT_EQ(play.lastMoveResult, Decision::PreventSilent) << "each code sets only its own decision";
    EXPECT_EQ(play.lastThrowResult, Decision::PreventSilent);
}

// The fountain is scenery 2 and starts in room 3, and the statue is scenery 1 and starts in rooms
// 4 and 7. Both lists are checked in each case, so a change to the wrong scenery shows up.
TEST_F(ActionItemsTest, CopyAndDeleteScenery)
{
    struct Case {
        const char* name;
        int code;
        std::array<int, 6> parms;
        std::vector<int> fountain;
        std::vector<int> statue;
    };
    // For copying, P2 = 1 takes the room from P4, 2 takes the Action Room (P4 = 1) or the Person
    // Room (P4 = 2), and 3 reads the GV in P4. Scenery is never left without a room: taking the
    // fountain out of room 3 puts it in room 2, Limbo.
    const Case cases[] = {
        {"copy to a room", 8, {2, 2, 1, 0, 4}, {3, 4}, {4, 7}},
        {"copy to the Action Room", 8, {2, 2, 2, 0, 1}, {3, 6}, {4, 7}},
        {"copy to the Person Room", 8, {2, 2, 2, 0, 2}, {3, 5}, {4, 7}},
        {"copy to the room in GV7", 8, {2, 2, 3, 0, 7}, {3, 7}, {4, 7}},
        {"unknown room source", 8, {2, 2, 4, 0, 4}, {3}, {4, 7}},
        {"not scenery", 8, {2, 1, 1, 0, 4}, {3}, {4, 7}},
        {"copy the context Subject", 8, {1, 5, 1, 0, 5}, {3}, {4, 5, 7}},
        {"delete from one of its rooms", 9, {1, 2, 1, 0, 7}, {3}, {4}},
        {"delete from its only room sends it to Limbo", 9, {2, 2, 1, 0, 3}, {2}, {4, 7}},
        {"delete from a room it is not in", 9, {2, 2, 1, 0, 4}, {3}, {4, 7}},
    };
    const MtScen start = session.Db().Memory().mtScen;
    for (const Case& c : cases) {
        // Each case starts from the saved table, because copies and deletions would otherwise pile
        // up from one case to the next.
        session.Db().Memory().mtScen = start;
        SetContext(session, 1, 2, 0, 0, 6, 5, 0);
        Act(c.code, c.parms);
        EXPECT_EQ(SceneryRooms(2), c.fountain) << c.name;
        EXPECT_EQ(SceneryRooms(1), c.statue) << c.name;
    }
}

// An Active Task is the row with verb number 11 of an item. P2 = 1 stores P3 itself, and P2 = 2
// stores the content of the GV in P3, here GV3 = 12.
TEST_F(ActionItemsTest, ActiveTasks)
{
    Table& verbs = session.Db().Get(TableId::V);
    Act(21, {1, 1, 1, 5});
    EXPECT_EQ(Verb(1, 1, 11), 5);
    Act(21, {1, 1, 2, 3});
    EXPECT_EQ(Verb(1, 1, 11), 12) << "from GV3";
    // -1 and 32768 are the first values outside the range on either side. The 12 stored before
    // must survive both.
    Act(21, {1, 1, 1, -1});
    Act(21, {1, 1, 1, 32768});
    EXPECT_EQ(Verb(1, 1, 11), 12) << "values outside 0 to 32767 do nothing";
    Act(21, {1, 1, 1, 0});
    EXPECT_EQ(Verb(1, 1, 11), -99) << "0 deletes the row";
    // Deleting a second time must do nothing, and -99 is what Verb reports for a row that is not
    // there.
    Act(21, {1, 1, 1, 0});
    EXPECT_EQ(Verb(1, 1, 11), -99);
    // Object 3 gets a new row here, whereas messages are only stored in rows that exist.
    Act(21, {3, 1, 1, 5});
    const std::optional<Row> appended = verbs.Find("INum;IType;VerbNum", {3, 1, 11});
    // ASSERT ends the test before the empty optional would be read.
    ASSERT_TRUE(appended.has_value());
    EXPECT_EQ(appended->Int("ProgNum"), 5);
    EXPECT_EQ(appended->Int("VUnused"), -1);
    SetContext(session, 4, 4, 0, 0, 3, 3, 0);
    // 32767 is the highest value allowed and must still be stored.
    Act(21, {1, 5, 1, 32767});
    EXPECT_EQ(Verb(4, 4, 11), 32767) << "the context Subject, a room";
}

// An Active Message is the row with verb number 17 of a person. Unlike an Active Task, it gets no
// new row when none exists, and 0 is stored instead of deleting the row.
TEST_F(ActionItemsTest, ActiveMessages)
{
    Act(34, {2, 3, 1, 12});
    EXPECT_EQ(Verb(2, 3, 17), 12);
    EXPECT_TRUE(Flags().description) << "the Guard stands in the current room";
    // Cleared so that the flag raised for the Guard cannot be mistaken for one raised by the
    // Cook's change.
    Flags() = RefreshFlags{};
    Act(34, {3, 3, 2, 3});
    EXPECT_EQ(Verb(3, 3, 17), 12);
    EXPECT_FALSE(Flags().description) << "the Cook is elsewhere";
    Act(34, {1, 3, 1, 5});
    EXPECT_EQ(Verb(1, 3, 17), -99) << "no row is created";
    Act(34, {1, 1, 1, 5});
    EXPECT_EQ(Verb(1, 1, 17), -99) << "only people";
    Act(34, {2, 3, 1, 40000});
    EXPECT_EQ(Verb(2, 3, 17), 12);
    Act(34, {2, 3, 1, 0});
    EXPECT_EQ(Verb(2, 3, 17), 0) << "0 is stored, the row stays";
}

TEST_F(ActionItemsTest, GeneralMove)
{
    struct Case {
        const char* name;
        std::array<int, 6> parms;
        int lampRoom;
    };
    // P0 and P1 name the item to move, P2 the kind of destination, and P4 and P5 the destination.
    // With kind 5, P4 picks a context slot: 2 is the Object, object 3 in room 4, and 3 is the
    // Action Room, 7. A destination that cannot be found leaves the lamp in room 3.
    const Case cases[] = {
        {"to a room", {1, 1, 1, 0, 5}, 5},
        {"to the room of an object", {1, 1, 2, 0, 3, 1}, 4},
        {"to the lowest room of a scenery", {1, 1, 3, 0, 1, 2}, 4},
        {"to the room of a person", {1, 1, 4, 0, 3, 3}, 4},
        {"to the room of the context Object", {1, 1, 5, 0, 2, 5}, 4},
        {"to the context Action Room", {1, 1, 5, 0, 3, 5}, 7},
        {"to the room in GV7", {1, 1, 6, 0, 7}, 7},
        {"to the room of an object that does not exist", {1, 1, 2, 0, 9, 1}, 3},
        {"to the room of a scenery that does not exist", {1, 1, 3, 0, 9, 2}, 3},
        {"unknown destination source", {1, 1, 7, 0, 5}, 3},
        {"item number below 1", {0, 1, 1, 0, 5}, 3},
        {"the context Subject", {1, 5, 1, 0, 6}, 6},
    };
    for (const Case& c : cases) {
        // The lamp goes back to room 3 directly in the table, not through the action under test.
        // An expected 3 therefore means no move took place.
        session.Db().Memory().mtObj.Edit(1)->ORm = 3;
        SetContext(session, 1, 1, 3, 1, 7, 3, 0);
        Act(26, c.parms);
        EXPECT_EQ(ObjectRoom(1), c.lampRoom) << c.name;
    }
}

// P0 = 1 gives the knowledge numbered in P2 and 2 takes it away, with P4 and P5 naming the person.
// The last call names the Object, which is object 1, so the Guard's knowledge must not change.
TEST_F(ActionItemsTest, Knowledge)
{
    Act(30, {1, 0, 1, 0, 2, 3});
    EXPECT_TRUE(HasKnowledge(session, 2, 1));
    Act(30, {2, 0, 1, 0, 2, 3});
    EXPECT_FALSE(HasKnowledge(session, 2, 1));
    SetContext(session, 2, 3, 1, 1, 3, 3, 0);
    Act(30, {1, 0, 1, 0, 1, 5});
    EXPECT_TRUE(HasKnowledge(session, 2, 1)) << "the context Subject";
    Act(30, {2, 0, 1, 0, 2, 5});
    EXPECT_TRUE(HasKnowledge(session, 2, 1)) << "the context Object is no person";
}

TEST_F(ActionItemsTest, AttitudesAreClampedAndShownOnlyWhenChanged)
{
    struct Case {
        const char* name;
        std::array<int, 6> parms;
        int before;
        int after;
    };
    // P0 = 1 sets the attitude from P4, 2 raises it by one, 3 lowers it by one, and another value
    // makes it 0. The result is held within -1 to 1, so P4 = 9 ends at 1, and -32767 raised by one
    // is still far below the range and ends at -1.
    const Case cases[] = {
        {"set hostile", {1, 0, 2, 3, 1}, 0, -1},
        {"set friendly", {1, 0, 2, 3, 3}, 0, 1},
        {"set beyond friendly", {1, 0, 2, 3, 9}, 0, 1},
        {"improve friendly stays", {2, 0, 2, 3}, 1, 1},
        {"improve neutral", {2, 0, 2, 3}, 0, 1},
        {"worsen hostile stays", {3, 0, 2, 3}, -1, -1},
        {"worsen neutral", {3, 0, 2, 3}, 0, -1},
        {"unknown way makes neutral", {4, 0, 2, 3}, 1, 0},
        {"stored value far out is clamped", {2, 0, 2, 3}, -32767, -1},
    };
    std::vector<int> shown;
    session.Runner().actions.hooks.showAttitude = [&](int a) { shown.push_back(a); };
    ConversationWindowState& window = session.Runner().actions.conversation;
    // The window is set up as showing the Guard with the attitude panel, so that a changed
    // attitude has somewhere to appear.
    window.showing = true;
    window.attitudePanel = true;
    window.partner = 2;
    window.partnerType = 3;
    Table& verbs = session.Db().Get(TableId::V);
    for (const Case& c : cases) {
        // The starting value is written straight into the row, which also allows values the action
        // itself would never store, such as -32767.
        std::optional<Row> row = verbs.Find("INum;IType;VerbNum", {2, 3, 16});
        row->Set("ProgNum", c.before);
        verbs.Post(*row);
        shown.clear();
        Act(31, c.parms);
        EXPECT_EQ(Verb(2, 3, 16), c.after) << c.name;
        // The hook must be called once with the new value, or not at all when the value stayed the
        // same.
        EXPECT_EQ(shown, c.after == c.before ? std::vector<int>{} : std::vector<int>{c.after}) << c.name;
    }
}

// Being shown and being stored are separate. The Cook's and the Guard's attitudes both change in
// the table although neither change reaches the hook.
TEST_F(ActionItemsTest, AttitudeIsShownOnlyForThePartnerWithItsPanel)
{
    std::vector<int> shown;
    session.Runner().actions.hooks.showAttitude = [&](int a) { shown.push_back(a); };
    ConversationWindowState& window = session.Runner().actions.conversation;
    window = {.showing = true, .conversation = 1, .partner = 2, .partnerType = 3, .attitudePanel = true};
    Act(31, {3, 0, 3, 3});
    EXPECT_TRUE(shown.empty()) << "the Cook is not the partner";
    window.attitudePanel = false;
    Act(31, {2, 0, 2, 3});
    EXPECT_TRUE(shown.empty()) << "the panel is hidden";
    EXPECT_EQ(Verb(3, 3, 16), 0);
    EXPECT_EQ(Verb(2, 3, 16), 1);
    Act(31, {1, 0, 1, 3, 1});
    EXPECT_EQ(Verb(1, 3, 16), -99) << "no attitude row, nothing";
    Act(31, {1, 0, 1, 1, 1});
    EXPECT_EQ(Verb(1, 1, 16), -99);
}

TEST_F(ActionItemsTest, CountsDoNotCountThePlayer)
{
    struct Case {
        std::array<int, 6> parms;
        int count;
    };
    // P0 is the kind to count, P2 and P3 name the room, and P4 is the GV that takes the result.
    // Kind 4 counts the others together: in room 3 the kinds 1, 2 and 3 give 1 each and kind 4
    // gives 3. The unknown kind 9 stores 0.
    const Case cases[] = {
        {{1, 0, 3, 4, 1}, 1},  {{2, 0, 3, 4, 1}, 1}, {{3, 0, 3, 4, 1}, 1}, {{4, 0, 3, 4, 1}, 3},
        {{4, 0, 4, 4, 1}, 3},  {{2, 0, 7, 4, 1}, 1}, {{1, 0, 1, 4, 1}, 1}, {{3, 0, 1, 5, 1}, 1},
        {{4, 0, 2, 5, 1}, 3},  {{9, 0, 3, 4, 1}, 0}, {{4, 0, 5, 4, 1}, 0},
    };
    SetContext(session, 0, 0, 0, 0, 4, 3, 0);
    for (const Case& c : cases) {
        // -1 is no possible count, so it tells a stored 0 apart from an action that stored
        // nothing, as happens for room 0 below.
        SetGVRow(1, -1);
        Act(33, c.parms);
        EXPECT_EQ(GV(1), c.count) << c.parms[0] << " in " << c.parms[2] << "/" << c.parms[3];
    }
    SetGVRow(1, -1);
    Act(33, {4, 0, 0, 4, 1});
    EXPECT_EQ(GV(1), -1) << "no room";
}

TEST_F(ActionItemsTest, MovePersonGoesThroughTheHook)
{
    std::vector<std::string> moves;
    session.Runner().actions.hooks.movePerson = [&](int person, int direction, bool obey) {
        moves.push_back(std::to_string(person) + " " + std::to_string(direction) + (obey ? " obeying" : " ignoring"));
    };
    // The Subject is the Guard, the Object is object 1 and the Direction is 5. Direction 11 stands
    // for the context Direction, which makes the second move "3 5".
    SetContext(session, 2, 3, 1, 1, 3, 3, 5);
    // P4 = 2 makes the person obey, while 1 and 0 do not. The directions 12 and 0 and an item that
    // is no person must not reach the hook, so six calls leave three moves.
    Act(39, {2, 3, 3, 0, 2});
    Act(39, {3, 3, 11, 0, 1});
    Act(39, {1, 5, 10, 0, 0});
    Act(39, {2, 5, 3, 0, 2}); // the context Object is no person
    Act(39, {2, 3, 12, 0, 2});
    Act(39, {2, 3, 0, 0, 2});
    EXPECT_EQ(moves, (std::vector<std::string>{"2 3 obeying", "3 5 ignoring", "2 10 ignoring"}));
    // With the hook empty the action must still return as done and not call it.
    session.Runner().actions.hooks.movePerson = nullptr;
    EXPECT_EQ(Act(39, {2, 3, 3, 0, 2}), kActionDone) << "no player actions attached: nothing happens";
}

TEST_F(ActionItemsTest, StoreARoom)
{
    struct Case {
        const char* name;
        std::array<int, 6> parms;
        int stored;
    };
    // P2 is the GV that receives the room. For rooms (P1 = 4), P0 = 1 stores P4 itself, and the
    // path forms follow direction P3 from the room in P4 and P5. From room 3, direction 3 leads to
    // 4 and direction 1 to nothing, which stores 0. Room 2 has no exit rows and stores nothing.
    const Case cases[] = {
        {"a room number", {1, 4, 1, 0, 6}, 6},
        {"the room a path leads to", {2, 4, 1, 3, 3, 4}, 4},
        {"a path to nothing stores 0", {2, 4, 1, 1, 3, 4}, 0},
        {"a room without exit rows", {2, 4, 1, 1, 2, 4}, -1},
        {"a path from the context Action Room", {3, 4, 1, 7, 1, 5}, 3},
        {"a path in the context Direction", {2, 4, 1, 11, 3, 4}, 4},
        {"a direction outside 1 to 10", {2, 4, 1, 12, 3, 4}, -1},
        {"an object's room", {1, 1, 1}, 3},
        {"a scenery's lowest room", {1, 2, 1}, 4},
        {"a person's room", {3, 3, 1}, 4},
        {"the path form without a room", {7, 4, 1, 3, 0, 4}, -1},
        {"the context Subject's room", {1, 5, 1}, 4},
        {"the context Action Room", {3, 5, 1}, 4},
        {"an object that does not exist", {9, 1, 1}, -1},
        {"an item number below 1", {0, 1, 1}, -1},
    };
    for (const Case& c : cases) {
        // The Subject is object 3, the Action Room is 4 and the Direction is 3. Direction 11 in a
        // case is therefore read as 3 and leads from room 3 to room 4.
        SetContext(session, 3, 1, 0, 0, 4, 3, 3);
        // A result of 0 is a real answer, a path to nothing, so -1 marks the cases in which
        // nothing may be stored.
        SetGVRow(1, -1);
        Act(43, c.parms);
        EXPECT_EQ(GV(1), c.stored) << c.name;
    }
}

} // namespace
} // namespace zolv::test
