// turn_cycle.h: the end of every action and turn, and leaving a game that a procedure has ended.
#pragma once

#include "engine/app/session.h"

namespace zolv {

/**
 * The end of an action: the Active Tasks (the player's, then the other
 * people's, then those of objects, scenery and rooms, each group in
 * procedure order), the post-process procedure, the display refresh, and
 * EndTurn. A game that has ended is left instead, before anything runs.
 */
void AfterAction(Session& session);

/**
 * The end of the turn proper: every person's pre-room becomes its room, the
 * turn counter (32767 wraps to 1) and the game clock advance, the pre-process
 * procedure runs and the turn's narration is shown. A game that has ended is
 * left at the end.
 */
void EndTurn(Session& session);

/**
 * Leaves an ended game for the Welcome screen: the working directory is
 * cleared down to the title files, so only New and Load remain.
 */
void ReturnToWelcome(Session& session);

/**
 * The File menu's "&Welcome": hides the main window for the Welcome screen,
 * which offers Continue while the working directory is complete; the game in
 * memory stays as it is.
 */
void ShowWelcomeScreen(Session& session);

/** Connects the turn cycle and the player's moves to the runner and to game start-up. */
void AttachPlay(Session& session);

} // namespace zolv
