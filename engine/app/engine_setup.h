// engine_setup.h: connecting the subsystems of one session.
#pragma once

#include "engine/app/session.h"

namespace zolv {

/**
 * Connects the subsystems of a new session to each other: the procedure
 * runner with the check and action catalogues, the name lists, the display
 * refresh, the turn cycle and the conversation engine.
 * Front ends call it once, right after creating the session.
 */
void ConnectEngine(Session& session);

} // namespace zolv
