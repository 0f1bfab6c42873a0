// qt_canvas.cpp: the drawing primitives of the map canvas on a QImage.
#include "ui/canvas/qt_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zolv {

namespace {

// Dotted pens draw 3 pixels and leave 3.
constexpr int kDotRun = 3;
// Texts and polygons larger than this are painted directly rather than kept as masks.
constexpr int kMaxMaskSide = 1024;
// Counted in bytes of UTF-8, not in letters, as it is compared with the size of the std::string.
constexpr std::size_t kMaxMaskText = 256;
// Past this many masks a font forgets them and starts again, so a game of many labels stays bounded.
constexpr std::size_t kMaxTextMasks = 8192;
constexpr std::size_t kMaxPolygonMasks = 1024;
// Room around a mask's expected ink, so ink that spills past its box is seen and the mask refused.
constexpr int kMaskMargin = 4;

// ReadMask compares whole pixel values with these two, so both carry the full top byte of an
// opaque pixel. Paper is also the white that Resize gives new area.
constexpr QRgb kMaskInk = 0xFF000000u;
constexpr QRgb kMaskPaper = 0xFFFFFFFFu;

// Right and bottom are exclusive here but inclusive in QRect's corner constructor: left 10 and
// right 20 give the columns 10 to 19.
QRect ToQRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/** The pixel value of a stored colour, as ToQColor(colour).rgb() gives it. */
QRgb ToRgb(CanvasColour colour)
{
    // A stored colour has red in its lowest byte, QRgb has blue there, so the outer bytes change
    // places: 0x112233 becomes 0xFF332211.
    return 0xFF000000u | ((static_cast<QRgb>(colour) & 0xFFu) << 16) | (static_cast<QRgb>(colour) & 0xFF00u) |
           ((static_cast<QRgb>(colour) >> 16) & 0xFFu);
}

// The NotXor rule for one pixel. Applying the same pen twice restores the pixel, which lets a
// drawing be taken away by drawing it again; a white pen changes nothing and a black one inverts.
QRgb Inverted(QRgb pen, QRgb pixel)
{
    return ~(pen ^ pixel) | 0xFF000000u;
}

#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// The clean-up function QImage calls once its last copy lets go of the buffer. It has to match
// std::aligned_alloc, hence std::free.
void FreePixels(void* pixels)
{
    std::free(pixels);
}
#endif

/**
 * A picture whose pixels are not set yet (null when it cannot be had). A level's picture at x4 is
 * tens of megabytes, made anew at every game start; where the system offers huge pages, it is
 * asked for them, so that its first drawing does not fault in every small page of it one by one.
 */
QImage NewPicture(int width, int height)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Multiplied as size_t, so a large picture does not overflow int.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(QRgb);
    if (bytes >= kHugePage) {
        // The size is rounded up to whole huge pages to suit the alignment: 800 by 700 pixels are
        // 2,240,000 bytes, more than one page of 2,097,152, and become two, 4,194,304.
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        if (void* pixels = std::aligned_alloc(kHugePage, rounded)) {
            // Only advice: where it is not taken, the pixels come in small pages as usual.
            madvise(pixels, rounded, MADV_HUGEPAGE);
            return QImage(static_cast<uchar*>(pixels), width, height, width * static_cast<int>(sizeof(QRgb)),
                          QImage::Format_RGB32, FreePixels, pixels);
        }
    }
#endif
    // Small pictures come here, and so do large ones when the aligned allocation fails.
    return QImage(width, height, QImage::Format_RGB32);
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
    // Points to pixels at 96 to the inch, rounded to the nearest by the added half of 72: 8 points
    // are (768 + 36) / 72 = 11 pixels.
    return (points * 96 + 36) / 72;
}

// Reads a scratch painting back as horizontal runs of ink placed relative to origin. On false the
// mask may already hold some runs, so the caller has to go by the result and not by the runs. A
// painting with no ink, such as a text of spaces, gives true and no runs.
bool QtCanvas::ReadMask(const QImage& scratch, QPoint origin, Mask& mask)
{
    const int width = scratch.width();
    const int height = scratch.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        int x = 0;
        while (x < width) {
            if (line[x] == kMaskPaper) {
                ++x;
                continue;
            }
            // Any third colour means the shape is not plain ink on paper, and ink on the outermost
            // pixels may have been cut off; a mask could not reproduce either exactly.
            if (line[x] != kMaskInk || y == 0 || y == height - 1 || x == 0)
                return false;
            const int start = x;
            while (x < width && line[x] == kMaskInk)
                ++x;
            // The run reached the right edge, or ended at a pixel that is neither ink nor paper.
            if (x == width || (x < width && line[x] != kMaskPaper))
                return false;
            const Run run{y - origin.y(), start - origin.x(), x - start};
            mask.runs.push_back(run);
            mask.box |= QRect(run.dx, run.dy, run.length, 1);
        }
    }
    return true;
}

