// item_tool_test.cpp: the Item List tool's buttons, Move To and Take/Drop, and the tree built with the name lists.
#include "engine/tools/item_tool.h"

#include "tests/engine/world/player_actions_fixture.h"

namespace zolv::test {
namespace {

GameFixture ToolGame(bool testing = false)
{
    GameFixture game;
    game.Title("Tool").MapGrid(20, 20).Level(1);
    game.Room({.RNum = 1, .MLevel = 0, .MName = "Inventory"}).Room({.RNum = 2, .MLevel = 0, .MName = "Limbo"});
    game.Room({.RNum = 3, .MCol = 1, .MName = "Hall"}).Room({.RNum = 4, .MCol = 3, .MName = "Yard"});
    game.Room({.RNum = 7, .MCol = 5, .MName = "Attic"});
    game.Object(1, "lamp", 4).Object(2, "coin", 1).Object(3, "ghost", 2);
    game.Scenery(1, 2, "statue").Scenery(1, 7, "statue").Scenery(2, 2, "cloud");
    game.Person(1, "You", 3).Person(2, "guard", 7).Person(3, "shade", 2);
    if (testing)
        game.GV(-6, 1);
    return game;
}

class ItemToolTest : public PlayTest {
protected:
    /** Plays the game from its start; a test may start afresh for each of its cases. */
    void Fresh(const GameFixture& game)
    {
        if (session.Db().IsConnected()) {
            ASSERT_TRUE(session.Db().Disconnect());
        }
        session.Play() = PlayState{};
        Play(game);
    }
    int PlayerRoom() { return PersonRow(1)->PRm; }

