// qt_canvas_masks_test.cpp: text and polygons set from cached masks give QPainter's pixels; pixels held only once drawn.
#include "engine/map/map_geometry.h"
#include "ui/canvas/qt_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolv {
namespace {

// Blue is the high byte of a colour: 8388608 is 0x800000, and 32768 is 0x008000.
constexpr CanvasColour kNavy = 8388608;
constexpr CanvasColour kGreen = 32768;

/** A picture painted the plain way: QPainter straight onto the image, as the canvas did before it kept masks. */
class Reference {
public:
    // Starts white, as an undrawn QtCanvas reads.
    explicit Reference(QSize size) : m_image(size, QImage::Format_RGB32) { m_image.fill(0xFFFFFFFFu); }

    // The point is the text's top left corner while QPainter wants the baseline, hence the added
    // ascent. Without antialiasing a pixel is either the pen's colour or untouched, which a mask
    // can reproduce exactly. A null clip means no clipping.
    void Text(const CanvasFont& wanted, CanvasPoint at, const std::string& text, const QRect* clip)
    {
        QPainter painter(&m_image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        QFont font(QString::fromStdString(wanted.name));
        font.setPixelSize(FontPixelSize(wanted.size));
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        painter.setFont(font);
        painter.setPen(ToQColor(wanted.colour));
        if (clip != nullptr)
            painter.setClipRect(*clip);
        painter.drawText(QPoint(at.x, at.y + QFontMetrics(font).ascent()), QString::fromStdString(text));
        painter.setClipping(false);
    }

    // No pen, so just the filled area is painted; an outline would widen the shape. The test
    // clears the canvas's pen to match.
    void Polygon(const std::vector<CanvasPoint>& corners, CanvasColour colour)
    {
        QPainter painter(&m_image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        QPolygon polygon;
        for (const CanvasPoint& p : corners)
            polygon << QPoint(p.x, p.y);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(colour));
        painter.drawPolygon(polygon);
    }

    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};

struct TextCase {
    CanvasPoint at;
    std::string text;
    int size;
    bool clipped;
};

TEST(QtCanvasMaskTest, TextGetsExactlyThePixelsQPainterPaints)
{
    const QSize size(120, 60);
    QtCanvas canvas({size.width(), size.height()});
    Reference reference(size);
    // The reference paints letters alone, so the brush is cleared to keep any background fill out
    // of the comparison.
    canvas.Brush().style = BrushStyle::Clear;
    // Odd and even places, across every edge of the picture, letters that reach below the line
    // and past their advance, the same text twice, clipped to a room's box and not.
    const std::vector<TextCase> cases{
        {{3, 2}, "Great Hall", 8, false},   {{50, 7}, "Great Hall", 8, false}, {{-7, 30}, "jiffy", 8, false},
        {{100, 50}, "Wyvern's", 8, false},  {{40, -5}, "Qu", 8, false},        {{7, 40}, "S", 7, false},
        {{61, 21}, "U", 7, false},          {{20, 20}, "The Old Library", 8, true},
        {{90, 30}, "fjord Ag", 8, true},    {{30, 45}, "D", 7, true},          {{80, 4}, "S", 8, false},
    };
    // Both pictures keep the earlier texts, so each comparison covers all the drawing so far.
    // ASSERT stops at the first difference, which would otherwise fail every later case too.
    for (const TextCase& c : cases) {
        canvas.Font() = {"Times New Roman", c.size, kNavy};
        const CanvasRect clip{c.at.x + 4, c.at.y + 1, c.at.x + 30, c.at.y + 12};
        // CanvasRect leaves out its right and bottom edges, while a QRect made from two points
        // includes both, hence the -1. For text at (20, 20) the clip runs from (24, 21) to (50,
        // 32), which is columns 24 to 49 and rows 21 to 31.
        const QRect area(QPoint(clip.left, clip.top), QPoint(clip.right - 1, clip.bottom - 1));
        if (c.clipped)
            canvas.TextClipped(clip, c.at, c.text);
        else
            canvas.Text(c.at, c.text);
        reference.Text(canvas.Font(), c.at, c.text, c.clipped ? &area : nullptr);
        ASSERT_EQ(canvas.Image(), reference.Image()) << c.text << " at " << c.at.x << ", " << c.at.y;
    }
}

TEST(QtCanvasMaskTest, EveryArrowheadGetsExactlyThePixelsQPainterPaints)
{
    const QSize size(90, 90);
    // An even and an odd place, then two so near the corners of the 90 by 90 picture that
    // arrowheads can run over its edges.
    for (const CanvasPoint mid : {CanvasPoint{40, 40}, CanvasPoint{41, 37}, CanvasPoint{2, 3}, CanvasPoint{88, 87}}) {
        QtCanvas canvas({size.width(), size.height()});
        Reference reference(size);
        canvas.Pen().style = PenStyle::Clear;
        canvas.Brush() = {kGreen, BrushStyle::Solid};
        // Eight directions with two triangles each put 16 arrowheads around one point, compared
        // after each.
        for (int direction = 1; direction <= 8; ++direction) {
            for (const Triangle& t : {AwayTriangleOf(mid, direction), TowardTriangleOf(mid, direction)}) {
                const std::vector<CanvasPoint> corners(t.begin(), t.end());
                canvas.Polygon(corners);
                reference.Polygon(corners, kGreen);
                ASSERT_EQ(canvas.Image(), reference.Image()) << "direction " << direction << " at " << mid.x;
            }
        }
    }
}

TEST(QtCanvasMaskTest, APictureHoldsPixelsOnlyFromItsFirstDrawingUntilReleased)
{
    QtCanvas canvas({300, 200});
    EXPECT_FALSE(canvas.HoldsPixels()) << "a size alone costs no pixels";
    EXPECT_EQ(canvas.Pixel({10, 10}), 0xFFFFFF);
    // Columns run from 0 to 299, so x 300 is just outside, even though no pixels are held yet.
    EXPECT_EQ(canvas.Pixel({300, 10}), kNoPixel);
    EXPECT_EQ(canvas.TextWidth("Hall"), QtCanvas({1, 1}).TextWidth("Hall")) << "measuring needs no pixels";
    canvas.Resize({400, 250});
    EXPECT_FALSE(canvas.HoldsPixels());

    canvas.Pen() = {kGreen, PenStyle::Solid, 1, PenMode::Copy};
    canvas.Brush() = {kGreen, BrushStyle::Solid};
    // Larger than the picture on purpose: the drawing is cut at the edges, and (399, 249) is the
    // last pixel inside.
    canvas.Rectangle({0, 0, 405, 255});
    EXPECT_TRUE(canvas.HoldsPixels());
    EXPECT_EQ(canvas.Pixel({399, 249}), kGreen);
    EXPECT_EQ(canvas.Image().size(), QSize(400, 250));

    canvas.Release();
    EXPECT_FALSE(canvas.HoldsPixels());
    EXPECT_EQ(canvas.Size(), (CanvasSize{400, 250}));
    EXPECT_EQ(canvas.Pixel({10, 10}), 0xFFFFFF) << "a released picture reads as white";
    // Releasing drops the pixels but not the pen, so this line is still green.
    canvas.Line({0, 5}, {10, 5});
    EXPECT_TRUE(canvas.HoldsPixels());
    EXPECT_EQ(canvas.Pixel({5, 5}), kGreen);
    EXPECT_EQ(canvas.Pixel({5, 6}), 0xFFFFFF) << "drawing after a release starts from white";

    // The text starts far right of the 400-pixel width and the line ends above and left of the
    // origin, so neither touches the picture.
    canvas.Release();
    canvas.Text({100000, 5}, "far away");
    canvas.Line({-50, -50}, {-10, -10});
    EXPECT_FALSE(canvas.HoldsPixels()) << "drawing that misses the picture needs no pixels";
    EXPECT_TRUE(canvas.Image().isNull()) << "nor does asking for the picture to show";
    // Asked again because Image() itself must not create the pixels.
    EXPECT_FALSE(canvas.HoldsPixels());
}

} // namespace
} // namespace zolv