QtCanvas::FontEntry::FontEntry(const CanvasFont& wanted)
    : name(wanted.name), size(wanted.size), font(QString::fromStdString(wanted.name)), metrics(font)
{
    // Size 0 comes out as 0 pixels, which QFont does not accept, so 1 is the least.
    font.setPixelSize(std::max(1, FontPixelSize(wanted.size)));
    // Smoothed letters would have in-between colours, and ReadMask would refuse every one of them.
    font.setStyleStrategy(QFont::NoAntialias);
    // Whole-pixel glyph advances, so aliased letters do not drift apart.
    font.setHintingPreference(QFont::PreferFullHinting);
    // QFontMetrics is a snapshot of the font it was made from, so it is taken again now that size
    // and hinting are set.
    metrics = QFontMetrics(font);
    ascent = metrics.ascent();
    height = metrics.height();
}

QtCanvas::QtCanvas(CanvasSize size)
{
    Resize(size);
}

QtCanvas::~QtCanvas()
{
    End();
}

// Closes the painter that Painter keeps open between calls. It must run before m_image is replaced
// or dropped, since the painter points at that image. A new painter starts with the default font,
// so the remembered one is forgotten too.
void QtCanvas::End()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
        m_painterFont = nullptr;
    }
}

// Makes the pixels when they are first needed, filled with fresh; if there are pixels already,
// fresh is ignored. False means there is nothing to draw on.
bool QtCanvas::Pixels(QRgb fresh)
{
    if (!m_image.isNull())
        return true;
    if (m_size.width == 0 || m_size.height == 0)
        return false;
    QImage image = NewPicture(m_size.width, m_size.height);
    if (image.isNull()) {
        // With the size set to zero, later drawing calls stop early instead of trying the
        // allocation again.
        m_size = {};
        return false;
    }
    image.fill(fresh);
    m_image = std::move(image);
    return true;
}

QPainter* QtCanvas::Painter()
{
    if (!Pixels())
        return nullptr;
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_image);
    // Set on every call, because the painter outlives the call and the pen's mode may have changed
    // since.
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

// False only for a picture that has a size but no pixels, either not drawn on yet or released.
bool QtCanvas::HoldsPixels() const
{
    return !m_image.isNull() || m_size.width == 0 || m_size.height == 0;
}

// Gives the memory back but keeps the size, so the next drawing starts on new pixels.
void QtCanvas::Release()
{
    End();
    m_image = QImage();
}

std::unique_ptr<Canvas> QtCanvas::MakeScratch(CanvasSize size) const
{
    return std::make_unique<QtCanvas>(size);
}

CanvasSize QtCanvas::Size() const
{
    return m_size;
}

// Keeps what is drawn, anchored at the top left: a larger size adds white at the right and bottom,
// a smaller one cuts there. A size that is empty or over the limits leaves an empty canvas rather
// than a clamped one.
void QtCanvas::Resize(CanvasSize size)
{
    End();
    const int width = std::max(0, size.width);
    const int height = std::max(0, size.height);
    if (width > kMaxSide || height > kMaxSide || static_cast<long long>(width) * height > kMaxPixels ||
        width == 0 || height == 0) {
        m_image = QImage();
        m_size = {};
        return;
    }
    const CanvasSize wanted{width, height};
    if (m_image.isNull() || wanted == m_size) {
        // Nothing held to keep: the pixels come with the first drawing.
        m_size = wanted;
        return;
    }
    QImage resized = NewPicture(width, height);
    if (resized.isNull()) {
        m_image = QImage();
        m_size = {};
        return;
    }
    resized.fill(kMaskPaper);
    {
        // The inner scope ends the painter before the image it paints on is moved.
        QPainter copy(&resized);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(0, 0, m_image);
    }
    m_image = std::move(resized);
    m_size = wanted;
}

