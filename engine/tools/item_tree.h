// item_tree.h: the Item List tool's tree of rooms by map level, objects, scenery and people.
#pragma once

#include "engine/tools/name_lists.h"
#include "engine/world/world_codes.h"

#include <string>
#include <vector>

namespace zolv {

/** State pictures of the tree's nodes in the main window's picture list ilTreePix (0: none). */
inline constexpr int kTreeObjectsPicture = 1;
inline constexpr int kTreeSceneryPicture = 2;
inline constexpr int kTreePeoplePicture = 3;
inline constexpr int kTreeRoomsPicture = 4;
inline constexpr int kTreeLevelPicture = 5;

/** One node of the tree with the name entry it carries. */
struct ItemTreeNode {
    std::string name;
    TTreeData2 data;
    int statePicture = 0;
    std::vector<ItemTreeNode> children;

    bool operator==(const ItemTreeNode&) const = default;
};

/** The top-level nodes in order. */
using ItemTree = std::vector<ItemTreeNode>;

/**
 * Builds the tree from name lists 1 to 5: "Rooms" with a node per map level
 * and under each the rooms of that level, then "Objects", "Scenery" and
 * "People" with their lists. A level entry stands for the level its number
 * names (0 to 5); a room whose level has no node sits at the top level, after
 * "Rooms" and before "Objects". The top nodes and level nodes have number 0.
 */
ItemTree BuildItemTree(const NameLists& names);

/** Visits every node depth first, in the order the tree shows them, with its depth (0 for the top nodes). */
template <class F>
void ForEachTreeNode(const ItemTree& tree, F&& visit, int depth = 0)
{
    for (const ItemTreeNode& node : tree) {
        visit(node, depth);
        ForEachTreeNode(node.children, visit, depth + 1);
    }
}

} // namespace zolv
