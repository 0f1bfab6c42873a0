// themes.h: the window's own colours for View > Theme.
#pragma once

#include "engine/app/preferences.h"

#include <QPalette>

class QWidget;

namespace zolv::qt {

/**
 * The palette of a theme. System is the platform's palette as it came at
 * start-up (Qt 6.4 cannot ask the desktop for its colour scheme); Light and
 * Dark are our own.
 */
QPalette ThemePalette(Theme theme, const QPalette& systemPalette);

/** Gives the application the palette of theme; the platform's palette is remembered on the first call. */
void ApplyTheme(Theme theme);

/** The view's selection keeps its colours while another window or the tool bar has the focus. */
void KeepSelectionShown(QWidget& view);

} // namespace zolv::qt
