// qt_canvas_test.cpp: the drawing primitives of the Qt canvas, pixel by pixel.
#include "ui/canvas/qt_canvas.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace zolv {
namespace {

// Draws on an in-memory canvas and reads pixels back, pinning down which pixels each drawing call
// covers and in what colour. A test sets pen, brush or font through the references the canvas
// hands out, calls a drawing method, then compares single pixels, colour counts or a whole image.
// Those settings stay on the canvas between calls, so later steps of a test build on the earlier
// ones and cannot be reordered freely. A new canvas starts white, which is why white stands for
// "not drawn on" in the checks.
constexpr CanvasColour kWhite = 0xFFFFFF;
constexpr CanvasColour kBlack = 0;
constexpr CanvasColour kRed = 255;
// Red is the low byte, green the second and blue the third: 32768 is 0x008000, green 128, and
// 8388608 below is 0x800000, blue 128.
constexpr CanvasColour kGreen = 32768;
constexpr CanvasColour kGray = 8421504;
constexpr CanvasColour kNavy = 8388608;

// Computes what a NotXor pen should leave behind. Gray 0x808080 over green 0x008000 gives 0x800080
// after the xor and 0x7FFF7F after the complement. Applying the same pen again returns the old
// pixel. The mask drops the high bits that the complement sets.
CanvasColour NotXor(CanvasColour pen, CanvasColour pixel)
{
    return ~(pen ^ pixel) & 0xFFFFFF;
}

// Right and bottom are exclusive, as in the canvas rectangles. Comparing the result with a set of
// one colour proves that the whole area has that colour.
std::set<CanvasColour> ColoursIn(QtCanvas& canvas, CanvasRect area)
{
    std::set<CanvasColour> found;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            found.insert(canvas.Pixel({x, y}));
    return found;
}

int CountOf(QtCanvas& canvas, CanvasColour colour)
{
    int count = 0;
    const CanvasSize size = canvas.Size();
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            count += canvas.Pixel({x, y}) == colour ? 1 : 0;
    return count;
}

TEST(QtCanvasTest, ColoursKeepRedInTheLowByte)
{
    EXPECT_EQ(ToQColor(kRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(kNavy), QColor(0, 0, 128));
    // The low byte 0x56 becomes red, 0x34 green and 0x12 blue, while 0x7F is dropped.
    EXPECT_EQ(ToQColor(0x7F123456), QColor(0x56, 0x34, 0x12)) << "bits above 24 are ignored";
    EXPECT_EQ(FromQRgb(qRgb(0, 128, 0)), kGreen);
    EXPECT_EQ(FromQRgb(qRgb(255, 255, 0)), 65535);
    // The sizes fit points at 96 dots per inch: 8 * 96 / 72 is 10.67, rounded to 11, and 7 gives
    // 9.33, rounded to 9.
    EXPECT_EQ(FontPixelSize(8), 11);
    EXPECT_EQ(FontPixelSize(7), 9);
}

TEST(QtCanvasTest, ARectangleCoversItsLeftAndTopEdgesButNotItsRightAndBottom)
{
    QtCanvas canvas({20, 20});
    canvas.Pen() = {kBlack, PenStyle::Solid, 1, PenMode::Copy};
    canvas.Brush() = {kRed, BrushStyle::Solid};
    canvas.Rectangle({2, 3, 8, 9});
    EXPECT_EQ(canvas.Pixel({2, 3}), kBlack);
    EXPECT_EQ(canvas.Pixel({7, 8}), kBlack);
    EXPECT_EQ(canvas.Pixel({7, 3}), kBlack);
    EXPECT_EQ(canvas.Pixel({8, 8}), kWhite);
    EXPECT_EQ(canvas.Pixel({7, 9}), kWhite);
    EXPECT_EQ(canvas.Pixel({1, 3}), kWhite);
    EXPECT_EQ(canvas.Pixel({3, 4}), kRed);
    EXPECT_EQ(canvas.Pixel({6, 7}), kRed);
    // The rectangle spans x 2 to 7 and y 3 to 8. Counting both colours over the whole canvas also
    // shows that nothing was painted outside these 36 pixels.
    EXPECT_EQ(CountOf(canvas, kBlack) + CountOf(canvas, kRed), 6 * 6);

    canvas.Pen().style = PenStyle::Clear;
    canvas.Brush().colour = kGreen;
    canvas.Rectangle({10, 10, 14, 13});
    EXPECT_EQ(CountOf(canvas, kGreen), 4 * 3) << "without a pen the fill covers the same pixels";
}

struct LineCase {
    CanvasPoint from, to;
};

TEST(QtCanvasTest, ALineCoversItsStartButNotItsEnd)
{
    // Both directions of each axis, diagonals, a steep line and a line one pixel long, since the
    // excluded end depends on the direction of drawing.
    const std::vector<LineCase> cases{
        {{2, 5}, {12, 5}}, {{12, 5}, {2, 5}}, {{5, 2}, {5, 14}}, {{5, 14}, {5, 2}},
        {{2, 2}, {12, 12}}, {{12, 2}, {2, 12}}, {{3, 2}, {6, 14}}, {{1, 1}, {2, 1}},
    };
    for (const LineCase& c : cases) {
        QtCanvas canvas({16, 16});
        canvas.Pen() = {kBlack, PenStyle::Solid, 1, PenMode::Copy};
        canvas.Line(c.from, c.to);
        EXPECT_EQ(canvas.Pixel(c.from), kBlack);
        EXPECT_EQ(canvas.Pixel(c.to), kWhite);
        // One pixel is drawn for each step along the longer axis: from (3,2) to (6,14) that is
        // max(3, 12) = 12 pixels, with the end left out.
        EXPECT_EQ(CountOf(canvas, kBlack), std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y)));
    }
}

