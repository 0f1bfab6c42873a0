// file_menu.h: the main window's File menu entries New and Open.
#pragma once

#include "engine/app/session.h"

namespace zolv {

/** File > New: asks to save, asks "Are you sure you want to start a new game?", restores the initial position. */
void MainWindowNew(Session& session);
/** File > Open: asks to save, runs the open dialog from the main window and starts the loaded game. */
void MainWindowOpen(Session& session);

} // namespace zolv