// Fills the part of area inside the picture. The pen's mode counts here even when the colour is
// the brush's: under NotXor the pixels are inverted with it instead of replaced.
void QtCanvas::Fill(const QRect& area, CanvasColour colour)
{
    const QRect r = area.intersected(Bounds());
    if (r.isEmpty())
        return;
    const QRgb value = ToRgb(colour);
    const bool invert = Pen().mode == PenMode::NotXor;
    if (!invert && r == Bounds()) {
        // Pixels that are new take the colour at once rather than white first.
        if (!m_image.isNull())
            m_image.fill(value);
        else
            Pixels(value);
        return;
    }
    if (!Pixels())
        return;
    // bits() gives the image its own copy of the pixels if a caller still shares them, so the
    // pointer is taken once, before the loop.
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride) + r.left();
        if (!invert) {
            std::fill_n(line, r.width(), value);
            continue;
        }
        for (int x = 0; x < r.width(); ++x)
            line[x] = Inverted(value, line[x]);
    }
}

// The corners may come in any order; right and bottom are exclusive, and a rectangle without width
// or height draws nothing.
void QtCanvas::Rectangle(const CanvasRect& rect)
{
    if (m_size.width == 0 || m_size.height == 0)
        return;
    const int left = std::min(rect.left, rect.right);
    const int right = std::max(rect.left, rect.right);
    const int top = std::min(rect.top, rect.bottom);
    const int bottom = std::max(rect.top, rect.bottom);
    if (left == right || top == bottom)
        return;
    const CanvasPen& pen = Pen();
    const bool outline = pen.style != PenStyle::Clear;
    const QRect whole = ToQRect(left, top, right, bottom);

    if (!outline || pen.style != PenStyle::Solid) {
        if (Brush().style == BrushStyle::Solid)
            Fill(whole, Brush().colour);
    } else {
        // The outline's band: a pen wider than 1 is centred on the outermost pixels. The band is the
        // outer rectangle less the inner one, in four strips; the fill covers what the band leaves.
        const int before = (std::max(1, pen.width) - 1) / 2;
        const int after = std::max(1, pen.width) / 2;
        const QRect outer(QPoint(left - before, top - before), QPoint(right - 1 + after, bottom - 1 + after));
        // For left 10, right 20 and a pen 3 wide, before and after are both 1: outer spans the
        // columns 9 to 20 and inner 12 to 17, leaving a band of three columns on each side.
        const QRect inner(QPoint(left + after + 1, top + after + 1), QPoint(right - 2 - before, bottom - 2 - before));
        if (Brush().style == BrushStyle::Solid && pen.mode == PenMode::Copy &&
            ToRgb(Brush().colour) == ToRgb(pen.colour)) {
            // Band and fill alike: the whole outer rectangle takes the one colour (a level's clearing).
            Fill(outer, pen.colour);
            return;
        }
        if (Brush().style == BrushStyle::Solid && inner.isValid())
            Fill(whole.intersected(inner), Brush().colour);
        // The two sides of the band meet or overlap, so no inside is left: columns 10 and 11 with
        // a pen 1 wide give an inner from 11 to 10.
        if (!inner.isValid()) {
            Fill(outer, pen.colour);
            return;
        }
        // The strips share no pixel: top and bottom take the full width, left and right only the
        // rows between. Under NotXor a corner covered twice would turn back to what it was.
        Fill(QRect(QPoint(outer.left(), outer.top()), QPoint(outer.right(), inner.top() - 1)), pen.colour);
        Fill(QRect(QPoint(outer.left(), inner.bottom() + 1), QPoint(outer.right(), outer.bottom())), pen.colour);
        Fill(QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())), pen.colour);
        Fill(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom())), pen.colour);
        return;
    }
    if (!outline)
        return;
    // Dotted outlines are one pixel wide, the pattern running on round the corners.
    int phase = 0;
    // One line is enough for a single column; going round four corners would come back over the
    // same pixels and, under NotXor, undo them.
    if (right - left == 1) {
        PenPixels({left, top}, {left, bottom}, phase);
        return;
    }
    if (bottom - top == 1) {
        PenPixels({left, top}, {right, top}, phase);
        return;
    }
    // PenPixels leaves out each side's end point, so a corner belongs only to the side that starts
    // there and is drawn once.
    const CanvasPoint corners[4]{{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
    for (int i = 0; i < 4; ++i)
        PenPixels(corners[i], corners[(i + 1) % 4], phase);
}

// Draws from up to but not including to, and moves phase on by the number of steps so that the
// next side continues the dots. From x 10 to x 14 it sets 10, 11, 12 and 13 and adds 4.
void QtCanvas::PenPixels(CanvasPoint from, CanvasPoint to, int& phase)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int steps = std::max(dx, dy);
    if (steps == 0 || m_size.width == 0 || m_size.height == 0)
        return;
    const int width = m_size.width;
    const int height = m_size.height;
    // Lines far outside the picture draw nothing; skip walking them.
    if (std::max(from.x, to.x) < 0 || std::max(from.y, to.y) < 0 || std::min(from.x, to.x) >= width ||
        std::min(from.y, to.y) >= height || !Pixels()) {
        // Skipped steps still count, or the dots of the next side would shift.
        phase += steps;
        return;
    }

    const QRgb value = ToRgb(Pen().colour);
    const bool invert = Pen().mode == PenMode::NotXor;
    const bool dotted = Pen().style == PenStyle::Dotted;
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    auto set = [&](int x, int y) {
        QRgb& pixel = reinterpret_cast<QRgb*>(bits + y * stride)[x];
        pixel = invert ? Inverted(value, pixel) : value;
    };

    if (dx == 0 || dy == 0 || dx == dy) {
        // Straight along an axis or a diagonal: every step moves the same way, so the steps inside
        // the picture form one range.
        const int stepX = dx == 0 ? 0 : sx;
        const int stepY = dy == 0 ? 0 : sy;
        int first = 0;
        int last = steps - 1;
        // Narrows first and last to the steps inside the picture along one axis. Starting at -5
        // and moving right, the first step is 5; starting at 102 and moving left in a width of
        // 100, it is 3. An axis that does not move needs no limit, as the test above has already
        // placed it inside.
        auto limit = [&](int start, int step, int size) {
            if (step > 0) {
                first = std::max(first, -start);
                last = std::min(last, size - 1 - start);
            } else if (step < 0) {
                first = std::max(first, start - (size - 1));
                last = std::min(last, start);
            }
        };
        limit(from.x, stepX, width);
        limit(from.y, stepY, height);
        if (first <= last) {
            const int count = last - first + 1;
            QRgb* pixel = reinterpret_cast<QRgb*>(bits + (from.y + first * stepY) * stride) + from.x + first * stepX;
            // Distance to the next pixel, counted in pixels and not bytes: a diagonal going down
            // and right in a picture 100 wide moves on by 101.
            const qsizetype next = stepY * (stride / static_cast<qsizetype>(sizeof(QRgb))) + stepX;
            if (!dotted && !invert && stepY == 0) {
                // A run going left starts at its highest address, so the fill begins count - 1
                // pixels earlier.
                std::fill_n(stepX > 0 ? pixel : pixel - (count - 1), count, value);
            } else {
                // The pattern's place: on for 3 pixels, off for 3.
                int cycle = (phase + first) % (2 * kDotRun);
                for (int i = 0; i < count; ++i, pixel += next) {
                    if (!dotted || cycle < kDotRun)
                        *pixel = invert ? Inverted(value, *pixel) : value;
                    if (++cycle == 2 * kDotRun)
                        cycle = 0;
                }
            }
        }
        phase += steps;
        return;
    }

    int x = from.x;
    int y = from.y;
    // Bresenham's line: error decides at each step whether x, y or both move. From (0,0) to (4,2)
    // it starts at 2 and sets (0,0), (1,0), (2,1) and (3,1).
    int error = dx - dy;
    for (int i = 0; i < steps; ++i) {
        if ((!dotted || (phase / kDotRun) % 2 == 0) && x >= 0 && y >= 0 && x < width && y < height)
            set(x, y);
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

// Writes the colour straight over the pixels without looking at the pen's mode, so callers use it
// only for Copy pens.
void QtCanvas::SetMask(const Mask& mask, CanvasPoint origin, const QRect& clip, CanvasColour colour)
{
    const QRect area = clip.intersected(Bounds()).intersected(mask.box.translated(origin.x, origin.y));
    if (area.isEmpty() || !Pixels())
        return;
    const QRgb value = ToRgb(colour);
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (const Run& run : mask.runs) {
        const int y = origin.y + run.dy;
        if (y < area.top() || y > area.bottom())
            continue;
        // Each run is cut to the area: with origin.x 95, dx 2 and length 10 it covers 97 to 106,
        // and an area ending at 99 leaves three pixels.
        const int from = std::max(origin.x + run.dx, area.left());
        const int to = std::min(origin.x + run.dx + run.length - 1, area.right());
        if (from <= to)
            std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + from, to - from + 1, value);
    }
}

// Finds or makes the mask of a polygon's inside. The key is the corners relative to the first, so
// the same shape elsewhere reuses it: (10,10), (20,10), (15,18) gives 0,0, 10,0, 5,8. Null tells
// Polygon to paint it directly. The pointer leads into m_polygons, so use it before the next call,
// which may clear them.
const QtCanvas::Mask* QtCanvas::PolygonMask(const std::vector<CanvasPoint>& corners)
{
    m_polygonKey.clear();
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const CanvasPoint& p : corners) {
        const long long relX = static_cast<long long>(p.x) - corners[0].x;
        const long long relY = static_cast<long long>(p.y) - corners[0].y;
        if (std::llabs(relX) > kMaxMaskSide || std::llabs(relY) > kMaxMaskSide)
            return nullptr;
        m_polygonKey.push_back(static_cast<int>(relX));
        m_polygonKey.push_back(static_cast<int>(relY));
        minX = std::min(minX, static_cast<int>(relX));
        maxX = std::max(maxX, static_cast<int>(relX));
        minY = std::min(minY, static_cast<int>(relY));
        maxY = std::max(maxY, static_cast<int>(relY));
    }
    // Refused shapes are kept as well, so they are not painted again just to be refused.
    if (const auto found = m_polygons.find(m_polygonKey); found != m_polygons.end())
        return found->second.exact ? &found->second : nullptr;
    if (m_polygons.size() >= kMaxPolygonMasks)
        m_polygons.clear();

    // Puts the leftmost and topmost corner at the margin: with minX -5 the first corner goes to x
    // 9 and the leftmost to 4.
    const QPoint origin(kMaskMargin - minX, kMaskMargin - minY);
    QImage scratch(maxX - minX + 1 + 2 * kMaskMargin, maxY - minY + 1 + 2 * kMaskMargin, QImage::Format_RGB32);
    scratch.fill(kMaskPaper);
    QPolygon polygon;
    for (std::size_t i = 0; i < m_polygonKey.size(); i += 2)
        polygon << origin + QPoint(m_polygonKey[i], m_polygonKey[i + 1]);
    {
        QPainter painter(&scratch);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(kMaskInk));
        painter.drawPolygon(polygon);
    }
    Mask mask;
    mask.exact = ReadMask(scratch, origin, mask);
    const Mask& kept = m_polygons.emplace(m_polygonKey, std::move(mask)).first->second;
    return kept.exact ? &kept : nullptr;
}

