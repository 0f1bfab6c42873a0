// window_place.cpp: reading, storing and fitting window places.
#include "engine/app/window_place.h"

#include <algorithm>
#include <cstdint>

namespace zolv {

namespace {

// Relies on a place's four settings having consecutive SettingPos values: Offset(heightPos, 3) is
// the left edge.
SettingPos Offset(SettingPos pos, std::size_t by)
{
    return static_cast<SettingPos>(static_cast<std::size_t>(pos) + by);
}

/** Start of a span of length size inside [low, low + room), in 64 bits: stored values may be near the int limits. */
int FitStart(int start, int size, int low, int room)
{
    // With low 0, room 1920 and size 800 the highest start is 1120, so 1500 becomes 1120 and -50
    // becomes 0. A size beyond room would put highest below low; the inner max then pins the start
    // to low and keeps clamp's bounds in order.
    const std::int64_t highest = static_cast<std::int64_t>(low) + room - size;
    return static_cast<int>(std::clamp<std::int64_t>(start, low, std::max<std::int64_t>(low, highest)));
}

} // namespace

WindowPlace PlaceFromSettings(const Settings& settings, SettingPos heightPos)
{
    WindowPlace place;
    place.height = settings.Get(heightPos);
    place.width = settings.Get(Offset(heightPos, 1));
    place.top = settings.Get(Offset(heightPos, 2));
    place.left = settings.Get(Offset(heightPos, 3));
    return place;
}

void StorePlace(Settings& settings, SettingPos heightPos, const WindowPlace& place)
{
    settings.Set(heightPos, place.height);
    settings.Set(Offset(heightPos, 1), place.width);
    settings.Set(Offset(heightPos, 2), place.top);
    settings.Set(Offset(heightPos, 3), place.left);
}

WindowPlace ClampPlace(const WindowPlace& place, const WindowPlace& available, const WindowPlace& fallback)
{
    WindowPlace fitted = place;
    // The floor of 1 keeps the size positive even when fallback has none.
    if (fitted.width <= 0)
        fitted.width = std::max(fallback.width, 1);
    if (fitted.height <= 0)
        fitted.height = std::max(fallback.height, 1);
    // Returns before the min calls below, which would cut the mended sizes to zero or less.
    if (available.width <= 0 || available.height <= 0)
        return fitted;
    // Sizes shrink before the edges are placed, because FitStart needs the final size to find the
    // furthest start.
    fitted.width = std::min(fitted.width, available.width);
    fitted.height = std::min(fitted.height, available.height);
    fitted.left = FitStart(fitted.left, fitted.width, available.left, available.width);
    fitted.top = FitStart(fitted.top, fitted.height, available.top, available.height);
    return fitted;
}

} // namespace zolv
