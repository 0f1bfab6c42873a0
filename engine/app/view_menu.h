// view_menu.h: the View menu's preferences of the player: theme, game colours, text zoom.
#pragma once

#include "engine/app/preferences.h"
#include "engine/app/session.h"

namespace zolv {

/** Each stores the preference at once and tells the front end the looks changed. */
void SetTheme(Session& session, Theme theme);
void SetUseGameColours(Session& session, bool use);
void ZoomIn(Session& session);
void ZoomOut(Session& session);
void ZoomActualSize(Session& session);

/** The looks of a display group as the preferences show it. */
Appearance ShownGroup(Session& session, DisplayGroup group);

} // namespace zolv
