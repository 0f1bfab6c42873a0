// item_tree.cpp: building the Item List tool's tree from the name lists.
#include "engine/tools/item_tree.h"

#include <array>
#include <optional>

namespace zolv {

namespace {

// Turns the flat name lists into a tree of display nodes held by value. Level nodes go in first
// and their positions are noted by level, so that a room can then be hung under its level or left
// at the top. The other three lists are appended last, which fixes the order of the top nodes. The
// lists must be filled beforehand; an empty one just gives a node without children.
constexpr int kTopLevelMaxLevel = 5;

ItemTreeNode TopNode(const char* name, NameKind kind, int picture)
{
    return {name, {0, 0, Code(kind)}, picture, {}};
}

ItemTreeNode ListedNode(const NameEntry& entry)
{
    return {entry.name, entry.data, 0, {}};
}

void AddList(ItemTreeNode& parent, const NameLists& names, int list)
{
    if (const NameEntries* entries = names.Get(list)) {
        for (const NameEntry& entry : *entries)
            parent.children.push_back(ListedNode(entry));
    }
}

} // namespace

ItemTree BuildItemTree(const NameLists& names)
{
    ItemTree tree;
    tree.push_back(TopNode("Rooms", NameKind::Room, kTreeRoomsPicture));

    // Where each level's node sits under "Rooms"; a later entry for the same level takes over.
    std::array<std::optional<std::size_t>, kTopLevelMaxLevel + 1> levelNode{};
    ItemTreeNode& rooms = tree.front();
    for (const NameEntry& entry : *names.Get(kLevelNames)) {
        const int level = entry.data.number;
        rooms.children.push_back({entry.name, {level, 0, Code(NameKind::MapLevel)}, kTreeLevelPicture, {}});
        // An entry numbered 7 still gets a node, but no room is ever placed under it.
        if (level >= 0 && level <= kTopLevelMaxLevel)
            levelNode[static_cast<std::size_t>(level)] = rooms.children.size() - 1;
    }
    // Positions lead to the level nodes and tree.front() is fetched anew, because adding a room at
    // the top may move the tree's storage and leave the reference rooms dangling.
    for (const NameEntry& entry : *names.Get(kRoomNames)) {
        const int level = entry.data.level;
        const bool known = level >= 0 && level <= kTopLevelMaxLevel && levelNode[static_cast<std::size_t>(level)];
        if (known)
            tree.front().children[*levelNode[static_cast<std::size_t>(level)]].children.push_back(ListedNode(entry));
        else
            tree.push_back(ListedNode(entry));
    }

    ItemTreeNode objects = TopNode("Objects", NameKind::Object, kTreeObjectsPicture);
    AddList(objects, names, kObjectNames);
    ItemTreeNode scenery = TopNode("Scenery", NameKind::Scenery, kTreeSceneryPicture);
    AddList(scenery, names, kSceneryNames);
    ItemTreeNode people = TopNode("People", NameKind::Person, kTreePeoplePicture);
    AddList(people, names, kPeopleNames);
    tree.push_back(std::move(objects));
    tree.push_back(std::move(scenery));
    tree.push_back(std::move(people));
    return tree;
}

} // namespace zolv
