// item_lists.h: building the environment and inventory lists.
#pragma once

#include "engine/app/session.h"

namespace zolv {

enum class ItemListKind { Inventory, Environment };

/**
 * Rebuilds a list: the inventory list (the player's own entry first, then
 * what is in room 1) or the environment buffer (the room's own entry, then
 * the objects, scenery and people other than the player in the current room).
 * Entries are sorted by name without regard to case. Clears the list's mark.
 */
void FillItemList(Session& session, ItemListKind which);
/** Shows the environment buffer in the environment list. */
void ShowEnvironmentList(Session& session);

} // namespace zolv
