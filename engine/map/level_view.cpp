// level_view.cpp: cell sizes, the layout of a level picture and its centred scroll position.
#include "engine/map/level_view.h"

#include <algorithm>

namespace zolv {

namespace {

// Works out where a level's map sits in its picture and where the scroll box should stand over it,
// all in pixels and without drawing. LayOutLevelImage turns cells into a picture size and asks
// VisibleArea what the scroll box can show; CentredScroll asks the same for the finished picture.
// The picture LayOutLevelImage returns may be larger than the map, so its size, not the map's, is
// the one to hand to CentredScroll.
constexpr int kBorder = 4;
constexpr int kScrollBar = 16;
constexpr int kMaxCells = 32767;

} // namespace

int ClipGrid(int cells)
{
    return std::clamp(cells, -kMaxCells, kMaxCells);
}

int CellSize(int zoomIndex)
{
    switch (zoomIndex) {
    case kZoomIndexX2:
        return 25;
    case kZoomIndexX1:
        return 13;
    default:
        return 49;
    }
}

bool IsZoomIndex(int zoomIndex)
{
    return zoomIndex == kZoomIndexX4 || zoomIndex == kZoomIndexX2 || zoomIndex == kZoomIndexX1;
}

CanvasSize VisibleArea(CanvasSize image, CanvasSize scrollBox, bool allowForBars)
{
    CanvasSize area{scrollBox.width - kBorder, scrollBox.height - kBorder};
    if (allowForBars) {
        // The height is tested first since a vertical bar narrows the area and can so bring on the
        // horizontal one: in an area of 200 x 200, a picture 190 wide and 300 high leaves a width
        // of 184, and 190 > 184 takes 16 off the height too.
        if (image.height > area.height)
            area.width -= kScrollBar;
        if (image.width > area.width)
            area.height -= kScrollBar;
    }
    return area;
}

LevelLayout LayOutLevelImage(int zoomIndex, int rows, int columns, CanvasSize scrollBox)
{
    const int cell = CellSize(zoomIndex);
    const int mapWidth = ClipGrid(columns) * cell;
    const int mapHeight = ClipGrid(rows) * cell;
    LevelLayout layout;
    layout.image = zoomIndex == kZoomIndexX1 ? CanvasSize{3 * mapWidth, 3 * mapHeight}
                                             : CanvasSize{mapWidth, mapHeight};
    if (zoomIndex != kZoomIndexX2 && zoomIndex != kZoomIndexX1)
        return layout;

    const CanvasSize area = VisibleArea(layout.image, scrollBox, true);
    if (zoomIndex == kZoomIndexX2) {
        if (layout.image.width < area.width) {
            layout.offsetX = (area.width - layout.image.width) / 2;
            layout.image.width = area.width;
        }
        if (layout.image.height < area.height) {
            layout.offsetY = (area.height - layout.image.height) / 2;
            layout.image.height = area.height;
        }
        return layout;
    }
    if (layout.image.height > area.height) {
        layout.offsetY = mapHeight;
    } else {
        layout.offsetY = mapHeight + (area.height - layout.image.height) / 2;
        layout.image.height = area.height;
    }
    if (layout.image.width > area.width) {
        layout.offsetX = mapWidth;
    } else {
        // With 10 columns of 13 the map is 130 wide and the picture 390; an area of 480 gives 130
        // + 45 = 175, which puts the map's middle at 240, half of 480.
        layout.offsetX = mapWidth + (area.width - layout.image.width) / 2;
        layout.image.width = area.width;
    }
    return layout;
}

ScrollPosition CentredScroll(int zoomIndex, CanvasSize image, CanvasSize scrollBox)
{
    if (zoomIndex == kZoomIndexX4 || !IsZoomIndex(zoomIndex))
        return {};
    const CanvasSize area = VisibleArea(image, scrollBox, true);
    ScrollPosition position;
    if (image.width > area.width)
        position.x = (image.width - area.width) / 2;
    if (image.height > area.height)
        position.y = (image.height - area.height) / 2;
    return position;
}

} // namespace zolv
