// room_change.cpp: the player's arrival in a room.
#include "engine/world/room_change.h"

#include "engine/world/world_codes.h"

namespace zolv {

namespace {

bool MapPageShown(Session& session)
{
    return !session.Display().mainPageShown;
}

/**
 * Records the visit on the room's row and marks the room, or its map parent,
 * as drawn; gives the level it is drawn on (1 when the parent has no row).
 */
int RecordVisit(Session& session, Table& rooms, Row& destination)
{
    const int status = destination.Int("RStatus");
    if (status == 0 || status == kRoomLookedBit)
        destination.Set("RStatus", status + kRoomVisitedBit);
    const int parent = session.World().mapParent;
    int level = 1;
    if (parent == 0) {
        level = destination.Int("MLevel");
        destination.Set("RDrawType", Code(RoomDrawType::Visited));
    }
    rooms.Post(destination);
    if (parent != 0) {
        if (auto parentRow = rooms.Find("RNum", {parent})) {
            level = parentRow->Int("MLevel");
            parentRow->Set("RDrawType", Code(RoomDrawType::Visited));
            rooms.Post(*parentRow);
        }
    }
    return level;
}

} // namespace

void ChangePlayerRoom(Session& session, int destination)
{
    WorldState& world = session.World();
    const int roomLeft = world.currentRoom;
    world.refresh.description = world.refresh.environment = world.refresh.compass = true;
    world.currentRoom = destination;
    world.litState = kLitUnknown;

    Table& rooms = session.Db().Get(TableId::R);
    auto row = rooms.Find("RNum", {destination});
    if (!row) {
        world.mapParent = 0;
        return;
    }
    world.mapParent = row->Int("MDrawType") == kDrawnInParent ? row->Int("MParent") : 0;

    MapUpdates& map = session.Map();
    if (MapPageShown(session) && map.RoomSelected())
        map.ToggleSelectionMarker();
    // The room left loses the current-room colour; rows 0 and below are settings, not rooms.
    if (roomLeft > 0)
        map.DrawRoom(roomLeft);

    const int level = RecordVisit(session, rooms, *row);
    // Only the five level rows; other levels would name a room or the grid row.
    bool tabHidden = false;
    if (IsMapLevel(level)) {
        if (auto levelRow = rooms.Find("RNum", {LevelRowNumber(level)})) {
            levelRow->Set("RDrawType", Code(RoomDrawType::Visited));
            rooms.Post(*levelRow);
        }
        bool& tabVisible = session.Display().mapPage.levelTabVisible[static_cast<std::size_t>(level - 1)];
        tabHidden = !tabVisible;
        if (tabHidden) {
            tabVisible = true;
            session.Changed(DisplayPart::Menus);
        }
    }
    if (tabHidden) {
        map.ShowLevelTab(level);
        map.RedrawLevel(level);
    } else {
        map.DrawRoom(destination);
    }

    if (MapPageShown(session) && map.RoomSelected())
        map.ToggleSelectionMarker();
    if (session.Display().mapPage.lockDown)
        map.LockSelectedToCurrent();
}

} // namespace zolv
