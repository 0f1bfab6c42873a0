// canvas.h: the drawing surface of a map level picture, and the front end's level pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zolv {

/** A colour as games store it: 24-bit, red in the low byte (255 is red, 8388608 navy). */
using CanvasColour = std::int32_t;
/** What Pixel gives for a point outside the picture. */
inline constexpr CanvasColour kNoPixel = -1;

struct CanvasPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

/** Left and top are inside the rectangle, right and bottom just outside it. */
struct CanvasRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CanvasRect&) const = default;
};

struct CanvasSize {
    int width = 0;
    int height = 0;
    bool operator==(const CanvasSize&) const = default;
};

enum class PenStyle { Solid, Dotted, Clear };
/** Copy paints the pen colour; NotXor makes each pixel the inverse of (pixel XOR colour), so drawing twice restores it. */
enum class PenMode { Copy, NotXor };
enum class BrushStyle { Solid, Clear };

struct CanvasPen {
    CanvasColour colour = 0;
    PenStyle style = PenStyle::Solid;
    int width = 1;
    PenMode mode = PenMode::Copy;
    bool operator==(const CanvasPen&) const = default;
};

struct CanvasBrush {
    CanvasColour colour = 16777215;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const CanvasBrush&) const = default;
};

/** Size is in points at 96 pixels per inch (8 points: 11 pixels). */
struct CanvasFont {
    std::string name = "Times New Roman";
    int size = 8;
    CanvasColour colour = 0;
    bool operator==(const CanvasFont&) const = default;
};

/**
 * A picture that keeps what was drawn on it until it is drawn over. The pen,
 * brush and font are plain state the drawing calls read when they run; the
 * map sets them the way it needs before each call. Colour bits above the low
 * 24 are ignored. Coordinates may lie outside the picture; what falls outside
 * is dropped. No call throws.
 */
class Canvas {
public:
    virtual ~Canvas() = default;

    CanvasPen& Pen() { return m_pen; }
    CanvasBrush& Brush() { return m_brush; }
    CanvasFont& Font() { return m_font; }
    const CanvasPen& Pen() const { return m_pen; }
    const CanvasBrush& Brush() const { return m_brush; }
    const CanvasFont& Font() const { return m_font; }

    /** The picture's size in pixels. */
    virtual CanvasSize Size() const = 0;
    /**
     * Gives the picture a new size, keeping what was drawn where old and new
     * overlap; new pixels are white. Negative sizes count as 0; a size the
     * implementation cannot hold leaves a 0 x 0 picture.
     */
    virtual void Resize(CanvasSize size) = 0;

    /**
     * Fills the rectangle with the brush (unless clear), covering its left and
     * top edges but not its right and bottom ones, then draws its outline with
     * the pen (unless clear) on its outermost pixels. A pen wider than 1 is
     * centred on that 1-pixel outline.
     */
    virtual void Rectangle(const CanvasRect& rect) = 0;
    /** A line in the pen that covers from but not to. Dotted: 3 pixels on, 3 off; the gaps keep their pixels. */
    virtual void Line(CanvasPoint from, CanvasPoint to) = 0;
    /** Fills the polygon with the brush (unless clear) and outlines it with the pen (unless clear). */
    virtual void Polygon(const std::vector<CanvasPoint>& corners) = 0;
    /**
     * Draws text in the font with its cell's top-left corner at the point. With
     * a solid brush the cell (text width by text height) is filled with the
     * brush colour first; with a clear brush only the letters are drawn.
     */
    virtual void Text(CanvasPoint at, const std::string& text) = 0;
    /** As Text, but only inside clip; a solid brush fills the whole of clip first. */
    virtual void TextClipped(const CanvasRect& clip, CanvasPoint at, const std::string& text) = 0;
    /** Width in pixels of text in the font. */
    virtual int TextWidth(const std::string& text) = 0;
    /** Height in pixels of a line of text in the font (ascent plus descent). */
    virtual int TextHeight(const std::string& text) = 0;
    /** The colour the picture shows at the point; kNoPixel outside it. */
    virtual CanvasColour Pixel(CanvasPoint at) = 0;
    /** Completes pending drawing so that Pixel sees it. */
    virtual void Flush() {}
    /**
     * False while the picture keeps no pixels (never drawn on, or released):
     * it reads as white, and the map draws it whole before it is shown. An
     * implementation that always keeps its pixels says true.
     */
    virtual bool HoldsPixels() const { return true; }
    /** Lets the pixels go where the implementation can; the size stays. Drawing afterwards starts from white. */
    virtual void Release() {}
    /**
     * A new picture of the same kind and of the given size, on which colours can be
     * tried without drawing on this one; null where the implementation offers none.
     */
    virtual std::unique_ptr<Canvas> MakeScratch(CanvasSize /*size*/) const { return nullptr; }

private:
    CanvasPen m_pen;
    CanvasBrush m_brush;
    CanvasFont m_font;
};

/**
 * The front end's map page as the map sees it: one picture per level, each in
 * a scroll box. The map sets sizes, scroll positions and colours in its own
 * view records and tells the front end when a level needs showing again.
 */
class MapImages {
public:
    virtual ~MapImages() = default;
    /**
     * The picture of level 1 to 5; null for any other level or a level
     * without one. Owned by the front end; it outlives the map.
     */
    virtual Canvas* LevelImage(int level) = 0;
    /** Outer size of the level's scroll box, border included (the map allows 2 pixels of border on each side). */
    virtual CanvasSize ScrollBoxSize(int level) = 0;
    /** The level's picture or view (size, scroll position, colour, caption) changed; show it again. */
    virtual void LevelChanged(int /*level*/) {}
};

} // namespace zolv