TEST(QtCanvasTest, DottedLinesDrawThreePixelsAndLeaveThree)
{
    QtCanvas canvas({16, 4});
    canvas.Pen() = {kBlack, PenStyle::Dotted, 1, PenMode::Copy};
    canvas.Brush() = {kRed, BrushStyle::Solid};
    canvas.Line({0, 1}, {14, 1});
    std::string pattern;
    for (int x = 0; x < 15; ++x)
        pattern += canvas.Pixel({x, 1}) == kBlack ? '#' : '.';
    // The line covers x 0 to 13, so the third dash is cut to two pixels and x 14, the excluded
    // end, stays blank.
    EXPECT_EQ(pattern, "###...###...##.");
    canvas.Pen().style = PenStyle::Clear;
    canvas.Line({0, 2}, {14, 2});
    // Still the 3 + 3 + 2 pixels of the first line, so a clear pen added none.
    EXPECT_EQ(CountOf(canvas, kBlack), 8);
}

TEST(QtCanvasTest, NotXorInvertsAndASecondDrawingRestores)
{
    QtCanvas canvas({40, 40});
    canvas.Pen() = {kGreen, PenStyle::Solid, 1, PenMode::Copy};
    canvas.Brush() = {kGreen, BrushStyle::Solid};
    canvas.Rectangle({0, 0, 40, 40});
    canvas.Brush() = {kWhite, BrushStyle::Solid};
    canvas.Pen().colour = kBlack;
    canvas.Rectangle({15, 15, 25, 25});
    // A deep copy, so the drawing that follows cannot change the picture it is compared with.
    const QImage before = canvas.Image().copy();

    // With a clear brush the inside of the rectangle stays as it was, and the pen's band alone is
    // inverted.
    canvas.Brush().style = BrushStyle::Clear;
    canvas.Pen() = {kGray, PenStyle::Solid, 5, PenMode::NotXor};
    canvas.Rectangle({12, 12, 28, 28});
    // The 5-pixel band is centred on the outline: x 10 to 14 on the left, 25 to 29 on the right.
    for (int x : {10, 12, 14, 25, 27, 29})
        EXPECT_EQ(canvas.Pixel({x, 20}), NotXor(kGray, FromQRgb(before.pixel(x, 20)))) << x;
    for (int x : {9, 15, 24, 30})
        EXPECT_EQ(canvas.Pixel({x, 20}), FromQRgb(before.pixel(x, 20))) << x;
    // The bands of two sides overlap at this corner. Inverting it once per side would bring plain
    // green back.
    EXPECT_EQ(canvas.Pixel({10, 10}), NotXor(kGray, kGreen)) << "corners are inverted once";

    canvas.Rectangle({12, 12, 28, 28});
    EXPECT_EQ(canvas.Image(), before);
}

