// compass.cpp: the compass buttons from the exits of the current room.
#include "engine/world/compass.h"

#include "engine/world/world_codes.h"

#include <array>

namespace zolv {

void UpdateCompass(Session& session)
{
    WorldState& world = session.World();
    GameScreenModel& screen = session.Display().screen;
    std::array<bool, kDirectionCount> seen{};
    screen.compass = {};
    // One query for the room's ten rows; the first row of a direction counts, as a keyed find would give.
    for (const Row& exit : session.Db().Get(TableId::X).Rows("RNum", {world.currentRoom})) {
        const int direction = exit.Int("XNum");
        if (!IsDirection(direction) || seen[static_cast<std::size_t>(direction - 1)])
            continue;
        seen[static_cast<std::size_t>(direction - 1)] = true;
        const bool enabled = exit.Int("XDest") > 0 && exit.Int("XVis") < Code(PathVisibility::MapOnly);
        CompassButton& button = screen.Button(direction);
        button.enabled = enabled;
        button.hint = enabled ? std::string(DirectionName(direction)) : std::string();
    }
    world.refresh.compass = false;
    session.Changed(DisplayPart::Compass);
}

} // namespace zolv
