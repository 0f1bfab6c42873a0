// room_change_test.cpp: the player's move into a room: status, map parent, level tabs and the map calls in order.
#include "engine/world/world_ops.h"
#include "tests/engine/world/world_fixture.h"

namespace zolv {
namespace {

using test::FlagText;
using Calls = std::vector<std::string>;

// Follows one call, MoveItem on the player, and checks what it leaves in the world state, the room
// rows and the map. Start loads the small game, the move runs, and the recording map keeps its
// calls as text in the order they came, so the tests can compare the whole sequence. Most of that
// order matters: the room left is drawn before the room entered, rows are marked before the map
// draws them, and the selection frame is lifted first and put back last.
class RoomChangeTest : public test::WorldTest {
protected:
    /** The player in room 3 on level 1; room 4 beside it; room 8 on level 2 (tab hidden), room 9 drawn inside 8. */
    test::GameFixture Game()
    {
        test::GameFixture game = test::GameFixture::Basic();
        game.Level(2, 0)
            .Room({.RNum = 4, .MCol = 2, .RStatus = 2})
            .Room({.RNum = 8, .MLevel = 2})
            .Room({.RNum = 9, .MLevel = 2, .MDrawType = 2, .MParent = 8});
        return game;
    }
};

TEST_F(RoomChangeTest, EnteringARoomRecordsTheVisitAndRedrawsBothRooms)
{
    Start(Game());
    // Set to a known value first, so that the reset to unknown by the move can be seen.
    session.World().litState = kLit;
    MoveItem(session, kPlayer, ItemType::Person, 4);
    EXPECT_EQ(session.World().currentRoom, 4);
    EXPECT_EQ(session.World().litState, kLitUnknown);
    EXPECT_EQ(session.World().mapParent, 0);
    EXPECT_EQ(FlagText(Flags()), "DEC");
    // The status combines values: 2 was there from the start and the visit adds 1, giving 3.
    EXPECT_EQ(RoomRow(4).Int("RStatus"), 3) << "looked into, now visited as well";
    EXPECT_EQ(RoomRow(4).Int("RDrawType"), 2);
    EXPECT_EQ(map.calls, (Calls{"draw room 3", "draw room 4"}));
    const PplRow* player = session.Db().Memory().mtPpl.Find(kPlayer);
    EXPECT_EQ(player->PRm, 4);
    EXPECT_EQ(player->PPrevRm, 3);
}

TEST_F(RoomChangeTest, VisitedStatusIsAddedOnce)
{
    Start(Game());
    // Room 4 is entered twice. Its status goes from 2 to 3 and stays there, where adding 1 on each
    // visit would give 4.
    for (int round = 0; round < 2; ++round) {
        MoveItem(session, kPlayer, ItemType::Person, 4);
        MoveItem(session, kPlayer, ItemType::Person, 3);
    }
    EXPECT_EQ(RoomRow(4).Int("RStatus"), 3);
    EXPECT_EQ(RoomRow(3).Int("RStatus"), 1);
}

TEST_F(RoomChangeTest, AHiddenLevelIsShownAndRedrawnWhole)
{
    Start(Game());
    // The tab list counts from 0, so index 1 is level 2. The test means nothing unless the tab
    // starts hidden.
    ASSERT_FALSE(session.Display().mapPage.levelTabVisible[1]);
    MoveItem(session, kPlayer, ItemType::Person, 8);
    EXPECT_TRUE(session.Display().mapPage.levelTabVisible[1]);
    EXPECT_EQ(RoomRow(-2).Int("RDrawType"), 2);
    EXPECT_EQ(map.calls, (Calls{"draw room 3", "show tab 2", "redraw level 2"}));
    EXPECT_NE(std::find(ports.changes.begin(), ports.changes.end(), DisplayPart::Menus), ports.changes.end());

    map.calls.clear();
    MoveItem(session, kPlayer, ItemType::Person, 3);
    MoveItem(session, kPlayer, ItemType::Person, 8);
    // The tab is already visible on the second visit, so the level is not redrawn whole and each
    // move draws just the room left and the room entered.
    EXPECT_EQ(map.calls, (Calls{"draw room 8", "draw room 3", "draw room 3", "draw room 8"}));
}

TEST_F(RoomChangeTest, ARoomDrawnInsideItsParentMarksTheParentAsDrawn)
{
    Start(Game());
    MoveItem(session, kPlayer, ItemType::Person, 9);
    // Drawing and visiting are recorded on different rows: parent 8 gets the draw type because it
    // is what the map shows, while room 9 gets the visited status because the player is there.
    EXPECT_EQ(session.World().mapParent, 8);
    EXPECT_EQ(RoomRow(8).Int("RDrawType"), 2);
    EXPECT_EQ(RoomRow(9).Int("RDrawType"), 0);
    EXPECT_EQ(RoomRow(9).Int("RStatus"), 1);
    EXPECT_EQ(RoomRow(8).Int("RStatus"), 0);
    EXPECT_EQ(map.calls, (Calls{"draw room 3", "show tab 2", "redraw level 2"})) << "the parent's level";
}

TEST_F(RoomChangeTest, TheSelectionFrameComesOffBeforeDrawingAndBackAfter)
{
    Start(Game());
    // With the main page hidden, a selected room carries a frame that must not be on the map while
    // rooms are redrawn beneath it.
    session.Display().mainPageShown = false;
    session.Display().mapPage.lockDown = true;
    map.selected = true;
    MoveItem(session, kPlayer, ItemType::Person, 4);
    EXPECT_EQ(map.calls,
              (Calls{"toggle selection", "draw room 3", "draw room 4", "toggle selection", "lock selected"}));
}

TEST_F(RoomChangeTest, NoFrameIsTouchedWhileTheMainPageIsShown)
{
    Start(Game());
    map.selected = true;
    MoveItem(session, kPlayer, ItemType::Person, 4);
    EXPECT_EQ(map.calls, (Calls{"draw room 3", "draw room 4"}));
}

TEST_F(RoomChangeTest, TheMapSeesTheEnteredRoomAlreadyMarked)
{
    Start(Game());
    std::vector<int> drawTypes;
    // The hook reads the row at the moment of the draw call; checking after the move could not
    // tell whether the mark came before or after the drawing.
    map.onCall = [&](const std::string& call) {
        if (call == "draw room 4")
            drawTypes.push_back(RoomRow(4).Int("RDrawType"));
    };
    MoveItem(session, kPlayer, ItemType::Person, 4);
    EXPECT_EQ(drawTypes, std::vector<int>{2});
}

TEST_F(RoomChangeTest, ARoomWithoutARowOnlyChangesTheCurrentRoom)
{
    Start(Game());
    MoveItem(session, kPlayer, ItemType::Person, 50);
    EXPECT_EQ(session.World().currentRoom, 50);
    EXPECT_EQ(session.World().mapParent, 0);
    EXPECT_EQ(FlagText(Flags()), "DEC");
    // Without a row for room 50 nothing is drawn, not even the room being left, though the flags
    // are the same as after an ordinary move.
    EXPECT_TRUE(map.calls.empty());
}

} // namespace
} // namespace zolv
