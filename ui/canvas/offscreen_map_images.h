// offscreen_map_images.h: five Qt level pictures without windows, for tests, benchmarks and picture export.
#pragma once

#include "ui/canvas/qt_canvas.h"

#include <array>

namespace zolv {

/** The map page's pictures as plain QtCanvas objects, with one scroll box size for every level. */
class OffscreenMapImages : public MapImages {
public:
    explicit OffscreenMapImages(CanvasSize scrollBox = {400, 300}) : m_scrollBox(scrollBox) {}

    Canvas* LevelImage(int level) override { return IsLevel(level) ? &Level(level) : nullptr; }
    CanvasSize ScrollBoxSize(int /*level*/) override { return m_scrollBox; }

    /** Level 1 to 5. */
    QtCanvas& Level(int level) { return m_levels[static_cast<std::size_t>(level - 1)]; }
    void SetScrollBoxSize(CanvasSize size) { m_scrollBox = size; }

private:
    static bool IsLevel(int level) { return level >= 1 && level <= 5; }

    std::array<QtCanvas, 5> m_levels;
    CanvasSize m_scrollBox;
};

} // namespace zolv
