// entry_lookup.h: naming a list entry or an Item List node by its number or by its text.
#pragma once

#include "engine/app/action_modes.h"
#include "engine/tools/item_tree.h"
#include "engine/world/game_screen.h"

#include <string>
#include <string_view>
#include <vector>

namespace zolv::play {

// The index among names that a token names: its number (1 up), else a name
// equal to it without regard to case (and to the angle brackets of
// locations), else the one name it begins. -1 with an explanation otherwise.
struct NameMatch {
    int index = -1;
    std::string problem;
};
NameMatch MatchName(const std::vector<std::string>& names, std::string_view token);

// An entry of the environment or inventory list.
struct EntryRef {
    ItemListId list = ItemListId::Environment;
    // Index within its list.
    int index = -1;
    std::string name;
};

// The entries as the screen numbers them: the environment list first, then the inventory.
std::vector<EntryRef> NumberedEntries(const GameScreenModel& screen);

// An Item List node with the number the items command shows it by.
struct NodeRef {
    const ItemTreeNode* node = nullptr;
    int number = 0;
    // 0 for the top nodes.
    int depth = 0;
};

// The nodes in the order the tree shows them, numbered from 1.
std::vector<NodeRef> NumberedNodes(const ItemTree& tree);

} // namespace zolv::play
