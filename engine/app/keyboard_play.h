// keyboard_play.h: what the keys of the windowed player do beyond what the mouse does.
#pragma once

#include "engine/app/session.h"

namespace zolv {

/** The mode after the current one, as Cycle Through steps: 1 to 6, or to 7 with hints; Use-with goes on to 1. */
int NextActionMode(Session& session);

/** The key that cycles the action mode: makes NextActionMode the current mode, whatever the right mouse button does. */
void CycleActionMode(Session& session);

} // namespace zolv
