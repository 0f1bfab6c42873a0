// level_view.h: the view record of a map level and the sizes and positions of its picture.
#pragma once

#include "engine/ports/canvas.h"

#include <string>

namespace zolv {

/** Zoom indexes: 1 draws cells of 49 pixels (x4), 2 of 25 (x2), 4 of 13 (x1). */
inline constexpr int kZoomIndexX4 = 1;
inline constexpr int kZoomIndexX2 = 2;
inline constexpr int kZoomIndexX1 = 4;

/** Width and height of a grid cell at a zoom index; indexes that are not used draw as x4. */
int CellSize(int zoomIndex);
/** True for the zoom indexes in use (1, 2, 4). */
bool IsZoomIndex(int zoomIndex);
/** A grid count or position clipped to the range stored values keep (-32767 to 32767), so pixel sums fit an int. */
int ClipGrid(int cells);

/** Where a level's picture puts the grid, and how large the picture is. */
struct LevelLayout {
    CanvasSize image;
    int offsetX = 0;
    int offsetY = 0;
    bool operator==(const LevelLayout&) const = default;
};

/**
 * The picture of a level with rows x columns cells at a zoom index, shown in a
 * scroll box of the given outer size: at x4 exactly the map; at x2 the map
 * centred in the visible area when smaller; at x1 the map in the middle of a
 * picture three maps wide and high (or the visible area, when that is larger).
 */
LevelLayout LayOutLevelImage(int zoomIndex, int rows, int columns, CanvasSize scrollBox);

struct ScrollPosition {
    int x = 0;
    int y = 0;
    bool operator==(const ScrollPosition&) const = default;
};

/**
 * The scroll position that shows the middle of the picture: the top-left at
 * x4, otherwise centred along each direction that scrolls (0 along one that
 * does not, where every position shows the same).
 */
ScrollPosition CentredScroll(int zoomIndex, CanvasSize image, CanvasSize scrollBox);

/** The visible area of a scroll box: its size less the border, less room for the bars the picture needs. */
CanvasSize VisibleArea(CanvasSize image, CanvasSize scrollBox, bool allowForBars);

/** The view state of one map level. */
struct LevelView {
    int zoomIndex = kZoomIndexX4;
    /** Where grid cell (0, 0) begins in the picture. */
    int offsetX = 0;
    int offsetY = 0;
    int rows = 0;
    int columns = 0;
    /** The level must be redrawn before it is shown again. */
    bool changed = false;

    /** The picture's size as last laid out. */
    CanvasSize image;
    /** The scroll box's position over the picture. */
    ScrollPosition scroll;
    /** Colour of the scroll box around the picture. */
    CanvasColour boxColour = 32768;
    /** Caption of the level's tab. */
    std::string caption;
};

} // namespace zolv
