// world_ops_test.cpp: moving objects, people and scenery, item locations, light sources and the invalid-action cursor.
#include "engine/world/item_values.h"
#include "engine/world/world_ops.h"
#include "tests/engine/world/world_fixture.h"

namespace zolv {
namespace {

using test::FlagText;

/** Rooms 3 (the player's), 4 and 5; object 10 and person 7 wherever the case puts them. */
test::GameFixture ThreeRooms()
{
    test::GameFixture game = test::GameFixture::Basic();
    game.Room({.RNum = 4, .MCol = 2}).Room({.RNum = 5, .MCol = 3});
    return game;
}

// Type 1 moves object 10 and type 3 moves person 7. The flags use the letters of FlagText, with
// "-" for none.
struct MoveCase {
    const char* name;
    int type;
    int from;
    int to;
    const char* flags;
};

// The tests below that use TEST_F share this fixture for its session only. They must not call
// GetParam, which has a value only inside TEST_P.
class MoveFlagsTest : public test::WorldTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveFlagsTest, MarksWhatShowsTheOldAndNewPlace)
{
    const MoveCase& c = GetParam();
    test::GameFixture game = ThreeRooms();
    // Both items exist in every case. The one that is not moved waits in room 4, away from the
    // player in room 3.
    game.Object(10, "lamp", c.type == 1 ? c.from : 4).Person(7, "guard", c.type == 3 ? c.from : 4);
    Start(game);
    MoveItem(session, c.type == 1 ? 10 : 7, ToItemType(c.type), c.to);
    // The whole text is compared, so a flag too many fails the case just as a missing one does.
    EXPECT_EQ(FlagText(Flags()), c.flags);
    EXPECT_TRUE(ItemIsInRoom(session, c.type == 1 ? 10 : 7, ToItemType(c.type), c.to));
}

// Room 3 is the player's, so a move that touches it marks the environment, and a person's move
// marks the description too. Room 1 is the inventory: taking the lamp from 3 to 1 gives "EI",
// while dropping it from 1 into room 5 gives only "I", because that room is out of sight.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveFlagsTest,
    ::testing::Values(MoveCase{"ObjectIntoCurrentRoom", 1, 4, 3, "E"}, MoveCase{"ObjectOutOfCurrentRoom", 1, 3, 5, "E"},
                      MoveCase{"ObjectBetweenOtherRooms", 1, 4, 5, "-"}, MoveCase{"ObjectTaken", 1, 3, 1, "EI"},
                      MoveCase{"ObjectDroppedElsewhere", 1, 1, 5, "I"},
                      MoveCase{"PersonIntoCurrentRoom", 3, 4, 3, "DE"},
                      MoveCase{"PersonBetweenOtherRooms", 3, 4, 5, "-"},
                      MoveCase{"PersonLeavesCurrentRoom", 3, 3, 4, "DE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveFlagsTest, PersonRemembersTheRoomLeft)
{
    test::GameFixture game = ThreeRooms();
    game.Person(7, "guard", 4);
    Start(game);
    MoveItem(session, 7, ItemType::Person, 5);
    const PplRow* guard = session.Db().Memory().mtPpl.Find(7);
    // The fatal check ends the test here, before a missing row could be dereferenced below.
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->PRm, 5);
    EXPECT_EQ(guard->PPrevRm, 4);
    EXPECT_EQ(session.World().currentRoom, 3) << "only the player's move changes the current room";
}

// Three refusals in turn: an item number the game lacks, a type that cannot be moved, and a room
// number beyond the 16-bit maximum of 32767. The lamp must still be in room 4 afterwards.
TEST_F(MoveFlagsTest, UnknownItemsAndTypesMoveNothing)
{
    Start(ThreeRooms().Object(10, "lamp", 4));
    MoveItem(session, 99, ItemType::Object, 5);
    MoveItem(session, 10, ItemType::Room, 5);
    MoveItem(session, 10, ItemType::Object, 40000);
    EXPECT_TRUE(ItemIsInRoom(session, 10, ItemType::Object, 4));
    EXPECT_EQ(FlagText(Flags()), "-");
}

TEST_F(MoveFlagsTest, PlayerIsNotMovedIntoARoomOffTheMap)
{
    test::GameFixture game = ThreeRooms();
    // Room 6 exists in the game, so the refusal comes from its level 0 and not from a failed
    // lookup.
    game.Room({.RNum = 6, .MLevel = 0});
    Start(game);
    MoveItem(session, kPlayer, ItemType::Person, 6);
    EXPECT_EQ(session.World().currentRoom, 3);
    EXPECT_TRUE(ItemIsInRoom(session, kPlayer, ItemType::Person, 3));
    EXPECT_EQ(FlagText(Flags()), "-");
    // Start clears the recorded calls, so an entry here could only come from the refused move.
    EXPECT_TRUE(map.calls.empty());
}

class SceneryTest : public test::WorldTest {
protected:
    /** Scenery 20 stands in rooms 4 and 5, with different descriptions per row; scenery 21 only in Limbo. */
    void StartScenery()
    {
        test::GameFixture game = ThreeRooms();
        // The row for room 5 is added before the one for room 4, so a test can tell the lowest
        // room number from the first row added.
        game.Scenery(20, 5, "statue (5)", 55).Scenery(20, 4, "statue (4)", 44).Scenery(21, kLimbo, "ghost", 0);
        Start(game);
    }
    std::vector<std::int16_t> Rooms(int s) { return session.Db().Memory().SceneryRooms(static_cast<std::int16_t>(s)); }
};

TEST_F(SceneryTest, MovingSceneryAddsARoomCopiedFromItsLowestRow)
{
    StartScenery();
    MoveItem(session, 20, ItemType::Scenery, 3);
    EXPECT_EQ(Rooms(20), (std::vector<std::int16_t>{3, 4, 5}));
    const ScenRow* added = session.Db().Memory().mtScen.Find({20, 3});
    ASSERT_NE(added, nullptr);
    // The text and message 44 come from the row of room 4, the lowest of rooms 4 and 5.
    EXPECT_EQ(added->SDesc, "statue (4)");
    EXPECT_EQ(added->SListMsg, 44);
    EXPECT_EQ(added->SClass, 0);
    EXPECT_FALSE(added->SCUse);
    EXPECT_EQ(FlagText(Flags()), "E");
}

// The three calls cover a room that already has the scenery, the inventory, and scenery 99, which
// has no rows and must not gain one.
TEST_F(SceneryTest, AddingWhereItStandsOrToTheInventoryChangesNothing)
{
    StartScenery();
    AddSceneryToRoom(session, 20, 4);
    AddSceneryToRoom(session, 20, kInventory);
    AddSceneryToRoom(session, 99, 3);
    EXPECT_EQ(Rooms(20), (std::vector<std::int16_t>{4, 5}));
    EXPECT_TRUE(Rooms(99).empty());
    EXPECT_EQ(FlagText(Flags()), "-");
}

TEST_F(SceneryTest, LimboIsARoomSceneryCanBeAddedTo)
{
    StartScenery();
    AddSceneryToRoom(session, 20, kLimbo);
    EXPECT_EQ(Rooms(20), (std::vector<std::int16_t>{2, 4, 5}));
}

TEST_F(SceneryTest, RemovingFromOneOfSeveralRoomsDeletesThatRow)
{
    StartScenery();
    MoveItem(session, 20, ItemType::Scenery, 3);
    // The move into room 3 has already marked the environment. Without this reset the last check
    // would pass even if the removal marked nothing.
    Flags() = {};
    RemoveSceneryFromRoom(session, 20, 3);
    EXPECT_EQ(Rooms(20), (std::vector<std::int16_t>{4, 5}));
    EXPECT_EQ(FlagText(Flags()), "E");
}

// The first removal leaves room 5, so the row of room 4 is simply deleted. The second would leave
// no row at all, so the scenery goes to Limbo and keeps the description of room 5.
TEST_F(SceneryTest, RemovingFromTheOnlyRoomSendsItToLimbo)
{
    StartScenery();
    RemoveSceneryFromRoom(session, 20, 4);
    RemoveSceneryFromRoom(session, 20, 5);
    EXPECT_EQ(Rooms(20), (std::vector<std::int16_t>{kLimbo}));
    EXPECT_EQ(session.Db().Memory().mtScen.Find({20, kLimbo})->SDesc, "statue (5)");
    EXPECT_EQ(FlagText(Flags()), "-") << "neither room is the current one";
}

TEST_F(SceneryTest, RemovingFromLimboWhenItIsTheOnlyRoomChangesNothing)
{
    StartScenery();
    RemoveSceneryFromRoom(session, 21, kLimbo);
    // Scenery 21 does not stand in room 4, so this call finds nothing to remove.
    RemoveSceneryFromRoom(session, 21, 4);
    EXPECT_EQ(Rooms(21), (std::vector<std::int16_t>{kLimbo}));
}

TEST_F(SceneryTest, SceneryIsInEachOfItsRooms)
{
    StartScenery();
    EXPECT_TRUE(ItemIsInRoom(session, 20, ItemType::Scenery, 4));
    EXPECT_TRUE(ItemIsInRoom(session, 20, ItemType::Scenery, 5));
    EXPECT_FALSE(ItemIsInRoom(session, 20, ItemType::Scenery, 3));
}

TEST_F(MoveFlagsTest, ARoomIsNeverInARoom)
{
    Start(ThreeRooms());
    EXPECT_FALSE(ItemIsInRoom(session, 3, ItemType::Room, 3));
    // Type 9 stands for a code outside the known item types, and it is answered with false like a
    // room.
    EXPECT_FALSE(ItemIsInRoom(session, 3, ToItemType(9), 3));
}

struct LightCase {
    const char* name;
    int type;    // of the light source
    int number;
    int room;    // where it is
    int asked;   // the room asked about
    bool light;
};

class LightSourceTest : public test::WorldTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightSourceTest, FindsTheSourcesThatCount)
{
    const LightCase& c = GetParam();
    test::GameFixture game = ThreeRooms();
    // Items not under test go to room 5, which no case asks about. The number check keeps the
    // torchbearer there when the source is the player, person 1. Only the item named in the verb
    // row carries the light property.
    game.Object(10, "lamp", c.type == 1 ? c.room : 5)
        .Scenery(20, c.type == 2 ? c.room : 5, "fire")
        .Person(7, "torchbearer", c.type == 3 && c.number == 7 ? c.room : 5)
        .Verb(c.number, c.type, 14, 2);  // property 1 set; the player is in room 3
    Start(game);
    EXPECT_EQ(RoomHasLightSource(session, c.asked), c.light);
}

// A carried lamp does not count even for the player's own room 3. The player as a source lights
// room 3 but not room 4.
INSTANTIATE_TEST_SUITE_P(
    Sources, LightSourceTest,
    ::testing::Values(LightCase{"ObjectInRoom", 1, 10, 4, 4, true}, LightCase{"ObjectElsewhere", 1, 10, 5, 4, false},
                      LightCase{"CarriedObject", 1, 10, kInventory, 3, false},
                      LightCase{"SceneryInRoom", 2, 20, 4, 4, true}, LightCase{"PersonInRoom", 3, 7, 4, 4, true},
                      LightCase{"PlayerInCurrentRoom", 3, 1, 3, 3, true},
                      LightCase{"PlayerLightsOnlyTheCurrentRoom", 3, 1, 3, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveFlagsTest, InvalidActionCursorShowsForHalfASecond)
{
    Start(ThreeRooms());
    ShowInvalidActionCursor(session);
    // Comparing the whole log fixes the order as well: the wait must fall between the two cursor
    // changes, and the normal cursor must come back last.
    EXPECT_EQ(ports.log, (std::vector<std::string>{"no-drop cursor", "wait 500", "normal cursor"}));
}

} // namespace
} // namespace zolv
