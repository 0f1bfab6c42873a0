// descriptions.h: the room description, the names of items and locations, and the description font.
#pragma once

#include "engine/app/session.h"
#include "engine/world/world_codes.h"

#include <string>

namespace zolv {

/**
 * Fills the description pane for the current room: its description (lit) or
 * dark message, the Active Messages of the people in it while lit, and the
 * player's note on the room below. Stores the message shown on the row of
 * the room the map draws it as. Clears the description mark.
 */
void DescribeRoom(Session& session, bool lit);

/**
 * The name an item is listed and narrated by: its list message read with its
 * appearance, "[Object 12]" and the like without one, "<Yourself>" for a
 * person without one; "" for a type other than 1 to 4. The name is also left
 * in the message buffer.
 */
std::string ItemDisplayName(Session& session, int n, ItemType type);
/** ItemDisplayName for an item whose list message the caller already has. */
std::string ItemNameFromListMessage(Session& session, int n, ItemType type, int listMessage);

/** "<" + the room's (or its map parent's) label lines + ">"; "<Location>" when there is no row. */
std::string LocationName(Session& session, int room);

/** Gives a rich text pane the description pane's font, text colour and background. */
void ApplyDescriptionFont(Session& session, Appearance& richEdit);

} // namespace zolv
