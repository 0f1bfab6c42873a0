// level_images.cpp: the Map page's pictures and scroll box sizes.
#include "ui/map/level_images.h"

namespace zolv::qt {

CanvasSize LevelImages::ScrollBoxSize(int level)
{
    return IsLevel(level) ? m_boxes[static_cast<std::size_t>(level - 1)] : CanvasSize{};
}

void LevelImages::SetScrollBoxSize(int level, CanvasSize size)
{
    if (IsLevel(level) && size.width > 0 && size.height > 0)
        m_boxes[static_cast<std::size_t>(level - 1)] = size;
}

void LevelImages::LevelChanged(int level)
{
    if (m_listener)
        m_listener(level);
}

} // namespace zolv::qt