    ItemListTool tool{session};
};

TEST(ItemToolControlsTest, OnlyRoomsAndItemsCanBeMovedToAndOnlyObjectsAndPeopleTaken)
{
    struct Case {
        TTreeData2 node;
        ItemToolControls controls;
    };
    const Case cases[] = {
        {{0, 0, 4}, {false, false, false}}, // "Rooms"
        {{0, 0, 1}, {false, false, false}}, // "Objects"
        {{1, 0, 5}, {false, false, false}}, // a level node
        {{1, 3, 4}, {true, true, false}},   // a room
        {{0, 2, 1}, {true, true, true}},    // an object
        {{0, 2, 2}, {true, true, false}},   // scenery
        {{0, 2, 3}, {true, true, true}},    // a person
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemToolControlsFor(c.node), c.controls) << c.node.number << "," << c.node.kind;
}

TEST_F(ItemToolTest, MoveToGoesToTheRoomOrWhereTheItemIsAndNarratesTheMarker)
{
    struct Case {
        TTreeData2 node;
        int room;
        const char* narration;
    };
    const Case cases[] = {
        {{1, 4, 4}, 4, kTestingMove},           // a room
        {{0, 1, 1}, 4, kTestingMove},           // the lamp in the Yard
        {{0, 2, 3}, 7, kTestingMove},           // the guard in the Attic
        {{0, 1, 2}, 7, kTestingMove},           // the statue stands in Limbo and the Attic: the real room wins
        {{0, 2, 1}, 3, kFailedMoveInventory},   // the coin is carried
        {{0, 3, 1}, 3, kFailedMoveLimbo},       // the ghost is in Limbo
        {{0, 2, 2}, 3, kFailedMoveLimbo},       // the cloud stands only in Limbo
        {{0, 9, 2}, 3, kFailedMoveNoRoom},      // no such scenery
        {{0, 9, 1}, 3, kFailedMoveNoRoom},      // no such object
        {{0, 1, 4}, 3, kFailedMoveInventory},   // the Inventory's own node: the player stays out of it
        {{0, 2, 4}, 3, kFailedMoveLimbo},       // and out of Limbo
    };
    for (const Case& c : cases) {
        Fresh(ToolGame());
        const int turn = Turn();
        tool.MoveTo(c.node);
        EXPECT_EQ(PlayerRoom(), c.room) << c.node.number << "," << c.node.kind;
        EXPECT_EQ(Narration(), c.narration) << c.node.number << "," << c.node.kind;
        EXPECT_EQ(Turn(), turn + 1) << "every move ends the turn";
    }
}

TEST_F(ItemToolTest, MoveToWithoutANumberOrKindDoesNothing)
{
    Play(ToolGame());
    const int turn = Turn();
    tool.MoveTo({0, 0, 4});
    tool.MoveTo({1, 0, 5});
    tool.MoveTo({0, 4, 0});
    EXPECT_EQ(Turn(), turn);
    EXPECT_EQ(PlayerRoom(), 3);
}

TEST_F(ItemToolTest, TakeDropDropsWhatIsCarriedAndTakesEverythingElse)
{
    struct Case {
        TTreeData2 node;
        int room;
        const char* narration;
    };
    const Case cases[] = {
        {{0, 2, 1}, 3, kTestingDrop}, // the coin is carried: dropped in the Hall
        {{0, 1, 1}, 1, kTestingTake}, // the lamp in the Yard
        {{0, 3, 1}, 1, kTestingTake}, // the ghost, from Limbo
        {{0, 2, 3}, 1, kTestingTake}, // the guard
    };
    for (const Case& c : cases) {
        Fresh(ToolGame());
        const int turn = Turn();
        tool.TakeDrop(c.node);
        const int room = c.node.kind == 1 ? ObjectRow(c.node.number)->ORm : PersonRow(c.node.number)->PRm;
        EXPECT_EQ(room, c.room) << c.node.number;
        EXPECT_EQ(Narration(), c.narration) << c.node.number;
        EXPECT_EQ(Turn(), turn + 1);
    }
}

TEST_F(ItemToolTest, TakeDropOnThePlayerIsRefusedAndThePlayerStays)
{
    Play(ToolGame());
    const int turn = Turn();
    tool.TakeDrop({0, 1, 3});
    EXPECT_EQ(PlayerRoom(), 3);
    EXPECT_EQ(session.World().currentRoom, 3);
    EXPECT_EQ(Narration(), kFailedMoveInventory);
    EXPECT_EQ(Turn(), turn + 1) << "a refused take ends the turn as a refused move does";
}

TEST_F(ItemToolTest, TakeDropIgnoresScenery)
{
    Play(ToolGame());
    const int turn = Turn();
    tool.TakeDrop({0, 1, 2});
    EXPECT_EQ(Turn(), turn);
    EXPECT_EQ(session.Db().Memory().SceneryRooms(1), (std::vector<std::int16_t>{2, 7}));
}

TEST_F(ItemToolTest, GameStartInTestingModeBuildsTheListsAndTheTree)
{
    AttachItemListTool(session, tool);
    Play(ToolGame(true));
    ASSERT_FALSE(NameList(session, kPeopleNames)->empty());
    const ItemTree& tree = tool.Tree();
    ASSERT_EQ(tree.size(), 4u);
    // Row 0 of the rooms table is the node of level 0, where the Inventory and Limbo stand.
    ASSERT_EQ(tree[0].children.size(), 2u);
    EXPECT_EQ(tree[0].children[0].children.size(), 2u);
    EXPECT_EQ(tree[0].children[1].name, "Level 1");
    EXPECT_EQ(tree[0].children[1].children.size(), 3u);
    std::vector<std::string> people;
    for (const ItemTreeNode& node : tree[3].children)
        people.push_back(node.name);
    EXPECT_EQ(people, (std::vector<std::string>{"guard", "shade", "You"}));
}

TEST_F(ItemToolTest, ARoomMovedToAnotherLevelRebuildsTheTreeAndTellsTheWindow)
{
    int rebuilt = 0;
    tool.SetWindow({[&] { ++rebuilt; }, {}});
    AttachItemListTool(session, tool);
    GameFixture game = ToolGame(true);
    game.Room({.RNum = -2, .MLevel = 0, .MCol = 9, .MRow = 9, .RDrawType = 2, .MName = "Level 2"});
    // Action 14 places room 4 (the Yard) at row 3, column 3 of level 2.
    game.Procedure(5, Steps({Act(0, 14, {4, 4, 3, 3, 2})}));
    Play(game);
    ASSERT_EQ(rebuilt, 1) << "game start builds the tree once";
    ASSERT_EQ(tool.Tree()[0].children.size(), 3u);
    EXPECT_TRUE(tool.Tree()[0].children[2].children.empty());

    RunProcedure(session, true, 5);
    EXPECT_EQ(rebuilt, 2);
    const ItemTreeNode& level2 = tool.Tree()[0].children[2];
    ASSERT_EQ(level2.children.size(), 1u);
    EXPECT_EQ(level2.children[0].name, "Yard");
    EXPECT_EQ(tool.Tree()[0].children[1].children.size(), 2u);
}

TEST_F(ItemToolTest, SwitchingTestingModeOffAndGoingToTheWelcomeScreenHideTheWindow)
{
    int hidden = 0;
    tool.SetWindow({{}, [&] { ++hidden; }});
    AttachItemListTool(session, tool);
    GameFixture game = ToolGame(true);
    game.Procedure(5, Steps({Act(0, 15, {2, 0, 1})}));
    Play(game);
    RunProcedure(session, true, 5);
    EXPECT_EQ(hidden, 1);
    ShowWelcomeScreen(session);
    EXPECT_EQ(hidden, 2);
}

TEST_F(ItemToolTest, GameStartWithoutTestingModeLeavesTheTreeEmpty)
{
    AttachItemListTool(session, tool);
    Play(ToolGame(false));
    EXPECT_TRUE(tool.Tree().empty());
}

} // namespace
} // namespace zolv::test
