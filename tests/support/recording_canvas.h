// recording_canvas.h: a canvas that records every drawing call, and a set of level pictures made of them.
#pragma once

#include "engine/ports/canvas.h"

#include <array>
#include <string>
#include <vector>

namespace zolv::test {

enum class CanvasOpKind { Rectangle, Line, Polygon, Text, TextClipped };

/** One drawing call with the pen, brush and font it was made with. */
struct CanvasOp {
    CanvasOpKind kind = CanvasOpKind::Line;
    /** Rectangle: (left, top), (right, bottom); line: from, to; polygon: corners; text: the point. */
    std::vector<CanvasPoint> points;
    CanvasRect clip;
    std::string text;
    CanvasPen pen;
    CanvasBrush brush;
    CanvasFont font;

    CanvasRect Rect() const { return {points[0].x, points[0].y, points[1].x, points[1].y}; }
};

/**
 * Records drawing calls instead of drawing. Text is measured as charWidth
 * pixels per character and lineHeight pixels high. Pixel gives the brush
 * colour of the last solid rectangle that covers the point (the
 * rectangles the map calibrates and clears with), else white inside the
 * picture and kNoPixel outside.
 */
class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(CanvasSize size = {1000, 1000}) : m_size(size) {}

    CanvasSize Size() const override { return m_size; }
    void Resize(CanvasSize size) override;
    void Rectangle(const CanvasRect& rect) override;
    void Line(CanvasPoint from, CanvasPoint to) override;
    void Polygon(const std::vector<CanvasPoint>& corners) override;
    void Text(CanvasPoint at, const std::string& text) override;
    void TextClipped(const CanvasRect& clip, CanvasPoint at, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    CanvasColour Pixel(CanvasPoint at) override;
    void Flush() override { ++flushes; }

    /** The recorded calls of one kind, in order. */
    std::vector<CanvasOp> OfKind(CanvasOpKind kind) const;
    void Clear() { ops.clear(); }

    std::vector<CanvasOp> ops;
    std::vector<CanvasSize> resizes;
    int flushes = 0;
    int charWidth = 6;
    int lineHeight = 14;
    /** Pixel gives only these bits, as a display with few colours would. */
    CanvasColour pixelMask = 0xFFFFFF;

private:
    void Record(CanvasOpKind kind, std::vector<CanvasPoint> points, std::string text = {}, CanvasRect clip = {});

    CanvasSize m_size;
};

/** Five recording canvases as the level pictures, with a fixed scroll box size and a log of notices. */
class RecordingMapImages : public MapImages {
public:
    Canvas* LevelImage(int level) override;
    CanvasSize ScrollBoxSize(int /*level*/) override { return scrollBox; }
    void LevelChanged(int level) override { changedLevels.push_back(level); }

    RecordingCanvas& Level(int level) { return levels[static_cast<std::size_t>(level - 1)]; }

    std::array<RecordingCanvas, 5> levels;
    CanvasSize scrollBox{200, 150};
    std::vector<int> changedLevels;
    /** Levels for which LevelImage gives null (a front end without that picture). */
    std::vector<int> missing;
};

} // namespace zolv::test
