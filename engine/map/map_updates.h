// map_updates.h: the calls the rest of the engine makes into the map when the world changes.
#pragma once

namespace zolv {

/**
 * What the world and the procedure actions ask of the map. The map subsystem
 * implements it; the default does nothing.
 */
class MapUpdates {
public:
    virtual ~MapUpdates() = default;
};

} // namespace zolv
