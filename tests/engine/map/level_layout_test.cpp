// level_layout_test.cpp: picture sizes, grid offsets and centred scroll positions of a level.
#include "engine/map/level_view.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(LevelLayoutTest, CellSizesByZoomIndex)
{
    EXPECT_EQ(CellSize(kZoomIndexX4), 49);
    EXPECT_EQ(CellSize(kZoomIndexX2), 25);
    EXPECT_EQ(CellSize(kZoomIndexX1), 13);
    EXPECT_FALSE(IsZoomIndex(3));
}

struct LayoutCase {
    const char* name;
    int zoom, rows, columns;
    CanvasSize box;
    LevelLayout expected;
};

TEST(LevelLayoutTest, PicturesAndOffsetsForEachZoom)
{
    const std::vector<LayoutCase> cases{
        // x1: three maps wide and high with the map in the middle, or the visible area when larger.
        {"x1 in a small box", kZoomIndexX1, 8, 10, {200, 150}, {{390, 312}, 130, 104}},
        {"x1 in a large box", kZoomIndexX1, 8, 10, {604, 504}, {{600, 500}, 130 + (600 - 390) / 2, 104 + (500 - 312) / 2}},
        // 390 wide fits a box of 400 (396 visible), but 312 high does not fit 204: a vertical bar takes 16.
        {"x1 wide box, bar", kZoomIndexX1, 8, 10, {400, 208}, {{390, 312}, 130, 104}},
        {"x1 wide box, fits", kZoomIndexX1, 8, 10, {420, 208}, {{400, 312}, 130 + 5, 104}},
        // x2: a small map is centred and the picture fills the visible area.
        {"x2 small map", kZoomIndexX2, 4, 6, {404, 304}, {{400, 300}, (400 - 150) / 2, (300 - 100) / 2}},
        {"x2 large map", kZoomIndexX2, 20, 30, {404, 304}, {{750, 500}, 0, 0}},
        {"x2 tall map", kZoomIndexX2, 20, 4, {404, 304}, {{384, 500}, (384 - 100) / 2, 0}},
        // x4: exactly the map.
        {"x4 small map", kZoomIndexX4, 8, 10, {2000, 2000}, {{490, 392}, 0, 0}},
        {"x4 large map", kZoomIndexX4, 49, 43, {200, 150}, {{43 * 49, 49 * 49}, 0, 0}},
        {"negative grid", kZoomIndexX4, -3, -2, {200, 150}, {{-98, -147}, 0, 0}},
        {"huge grid is clipped", kZoomIndexX1, 100000, 100000, {200, 150}, {{3 * 32767 * 13, 3 * 32767 * 13}, 32767 * 13, 32767 * 13}},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(LayOutLevelImage(c.zoom, c.rows, c.columns, c.box), c.expected) << c.name;
}

struct ScrollCase {
    const char* name;
    int zoom;
    CanvasSize image, box;
    ScrollPosition expected;
};

TEST(LevelLayoutTest, CentredScrollPositions)
{
    const std::vector<ScrollCase> cases{
        {"x4 stays at the top left", kZoomIndexX4, {2000, 2000}, {200, 150}, {0, 0}},
        {"x1 both bars", kZoomIndexX1, {390, 312}, {200, 150}, {(390 - 180) / 2, (312 - 130) / 2}},
        {"x2 no bars", kZoomIndexX2, {400, 300}, {404, 304}, {0, 0}},
        {"x2 only a horizontal bar", kZoomIndexX2, {750, 280}, {404, 304}, {(750 - 400) / 2, 0}},
        // The vertical bar is checked first, so one that only the horizontal bar calls for takes no width.
        {"x2 horizontal bar makes a vertical one", kZoomIndexX2, {750, 290}, {404, 304}, {(750 - 400) / 2, (290 - 284) / 2}},
    };
    for (const ScrollCase& c : cases)
        EXPECT_EQ(CentredScroll(c.zoom, c.image, c.box), c.expected) << c.name;
}

} // namespace
} // namespace zolv
