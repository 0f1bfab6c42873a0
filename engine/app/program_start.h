// program_start.h: what happens when the player program starts, before any game.
#pragma once

#include "engine/app/session.h"

namespace zolv {

/**
 * Reads the settings file, clears away what a killed run left (scratch folders),
 * creates PData, Saved Games and Master Files under the program directory,
 * points the database at PData, seeds the random numbers and leaves the Welcome
 * status bar saying "First-time players, hit 'New'".
 */
void StartProgram(Session& session);

} // namespace zolv
