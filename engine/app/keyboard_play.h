// keyboard_play.h: what the keys of the windowed player do beyond what the mouse does.
#pragma once

#include "engine/app/session.h"

namespace zolv {

/** The key that cycles the action mode: makes NextActionMode the current mode, whatever the right mouse button does. */
void CycleActionMode(Session& session);

} // namespace zolv