// Fills first and then draws the outline over the edge. Two corners have no inside and only get
// the outline, there and back.
void QtCanvas::Polygon(const std::vector<CanvasPoint>& corners)
{
    if (corners.size() < 2 || m_size.width == 0 || m_size.height == 0)
        return;
    if (Brush().style == BrushStyle::Solid && corners.size() >= 3) {
        const Mask* mask = Pen().mode == PenMode::Copy ? PolygonMask(corners) : nullptr;
        if (mask != nullptr) {
            SetMask(*mask, corners[0], Bounds(), Brush().colour);
        } else if (QPainter* painter = Painter()) {
            QPolygon polygon;
            for (const CanvasPoint& p : corners)
                polygon << QPoint(p.x, p.y);
            painter->setPen(Qt::NoPen);
            painter->setBrush(ToQColor(Brush().colour));
            painter->drawPolygon(polygon);
            painter->setBrush(Qt::NoBrush);
        }
    }
    if (Pen().style == PenStyle::Clear)
        return;
    int phase = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        PenPixels(corners[i], corners[(i + 1) % corners.size()], phase);
}

// Entries are held by unique_ptr, so m_font and m_painterFont stay valid when the list grows.
QtCanvas::FontEntry& QtCanvas::CurrentFont()
{
    const CanvasFont& wanted = Font();
    if (m_font != nullptr && m_font->size == wanted.size && m_font->name == wanted.name)
        return *m_font;
    const auto found = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const std::unique_ptr<FontEntry>& f) {
        return f->size == wanted.size && f->name == wanted.name;
    });
    if (found != m_fonts.end()) {
        m_font = found->get();
    } else {
        m_fonts.push_back(std::make_unique<FontEntry>(wanted));
        m_font = m_fonts.back().get();
    }
    return *m_font;
}

