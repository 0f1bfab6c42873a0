// display_refresh_test.cpp: the end-of-action refresh in lit and dark rooms, and after the player's move.
#include "engine/world/display_refresh.h"
#include "engine/world/item_values.h"
#include "engine/world/world_ops.h"
#include "tests/engine/world/world_fixture.h"

namespace zolv {
namespace {

using test::FlagText;

// Reduces a list to its names in order, so the tests compare order and text but not the number or
// type of an entry.
std::vector<std::string> Names(const ItemList& list)
{
    std::vector<std::string> names;
    for (const ListEntry& e : list)
        names.push_back(e.name);
    return names;
}

// The tests differ mainly in where the lamp is and whether it shines, as that decides between the
// full and the dark display. Begin gives a settled screen in room 3, and Go(4) then takes the
// player into the dark room.
class RefreshTest : public test::WorldTest {
protected:
    /**
     * Room 3 (the player's, lit) and room 4, dark (property 1), with a dark
     * message only when asked; a lamp (object 10, light when lit) in the
     * inventory, a coin in room 4; exits 3 <-> 4 east and west.
     */
    test::GameFixture Game(bool darkMessage = false, bool lampLit = false)
    {
        // The value 2 under verb 14 makes room 4 dark and makes the lamp shine; with 0 the lamp is
        // carried but unlit. A zero RDarkMsg means the room has no dark message, which leads to
        // the fixed pitch dark text.
        test::GameFixture game;
        game.Title("T")
            .Level(1)
            .Room({.RNum = 3, .RDescMsg = 1, .MDesc1 = "Hall"})
            .Room({.RNum = 4, .MCol = 2, .RDescMsg = 2, .RDarkMsg = darkMessage ? 3 : 0, .MDesc1 = "Cellar"})
            .Person(1, "You", 3)
            .Object(10, "lamp", kInventory, 4)
            .Object(11, "coin", 4, 5)
            .Message({.MsgNum = 1, .MsgText = "A hall."})
            .Message({.MsgNum = 2, .MsgText = "A cellar."})
            .Message({.MsgNum = 3, .MsgText = "Cold air."})
            .Message({.MsgNum = 4, .MsgText = "lamp"})
            .Message({.MsgNum = 5, .MsgText = "coin"})
            .Verb(4, 4, 14, 2)
            .Verb(10, 1, 14, lampLit ? 2 : 0)
            .Attribute(0, 1, 3, 1, "gives light")
            .Exit({.RNum = 3, .XNum = 3, .XDest = 4})
            .Exit({.RNum = 4, .XNum = 7, .XDest = 3});
        return game;
    }
    /** Starts the game and refreshes everything, as the start of a game does. */
    void Begin(const test::GameFixture& game)
    {
        // A refresh rebuilds the marked parts and clears their marks, so everything has to be
        // marked before it for the screen to be filled completely.
        Start(game);
        Flags().SetAll();
        RefreshDisplay(session);
    }
    /** Moves the player and refreshes, as the end of an action does. */
    void Go(int room)
    {
        // No mark is set by hand here: the refresh has to work from what the move itself leaves
        // behind and from the light in the new room.
        MoveItem(session, kPlayer, ItemType::Person, room);
        RefreshDisplay(session);
    }
};

// FlagText gives "-" when no mark is left, so one refresh must have dealt with all the marks set
// by SetAll.
TEST_F(RefreshTest, ALitRoomRebuildsWhatIsMarked)
{
    Start(Game());
    Flags().SetAll();
    RefreshDisplay(session);
    EXPECT_EQ(Screen().descriptionText, "A hall.");
    EXPECT_EQ(Names(Screen().environment), std::vector<std::string>{"<Hall>"});
    EXPECT_EQ(Names(Screen().inventory), (std::vector<std::string>{"<Yourself>", "lamp"}));
    EXPECT_TRUE(Screen().Button(3).enabled);
    EXPECT_EQ(FlagText(Flags()), "-");
    EXPECT_EQ(session.World().litState, kLit);
}

// Begin is not used because it would mark everything. The text "kept" stands in an unmarked part
// and would turn into "A hall." if the refresh rebuilt it.
TEST_F(RefreshTest, OnlyMarkedPartsAreRebuilt)
{
    Start(Game());
    Screen().descriptionText = "kept";
    Flags().inventory = true;
    RefreshDisplay(session);
    EXPECT_EQ(Screen().descriptionText, "kept");
    EXPECT_EQ(Names(Screen().inventory), (std::vector<std::string>{"<Yourself>", "lamp"}));
}

// In the dark the buffer and the screen differ: the buffer still holds the coin, while the shown
// list is cut down to the room. The compass takes no notice of the light, so button 7, the exit
// back to room 3, is enabled.
TEST_F(RefreshTest, ADarkRoomWithoutLightShowsOnlyItself)
{
    Begin(Game());
    Go(4);
    EXPECT_EQ(Screen().descriptionText, "It is pitch dark.");
    EXPECT_EQ(Names(Screen().environment), std::vector<std::string>{"<Cellar>"});
    EXPECT_EQ(Names(session.World().environmentBuffer), (std::vector<std::string>{"<Cellar>", "coin"}));
    EXPECT_TRUE(Screen().Button(7).enabled) << "the way out still shows";
    EXPECT_EQ(session.World().litState, kDark);
    EXPECT_EQ(FlagText(Flags()), "-");
}

// RDarkMsg is 3 in this world, so message 3 takes the place of the fixed text.
TEST_F(RefreshTest, ADarkRoomShowsItsDarkMessage)
{
    Begin(Game(true));
    Go(4);
    EXPECT_EQ(Screen().descriptionText, "Cold air.");
}

// The lamp stays in the inventory during the move, so light has to be looked for among carried
// things too. Room 4 keeps its dark property, and the lamp outweighs it.
TEST_F(RefreshTest, ACarriedLampLightsTheRoom)
{
    Begin(Game(false, true));
    Go(4);
    EXPECT_EQ(Screen().descriptionText, "A cellar.");
    EXPECT_EQ(Names(Screen().environment), (std::vector<std::string>{"<Cellar>", "coin"}));
    EXPECT_EQ(session.World().litState, kLit);
}

// The lamp passes from one place where it lights the room to another, so the light does not
// change. Both lists must be rebuilt because of the move alone.
TEST_F(RefreshTest, DroppingTheLitLampKeepsTheRoomLit)
{
    Begin(Game(false, true));
    Go(4);
    MoveItem(session, 10, ItemType::Object, 4);
    RefreshDisplay(session);
    EXPECT_EQ(Names(Screen().environment), (std::vector<std::string>{"<Cellar>", "coin", "lamp"}));
    EXPECT_EQ(Names(Screen().inventory), std::vector<std::string>{"<Yourself>"});
    EXPECT_EQ(Screen().descriptionText, "A cellar.");
    EXPECT_EQ(session.World().litState, kLit);
}

// Nothing moves here. Changing the property has to be enough for the next refresh to find the room
// dark and replace both the text and the list.
TEST_F(RefreshTest, PuttingOutTheLampDarkensTheRoom)
{
    Begin(Game(false, true));
    Go(4);
    SetProperty(session, 10, ItemType::Object, kPropertyLight, false);
    RefreshDisplay(session);
    EXPECT_EQ(Screen().descriptionText, "It is pitch dark.");
    EXPECT_EQ(Names(Screen().environment), std::vector<std::string>{"<Cellar>"});
    EXPECT_EQ(session.World().litState, kDark);
}

// The change from dark to lit brings the coin, until now only in the buffer, onto the screen and
// replaces the fixed text with message 2.
TEST_F(RefreshTest, LightingTheLampInTheDarkShowsEverything)
{
    Begin(Game());
    Go(4);
    SetProperty(session, 10, ItemType::Object, kPropertyLight, true);
    RefreshDisplay(session);
    EXPECT_EQ(Screen().descriptionText, "A cellar.");
    EXPECT_EQ(Names(Screen().environment), (std::vector<std::string>{"<Cellar>", "coin"}));
}

// The room is dark before and after the drop, so the unmarked description is left alone while the
// buffer still takes in the lamp. The buffer is thus complete when light returns. The second
// refresh finds the mark set by hand and rewrites the text.
TEST_F(RefreshTest, WhileStillDarkOnlyAMarkedDescriptionIsRedone)
{
    Begin(Game());
    Go(4);
    Screen().descriptionText = "kept";
    MoveItem(session, 10, ItemType::Object, 4);  // an unlit lamp dropped in the dark
    RefreshDisplay(session);
    EXPECT_EQ(Screen().descriptionText, "kept");
    EXPECT_EQ(Names(Screen().environment), std::vector<std::string>{"<Cellar>"});
    EXPECT_EQ(Names(session.World().environmentBuffer), (std::vector<std::string>{"<Cellar>", "coin", "lamp"}));
    Flags().description = true;
    RefreshDisplay(session);
    EXPECT_EQ(Screen().descriptionText, "It is pitch dark.");
}

// The digit 1 sorts before the character <, so the gold piece stands ahead of <Cellar> in the
// buffer. Showing the buffer's first entry as the room would reveal the item in the dark, so
// position alone cannot pick out the room.
TEST_F(RefreshTest, AnItemThatSortsBeforeTheRoomStaysHiddenInTheDark)
{
    test::GameFixture game = Game();
    game.Object(12, "", 4, 6).Message({.MsgNum = 6, .MsgText = "1 gold piece"});
    Begin(game);
    Go(4);
    EXPECT_EQ(session.World().environmentBuffer.front().name, "1 gold piece");
    EXPECT_EQ(Names(Screen().environment), std::vector<std::string>{"<Cellar>"});
}

TEST_F(RefreshTest, TheMoveDrawsTheMapBeforeTheDisplayIsRebuilt)
{
    Begin(Game());
    std::vector<std::string> seen;
    // Set after Begin, so drawing done at the start is not recorded. Each map call is stored with
    // the description on the screen at that moment, which shows whether the text had been replaced
    // yet.
    map.onCall = [&](const std::string& call) { seen.push_back(call + " / " + Screen().descriptionText); };
    Screen().descriptionText = "before";
    Go(4);
    // The room left is drawn first and the room entered second, both while the old text is still
    // up.
    EXPECT_EQ(seen, (std::vector<std::string>{"draw room 3 / before", "draw room 4 / before"}));
    EXPECT_EQ(Screen().descriptionText, "It is pitch dark.");
}

} // namespace
} // namespace zolv