TEST(QtCanvasTest, AFilledPolygonIsOutlinedWithThePen)
{
    QtCanvas canvas({20, 20});
    canvas.Pen() = {kBlack, PenStyle::Solid, 1, PenMode::Copy};
    canvas.Brush() = {kRed, BrushStyle::Solid};
    canvas.Polygon({{10, 4}, {4, 14}, {16, 14}});
    // All three corners belong to the outline, unlike the end point of a single line.
    for (CanvasPoint corner : {CanvasPoint{10, 4}, CanvasPoint{4, 14}, CanvasPoint{16, 14}})
        EXPECT_EQ(canvas.Pixel(corner), kBlack);
    EXPECT_EQ(canvas.Pixel({10, 10}), kRed);
    EXPECT_EQ(canvas.Pixel({3, 4}), kWhite);
}

TEST(QtCanvasTest, TimesNewRomanIsDrawnWithItsMetricTwin)
{
    QFont font("Times New Roman");
    // This needs Liberation Serif on the machine as the substitute for the requested face; the
    // test does not skip without it.
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Serif");
    QtCanvas canvas({60, 30});
    EXPECT_GT(canvas.TextWidth("Hall"), 10);
    EXPECT_GT(canvas.TextWidth("Great Hall"), canvas.TextWidth("Hall"));
    EXPECT_GE(canvas.TextHeight("Hall"), 11);
    EXPECT_LE(canvas.TextHeight("Hall"), 16);
    canvas.Font().size = 7;
    // The fresh canvas supplies the default font for comparison. Its size of one pixel does not
    // matter, because measuring draws nothing on it.
    EXPECT_LT(canvas.TextWidth("Hall"), QtCanvas({1, 1}).TextWidth("Hall"));
}

TEST(QtCanvasTest, TextShowsOnlyItsOwnColourOrItsCell)
{
    QtCanvas canvas({60, 30});
    canvas.Font().colour = kNavy;
    canvas.Brush().style = BrushStyle::Clear;
    canvas.Text({2, 2}, "Hall");
    EXPECT_EQ(ColoursIn(canvas, {0, 0, 60, 30}), (std::set<CanvasColour>{kWhite, kNavy})) << "no blended pixels";
    EXPECT_GT(CountOf(canvas, kNavy), 10);

    canvas.Brush() = {kRed, BrushStyle::Solid};
    canvas.Text({30, 2}, "S");
    const int width = canvas.TextWidth("S");
    const int height = canvas.TextHeight("S");
    // With a solid brush the measured cell is filled behind the letter, so no white remains in it.
    // The pixel just right of the cell must still be white.
    EXPECT_EQ(ColoursIn(canvas, {30, 2, 30 + width, 2 + height}), (std::set<CanvasColour>{kRed, kNavy}));
    EXPECT_EQ(canvas.Pixel({30 + width, 2}), kWhite);
}

TEST(QtCanvasTest, ClippedTextStaysInsideItsRectangle)
{
    QtCanvas canvas({60, 30});
    canvas.Font().colour = kBlack;
    canvas.Brush().style = BrushStyle::Clear;
    // The text starts at x 4, left of the clip, and is meant to run past x 20, so both clip edges
    // have something to cut off.
    canvas.TextClipped({10, 5, 20, 25}, {4, 5}, "Wide Label");
    EXPECT_GT(CountOf(canvas, kBlack), 0);
    EXPECT_EQ(ColoursIn(canvas, {0, 0, 10, 30}), std::set<CanvasColour>{kWhite});
    EXPECT_EQ(ColoursIn(canvas, {20, 0, 60, 30}), std::set<CanvasColour>{kWhite});

    canvas.Brush() = {kRed, BrushStyle::Solid};
    canvas.TextClipped({30, 5, 40, 25}, {30, 5}, "x");
    EXPECT_EQ(canvas.Pixel({39, 24}), kRed) << "a solid brush fills the whole clip rectangle";
    EXPECT_EQ(canvas.Pixel({40, 24}), kWhite);
}

