// level_picture.h: Map1 ... Map5, a level's picture shown pixel for pixel, and where a click falls on it.
#pragma once

#include "ui/canvas/qt_canvas.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace zolv::qt {

/**
 * The picture column or row that a device pixel shows when a picture of
 * pictureSize pixels is spread over deviceSize device pixels (nearest
 * neighbour). The picture is painted and clicks are read with this one rule,
 * so on any device pixel ratio a click names the pixel it was made on.
 */
int PicturePixelOf(int devicePixel, int pictureSize, int deviceSize);

/** One level's picture at one picture pixel per logical pixel, never smoothed. */
class LevelPicture : public QWidget {
public:
    LevelPicture(int level, QtCanvas& canvas, QWidget* parent);

    /** The picture changed: take its size and paint it again. */
    void PictureChanged();
    /** The picture pixel under a point of the widget (logical coordinates, fractions allowed). */
    CanvasPoint PixelAt(QPointF position) const;
    /** Called with the picture pixel where a mouse button went down. */
    void OnPress(std::function<void(CanvasPoint)> press) { m_press = std::move(press); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    /** The picture spread over the device pixels the widget covers, when they are not the picture's own. */
    const QImage& DeviceImage(qreal ratio);

    int m_level;
    QtCanvas& m_canvas;
    QImage m_device;
    qreal m_deviceRatio = 0;
    bool m_deviceStale = true;
    std::function<void(CanvasPoint)> m_press;
};

} // namespace zolv::qt
