// item_tree_test.cpp: the Item List tool's tree built from the name lists.
#include "engine/tools/item_tree.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Checks how BuildItemTree turns the sorted name lists into the nodes of the Item List tool, and
// how ForEachTreeNode walks them. Entry makes the list entries that go in and Leaf the childless
// nodes expected out, both with the same level, number and kind, so whole trees can be compared
// with ==. A room finds its parent by matching its level to the number of a level entry; rooms
// that get no parent move to the top level between "Rooms" and "Objects".
NameEntry Entry(const char* name, int level, int number, NameKind kind)
{
    return {name, {level, number, Code(kind)}};
}

/** Lists as BuildNameList leaves them: sorted by name, levels numbered by -RNum with MLevel 0. */
NameLists SampleLists()
{
    // Covers two ways of having no parent: Nowhere is on level 3, which is in range but has no
    // entry, and Tower is on level 9, beyond the range that holds rooms.
    NameLists names;
    *names.Get(kObjectNames) = {Entry("Apple", 0, 2, NameKind::Object), Entry("apple", 0, 3, NameKind::Object),
                                Entry("lamp", 0, 1, NameKind::Object)};
    *names.Get(kSceneryNames) = {Entry("tree", 0, 1, NameKind::Scenery)};
    *names.Get(kPeopleNames) = {Entry("You", 0, 1, NameKind::Person)};
    *names.Get(kRoomNames) = {Entry("Attic", 2, 4, NameKind::Room), Entry("Hall", 1, 3, NameKind::Room),
                              Entry("Inventory", 0, 1, NameKind::Room), Entry("Nowhere", 3, 6, NameKind::Room),
                              Entry("Tower", 9, 7, NameKind::Room), Entry("Yard", 1, 5, NameKind::Room)};
    *names.Get(kLevelNames) = {Entry("", 0, 0, NameKind::MapLevel), Entry("Ground", 0, 1, NameKind::MapLevel),
                               Entry("Upstairs", 0, 2, NameKind::MapLevel)};
    return names;
}

ItemTreeNode Leaf(const char* name, int level, int number, NameKind kind)
{
    return {name, {level, number, Code(kind)}, 0, {}};
}

TEST(ItemTreeTest, RoomsHangUnderTheirLevelsAndTheListsFollowInOrder)
{
    const ItemTree tree = BuildItemTree(SampleLists());
    // Level nodes carry their level in the first field: the list entry for Ground is {0, 1, 5},
    // its node {1, 0, 5}. The number 0 marks a node that is no room or item.
    const ItemTree expected{
        {"Rooms",
         {0, 0, 4},
         kTreeRoomsPicture,
         {{"", {0, 0, 5}, kTreeLevelPicture, {Leaf("Inventory", 0, 1, NameKind::Room)}},
          {"Ground", {1, 0, 5}, kTreeLevelPicture,
           {Leaf("Hall", 1, 3, NameKind::Room), Leaf("Yard", 1, 5, NameKind::Room)}},
          {"Upstairs", {2, 0, 5}, kTreeLevelPicture, {Leaf("Attic", 2, 4, NameKind::Room)}}}},
        // Rooms whose level has no node stand at the top level, in list order, before the items.
        Leaf("Nowhere", 3, 6, NameKind::Room),
        Leaf("Tower", 9, 7, NameKind::Room),
        {"Objects",
         {0, 0, 1},
         kTreeObjectsPicture,
         {Leaf("Apple", 0, 2, NameKind::Object), Leaf("apple", 0, 3, NameKind::Object),
          Leaf("lamp", 0, 1, NameKind::Object)}},
        {"Scenery", {0, 0, 2}, kTreeSceneryPicture, {Leaf("tree", 0, 1, NameKind::Scenery)}},
        {"People", {0, 0, 3}, kTreePeoplePicture, {Leaf("You", 0, 1, NameKind::Person)}},
    };
    EXPECT_EQ(tree, expected);
}

TEST(ItemTreeTest, EmptyListsGiveTheFourTopNodesOnly)
{
    const ItemTree tree = BuildItemTree(NameLists{});
    ASSERT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree[0].name, "Rooms");
    EXPECT_EQ(tree[3].name, "People");
    for (const ItemTreeNode& node : tree) {
        EXPECT_TRUE(node.children.empty());
        EXPECT_EQ(node.data.number, 0);
    }
}

TEST(ItemTreeTest, ALaterEntryForTheSameLevelTakesItsRooms)
{
    NameLists names;
    *names.Get(kLevelNames) = {Entry("First", 0, 1, NameKind::MapLevel), Entry("Second", 0, 1, NameKind::MapLevel),
                               Entry("Deep", 0, 7, NameKind::MapLevel)};
    *names.Get(kRoomNames) = {Entry("Hall", 1, 3, NameKind::Room), Entry("Pit", 7, 4, NameKind::Room)};
    // Hall's level 1 matches both First and Second; the later entry wins, and First stays as an
    // empty node.
    const ItemTree tree = BuildItemTree(names);
    const std::vector<ItemTreeNode>& levels = tree[0].children;
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_TRUE(levels[0].children.empty());
    ASSERT_EQ(levels[1].children.size(), 1u);
    EXPECT_EQ(levels[1].children[0].name, "Hall");
    // Level 7 gets a node but no rooms: only levels 0 to 5 hold rooms.
    EXPECT_TRUE(levels[2].children.empty());
    // Pit goes to the top level and pushes "Objects" from index 1 to 2.
    EXPECT_EQ(tree[1].name, "Pit");
}

TEST(ItemTreeTest, NodesAreVisitedInTheOrderTheTreeShowsThem)
{
    // Each node adds its depth and name, parent before children; "-" stands for the unnamed level
    // 0, which would otherwise be hard to spot in the string.
    std::string order;
    ForEachTreeNode(BuildItemTree(SampleLists()), [&](const ItemTreeNode& node, int depth) {
        order += std::to_string(depth) + (node.name.empty() ? "-" : node.name) + " ";
    });
    EXPECT_EQ(order, "0Rooms 1- 2Inventory 1Ground 2Hall 2Yard 1Upstairs 2Attic 0Nowhere 0Tower 0Objects 1Apple "
                     "1apple 1lamp 0Scenery 1tree 0People 1You ");
}

} // namespace
} // namespace zolv
