// picture_file.h: writing a level picture as a PNG file quickly, with the same pixels.
#pragma once

#include <QImage>
#include <QString>

namespace zolv {

/**
 * Writes the picture as a PNG file at zlib's fastest compression. A picture
 * of at most 256 colours (a map level's always is) is written with a palette
 * of exactly its colours, which reads back as the same pixels at a quarter of
 * the data to compress; others are written as they are. False when the file
 * cannot be written.
 */
bool WritePicturePng(const QImage& picture, const QString& file);

/** The picture with a palette of exactly its colours; a null image when it has more than 256. */
QImage WithExactPalette(const QImage& picture);

} // namespace zolv
