// list_entry.h: entries of the environment and inventory lists: a name and the item it stands for.
#pragma once

#include "engine/world/world_codes.h"

#include <string>
#include <string_view>
#include <vector>

namespace zolv {

/** The item a list entry stands for. */
struct TThing {
    int number = 0;
    ItemType type = ItemType::Object;

    bool operator==(const TThing&) const = default;
};

struct ListEntry {
    std::string name;
    TThing thing;

    bool operator==(const ListEntry&) const = default;
};

using ItemList = std::vector<ListEntry>;

/** Alphabetical order without regard to ASCII letter case; other bytes compare by value. */
bool LessIgnoringCase(std::string_view a, std::string_view b);
/** Sorts entries by name without regard to case; equal names keep the order they were added in. */
void SortEntries(ItemList& entries);

} // namespace zolv
