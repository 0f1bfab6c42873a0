// window_places.cpp: choosing the screen for a saved place, and the round trip through the settings.
#include "ui/app/window_places.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zolv::qt {

namespace {

QRect RectOf(const WindowPlace& place)
{
    return QRect(place.left, place.top, place.width, place.height);
}

WindowPlace PlaceOf(const QRect& rect)
{
    return WindowPlace{rect.left(), rect.top(), rect.width(), rect.height()};
}

long long OverlapArea(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

} // namespace

WindowPlace UsablePlace(const WindowPlace& saved, const QList<QRect>& screens, const WindowPlace& fallback)
{
    if (screens.isEmpty())
        return ClampPlace(saved, WindowPlace{}, fallback);
    // The screen is judged with the size the window will have, so a zero size still finds its screen.
    WindowPlace sized = saved;
    if (sized.width <= 0)
        sized.width = fallback.width;
    if (sized.height <= 0)
        sized.height = fallback.height;
    QRect screen = screens.front();
    long long best = 0;
    for (const QRect& candidate : screens) {
        const long long overlap = OverlapArea(RectOf(sized), candidate);
        if (overlap > best) {
            best = overlap;
            screen = candidate;
        }
    }
    return ClampPlace(saved, PlaceOf(screen), fallback);
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr)
        areas << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas << screen->availableGeometry();
    }
    return areas;
}

void ApplyWindowPlace(QWidget& window, const Settings& settings, SettingPos heightPos)
{
    Settings defaults;
    const WindowPlace place = UsablePlace(PlaceFromSettings(settings, heightPos), AvailableScreenAreas(),
                                          PlaceFromSettings(defaults, heightPos));
    window.resize(place.width, place.height);
    window.move(place.left, place.top);
}

void StoreWindowPlace(const QWidget& window, Settings& settings, SettingPos heightPos)
{
    // The place the window has when it is neither maximised nor minimised is the one to come back to.
    const bool special = window.isMaximized() || window.isMinimized() || window.isFullScreen();
    const QRect normal = special ? window.normalGeometry() : QRect(window.pos(), window.size());
    StorePlace(settings, heightPos, PlaceOf(normal));
}

} // namespace zolv::qt
