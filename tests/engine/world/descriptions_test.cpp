// descriptions_test.cpp: the room description with people and the note, item names and location names.
#include "engine/world/descriptions.h"
#include "tests/engine/world/world_fixture.h"

namespace zolv {
namespace {

// Tests chain any extra people, verbs or comments onto Game() and hand the finished world to Start
// before they call the function under test. The player is the only person Game() itself places in
// the room.
class DescriptionsTest : public test::WorldTest {
protected:
    /** Room 3 (the player's) described by message 1, dark message 2; people 7 and 5 there. */
    test::GameFixture Game()
    {
        // The labels Great and Hall do not turn up in the described text, which comes from
        // messages 1 and 2. Messages 3 to 5 stay silent until a test gives a person a verb that
        // points at one. Message 4 sits at link index 1 of message 3, so it follows only when
        // appearance 1 is in force.
        test::GameFixture game;
        game.Title("T")
            .Level(1)
            .Room({.RNum = 3, .RDescMsg = 1, .RDarkMsg = 2, .MDesc1 = "Great", .MDesc2 = "Hall"})
            .Person(1, "You", 3)
            .Message({.MsgNum = 1, .MsgText = "A hall."})
            .Message({.MsgNum = 2, .MsgText = "Something breathes."})
            .Message({.MsgNum = 3, .MsgText = "A guard waits.", .Links = {0, 4}})
            .Message({.MsgNum = 4, .MsgText = "He glares."})
            .Message({.MsgNum = 5, .MsgText = "A cat sleeps."});
        return game;
    }
};

// Verb 17 holds the message a person adds to the room, and verb 12 picks a link of that message by
// index. The guard's message 3 with appearance 1 therefore pulls in Links[1], message 4. Person 5
// comes out ahead of person 7 although added later, person 6 has no message, and person 8 has one
// but stands in room 4.
TEST_F(DescriptionsTest, ALitRoomListsItsPeoplesActiveMessagesAfterABlankLine)
{
    test::GameFixture game = Game();
    game.Person(7, "guard", 3).Person(5, "cat", 3).Person(6, "nobody", 3).Person(8, "away", 4);
    game.Verb(7, 3, 17, 3).Verb(7, 3, 12, 1).Verb(5, 3, 17, 5).Verb(8, 3, 17, 5);
    Start(game);
    // Set by hand, so that the check below proves DescribeRoom clears the mark itself.
    Flags().description = true;
    DescribeRoom(session, true);
    EXPECT_EQ(Screen().descriptionText, "A hall.\r\n\r\nA cat sleeps.  A guard waits.  He glares.");
    EXPECT_FALSE(Flags().description);
    EXPECT_EQ(ports.changes.back(), DisplayPart::Description);
}

// The guard has the same message that a lit room prints, so its absence here comes from the false
// argument alone.
TEST_F(DescriptionsTest, TheDarkRoomShowsItsDarkMessageAndNoPeople)
{
    test::GameFixture game = Game();
    game.Person(7, "guard", 3).Verb(7, 3, 17, 3);
    Start(game);
    DescribeRoom(session, false);
    EXPECT_EQ(Screen().descriptionText, "Something breathes.");
}

// The player is put in room 3 in each case, so a room spec with another number leaves his room
// without a row. The lit value is passed straight to DescribeRoom.
struct MissingCase {
    const char* name;
    test::RoomSpec room;
    bool lit;
    const char* expected;
};

class MissingDescriptionTest : public test::WorldTest, public ::testing::WithParamInterface<MissingCase> {};

// This world holds no messages, so each expected text has to come from the code and not from the
// game data.
TEST_P(MissingDescriptionTest, GivesTheFixedTexts)
{
    test::GameFixture game;
    game.Title("T").Level(1).Room(GetParam().room).Person(1, "You", 3);
    Start(game);
    DescribeRoom(session, GetParam().lit);
    EXPECT_EQ(Screen().descriptionText, GetParam().expected);
}

// NoRow defines room 4, and the error still names 3, the player's room. NoDarkMessage has a
// description number but no dark one; being unlit, it gets the pitch dark text and not the
// retrieval error. The lambda turns the name into the test's suffix, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, MissingDescriptionTest,
    ::testing::Values(MissingCase{"NoDescription", {.RNum = 3}, true, "Error retrieving description for room [3]"},
                      MissingCase{"NoDarkMessage", {.RNum = 3, .RDescMsg = 1}, false, "It is pitch dark."},
                      MissingCase{"NoRow", {.RNum = 4}, true, "Error locating details for room [3]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A comment is found by number and type, where type 4 is a room. The second comment shares number
// 3 but has type 5, so it would appear if the number alone were matched.
TEST_F(DescriptionsTest, TheRoomNoteIsShownBelowTheDescription)
{
    test::GameFixture game = Game();
    game.Comment(3, 4, "Key under the mat").Comment(3, 5, "not a note");
    Start(game);
    DescribeRoom(session, true);
    EXPECT_EQ(Screen().descriptionText, "A hall.\r\n\r\n[NOTE]\r\nKey under the mat");
}

// Room 9 has draw type 2 and parent 8. Its text still comes from its own message 1, while the note
// and the record both belong to row 8, so "Own note" must not appear.
TEST_F(DescriptionsTest, ARoomDrawnInsideItsParentRecordsOnTheParentAndShowsItsNote)
{
    test::GameFixture game;
    game.Title("T")
        .Level(1)
        .Room({.RNum = 8, .RDescMsg = 2})
        .Room({.RNum = 9, .MDrawType = 2, .MParent = 8, .RDescMsg = 1})
        .Person(1, "You", 9)
        .Message({.MsgNum = 1, .MsgText = "An alcove.", .Links = {0, 0, 0}})
        .Message({.MsgNum = 2, .MsgText = "A hall."})
        .Verb(9, 4, 12, 3)
        .Comment(8, 4, "Parent note")
        .Comment(9, 4, "Own note");
    Start(game);
    DescribeRoom(session, true);
    EXPECT_EQ(Screen().descriptionText, "An alcove.\r\n\r\n[NOTE]\r\nParent note");
    // The record is a pair: message 1 from room 9's RDescMsg and appearance 3 from its verb 12.
    // The appearance is stored even though no link of message 1 leads to further text. Row 9 keeps
    // its 0.
    EXPECT_EQ(RoomRow(8).Int("MRptMsg"), 1);
    EXPECT_EQ(RoomRow(8).Int("MRptApp"), 3);
    EXPECT_EQ(RoomRow(9).Int("MRptMsg"), 0);
}

// Both calls write the same field, so it holds 2 after the dark call and 1 after the lit one: the
// message shown last, whichever kind it was.
TEST_F(DescriptionsTest, TheShownMessageIsRecordedLitOrDark)
{
    Start(Game());
    DescribeRoom(session, false);
    EXPECT_EQ(RoomRow(3).Int("MRptMsg"), 2);
    DescribeRoom(session, true);
    EXPECT_EQ(RoomRow(3).Int("MRptMsg"), 1);
}

// The type is the raw number given to ToItemType. The cases use 1 for objects, 2 for scenery, 3
// for people and 4 for rooms; 6 is none of these.
struct NameCase {
    const char* name;
    int number;
    int type;
    const char* expected;
};

class DisplayNameTest : public test::WorldTest, public ::testing::WithParamInterface<NameCase> {};

// The last number given to Object, Scenery and Person is the list message, and leaving it out
// means there is none. Scenery 30 is in rooms 6 and 4 with the higher room added first, so taking
// the first row would give message 21, "(lit)", and not "a lamp".
TEST_P(DisplayNameTest, NamesItemsByTheirListMessages)
{
    test::GameFixture game = test::GameFixture::Basic();
    game.Object(12, "coin", 3)
        .Object(13, "lamp", 3, 20)
        .Object(14, "blank", 3, 22)
        .Object(15, "missing", 3, 99)
        .Object(16, "spaced", 3, 23)
        .Verb(13, 1, 12, 1)
        .Scenery(30, 6, "tree (6)", 21)
        .Scenery(30, 4, "tree (4)", 20)
        .Person(7, "guard", 3)
        .Person(8, "cat", 3, 22)
        .Room({.RNum = 4, .RDescMsg = 21})
        .Message({.MsgNum = 20, .MsgText = "a lamp", .Links = {0, 21}})
        .Message({.MsgNum = 21, .MsgText = "(lit)"})
        .Message({.MsgNum = 22, .MsgText = ""})
        .Message({.MsgNum = 23, .MsgText = "a rope", .ForcePara = true, .Links = {24}})
        .Message({.MsgNum = 24, .MsgText = "\r\n", .ForcePara = true});
    Start(game);
    EXPECT_EQ(ItemDisplayName(session, GetParam().number, ToItemType(GetParam().type)), GetParam().expected);
    // The bracketed fallbacks and the empty name must end up in the shared message buffer too, not
    // only names read from a message.
    EXPECT_EQ(session.World().messages.buffer, GetParam().expected) << "the name stays in the buffer";
}

// A missing message, an empty text and an unknown number all end in the bracketed fallback, but a
// person without a list message becomes <Yourself> whatever his number. Lamp 13 has appearance 1,
// so message 20 adds Links[1], message 21, giving "a lamp (lit)". Scenery 30 uses message 20
// without an appearance and stays "a lamp". Type 6 gives an empty name even though object 12
// exists.
INSTANTIATE_TEST_SUITE_P(
    Items, DisplayNameTest,
    ::testing::Values(NameCase{"ObjectWithoutListMessage", 12, 1, "[Object 12]"},
                      NameCase{"ObjectReadWithItsAppearance", 13, 1, "a lamp (lit)"},
                      NameCase{"EmptyText", 14, 1, "[Object 14]"}, NameCase{"MissingMessage", 15, 1, "[Object 15]"},
                      NameCase{"BlankParagraphsDropped", 16, 1, "a rope\r\n\r\n"},
                      NameCase{"SceneryByItsLowestRoom", 30, 2, "a lamp"},
                      NameCase{"PersonWithoutListMessage", 7, 3, "<Yourself>"},
                      NameCase{"PersonWithAnEmptyText", 8, 3, "[Person 8]"},
                      NameCase{"RoomByItsDescription", 4, 4, "(lit)"},
                      NameCase{"RoomWithoutRow", 5, 4, "[Room 5]"},
                      NameCase{"UnknownObject", 77, 1, "[Object 77]"}, NameCase{"NoSuchType", 12, 6, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Both rows are added, but the name is asked for room 4 only, so the second row matters just when
// the first has MParent 5.
struct LocationCase {
    const char* name;
    test::RoomSpec room;
    test::RoomSpec parent;
    const char* expected;
};

class LocationNameTest : public test::WorldTest, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(LocationNameTest, JoinsTheLabelLines)
{
    test::GameFixture game;
    game.Title("T").Level(1).Room(GetParam().room).Room(GetParam().parent).Person(1, "You", 4);
    Start(game);
    EXPECT_EQ(LocationName(session, 4), GetParam().expected);
}

// A later line brings its own leading space and is skipped when empty: "Old" and " Yard" give
// "<Old Yard>", while a missing first line leaves the space in "< Mill>". A parent replaces the
// room's own label entirely, so Nook is not shown: parent 5 gives Barn, and parent 9, which has no
// row, gives the same <Location> as a room without a row.
INSTANTIATE_TEST_SUITE_P(
    Rooms, LocationNameTest,
    ::testing::Values(
        LocationCase{"AllThree", {.RNum = 4, .MDesc1 = "Old", .MDesc2 = "Mill", .MDesc3 = "Yard"}, {.RNum = 5},
                     "<Old Mill Yard>"},
        LocationCase{"EmptyLinesSkipped", {.RNum = 4, .MDesc1 = "Old", .MDesc3 = "Yard"}, {.RNum = 5}, "<Old Yard>"},
        LocationCase{"NoFirstLine", {.RNum = 4, .MDesc2 = "Mill"}, {.RNum = 5}, "< Mill>"},
        LocationCase{"TheParentsName", {.RNum = 4, .MParent = 5, .MDesc1 = "Nook"}, {.RNum = 5, .MDesc1 = "Barn"},
                     "<Barn>"},
        LocationCase{"AMissingParent", {.RNum = 4, .MParent = 9, .MDesc1 = "Nook"}, {.RNum = 5}, "<Location>"},
        LocationCase{"NoRow", {.RNum = 6}, {.RNum = 5}, "<Location>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Group is bound to a reference, so the edits change the session's own description group.
// ApplyDescriptionFont has to carry them over to the separate pane.
TEST_F(DescriptionsTest, RichTextPanesTakeTheDescriptionLooks)
{
    Start(Game());
    Appearance& description = session.Display().Group(DisplayGroup::Description);
    description.fontName = "Liberation Serif";
    description.size = 12;
    description.italic = true;
    description.background = Colour::Rgb(0x102030);
    Appearance pane;
    ApplyDescriptionFont(session, pane);
    EXPECT_EQ(pane.fontName, "Liberation Serif");
    EXPECT_EQ(pane.size, 12);
    EXPECT_TRUE(pane.italic);
    EXPECT_EQ(pane.background, Colour::Rgb(0x102030));
}

} // namespace
} // namespace zolv
