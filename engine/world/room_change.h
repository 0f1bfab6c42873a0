// room_change.h: the player's arrival in a room: refresh marks, room status, map parent and map updates.
#pragma once

#include "engine/app/session.h"

namespace zolv {

/**
 * Makes destination the current room after the player's row has moved there:
 * sets the description, environment and compass marks, forgets the lit state,
 * records the visit and tells the map what to draw.
 */
void ChangePlayerRoom(Session& session, int destination);

} // namespace zolv
