// map_pictures.cpp (with Qt): the map drawn on offscreen Qt pictures, as the windowed player draws it.
#include "../map_pictures.h"

#include "engine/map/map_model.h"
#include "ui/canvas/offscreen_map_images.h"
#include "ui/canvas/picture_file.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>

namespace zolv::play {

namespace {

// Qt's notes about its setup are no business of the player's; only its serious messages are shown.
void SeriousMessagesOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Text on the pictures needs an application; it never shows a window, so it needs no display.
QGuiApplication* StartApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(SeriousMessagesOnly);
    return new QGuiApplication(argc, argv);
}

class QtMapPictures : public MapPictures {
public:
    QtMapPictures(Session& session, int& argc, char** argv)
        : m_app(StartApplication(argc, argv)), m_map(session, m_images)
    {
        AttachMap(session, m_map);
    }

    std::string Write(int level, int zoomIndex, const std::filesystem::path& file) override
    {
        if (zoomIndex != 0 && zoomIndex != m_map.View(level).zoomIndex) {
            m_map.SetZoomIndex(level, zoomIndex);
            m_map.SizeLevelImage(level);
            m_map.RedrawLevel(level);
        } else if (m_map.View(level).changed) {
            // Showing a level that changed while hidden redraws it first.
            m_map.RedrawLevel(level);
        }
        const QImage& image = m_images.Level(level).Image();
        if (image.isNull())
            return "Level " + std::to_string(level) + " has no picture.";
        if (!WritePicturePng(image, QString::fromStdString(file.string())))
            return "Cannot write " + file.string() + ".";
        return {};
    }

    MapModel& Model() override { return m_map; }

private:
    std::unique_ptr<QGuiApplication> m_app;
    OffscreenMapImages m_images;
    MapModel m_map;
};

} // namespace

std::unique_ptr<MapPictures> MakeMapPictures(Session& session, int& argc, char** argv)
{
    return std::make_unique<QtMapPictures>(session, argc, argv);
}

} // namespace zolv::play
