// recording_canvas.cpp: the recording canvas and its level pictures.
#include "tests/support/recording_canvas.h"

#include <algorithm>

namespace zolv::test {

// Keeps drawing calls as a list of operations and answers questions from that list instead of from
// real pixels. Record copies the pen, brush and font in force at the time of the call, so later
// changes leave earlier entries alone. Pixel searches the same list, which means that clearing it
// also blanks the picture, while resizing keeps it.
void RecordingCanvas::Resize(CanvasSize size)
{
    // A negative side becomes 0; no point is then inside, and Pixel gives kNoPixel everywhere.
    m_size = {std::max(0, size.width), std::max(0, size.height)};
    resizes.push_back(m_size);
}

void RecordingCanvas::Record(CanvasOpKind kind, std::vector<CanvasPoint> points, std::string text, CanvasRect clip)
{
    CanvasOp op;
    op.kind = kind;
    op.points = std::move(points);
    op.text = std::move(text);
    op.clip = clip;
    op.pen = Pen();
    op.brush = Brush();
    op.font = Font();
    ops.push_back(std::move(op));
}

void RecordingCanvas::Rectangle(const CanvasRect& rect)
{
    Record(CanvasOpKind::Rectangle, {{rect.left, rect.top}, {rect.right, rect.bottom}});
}

void RecordingCanvas::Line(CanvasPoint from, CanvasPoint to)
{
    Record(CanvasOpKind::Line, {from, to});
}

void RecordingCanvas::Polygon(const std::vector<CanvasPoint>& corners)
{
    Record(CanvasOpKind::Polygon, corners);
}

void RecordingCanvas::Text(CanvasPoint at, const std::string& text)
{
    Record(CanvasOpKind::Text, {at}, text);
}

void RecordingCanvas::TextClipped(const CanvasRect& clip, CanvasPoint at, const std::string& text)
{
    Record(CanvasOpKind::TextClipped, {at}, text, clip);
}

int RecordingCanvas::TextWidth(const std::string& text)
{
    return charWidth * static_cast<int>(text.size());
}

int RecordingCanvas::TextHeight(const std::string& /*text*/)
{
    return lineHeight;
}

CanvasColour RecordingCanvas::Pixel(CanvasPoint at)
{
    if (at.x < 0 || at.y < 0 || at.x >= m_size.width || at.y >= m_size.height)
        return kNoPixel;
    // Newest first, so the rectangle drawn last wins where several overlap.
    for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
        if (op->kind != CanvasOpKind::Rectangle || op->brush.style != BrushStyle::Solid)
            continue;
        const CanvasRect r = op->Rect();
        // Right and bottom are outside: a rectangle from 0 to 10 covers 0 to 9.
        if (at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom)
            return op->brush.colour & pixelMask;
    }
    return 0xFFFFFF & pixelMask;
}

std::vector<CanvasOp> RecordingCanvas::OfKind(CanvasOpKind kind) const
{
    std::vector<CanvasOp> found;
    for (const CanvasOp& op : ops)
        if (op.kind == kind)
            found.push_back(op);
    return found;
}

Canvas* RecordingMapImages::LevelImage(int level)
{
    // Level indexes the array without a check of its own, so this range test must come before it.
    if (level < 1 || level > 5 || std::find(missing.begin(), missing.end(), level) != missing.end())
        return nullptr;
    return &Level(level);
}

} // namespace zolv::test
