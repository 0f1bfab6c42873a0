// world_ops.h: where items are: moving them, placing and removing scenery, light sources, the invalid-action cursor.
#pragma once

#include "engine/app/session.h"
#include "engine/world/world_codes.h"

#include <optional>

namespace zolv {

/**
 * Moves an object or a person to a room, or places a scenery item in one more
 * room, and marks the lists and the description that show the change. Moving
 * the player is a room change (room status, map, lit state). The player is not
 * moved into a room whose MLevel is 0. A room number that does not fit the
 * memory tables moves nothing.
 */
void MoveItem(Session& session, int n, ItemType type, int destination);

/** The room an object, a piece of scenery (its lowest room) or a person is in; none without a row or for other types. */
std::optional<int> RoomOfItem(Session& session, int n, ItemType type);
/** The scenery item also stands in room (2, Limbo, and above); it must stand somewhere already. */
void AddSceneryToRoom(Session& session, int scenery, int room);
/** The scenery item no longer stands in room; removed from its only room it goes to Limbo. */
void RemoveSceneryFromRoom(Session& session, int scenery, int room);
/** Whether an object, scenery item or person is in room; false for any other type. */
bool ItemIsInRoom(Session& session, int n, ItemType type, int room);
/**
 * An object, scenery item or person (not the player) in room that gives light;
 * for the current room also the player. Carried objects do not count here.
 */
bool RoomHasLightSource(Session& session, int room);
/** The no-drop cursor for half a second, without handling input meanwhile. */
void ShowInvalidActionCursor(Session& session);

/** The filter "PNum>1 and PRm=" and the room: the people in a room other than the player. */
RowFilter OtherPeopleIn(int room);

/** How long the invalid-action cursor shows. */
inline constexpr int kInvalidActionCursorMs = 500;

} // namespace zolv
