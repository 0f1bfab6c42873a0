// display_refresh.h: the refresh at the end of an action, with the rules for dark rooms.
#pragma once

#include "engine/app/session.h"

namespace zolv {

/**
 * Rebuilds the description, the lists and the compass as the refresh marks
 * ask. In a dark room (property 1) the room shows only while a carried item,
 * the player or an item in the room gives light; unlit, the environment list
 * holds only the room's own entry. Sets the lit state.
 */
void RefreshDisplay(Session& session);

} // namespace zolv
