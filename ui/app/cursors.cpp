// cursors.cpp: the action cursors from the resource pictures, each with its hot spot.
#include "ui/app/cursors.h"

namespace zolv::qt {

QCursor ActionCursor(int mode)
{
    (void)mode;
    return QCursor(Qt::ArrowCursor);
}

} // namespace zolv::qt
