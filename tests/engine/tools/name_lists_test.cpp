// name_lists_test.cpp: building the ten name lists from the tables, and looking names up in them.
#include "engine/tools/name_lists.h"

#include "engine/app/game_init.h"
#include "tests/engine/world/world_fixture.h"

#include <limits>
#include <vector>

namespace zolv::test {
namespace {

// Builds the game most of these tests share; its rows are chosen to collide. Three objects spell
// "apple" in two ways, rooms 3 and 5 differ by case alone, and "tree" stands in three rooms.
// Conversation 7 has rows on layers 0 and 1, while conversation 9 has layer 1 alone and so must
// not be listed. With testing true, GV -6 is 1, which is what makes InitialiseGame build the
// lists.
GameFixture NamesGame(bool testing)
{
    GameFixture game;
    game.Title("Names").MapGrid(20, 20).Level(1).Level(2);
    game.Room({.RNum = 1, .MLevel = 0, .MName = "Inventory"}).Room({.RNum = 2, .MLevel = 0, .MName = "Limbo"});
    game.Room({.RNum = 3, .MName = "hall"}).Room({.RNum = 4, .MLevel = 2, .MName = "Attic"});
    game.Room({.RNum = 5, .MName = "Hall"});
    game.Object(1, "lamp", 3).Object(2, "Apple", 3).Object(3, "apple", 1).Object(4, "Box", 2).Object(5, "Apple", 4);
    game.Scenery(1, 3, "tree").Scenery(1, 4, "tree").Scenery(1, 5, "tree").Scenery(2, 3, "Rock");
    game.Person(1, "You", 3).Person(2, "guard", 4);
    game.Add(TableId::VH, {7, 0, 50}).Add(TableId::VH, {7, 1, 0}).Add(TableId::VH, {2, 0, 51});
    game.Add(TableId::VH, {4, 0, 60}).Add(TableId::VH, {9, 1, 52});
    game.Comment(50, 6, "Zed talk").Comment(51, 6, "about the weather");
    game.Comment(60, 5, "not a conversation title");
    if (testing)
        game.GV(-6, 1);
    return game;
}

// Keeps the text of the entries and drops their numbers, for checks where the names and their
// count matter.
std::vector<std::string> Names(const NameEntries& list)
{
    std::vector<std::string> names;
    for (const NameEntry& entry : list)
        names.push_back(entry.name);
    return names;
}

class NameListsTest : public WorldTest {};

TEST_F(NameListsTest, ItemListsAreSortedWithoutRegardToCaseAndKeepDuplicates)
{
    Start(NamesGame(false));
    BuildNameLists(session);
    // The middle number of an entry is the item's own number and the last one is 1 for objects, 2
    // for scenery and 3 for people. The three spellings of apple compare as equal, so they stand
    // in the order of their numbers: 2, 3, 5.
    const NameEntries expectedObjects{{"Apple", {0, 2, 1}}, {"apple", {0, 3, 1}}, {"Apple", {0, 5, 1}},
                                      {"Box", {0, 4, 1}},   {"lamp", {0, 1, 1}}};
    EXPECT_EQ(*NameList(session, kObjectNames), expectedObjects);
    // One entry per scenery item, however many rooms it stands in.
    const NameEntries expectedScenery{{"Rock", {0, 2, 2}}, {"tree", {0, 1, 2}}};
    EXPECT_EQ(*NameList(session, kSceneryNames), expectedScenery);
    const NameEntries expectedPeople{{"guard", {0, 2, 3}}, {"You", {0, 1, 3}}};
    EXPECT_EQ(*NameList(session, kPeopleNames), expectedPeople);
}

TEST_F(NameListsTest, RoomsAndMapLevelsSplitTheRoomsTable)
{
    Start(NamesGame(false));
    BuildNameLists(session);
    // For rooms the first number is the map level: Attic gives {2, 4, 4}, being room 4 on level 2.
    // Rooms 3 and 5 set no level in the fixture and come out on level 1.
    const NameEntries expectedRooms{{"Attic", {2, 4, 4}},
                                    {"hall", {1, 3, 4}},
                                    {"Hall", {1, 5, 4}},
                                    {"Inventory", {0, 1, 4}},
                                    {"Limbo", {0, 2, 4}}};
    EXPECT_EQ(*NameList(session, kRoomNames), expectedRooms);
    // Row 0 and the level rows, numbered by level; the levels' rows sit on level 0.
    const NameEntries expectedLevels{{"", {0, 0, 5}}, {"Level 1", {0, 1, 5}}, {"Level 2", {0, 2, 5}}};
    EXPECT_EQ(*NameList(session, kLevelNames), expectedLevels);
}

TEST_F(NameListsTest, ConversationsAreNamedByTheirTitleRow)
{
    Start(NamesGame(false));
    BuildNameLists(session);
    // Only layer 0 heads a conversation; a title must be a C row of type 6.
    const NameEntries expected{{"about the weather", {0, 2, 10}},
                               {"Error retrieving dialogue name", {0, 4, 10}},
                               {"Zed talk", {0, 7, 10}}};
    EXPECT_EQ(*NameList(session, kConversationNames), expected);
}

TEST_F(NameListsTest, ListedNameIsTheFirstEntryWithTheNumber)
{
    Start(NamesGame(false));
    // Asking before the lists are built is allowed and gives no name.
    EXPECT_EQ(ListedName(session, kObjectNames, 1), std::nullopt);
    BuildNameLists(session);
    EXPECT_EQ(ListedName(session, kObjectNames, 1), "lamp");
    EXPECT_EQ(ListedName(session, kObjectNames, 3), "apple");
    EXPECT_EQ(ListedName(session, kObjectNames, 6), std::nullopt);
    EXPECT_EQ(ListedName(session, kRoomNames, 5), "Hall");
    EXPECT_EQ(ListedName(session, kLevelNames, 2), "Level 2");
    EXPECT_EQ(ListedName(session, kConversationNames, 7), "Zed talk");
    // List numbers start at 1, so 0 and -1 lie below the range and 11 lies above it. NameList
    // answers with a null pointer there, which callers must check before they dereference it.
    for (int k : {0, 11, -1}) {
        EXPECT_EQ(NameList(session, k), nullptr);
        EXPECT_EQ(ListedName(session, k, 1), std::nullopt);
    }
    // The same name list holds the same number once per entry; the first wins.
    session.Names().Get(8)->push_back({"first", {0, 3, 12}});
    session.Names().Get(8)->push_back({"second", {0, 3, 12}});
    EXPECT_EQ(ListedName(session, 8, 3), "first");
}

TEST_F(NameListsTest, RebuildingReplacesAListAndLeavesTheConversationListsAlone)
{
    Start(NamesGame(false));
    // These lists get an entry before the build. The check further down expects exactly this one
    // entry, so the build may neither clear them nor add to them.
    for (int k = 7; k <= kNameListCount; ++k)
        session.Names().Get(k)->push_back({"kept", {0, 1, 13}});
    BuildNameLists(session);
    // A second build of the same list must empty it first: the five objects would otherwise be
    // listed twice and the size would be 10.
    BuildNameList(session, kObjectNames);
    EXPECT_EQ(NameList(session, kObjectNames)->size(), 5u);
    for (int k = 7; k <= kNameListCount; ++k)
        EXPECT_EQ(Names(*NameList(session, k)), std::vector<std::string>{"kept"});

    // A list built again shows the names of now.
    session.Db().Memory().mtObj.Delete(1);
    BuildNameList(session, kObjectNames);
    EXPECT_EQ(ListedName(session, kObjectNames, 1), std::nullopt);
    EXPECT_EQ(NameList(session, kPeopleNames)->size(), 2u);
    // List numbers outside the range must be ignored; the test passes here if both calls simply
    // return.
    BuildNameList(session, 0);
    BuildNameList(session, 11);
}

TEST_F(NameListsTest, ExtremeRoomNumbersStayIntegers)
{
    GameFixture game = NamesGame(false);
    // A negative room number on level 0 is listed as a map level under a positive number. The
    // smallest int has no positive counterpart, as 2147483648 does not fit, so the entry is
    // expected under the largest int.
    game.Room({.RNum = std::numeric_limits<int>::min(), .MLevel = 0, .MName = "deep"});
    game.Room({.RNum = std::numeric_limits<int>::max(), .MName = "far"});
    Start(game);
    BuildNameLists(session);
    EXPECT_EQ(ListedName(session, kLevelNames, std::numeric_limits<int>::max()), "deep");
    EXPECT_EQ(ListedName(session, kRoomNames, std::numeric_limits<int>::max()), "far");
}

TEST_F(NameListsTest, GameInitialisationBuildsThemOnlyInTestingMode)
{
    AttachNameLists(session);
    Start(NamesGame(false));
    // The lists must exist even when nothing was built, because the loop dereferences the result
    // of NameList for each number.
    for (int k = 1; k <= kNameListCount; ++k)
        EXPECT_TRUE(NameList(session, k)->empty()) << k;

    // The directory and the ports are declared before the session that is built from them, so they
    // are destroyed after it.
    TempDir otherDir;
    CursorPorts otherPorts;
    Session testing{otherDir.Path(), otherPorts.AsPorts()};
    AttachNameLists(testing);
    StartProgram(testing);
    // The game has to be on disk before VerifyDatabase reads it, and InitialiseGame needs the
    // verified database. ASSERT ends the test at the first of these steps that fails.
    ASSERT_TRUE(NamesGame(true).Write(otherDir / "PData"));
    ASSERT_TRUE(testing.Db().VerifyDatabase());
    InitialiseGame(testing, StatusBarId::Welcome, 10);
    EXPECT_EQ(NameList(testing, kObjectNames)->size(), 5u);
    EXPECT_EQ(NameList(testing, kConversationNames)->size(), 3u);
    EXPECT_TRUE(NameList(testing, kChoiceNames)->empty());
}

} // namespace
} // namespace zolv::test
