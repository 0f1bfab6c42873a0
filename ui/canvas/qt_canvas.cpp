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
        m_painterFontSerial = 0;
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

void QtCanvas::Fill(const QRect& area, CanvasColour colour)
{
    const QRect r = area.intersected(m_image.rect());
    if (r.isEmpty())
        return;
    const QRgb value = ToQColor(colour).rgb();
    const bool invert = Pen().mode == PenMode::NotXor;
    if (!invert && r == m_image.rect()) {
        m_image.fill(value);
        return;
    }
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride) + r.left();
        if (!invert) {
            std::fill_n(line, r.width(), value);
            continue;
        }
        for (int x = 0; x < r.width(); ++x)
            line[x] = ~(value ^ line[x]) | 0xFF000000u;
    }
}

void QtCanvas::Rectangle(const CanvasRect& rect)
{
    if (m_image.isNull())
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
        const QRect whole = ToQRect(left, top, right, bottom);
        if (pen.mode == PenMode::NotXor && !band.isEmpty()) {
            // Where the outline inverts, the fill must not be inverted a second time under it.
            for (const QRect& r : QRegion(whole) - band)
                Fill(r, Brush().colour);
        } else {
            Fill(whole, Brush().colour);
        }
    }
    if (!outline)
        return;
    if (pen.style == PenStyle::Solid) {
        for (const QRect& r : band)
            Fill(r, pen.colour);
        return;
    }
    // Dotted outlines are one pixel wide, the pattern running on round the corners.
    int phase = 0;
    if (right - left == 1) {
        PenPixels({left, top}, {left, bottom}, phase);
        return;
    }
    if (bottom - top == 1) {
        PenPixels({left, top}, {right, top}, phase);
        return;
    }
    const CanvasPoint corners[4]{{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
    for (int i = 0; i < 4; ++i)
        PenPixels(corners[i], corners[(i + 1) % 4], phase);
}

void QtCanvas::PenPixels(CanvasPoint from, CanvasPoint to, int& phase)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int steps = std::max(dx, dy);
    if (steps == 0 || m_image.isNull())
        return;
    const int width = m_image.width();
    const int height = m_image.height();
    // Lines far outside the picture draw nothing; skip walking them.
    if (std::max(from.x, to.x) < 0 || std::max(from.y, to.y) < 0 || std::min(from.x, to.x) >= width ||
        std::min(from.y, to.y) >= height) {
        phase += steps;
        return;
    }

    const QRgb value = ToQColor(Pen().colour).rgb();
    const bool invert = Pen().mode == PenMode::NotXor;
    const bool dotted = Pen().style == PenStyle::Dotted;
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    int x = from.x;
    int y = from.y;
    int error = dx - dy;
    for (int i = 0; i < steps; ++i) {
        if ((!dotted || (phase / kDotRun) % 2 == 0) && x >= 0 && y >= 0 && x < width && y < height) {
            QRgb& pixel = reinterpret_cast<QRgb*>(bits + y * stride)[x];
            pixel = invert ? (~(value ^ pixel) | 0xFF000000u) : value;
        }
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
}

void QtCanvas::Line(CanvasPoint from, CanvasPoint to)
{
    if (Pen().style == PenStyle::Clear)
        return;
    int phase = 0;
    PenPixels(from, to, phase);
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
        PenPixels(corners[i], corners[(i + 1) % corners.size()], phase);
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
        m_metrics.emplace(m_font);
        m_fontKey = wanted;
        m_fontSerial += 1;
    }
    return m_font;
}

const QFontMetrics& QtCanvas::Metrics()
{
    CurrentFont();
    return *m_metrics;
}

void QtCanvas::DrawText(QPainter& painter, CanvasPoint at, const QString& text)
{
    const QFontMetrics& metrics = Metrics();
    if (Brush().style == BrushStyle::Solid)
        Fill(QRect(at.x, at.y, metrics.horizontalAdvance(text), metrics.height()), Brush().colour);
    if (m_painterFontSerial != m_fontSerial) {
        painter.setFont(m_font);
        m_painterFontSerial = m_fontSerial;
    }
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
    if (Brush().style == BrushStyle::Solid)
        Fill(area, Brush().colour);
    painter->setClipRect(area);
    const BrushStyle style = Brush().style;
    // The clip rectangle is already filled; the text cell must not be filled again.
    Brush().style = BrushStyle::Clear;
    DrawText(*painter, at, FromUtf8(text));
    Brush().style = style;
    painter->setClipping(false);
}

int QtCanvas::TextWidth(const std::string& text)
{
    return Metrics().horizontalAdvance(FromUtf8(text));
}

int QtCanvas::TextHeight(const std::string& /*text*/)
{
    return Metrics().height();
}

CanvasColour QtCanvas::Pixel(CanvasPoint at)
{
    End();
    if (at.x < 0 || at.y < 0 || at.x >= m_image.width() || at.y >= m_image.height())
        return kNoPixel;
    return FromQRgb(m_image.pixel(at.x, at.y));
}

} // namespace zolv
