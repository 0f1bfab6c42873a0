// cursors.h: the mouse cursors of the action modes, drawn for this player.
#pragma once

#include <QCursor>

namespace zolv::qt {

/** The cursor of action mode 1 to 8 (engine codes), with its hot spot; the arrow for any other code. */
QCursor ActionCursor(int mode);

} // namespace zolv::qt
