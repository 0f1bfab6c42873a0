// qt_canvas.h: the map canvas over a QImage, painted with QPainter.
#pragma once

#include "engine/ports/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>
#include <optional>

namespace zolv {

/** A stored colour (red in the low byte) as Qt's colour (red in the high byte). */
QColor ToQColor(CanvasColour colour);
/** Qt's pixel value as a stored colour. */
CanvasColour FromQRgb(QRgb rgb);
/** A font size in points as pixels at 96 pixels per inch, rounded (8 points: 11 pixels). */
int FontPixelSize(int points);

/**
 * A level picture in memory. Rectangles and lines are set pixel by pixel;
 * polygons and text are painted with QPainter on the same image. Nothing is
 * anti-aliased, so every pixel shows one of the colours it was drawn in (clicks
 * on the map compare pixels with calibrated colours). Text needs a
 * QGuiApplication.
 */
class QtCanvas : public Canvas {
public:
    explicit QtCanvas(CanvasSize size = {});
    ~QtCanvas() override;

    /** The picture as it is now (pending painting completed). */
    const QImage& Image();

    CanvasSize Size() const override;
    void Resize(CanvasSize size) override;
    void Rectangle(const CanvasRect& rect) override;
    void Line(CanvasPoint from, CanvasPoint to) override;
    void Polygon(const std::vector<CanvasPoint>& corners) override;
    void Text(CanvasPoint at, const std::string& text) override;
    void TextClipped(const CanvasRect& clip, CanvasPoint at, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    CanvasColour Pixel(CanvasPoint at) override;
    void Flush() override;

    /** The largest picture accepted, in pixels per side and in all. */
    static constexpr int kMaxSide = 32767;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

private:
    /** The painter with the pen mode applied; null while the picture is empty. */
    QPainter* Painter();
    void End();
    const QFont& CurrentFont();
    const QFontMetrics& Metrics();
    /** Sets the pixels of the pen's pattern along from..to (to excluded), carrying the pattern on from phase. */
    void PenPixels(CanvasPoint from, CanvasPoint to, int& phase);
    /** Fills the part of area inside the picture with colour, in the pen's mode. */
    void Fill(const QRect& area, CanvasColour colour);
    void DrawText(QPainter& painter, CanvasPoint at, const QString& text);

    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    std::optional<CanvasFont> m_fontKey;
    QFont m_font;
    std::optional<QFontMetrics> m_metrics;
    /** Counts font changes, so the painter takes a new font only when it changed (0: none set). */
    int m_fontSerial = 0;
    int m_painterFontSerial = 0;
};

} // namespace zolv
