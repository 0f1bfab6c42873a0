// window_places.h: window places from the settings file, fitted to the screens there are, and stored back.
#pragma once

#include "engine/app/settings_file.h"
#include "engine/app/window_place.h"

#include <QList>
#include <QRect>

class QWidget;

namespace zolv::qt {

/**
 * The place a window takes for a saved one: on the screen it overlaps most
 * (the first screen when it overlaps none), fitted into that screen's
 * available area by the engine's rule. fallback is the window's default place.
 */
WindowPlace UsablePlace(const WindowPlace& saved, const QList<QRect>& screens, const WindowPlace& fallback);

/** The available areas of the screens, the primary one first. */
QList<QRect> AvailableScreenAreas();

/** Gives window the usable place for the one saved from heightPos on (height, width, top, left). */
void ApplyWindowPlace(QWidget& window, const Settings& settings, SettingPos heightPos);
/** Stores window's normal size and top-left corner from heightPos on. */
void StoreWindowPlace(const QWidget& window, Settings& settings, SettingPos heightPos);

} // namespace zolv::qt
