// player_actions.h: what the player's clicks do: the actions on items, the use-with, moving, looking and throwing.
#pragma once

#include "engine/app/session.h"
#include "engine/world/world_codes.h"

#include <string>

namespace zolv {

/**
 * Examine: runs the item's Examine task and ends the turn. The item counts as
 * examined (property 0) either way; without a task the invalid-action cursor
 * shows and no turn passes.
 */
void ExamineItem(Session& session, int n, ItemType type);
/** Listen: runs the item's Listen task and ends the turn; without one, only the invalid-action cursor. */
void ListenToItem(Session& session, int n, ItemType type);
/** Talk: runs the item's Talk task (which may open a conversation) and ends the turn; without one, refused. */
void TalkToItem(Session& session, int n, ItemType type);
/** Hint: runs the item's Hint task and ends the turn; without one, refused. */
void HintItem(Session& session, int n, ItemType type);
/**
 * Take: the item's Take task, else the current room's, else an object goes
 * into the Inventory with "You take the ..."; scenery, people and rooms
 * without a task are refused.
 */
void TakeItem(Session& session, int n, ItemType type);
/** Drop: the item's Drop task, else the room's, else the item goes into the current room; a turn always passes. */
void DropItem(Session& session, int n, ItemType type);
/**
 * Use: runs the item's Use task and ends the turn. Without one the item
 * becomes the first item of a use-with: the status bar asks "Use " +
 * entryText + " with..." and the mode becomes Use-with until the second click.
 */
void UseItem(Session& session, int n, ItemType type, const std::string& entryText);
/**
 * The second click of a use-with on item (m, type): runs the U row's
 * procedure for the two items and ends the turn; without a row, refused. The
 * mode goes back to the one before the use-with in both cases.
 */
void UseItemWith(Session& session, int m, ItemType type);

/**
 * Moves person p along the path of its room in direction d (1 to 10). With
 * useProcedure the path's move procedure runs first and decides through the
 * move decision; started by a running procedure it runs nested. A path that
 * leads nowhere does nothing. Only the player's move is narrated, and only it
 * ends the turn.
 */
void MovePerson(Session& session, int p, int d, bool useProcedure);
/**
 * Looks along the current room's path in direction d when the "Look (Dir)"
 * switch is on: the room looked into is described in the narration and drawn
 * on the map, unless a procedure of the path or room decides otherwise.
 */
void LookInDirection(Session& session, int d);
/**
 * Throws the use-with first item along the current room's path in direction
 * d: needs the "Throw (Dir)" switch and a carried object or person. The item's
 * Throw task, the path's throw procedure or the destination's Throw-into task
 * may decide. The caller switches back to the mode before the use-with.
 */
void ThrowInDirection(Session& session, int d);

/** A reported move of the player is narrated by one of these at random, then the direction's name and a full stop. */
inline constexpr const char* kMoveTexts[] = {"\r\n\r\nYou move ", "\r\n\r\nYou head ", "\r\n\r\nYou go "};

} // namespace zolv
