// qt_canvas.h: the map canvas over a QImage: pixels set directly, text and polygons from cached masks.
#pragma once

#include "engine/ports/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zolv {

/** A stored colour (red in the low byte) as Qt's colour (red in the high byte). */
QColor ToQColor(CanvasColour colour);
/** Qt's pixel value as a stored colour. */
CanvasColour FromQRgb(QRgb rgb);
/** A font size in points as pixels at 96 pixels per inch, rounded (8 points: 11 pixels). */
int FontPixelSize(int points);

/**
 * A level picture in memory. Rectangles and lines are set pixel by pixel;
 * text and filled polygons are painted by QPainter once per text (or shape)
 * into a small mask, which is then set pixel by pixel wherever it is drawn, so
 * a picture gets exactly the pixels QPainter would paint. Nothing is
 * anti-aliased, so every pixel shows one of the colours it was drawn in
 * (clicks on the map compare pixels with calibrated colours). The pixels are
 * held only from the first drawing on until Release. Text needs a
 * QGuiApplication.
 */
class QtCanvas : public Canvas {
public:
    explicit QtCanvas(CanvasSize size = {});
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    /**
     * The picture as it is now (pending painting completed); a null image
     * while it holds no pixels (the map draws a level whole before showing
     * it, so there is nothing to show), rather than pixels made to be white.
     */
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
    bool HoldsPixels() const override;
    void Release() override;
    std::unique_ptr<Canvas> MakeScratch(CanvasSize size) const override;

    /** The largest picture accepted, in pixels per side and in all. */
    static constexpr int kMaxSide = 32767;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

private:
    /** A run of set pixels in a mask, relative to where the mask is drawn. */
    struct Run {
        int dy = 0;
        int dx = 0;
        int length = 0;
    };
    /** What QPainter paints for one text or one polygon; not exact when it blends or spills. */
    struct Mask {
        int advance = 0;
        bool exact = false;
        std::vector<Run> runs;
        /** Where the runs lie, relative to where the mask is drawn. */
        QRect box;
    };
    /** A font in use and the masks of the texts drawn in it. */
    struct FontEntry {
        FontEntry(const CanvasFont& wanted);
        std::string name;
        int size = 0;
        QFont font;
        QFontMetrics metrics;
        int ascent = 0;
        int height = 0;
        std::unordered_map<std::string, Mask> masks;
    };

    /**
     * The runs of ink on a scratch picture, relative to origin; false when a
     * pixel is neither ink nor paper (blended) or ink touches the edge (the
     * painting may have spilled past the scratch).
     */
    static bool ReadMask(const QImage& scratch, QPoint origin, Mask& mask);
    /** Makes sure the pixels are held (new ones in the colour given, white unless told); false for an empty picture. */
    bool Pixels(QRgb fresh = 0xFFFFFFFFu);
    /** The painter with the pen mode applied; null while the picture is empty. */
    QPainter* Painter();
    void End();
    FontEntry& CurrentFont();
    const Mask& TextMask(FontEntry& font, const std::string& text);
    const Mask* PolygonMask(const std::vector<CanvasPoint>& corners);
    /** Sets the mask's pixels drawn at origin, inside clip and the picture, in the colour (copy mode). */
    void SetMask(const Mask& mask, CanvasPoint origin, const QRect& clip, CanvasColour colour);
    /** Sets the pixels of the pen's pattern along from..to (to excluded), carrying the pattern on from phase. */
    void PenPixels(CanvasPoint from, CanvasPoint to, int& phase);
    /** Fills the part of area inside the picture with colour, in the pen's mode. */
    void Fill(const QRect& area, CanvasColour colour);
    void DrawText(CanvasPoint at, const std::string& text, const QRect* clip);
    QRect Bounds() const { return QRect(0, 0, m_size.width, m_size.height); }

    CanvasSize m_size;
    /** Null while no pixels are held. */
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    std::vector<std::unique_ptr<FontEntry>> m_fonts;
    FontEntry* m_font = nullptr;
    /** The font last given to the painter. */
    const FontEntry* m_painterFont = nullptr;
    /** Polygon masks by their corners relative to the first. */
    std::map<std::vector<int>, Mask> m_polygons;
    std::vector<int> m_polygonKey;
};

} // namespace zolv
