// file_menu.h: the main window's File menu entries New and Open, which the engine has no calls for yet.
#pragma once

#include "engine/app/session.h"

namespace zolv::play {

// File > New: asks to save, asks "Are you sure you want to start a new game?", restores the initial position.
void MainWindowNew(Session& session);
// File > Open: asks to save, runs the open dialog from the main window and starts the loaded game.
void MainWindowOpen(Session& session);

} // namespace zolv::play