// Finds or makes the mask of a text in one font. advance is right even when the mask is not exact,
// so TextWidth can use it either way. The reference lasts until the font's masks are cleared,
// which a later call may do.
const QtCanvas::Mask& QtCanvas::TextMask(FontEntry& font, const std::string& text)
{
    if (const auto found = font.masks.find(text); found != font.masks.end())
        return found->second;
    if (font.masks.size() >= kMaxTextMasks)
        font.masks.clear();
    const QString string = FromUtf8(text);
    Mask mask;
    mask.advance = font.metrics.horizontalAdvance(string);
    if (text.size() <= kMaxMaskText && mask.advance <= kMaxMaskSide) {
        // The text's cell, widened to the ink the font says it has, with a margin all round.
        const QRect ink = font.metrics.boundingRect(string).translated(0, font.ascent);
        const QRect box = QRect(0, 0, std::max(1, mask.advance), font.height).united(ink);
        if (box.width() <= kMaxMaskSide && box.height() <= kMaxMaskSide) {
            const QPoint origin(kMaskMargin - box.left(), kMaskMargin - box.top());
            QImage scratch(box.width() + 2 * kMaskMargin, box.height() + 2 * kMaskMargin, QImage::Format_RGB32);
            scratch.fill(kMaskPaper);
            {
                QPainter painter(&scratch);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.setFont(font.font);
                painter.setPen(QColor::fromRgb(kMaskInk));
                painter.drawText(origin + QPoint(0, font.ascent), string);
            }
            mask.exact = ReadMask(scratch, origin, mask);
        }
    }
    // A refused mask may hold half its runs; only the advance is still of use.
    if (!mask.exact)
        mask.runs.clear();
    return font.masks.emplace(text, std::move(mask)).first->second;
}

