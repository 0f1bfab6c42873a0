// level_picture.cpp: painting a level picture without smoothing and reading clicks in its pixels.
#include "ui/map/level_picture.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zolv::qt {

// Paints one level's canvas and turns mouse presses back into canvas pixels. At a device pixel
// ratio of 1 both work on the canvas directly; at any other ratio painting goes through a cached
// copy made by DeviceImage, and PixelAt repeats its size rounding and pixel rule. The canvas does
// not announce its changes to the widget, so PictureChanged has to be called after drawing, or a
// stale copy and the old size stay in use.
int PicturePixelOf(int devicePixel, int pictureSize, int deviceSize)
{
    if (deviceSize <= 0 || pictureSize <= 0)
        return 0;
    // Widened before multiplying so the product cannot overflow an int. With 100 picture pixels on
    // 150 device pixels, device pixel 149 gives 14900 / 150 = 99, the last column.
    const long long pixel = static_cast<long long>(devicePixel) * pictureSize / deviceSize;
    return static_cast<int>(std::clamp<long long>(pixel, 0, pictureSize - 1));
}

LevelPicture::LevelPicture(int level, QtCanvas& canvas, QWidget* parent)
    : QWidget(parent), m_level(level), m_canvas(canvas)
{
    setObjectName(QString("Map%1").arg(level));
    setProperty("tag", level);
    // Qt need not erase the background first, as the widget has the picture's size and paints over
    // it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void LevelPicture::PictureChanged()
{
    const CanvasSize size = m_canvas.Size();
    if (this->size() != QSize(size.width, size.height))
        setFixedSize(std::max(size.width, 0), std::max(size.height, 0));
    m_deviceStale = true;
    update();
}

const QImage& LevelPicture::DeviceImage(qreal ratio)
{
    // The ratio can change without a new picture, for instance when the window moves to another
    // screen, so it is part of the cache check.
    if (!m_deviceStale && ratio == m_deviceRatio)
        return m_device;
    const QImage& picture = m_canvas.Image();
    const int width = static_cast<int>(std::lround(picture.width() * ratio));
    const int height = static_cast<int>(std::lround(picture.height() * ratio));
    m_device = QImage(width, height, QImage::Format_RGB32);
    if (!picture.isNull() && width > 0 && height > 0) {
        // In this format each pixel is one 32-bit value, which the QRgb pointers below depend on.
        const QImage source = picture.convertToFormat(QImage::Format_RGB32);
        // The column mapping is the same for each row, so it is worked out once.
        std::vector<int> columns(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x)
            columns[static_cast<std::size_t>(x)] = PicturePixelOf(x, picture.width(), width);
        for (int y = 0; y < height; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(PicturePixelOf(y, picture.height(), height)));
            auto* to = reinterpret_cast<QRgb*>(m_device.scanLine(y));
            for (int x = 0; x < width; ++x)
                to[x] = from[columns[static_cast<std::size_t>(x)]];
        }
    }
    // With the ratio set, the painter draws one image pixel on one device pixel instead of
    // enlarging the copy again.
    m_device.setDevicePixelRatio(ratio);
    m_deviceRatio = ratio;
    m_deviceStale = false;
    return m_device;
}

void LevelPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        painter.drawImage(event->rect(), m_canvas.Image(), event->rect());
        return;
    }
    // At the device's own resolution, so nothing is scaled (or smoothed) on the way to the screen.
    painter.drawImage(QPointF(0, 0), DeviceImage(ratio));
}

CanvasPoint LevelPicture::PixelAt(QPointF position) const
{
    const qreal ratio = devicePixelRatioF();
    const CanvasSize size = m_canvas.Size();
    if (ratio == 1.0)
        return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
    const int width = static_cast<int>(std::lround(size.width * ratio));
    const int height = static_cast<int>(std::lround(size.height * ratio));
    const int deviceX = static_cast<int>(std::floor(position.x() * ratio));
    const int deviceY = static_cast<int>(std::floor(position.y() * ratio));
    // At ratio 1.5 a 100 pixel wide picture covers 150 device pixels; a press at x 10.5 is device
    // pixel 15, so picture column 10.
    return {PicturePixelOf(deviceX, size.width, width), PicturePixelOf(deviceY, size.height, height)};
}

void LevelPicture::mousePressEvent(QMouseEvent* event)
{
    // Any mouse button selects.
    event->accept();
    if (m_press)
        m_press(PixelAt(event->position()));
}

} // namespace zolv::qt
