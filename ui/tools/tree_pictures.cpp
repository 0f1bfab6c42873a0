// tree_pictures.cpp: loading the testing tools' pictures from the resources.
#include "ui/tools/tree_pictures.h"

#include <array>

namespace zolv::qt {

namespace {

// Turns picture numbers and names into icons from the Qt resources. The two numbered lookups share
// one helper, which subtracts 1 to index its seven names and gives an empty icon for a number
// outside 1 to 7 or a null name.
QIcon FromList(int index, const std::array<const char*, 7>& names)
{
    if (index < 1 || index > static_cast<int>(names.size()) || names[static_cast<std::size_t>(index - 1)] == nullptr)
        return {};
    return QIcon(QString(":/tree/%1.png").arg(names[static_cast<std::size_t>(index - 1)]));
}

} // namespace

QIcon ProgPicture(int index)
{
    return FromList(index, {"prog-condition", "prog-loop", "prog-check", "prog-group", "prog-action", "prog-invalid",
                            "prog-blank"});
}

QIcon ItemTreePicture(int index)
{
    // The two null names only fill up the shared array size, so 6 and 7 give an empty icon.
    return FromList(index, {"items-objects", "items-scenery", "items-people", "items-rooms", "items-level", nullptr,
                            nullptr});
}

QIcon BreakpointPicture()
{
    return QIcon(":/tree/breakpoint.png");
}

QIcon ToolPicture(const char* name)
{
    return QIcon(QString(":/tools/%1.png").arg(name));
}

} // namespace zolv::qt
