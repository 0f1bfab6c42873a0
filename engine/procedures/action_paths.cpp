// action_paths.cpp: actions on paths and on rooms on the map.
#include "engine/procedures/action_families.h"
#include "engine/procedures/action_support.h"
#include "engine/procedures/procedure_dispatcher.h"

#include "engine/app/progress.h"
#include "engine/database/queries.h"
#include "engine/tools/name_lists.h"
#include "engine/world/world_codes.h"

namespace zolv {

namespace {

// Changes paths between rooms and the place and status of rooms on the map, with PathAction
// choosing the helper by function code. A path lives in X rows keyed by room and direction, and a
// two-way path has a second row at its destination in the opposite direction, so most path helpers
// edit both ends. Rooms and the grid sizes of levels are R rows. Helpers post the changed row
// first and then report the room or level to the map, or mark the compass for refresh.
constexpr const char* kExitKey = "RNum;XNum";

std::optional<Row> FindExit(Session& session, int room, int direction)
{
    return session.Db().Get(TableId::X).Find(kExitKey, {room, direction});
}

void Store(Session& session, Row& exit)
{
    session.Db().Get(TableId::X).Post(exit);
}

// A path shows on the map when it is 'Compass & Map' or 'Map Only'.
bool Drawn(const Row& exit)
{
    const int visibility = exit.Int("XVis");
    return visibility == Code(PathVisibility::CompassAndMap) || visibility == Code(PathVisibility::MapOnly);
}

bool OneWay(const Row& exit)
{
    return exit.Int("XType") == Code(PathType::OneWay);
}

// The room of a rooms-only pair (P2, P3) and a direction parameter; none unless both are usable.
struct PathEnd {
    int room = 0;
    int direction = 0;
};

// The caller passes the direction parameter because its position differs: P1 when creating a path,
// P0 in the other path actions. The room is taken from (P2, P3) in both cases.
std::optional<PathEnd> PathOf(Session& session, const TEvalObj& row, int directionParameter)
{
    const int room = ResolveItem(session, row, 3, 2).number;
    const int direction = ResolveDirection(session, directionParameter);
    if (room < 1 || !IsDirection(direction))
        return std::nullopt;
    return PathEnd{room, direction};
}

void MarkCompassIfShown(Session& session, int room, int otherRoom)
{
    const int current = session.World().currentRoom;
    if (current == room || current == otherRoom)
        session.World().refresh.compass = true;
}

// Lays a path by filling exit rows that already exist; a missing row is skipped, not added. A
// normal path from room 3 to room 8 writes 8 into room 3's exit and 3 into room 8's opposite exit.
// Both ends are checked before either is written, so a refused path leaves no half behind.
void CreatePath(Session& session, const TEvalObj& row)
{
    const int type = row.Parm(0);
    if (type < Code(PathType::Normal) || type > Code(PathType::Interrupted))
        return;
    const auto path = PathOf(session, row, row.Parm(1));
    if (!path)
        return;
    const int destination = row.Parm(4);
    // Direction 0 stands for no way back, which keeps the far room's exit untouched for a one-way
    // path.
    const int reverseDirection = type == Code(PathType::OneWay) ? 0 : OppositeDirection(path->direction);
    std::optional<Row> origin = FindExit(session, path->room, path->direction);
    std::optional<Row> reverse;
    if (reverseDirection != 0)
        reverse = FindExit(session, destination, reverseDirection);
    // A path is never laid over one that exists at either end.
    if ((origin && origin->Int("XDest") > 0) || (reverse && reverse->Int("XDest") > 0))
        return;
    const auto lay = [&](Row& exit, int to, int room) {
        exit.Set("XDest", to);
        exit.Set("XType", type);
        if (type == Code(PathType::Secret))
            exit.Set("XVis", Code(PathVisibility::Invisible));
        Store(session, exit);
        session.Map().MapRoomChanged(room);
    };
    if (origin)
        lay(*origin, destination, path->room);
    if (reverse)
        lay(*reverse, path->room, destination);
    MarkCompassIfShown(session, path->room, destination);
}

void ClearExit(Session& session, Row& exit, int room)
{
    // Must be read before the loop, which overwrites the XVis it depends on.
    const bool drawn = Drawn(exit);
    for (const char* field : {"XDest", "XPgmMove", "XPgmLook", "XPgmThrow", "XVis", "XType", "XStatus", "XClass"})
        exit.Set(field, 0);
    Store(session, exit);
    if (drawn)
        session.Map().MapRoomChanged(room);
}

void DestroyPath(Session& session, const TEvalObj& row)
{
    const auto path = PathOf(session, row, row.Parm(0));
    if (!path)
        return;
    std::optional<Row> origin = FindExit(session, path->room, path->direction);
    if (!origin)
        return;
    // Destination and type are kept now because ClearExit zeroes both in this row, and the far end
    // is found through them.
    const int destination = origin->Int("XDest");
    const bool oneWay = OneWay(*origin);
    ClearExit(session, *origin, path->room);
    // The far end is cleared whether or not it leads back here.
    if (!oneWay) {
        if (std::optional<Row> reverse = FindExit(session, destination, OppositeDirection(path->direction)))
            ClearExit(session, *reverse, destination);
    }
    MarkCompassIfShown(session, path->room, destination);
}

// Code 18 sets the status and code 19 the visibility. P4 counts from 1 and is stored less 1, so
// status 1 to 3 becomes 0 to 2 and visibility 1 to 4 becomes 0 to 3; other values are dropped.
void SetPathStatusOrVisibility(Session& session, const TEvalObj& row)
{
    const bool status = row.Func() == 18;
    const int value = row.Parm(4);
    if (value < 1 || value > (status ? 3 : 4))
        return;
    const auto path = PathOf(session, row, row.Parm(0));
    if (!path)
        return;
    std::optional<Row> origin = FindExit(session, path->room, path->direction);
    if (!origin)
        return;
    // A one-way path gets 0 here, so the change below stays at this end.
    const int destination = OneWay(*origin) ? 0 : origin->Int("XDest");
    const char* field = status ? "XStatus" : "XVis";
    // A status change redraws a path that was drawn; a visibility change one that is drawn afterwards.
    const bool drawnAfter = value - 1 == Code(PathVisibility::CompassAndMap) ||
        value - 1 == Code(PathVisibility::MapOnly);
    const auto change = [&](Row& exit, int room) {
        const bool redraw = status ? Drawn(exit) : drawnAfter;
        exit.Set(field, value - 1);
        Store(session, exit);
        if (redraw)
            session.Map().MapRoomChanged(room);
    };
    change(*origin, path->room);
    if (destination > 0) {
        if (std::optional<Row> reverse = FindExit(session, destination, OppositeDirection(path->direction)))
            change(*reverse, destination);
    }
    if (!status)
        session.World().refresh.compass = true;
}

// Sets the procedure at this end alone; the exit at the far end has procedure fields of its own.
// An unknown P4 returns before any lookup.
void SetPathProcedure(Session& session, const TEvalObj& row)
{
    const char* field = nullptr;
    switch (row.Parm(4)) {
    case 1:
        field = "XPgmMove";
        break;
    case 2:
        field = "XPgmLook";
        break;
    case 3:
        field = "XPgmThrow";
        break;
    default:
        return;
    }
    const auto path = PathOf(session, row, row.Parm(0));
    if (!path)
        return;
    std::optional<Row> exit = FindExit(session, path->room, path->direction);
    if (!exit)
        return;
    exit->Set(field, row.Parm(5));
    Store(session, *exit);
}

// Levels whose rooms moved are redrawn at once or marked; the progress finish does not pause meanwhile.
class QuickProgressFinish {
public:
    // The member is a reference to the session's own pause, so the zero takes effect at once. The
    // destructor puts back kFinishPauseMs, not the value found here, so a nested scope would end
    // the quick stretch early.
    explicit QuickProgressFinish(Session& session) : m_pause(session.FinishPauseMs()) { m_pause = 0; }
    ~QuickProgressFinish() { m_pause = kFinishPauseMs; }
    QuickProgressFinish(const QuickProgressFinish&) = delete;
    QuickProgressFinish& operator=(const QuickProgressFinish&) = delete;

private:
    int& m_pause;
};

bool SelectionOn(const MapSelection& selection, const Row& room)
{
    return selection.level == room.Int("MLevel") && selection.row == room.Int("MRow") &&
        selection.column == room.Int("MCol");
}

void MoveRoomOnMap(Session& session, const TEvalObj& row)
{
    const int room = ResolveItem(session, row, 1, 2).number;
    if (room < 1)
        return;
    const int column = row.Parm(2);
    const int gridRow = row.Parm(3);
    Table& rooms = session.Db().Get(TableId::R);
    std::optional<Row> roomRow = rooms.Find("RNum", {room});
    // A negative P4 keeps the room on its present level. The 1 used without a room row only
    // carries the checks along, since the move is refused further down in that case.
    int level = row.Parm(4);
    if (level < 0)
        level = roomRow ? roomRow->Int("MLevel") : 1;
    // Levels 0 to 5 have a grid; level 0's is R row 0, level L's the level row -L.
    if (level < 0 || level > kLevelCount)
        return;
    const std::optional<Row> levelRow = rooms.Find("RNum", {LevelRowNumber(level)});
    // A level without a row gets a grid of size 0, in which no cell fits.
    const int columns = levelRow ? levelRow->Int("MCol") : 0;
    const int rows = levelRow ? levelRow->Int("MRow") : 0;
    // Rooms sit on odd columns and rows strictly inside the grid. With MCol = 21, columns 1, 3 and
    // so on up to 19 pass, 20 fails as even and 21 is outside.
    const bool inGrid = column > 0 && column < columns && gridRow > 0 && gridRow < rows;
    if (!inGrid || column % 2 == 0 || gridRow % 2 == 0)
        return;
    // The player's room never goes to level 0.
    if (room == session.World().currentRoom && level == 0)
        return;
    if (!QryTempCellIsFree(session.Db(), level, column, gridRow) || !roomRow)
        return;

    const int oldLevel = roomRow->Int("MLevel");
    MapUpdates& map = session.Map();
    // Compared while the row still holds the old position; after the fields are set the selection
    // could not be matched to this room. It follows the room to its new cell, or gets level -1
    // when the room goes to level 0.
    if (SelectionOn(map.Selection(), *roomRow)) {
        MapSelection selection = map.Selection();
        if (level == 0)
            selection.level = -1;
        else
            selection = MapSelection{gridRow, column, level};
        map.SetSelection(selection);
    }
    roomRow->Set("MLevel", level);
    roomRow->Set("MRow", gridRow);
    roomRow->Set("MCol", column);
    rooms.Post(*roomRow);

    // A room that is not drawn changes nothing visible. For a drawn one the old level must lose it
    // and the new level gain it; level 0 is not reported.
    if (roomRow->Int("RDrawType") > 0) {
        QuickProgressFinish quick(session);
        if (level != oldLevel && oldLevel > 0)
            map.MapLevelChanged(oldLevel);
        if (level > 0)
            map.MapLevelChanged(level);
    }
    // Rooms are grouped by level in the item tree, so a move within one level needs no rebuild,
    // nor does a name list that is still empty.
    if (level != oldLevel && !NameListEmpty(session, kRoomNames)) {
        BuildNameList(session, kRoomNames);
        if (const auto& buildTree = session.Runner().actions.hooks.buildItemTree)
            buildTree();
    }
}

void SetRoomStatus(Session& session, const TEvalObj& row)
{
    const int room = ResolveItem(session, row, 1, 2).number;
    if (room < 1)
        return;
    Table& rooms = session.Db().Get(TableId::R);
    std::optional<Row> roomRow = rooms.Find("RNum", {room});
    if (!roomRow)
        return;
    const int status = row.Parm(2);
    roomRow->Set("RStatus", static_cast<std::int64_t>(status) - 1);
    // Indexed by status less 1: status 3 stores RStatus 2 and RDrawType 1, while 2 and 4 both give
    // draw type 2. The range test keeps the index inside the four entries.
    static constexpr int drawTypes[] = {0, 2, 1, 2};
    if (status >= 1 && status <= 4)
        roomRow->Set("RDrawType", drawTypes[status - 1]);
    rooms.Post(*roomRow);
    const int level = roomRow->Int("MLevel");

    MapUpdates& map = session.Map();
    // A room that is no longer shown must not stay selected, so its selection gets level -1.
    if (roomRow->Int("RDrawType") == Code(RoomDrawType::NotShown) && SelectionOn(map.Selection(), *roomRow)) {
        MapSelection selection = map.Selection();
        selection.level = -1;
        map.SetSelection(selection);
    }
    if (level > 0) {
        QuickProgressFinish quick(session);
        map.MapLevelChanged(level);
    }
}

} // namespace

int PathAction(Session& session, const TEvalObj& row)
{
    switch (row.Func()) {
    case 14:
        MoveRoomOnMap(session, row);
        break;
    case 16:
        CreatePath(session, row);
        break;
    case 17:
        DestroyPath(session, row);
        break;
    case 18:
    case 19:
        SetPathStatusOrVisibility(session, row);
        break;
    case 20:
        SetPathProcedure(session, row);
        break;
    case 40:
        SetRoomStatus(session, row);
        break;
    default:
        break;
    }
    return kActionDone;
}

} // namespace zolv