// at is the top left of the text's cell, while QPainter wants the baseline, hence the ascent added
// below. An exact mask under a Copy pen is written directly; other texts go through the painter.
void QtCanvas::DrawText(CanvasPoint at, const std::string& text, const QRect* clip)
{
    FontEntry& font = CurrentFont();
    const Mask& mask = TextMask(font, text);
    if (Brush().style == BrushStyle::Solid)
        Fill(QRect(at.x, at.y, mask.advance, font.height), Brush().colour);
    if (mask.exact && Pen().mode == PenMode::Copy) {
        SetMask(mask, at, clip != nullptr ? *clip : Bounds(), Font().colour);
        return;
    }
    QPainter* painter = Painter();
    if (painter == nullptr)
        return;
    // The painter is kept between calls, so its font is set only when it differs.
    if (m_painterFont != &font) {
        painter->setFont(font.font);
        m_painterFont = &font;
    }
    if (clip != nullptr)
        painter->setClipRect(*clip);
    painter->setPen(ToQColor(Font().colour));
    painter->drawText(QPoint(at.x, at.y + font.ascent), FromUtf8(text));
    if (clip != nullptr)
        painter->setClipping(false);
}

void QtCanvas::Text(CanvasPoint at, const std::string& text)
{
    if (m_size.width == 0 || m_size.height == 0)
        return;
    DrawText(at, text, nullptr);
}

void QtCanvas::TextClipped(const CanvasRect& clip, CanvasPoint at, const std::string& text)
{
    if (m_size.width == 0 || m_size.height == 0)
        return;
    const QRect area = ToQRect(clip.left, clip.top, clip.right, clip.bottom);
    // Unlike in Rectangle, swapped corners are not put in order: they count as an empty clip and
    // draw nothing.
    if (!area.isValid())
        return;
    if (Brush().style == BrushStyle::Solid)
        Fill(area, Brush().colour);
    const BrushStyle style = Brush().style;
    // The clip rectangle is already filled; the text cell must not be filled again.
    Brush().style = BrushStyle::Clear;
    DrawText(at, text, &area);
    Brush().style = style;
}

// Measuring also stores the mask, so drawing the same text afterwards finds it ready.
int QtCanvas::TextWidth(const std::string& text)
{
    return TextMask(CurrentFont(), text).advance;
}

int QtCanvas::TextHeight(const std::string& /*text*/)
{
    return CurrentFont().height;
}

CanvasColour QtCanvas::Pixel(CanvasPoint at)
{
    End();
    if (at.x < 0 || at.y < 0 || at.x >= m_size.width || at.y >= m_size.height)
        return kNoPixel;
    // A picture not drawn on yet reads as white, without its pixels being made for it.
    if (m_image.isNull())
        return FromQRgb(kMaskPaper);
    return FromQRgb(m_image.pixel(at.x, at.y));
}

} // namespace zolv
