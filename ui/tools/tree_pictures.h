// tree_pictures.h: the state pictures of the testing tools' trees (ilProg, ilTreePix) and their tool-bar pictures.
#pragma once

#include <QIcon>

namespace zolv::qt {

/** The procedure viewer's picture index 1 to 7 (condition, loop, check, group, action, invalid, blank); else none. */
QIcon ProgPicture(int index);
/** The Item List's picture index 1 to 5 (objects, scenery, people, rooms, map level); else none. */
QIcon ItemTreePicture(int index);
/** The mark of a row that holds a breakpoint. */
QIcon BreakpointPicture();
/** A tool-bar picture of ui/resources/tools by its file name without extension. */
QIcon ToolPicture(const char* name);

} // namespace zolv::qt
