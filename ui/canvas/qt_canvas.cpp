// qt_canvas.cpp: the drawing primitives of the map canvas on a QImage.
#include "ui/canvas/qt_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QRegion>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zolv {

namespace {

// Dotted pens draw 3 pixels and leave 3.
constexpr int kDotRun = 3;

QRect ToQRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QColor ToQColor(CanvasColour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

CanvasColour FromQRgb(QRgb rgb)
{
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

int FontPixelSize(int points)
{
    return (points * 96 + 36) / 72;
}

QtCanvas::QtCanvas(CanvasSize size)
{
    Resize(size);
}

QtCanvas::~QtCanvas()
{
    End();
}

void QtCanvas::End()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

QPainter* QtCanvas::Painter()
{
    if (m_image.isNull())
        return nullptr;
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->setCompositionMode(Pen().mode == PenMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                                : QPainter::CompositionMode_Source);
    return m_painter.get();
}

const QImage& QtCanvas::Image()
{
    End();
    return m_image;
}

void QtCanvas::Flush()
{
    End();
}

CanvasSize QtCanvas::Size() const
{
    return {m_image.width(), m_image.height()};
}

void QtCanvas::Resize(CanvasSize size)
{
    End();
    const int width = std::max(0, size.width);
    const int height = std::max(0, size.height);
    if (width > kMaxSide || height > kMaxSide || static_cast<long long>(width) * height > kMaxPixels ||
        width == 0 || height == 0) {
        m_image = QImage();
        return;
    }
    QImage resized(width, height, QImage::Format_RGB32);
    if (resized.isNull()) {
        m_image = QImage();
        return;
    }
    resized.fill(Qt::white);
    if (!m_image.isNull()) {
        QPainter copy(&resized);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(0, 0, m_image);
    }
    m_image = std::move(resized);
}

void QtCanvas::Rectangle(const CanvasRect& rect)
{
    QPainter* painter = Painter();
    if (painter == nullptr)
        return;
    const int left = std::min(rect.left, rect.right);
    const int right = std::max(rect.left, rect.right);
    const int top = std::min(rect.top, rect.bottom);
    const int bottom = std::max(rect.top, rect.bottom);
    if (left == right || top == bottom)
        return;
    const CanvasPen& pen = Pen();
    const bool outline = pen.style != PenStyle::Clear;

    // The outline's band: a pen wider than 1 is centred on the outermost pixels.
    const int before = outline ? (std::max(1, pen.width) - 1) / 2 : 0;
    const int after = outline ? std::max(1, pen.width) / 2 : 0;
    QRegion band;
    if (outline && pen.style == PenStyle::Solid) {
        const QRect outer(QPoint(left - before, top - before), QPoint(right - 1 + after, bottom - 1 + after));
        const QRect inner(QPoint(left + after + 1, top + after + 1), QPoint(right - 2 - before, bottom - 2 - before));
        band = QRegion(outer);
        if (inner.isValid())
            band -= QRegion(inner);
    }

    if (Brush().style == BrushStyle::Solid) {
        QRegion fill(ToQRect(left, top, right, bottom));
        // Where the outline inverts, the fill must not be inverted a second time under it.
        if (pen.mode == PenMode::NotXor)
            fill -= band;
        for (const QRect& r : fill)
            painter->fillRect(r, ToQColor(Brush().colour));
    }
    if (!outline)
        return;
    if (pen.style == PenStyle::Solid) {
        for (const QRect& r : band)
            painter->fillRect(r, ToQColor(pen.colour));
        return;
    }
    // Dotted outlines are one pixel wide, the pattern running on round the corners.
    int phase = 0;
    if (right - left == 1) {
        PenPixels(*painter, {left, top}, {left, bottom}, phase);
        return;
    }
    if (bottom - top == 1) {
        PenPixels(*painter, {left, top}, {right, top}, phase);
        return;
    }
    const CanvasPoint corners[4]{{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
    for (int i = 0; i < 4; ++i)
        PenPixels(*painter, corners[i], corners[(i + 1) % 4], phase);
}

void QtCanvas::PenPixels(QPainter& painter, CanvasPoint from, CanvasPoint to, int& phase)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int steps = std::max(dx, dy);
    if (steps == 0)
        return;
    // Lines far outside the picture draw nothing; skip walking them.
    const int minX = std::min(from.x, to.x);
    const int maxX = std::max(from.x, to.x);
    const int minY = std::min(from.y, to.y);
    const int maxY = std::max(from.y, to.y);
    if (maxX < 0 || maxY < 0 || minX >= m_image.width() || minY >= m_image.height())
        return;

    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    const bool dotted = Pen().style == PenStyle::Dotted;
    std::vector<QPoint> points;
    points.reserve(static_cast<std::size_t>(steps));
    int x = from.x;
    int y = from.y;
    int error = dx - dy;
    for (int i = 0; i < steps; ++i) {
        if (!dotted || (phase / kDotRun) % 2 == 0)
            points.emplace_back(x, y);
        ++phase;
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += sx;
        }
        if (twice < dx) {
            error += dx;
            y += sy;
        }
    }
    if (points.empty())
        return;
    QPen qpen(ToQColor(Pen().colour));
    qpen.setWidth(1);
    qpen.setCosmetic(true);
    painter.setPen(qpen);
    painter.drawPoints(points.data(), static_cast<int>(points.size()));
}

void QtCanvas::Line(CanvasPoint from, CanvasPoint to)
{
    if (Pen().style == PenStyle::Clear)
        return;
    QPainter* painter = Painter();
    if (painter == nullptr)
        return;
    int phase = 0;
    PenPixels(*painter, from, to, phase);
}

void QtCanvas::Polygon(const std::vector<CanvasPoint>& corners)
{
    if (corners.size() < 2)
        return;
    QPainter* painter = Painter();
    if (painter == nullptr)
        return;
    if (Brush().style == BrushStyle::Solid && corners.size() >= 3) {
        QPolygon polygon;
        for (const CanvasPoint& p : corners)
            polygon << QPoint(p.x, p.y);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ToQColor(Brush().colour));
        painter->drawPolygon(polygon);
        painter->setBrush(Qt::NoBrush);
    }
    if (Pen().style == PenStyle::Clear)
        return;
    int phase = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        PenPixels(*painter, corners[i], corners[(i + 1) % corners.size()], phase);
}

const QFont& QtCanvas::CurrentFont()
{
    const CanvasFont& wanted = Font();
    if (!m_fontKey || m_fontKey->name != wanted.name || m_fontKey->size != wanted.size) {
        m_font = QFont(QString::fromStdString(wanted.name));
        m_font.setPixelSize(std::max(1, FontPixelSize(wanted.size)));
        m_font.setStyleStrategy(QFont::NoAntialias);
        // Whole-pixel glyph advances, so aliased letters do not drift apart.
        m_font.setHintingPreference(QFont::PreferFullHinting);
        m_fontKey = wanted;
    }
    return m_font;
}

void QtCanvas::DrawText(QPainter& painter, CanvasPoint at, const QString& text)
{
    const QFont& font = CurrentFont();
    const QFontMetrics metrics(font);
    if (Brush().style == BrushStyle::Solid)
        painter.fillRect(QRect(at.x, at.y, metrics.horizontalAdvance(text), metrics.height()), ToQColor(Brush().colour));
    painter.setFont(font);
    painter.setPen(ToQColor(Font().colour));
    painter.drawText(QPoint(at.x, at.y + metrics.ascent()), text);
}

void QtCanvas::Text(CanvasPoint at, const std::string& text)
{
    QPainter* painter = Painter();
    if (painter == nullptr)
        return;
    DrawText(*painter, at, FromUtf8(text));
}

void QtCanvas::TextClipped(const CanvasRect& clip, CanvasPoint at, const std::string& text)
{
    QPainter* painter = Painter();
    if (painter == nullptr)
        return;
    const QRect area = ToQRect(clip.left, clip.top, clip.right, clip.bottom);
    if (!area.isValid())
        return;
    painter->setClipRect(area);
    if (Brush().style == BrushStyle::Solid)
        painter->fillRect(area, ToQColor(Brush().colour));
    const BrushStyle style = Brush().style;
    // The clip rectangle is already filled; the text cell must not be filled again.
    Brush().style = BrushStyle::Clear;
    DrawText(*painter, at, FromUtf8(text));
    Brush().style = style;
    painter->setClipping(false);
}

int QtCanvas::TextWidth(const std::string& text)
{
    return QFontMetrics(CurrentFont()).horizontalAdvance(FromUtf8(text));
}

int QtCanvas::TextHeight(const std::string& /*text*/)
{
    return QFontMetrics(CurrentFont()).height();
}

CanvasColour QtCanvas::Pixel(CanvasPoint at)
{
    End();
    if (at.x < 0 || at.y < 0 || at.x >= m_image.width() || at.y >= m_image.height())
        return kNoPixel;
    return FromQRgb(m_image.pixel(at.x, at.y));
}

} // namespace zolv
