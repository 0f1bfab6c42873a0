// picture_file.cpp: a level picture as a PNG file, through a palette of its own colours and fast compression.
#include "ui/canvas/picture_file.h"

#include <QImageWriter>
#include <QList>

#include <array>

namespace zolv {

namespace {

// Qt's PNG writer turns quality q into zlib level (100 - q) * 9 / 91: 80 gives level 1, the fastest that compresses.
constexpr int kFastestQuality = 80;
constexpr int kPaletteSize = 256;

} // namespace

QImage WithExactPalette(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage source = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return {};
    std::array<QRgb, kPaletteSize> colours{};
    int count = 0;
    // The sizes are read once: QImage's accessors are calls into Qt, which would cost more per pixel than the rest.
    const int width = source.width();
    const int height = source.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        // Pictures run in long stretches of one colour: look a colour up only where it changes.
        QRgb last = ~in[0];
        uchar index = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb colour = in[x];
            if (colour != last) {
                int i = 0;
                while (i < count && colours[static_cast<std::size_t>(i)] != colour)
                    ++i;
                if (i == count) {
                    if (count == kPaletteSize)
                        return {};
                    colours[static_cast<std::size_t>(count++)] = colour;
                }
                last = colour;
                index = static_cast<uchar>(i);
            }
            out[x] = index;
        }
    }
    indexed.setColorTable(QList<QRgb>(colours.begin(), colours.begin() + count));
    return indexed;
}

bool WritePicturePng(const QImage& picture, const QString& file)
{
    if (picture.isNull())
        return false;
    const QImage indexed = picture.format() == QImage::Format_RGB32 ? WithExactPalette(picture) : QImage();
    QImageWriter writer(file, "png");
    writer.setQuality(kFastestQuality);
    return writer.write(indexed.isNull() ? picture : indexed);
}

} // namespace zolv
