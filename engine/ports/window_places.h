// window_places.h: the front end's window places, sizes and splitter positions, for the settings file.
#pragma once

#include "engine/app/settings_file.h"

namespace zolv {

class WindowPlaces {
public:
    virtual ~WindowPlaces() = default;
    /**
     * Just before the settings file is written: store the current places,
     * sizes and splitter positions of the windows into settings. Positions of
     * windows the front end does not have are left as they are.
     */
    virtual void StoreWindowPlaces(Settings& settings) = 0;
};

} // namespace zolv
