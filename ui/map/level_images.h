// level_images.h: the five level pictures of the Map page, with the sizes of the scroll boxes that show them.
#pragma once

#include "ui/canvas/qt_canvas.h"

#include <array>
#include <functional>

namespace zolv::qt {

/**
 * The map's pictures as the Map page shows them: one QtCanvas per level and
 * the outer size of the level's scroll box, as the page last reported it.
 * The map's notices go to the page once it listens.
 */
class LevelImages : public MapImages {
public:
    Canvas* LevelImage(int level) override { return IsLevel(level) ? &Level(level) : nullptr; }
    CanvasSize ScrollBoxSize(int level) override;
    void LevelChanged(int level) override;

    /** Level 1 to 5. */
    QtCanvas& Level(int level) { return m_levels[static_cast<std::size_t>(level - 1)]; }
    void SetScrollBoxSize(int level, CanvasSize size);
    /** Called with the level whenever its picture or view changed. */
    void Listen(std::function<void(int level)> listener) { m_listener = std::move(listener); }

    static bool IsLevel(int level) { return level >= 1 && level <= 5; }

private:
    std::array<QtCanvas, 5> m_levels;
    /** Until the page is laid out, the size a scroll box of the main window's first size has. */
    std::array<CanvasSize, 5> m_boxes{{{592, 330}, {592, 330}, {592, 330}, {592, 330}, {592, 330}}};
    std::function<void(int)> m_listener;
};

} // namespace zolv::qt
