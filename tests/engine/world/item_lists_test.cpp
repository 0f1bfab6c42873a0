// item_lists_test.cpp: the environment and inventory lists, their order, and the compass buttons.
#include "engine/world/compass.h"
#include "engine/world/item_lists.h"
#include "tests/engine/world/world_fixture.h"

namespace zolv {
namespace {

// Keeps only the names, in list order; the tests check number and type separately through thing.
std::vector<std::string> Names(const ItemList& list)
{
    std::vector<std::string> names;
    for (const ListEntry& e : list)
        names.push_back(e.name);
    return names;
}

class ItemListsTest : public test::WorldTest {};

// Object 13 and person 8 are in room 4, and the player is in room 3 itself; all three must be
// missing. Objects 10 and 12 share message 1 to produce two equal names.
TEST_F(ItemListsTest, TheEnvironmentHoldsTheRoomAndEverythingInItButThePlayer)
{
    test::GameFixture game;
    game.Title("T")
        .Level(1)
        .Room({.RNum = 3, .MDesc1 = "Hall"})
        .Person(1, "You", 3)
        .Room({.RNum = 4})
        .Object(10, "", 3, 1)
        .Object(11, "", 3, 2)
        .Object(12, "", 3, 1)
        .Object(13, "", 4, 1)
        .Scenery(20, 3, "", 3)
        .Person(7, "", 3, 4)
        .Person(8, "", 4, 4)
        .Message({.MsgNum = 1, .MsgText = "Lamp"})
        .Message({.MsgNum = 2, .MsgText = "apple"})
        .Message({.MsgNum = 3, .MsgText = "Zebra crossing"})
        .Message({.MsgNum = 4, .MsgText = "baker"});
    Start(game);
    Flags().environment = true;
    FillItemList(session, ItemListKind::Environment);
    const ItemList& buffer = session.World().environmentBuffer;
    // Letter case is ignored, so Lamp follows baker; by plain character codes Lamp and Zebra
    // crossing would come before apple. The room leads because < sorts before the letters.
    EXPECT_EQ(Names(buffer), (std::vector<std::string>{"<Hall>", "apple", "baker", "Lamp", "Lamp", "Zebra crossing"}));
    EXPECT_EQ(buffer[0].thing, (TThing{3, ItemType::Room}));
    EXPECT_EQ(buffer[2].thing, (TThing{7, ItemType::Person}));
    EXPECT_EQ(buffer[3].thing, (TThing{10, ItemType::Object})) << "equal names keep their order";
    EXPECT_EQ(buffer[4].thing, (TThing{12, ItemType::Object}));
    EXPECT_EQ(buffer[5].thing, (TThing{20, ItemType::Scenery}));
    EXPECT_FALSE(Flags().environment);
    EXPECT_TRUE(Screen().environment.empty()) << "shown only by ShowEnvironmentList";

    // Filling and showing are separate steps: the fill clears the mark but leaves the screen
    // alone, and this call puts the buffer on the screen and reports the change.
    ShowEnvironmentList(session);
    EXPECT_EQ(Screen().environment, buffer);
    EXPECT_EQ(ports.changes.back(), DisplayPart::Environment);
}

// Unlike the environment, the inventory reaches the screen and is reported by the fill itself.
// Object 10 and scenery 20 have no list message, hence the bracketed names, and object 11 is left
// out because it lies in room 3.
TEST_F(ItemListsTest, TheInventoryStartsWithThePlayer)
{
    test::GameFixture game = test::GameFixture::Basic();
    game.Object(10, "", kInventory).Object(11, "", 3).Scenery(20, kInventory, "", 0);
    Start(game);
    Flags().inventory = true;
    FillItemList(session, ItemListKind::Inventory);
    EXPECT_EQ(Names(Screen().inventory), (std::vector<std::string>{"<Yourself>", "[Object 10]", "[Scenery 20]"}));
    EXPECT_EQ(Screen().inventory[0].thing, (TThing{kPlayer, ItemType::Person}));
    EXPECT_FALSE(Flags().inventory);
    EXPECT_EQ(ports.changes.back(), DisplayPart::Inventory);
}

TEST(ListOrderTest, IgnoresLetterCase)
{
    EXPECT_TRUE(LessIgnoringCase("apple", "Banana"));
    EXPECT_TRUE(LessIgnoringCase("Apple", "banana"));
    // False in both directions makes the two names equal, as a sort needs; true both ways would
    // contradict itself.
    EXPECT_FALSE(LessIgnoringCase("LAMP", "lamp"));
    EXPECT_FALSE(LessIgnoringCase("lamp", "LAMP"));
    EXPECT_TRUE(LessIgnoringCase("lam", "Lamp"));
    // The character < has a lower code than [, which puts <Hall> and <Yourself> ahead of bracketed
    // fallback names.
    EXPECT_TRUE(LessIgnoringCase("<Hall>", "[Object 3]"));
}

// The exit's destination room and its visibility value together decide whether the button is
// enabled.
struct ExitCase {
    int dest;
    int vis;
    bool enabled;
};

class CompassTest : public test::WorldTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CompassTest, ButtonsFollowTheExitsShownOnTheCompass)
{
    const ExitCase& c = GetParam();
    test::GameFixture game = test::GameFixture::Basic();
    game.Exit({.RNum = 3, .XNum = 6, .XDest = c.dest, .XVis = c.vis}).Exit({.RNum = 4, .XNum = 1, .XDest = 3});
    Start(game);
    // Switched on beforehand, so finding it off proves that the update also clears buttons. Exit 1
    // exists in room 4 only.
    Screen().Button(1).enabled = true;
    Flags().compass = true;
    UpdateCompass(session);
    const CompassButton& sw = Screen().Button(6);
    EXPECT_EQ(sw.enabled, c.enabled);
    EXPECT_EQ(sw.hint, c.enabled ? "South-West" : "");
    EXPECT_FALSE(Screen().Button(1).enabled) << "another room's exit";
    EXPECT_FALSE(Flags().compass);
}

// With destination 4, visibility 0 and 1 show the exit while 2 and 3 hide it. Destinations 0 and
// -1 count as no exit even at visibility 0, so testing for nonzero would not be enough.
INSTANTIATE_TEST_SUITE_P(Exits, CompassTest,
                         ::testing::Values(ExitCase{4, 0, true}, ExitCase{4, 1, true}, ExitCase{4, 2, false},
                                           ExitCase{4, 3, false}, ExitCase{0, 0, false}, ExitCase{-1, 0, false}));

} // namespace
} // namespace zolv