TEST(QtCanvasTest, ResizingKeepsThePictureAndRefusesWhatItCannotHold)
{
    QtCanvas canvas({10, 10});
    canvas.Pen() = {kRed, PenStyle::Solid, 1, PenMode::Copy};
    canvas.Brush() = {kRed, BrushStyle::Solid};
    canvas.Rectangle({0, 0, 10, 10});
    canvas.Resize({20, 15});
    EXPECT_EQ(canvas.Size(), (CanvasSize{20, 15}));
    EXPECT_EQ(canvas.Pixel({9, 9}), kRed);
    EXPECT_EQ(canvas.Pixel({10, 9}), kWhite);
    EXPECT_EQ(canvas.Pixel({20, 0}), kNoPixel);
    EXPECT_EQ(canvas.Pixel({-1, 0}), kNoPixel);

    // A negative side, a side one above the limit, and 400 million pixels in total. Each leaves a
    // canvas of size zero, on which the drawing calls below must do nothing.
    for (CanvasSize size : {CanvasSize{-5, 10}, CanvasSize{QtCanvas::kMaxSide + 1, 2}, CanvasSize{20000, 20000}}) {
        canvas.Resize(size);
        EXPECT_EQ(canvas.Size(), (CanvasSize{0, 0}));
        canvas.Rectangle({0, 0, 5, 5});
        canvas.Line({0, 0}, {5, 5});
        canvas.Text({0, 0}, "S");
        EXPECT_EQ(canvas.Pixel({0, 0}), kNoPixel);
    }
}

TEST(QtCanvasTest, LargePicturesDrawResizeShareAndLetGoAsSmallOnesDo)
{
    // Past a few megabytes a picture's pixels are had another way; nothing a caller sees may differ.
    for (const CanvasSize size : {CanvasSize{30, 20}, CanvasSize{1024, 512}, CanvasSize{1500, 1001}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        QtCanvas canvas(size);
        // Pixels are not held until something is drawn, so the size alone costs no picture memory.
        EXPECT_FALSE(canvas.HoldsPixels());
        canvas.Pen() = {kNavy, PenStyle::Solid, 1, PenMode::Copy};
        canvas.Brush() = {kGreen, BrushStyle::Solid};
        // Reaching five pixels past the right and bottom edges puts those outlines outside the
        // picture, so the fill runs to its last row and column.
        canvas.Rectangle({0, 0, size.width + 5, size.height + 5});
        canvas.Pen().colour = kRed;
        canvas.Line({0, size.height - 1}, {size.width, size.height - 1});
        EXPECT_EQ(canvas.Pixel({0, 0}), kNavy);
        EXPECT_EQ(canvas.Pixel({size.width / 2, size.height / 2}), kGreen);
        EXPECT_EQ(canvas.Pixel({size.width - 1, size.height - 1}), kRed);

        // A copy keeps what it saw while the picture is drawn on.
        const QImage shown = canvas.Image();
        canvas.Brush().colour = kGray;
        canvas.Pen().colour = kGray;
        canvas.Rectangle({1, 1, 5, 5});
        EXPECT_EQ(FromQRgb(shown.pixel(2, 2)), kGreen);
        EXPECT_EQ(canvas.Pixel({2, 2}), kGray);

        canvas.Resize({size.width + 7, size.height + 3});
        EXPECT_EQ(canvas.Pixel({2, 2}), kGray);
        EXPECT_EQ(canvas.Pixel({size.width - 1, size.height - 1}), kRed);
        EXPECT_EQ(canvas.Pixel({size.width + 6, size.height + 2}), kWhite);

        canvas.Release();
        EXPECT_FALSE(canvas.HoldsPixels());
        canvas.Pen().colour = kRed;
        // Paints the single pixel (0,0), which is enough to make the canvas hold a picture again.
        // The gray at (2,2) must not come back.
        canvas.Line({0, 0}, {1, 0});
        EXPECT_EQ(canvas.Pixel({0, 0}), kRed);
        EXPECT_EQ(canvas.Pixel({2, 2}), kWhite) << "drawing after a release starts from white";
    }
}

TEST(QtCanvasTest, DrawingFarOutsideThePictureChangesNothing)
{
    QtCanvas canvas({10, 10});
    const QImage before = canvas.Image().copy();
    canvas.Pen() = {kBlack, PenStyle::Solid, 1, PenMode::Copy};
    // Row 5 exists in the picture, so the line misses it by its x range alone.
    canvas.Line({-2000000, 5}, {-1999900, 5});
    canvas.Rectangle({1000000, 1000000, 1000049, 1000049});
    canvas.Polygon({{500000, 5}, {500005, 0}, {500005, 10}});
    canvas.Text({900000, 900000}, "U");
    EXPECT_EQ(canvas.Image(), before);
}

} // namespace
} // namespace zolv
