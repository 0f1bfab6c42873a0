// cursors.h: the mouse cursors of the action modes and the application icon, drawn for this player.
#pragma once

#include <QCursor>
#include <QIcon>

namespace zolv::qt {

/** The cursor of action mode 1 to 8 (engine codes), with its hot spot; the arrow for any other code. */
QCursor ActionCursor(int mode);

/** The player's own icon, in the sizes window systems ask for. */
QIcon ApplicationIcon();

} // namespace zolv::qt
