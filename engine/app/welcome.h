// welcome.h: the Welcome screen's state and its four buttons.
#pragma once

#include "engine/app/session.h"

namespace zolv {

/** Caption, application title, splash picture, sizes and enabled buttons, from PData's title files. */
void BuildWelcome(Session& session);

/** New: loads INITIAL.ZLV and starts the game. */
void WelcomeNew(Session& session);
/** Load: asks for a position; starts the game when one was loaded. */
void WelcomeLoad(Session& session);
/** Continue: resumes the game in memory, or makes a game of PData as the last run left it. */
void WelcomeContinue(Session& session);
/** Install: asks whether to overwrite, installs a master file and rebuilds the Welcome screen. */
void WelcomeInstall(Session& session);

/**
 * The Welcome screen's close box (and its Exit). With a game in memory (the
 * player came back through File > Welcome) this is the main window's close
 * handling: Cancel at the save question keeps the program running (false).
 * Without one it writes the settings and ends.
 */
bool CloseWelcome(Session& session);

/** The game end state the Game Over dialog's answer gives: Re-start 1, Exit 2. */
GameEndState GameOverEndState(bool restart);

} // namespace zolv
