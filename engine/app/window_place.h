// window_place.h: a window's place and size as the settings file keeps them, and fitting it to a screen.
#pragma once

#include "engine/app/settings_file.h"

namespace zolv {

/** A rectangle in screen pixels: the window's outer frame, or a screen's available area. */
struct WindowPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};

/** The place of a window from the four values height, width, top, left that start at heightPos. */
WindowPlace PlaceFromSettings(const Settings& settings, SettingPos heightPos);
/** Stores place as height, width, top, left from heightPos on. */
void StorePlace(Settings& settings, SettingPos heightPos, const WindowPlace& place);

/**
 * A place that shows the whole window inside available: a width or height of
 * zero or less takes fallback's (the window's default size), a size larger than
 * available shrinks to it, and the window moves inside available. An empty
 * available area (no screen known) gives place with only the sizes mended.
 */
WindowPlace ClampPlace(const WindowPlace& place, const WindowPlace& available, const WindowPlace& fallback);

} // namespace zolv
