// world_ops.cpp: moving items between rooms, scenery placement, light sources and the invalid-action cursor.
#include "engine/world/world_ops.h"

#include "engine/world/item_values.h"
#include "engine/world/room_change.h"

#include <cstdint>

namespace zolv {

namespace {

// Narrows without a check: a number beyond 16 bits would silently become another one. Callers
// therefore test FitsSmallInt first or pass a value that came from a row.
std::int16_t Small(int v)
{
    return static_cast<std::int16_t>(v);
}

// Returns the room the object left, from which MoveItem sees whether the inventory lost something.
// Without a row it returns 0, which is neither the inventory nor a real room.
int MoveObject(Session& session, int n, int destination)
{
    ObjRow* row = FitsSmallInt(n) ? session.Db().Memory().mtObj.Edit(Small(n)) : nullptr;
    if (row == nullptr)
        return 0;
    const int old = row->ORm;
    row->ORm = Small(destination);
    const int current = session.World().currentRoom;
    if (old == current || destination == current)
        session.World().refresh.environment = true;
    return old;
}

/** Moves a person; false when the player may not go there and nothing at all happens. */
bool MovePerson(Session& session, int n, int destination, int& old)
{
    // This test precedes every write, so a refused move leaves the row and the refresh flags
    // untouched. Only a level of exactly 0 refuses; a destination without a row in R gives null
    // and passes.
    if (n == kPlayer) {
        const Value level = session.Db().Get(TableId::R).Lookup("RNum", {destination}, "MLevel");
        if (!level.IsNull() && level.AsInt() == 0)
            return false;
    }
    if (PplRow* row = FitsSmallInt(n) ? session.Db().Memory().mtPpl.Edit(Small(n)) : nullptr) {
        old = row->PRm;
        row->PRm = Small(destination);
        row->PPrevRm = Small(old);
    }
    WorldState& world = session.World();
    if (n > kPlayer) {
        // People show in the description through their Active Message.
        if (old == world.currentRoom || destination == world.currentRoom)
            world.refresh.description = world.refresh.environment = true;
    } else if (n == kPlayer) {
        // The person row already holds the destination here. No flags are set in this branch; the
        // display side of a player's move is left to the room change.
        ChangePlayerRoom(session, destination);
    }
    return true;
}

} // namespace

RowFilter OtherPeopleIn(int room)
{
    RowFilter filter;
    filter.terms.push_back({"PNum", CompareOp::Greater, kPlayer});
    filter.terms.push_back({"PRm", CompareOp::Equal, room});
    return filter;
}

void MoveItem(Session& session, int n, ItemType type, int destination)
{
    if (!FitsSmallInt(destination))
        return;
    // Stays 0 for scenery and unknown types, so for them only the destination can mark the
    // inventory list.
    int old = 0;
    switch (type) {
    case ItemType::Object:
        old = MoveObject(session, n, destination);
        break;
    case ItemType::Scenery:
        AddSceneryToRoom(session, n, destination);
        break;
    case ItemType::Person:
        // A refused player move leaves here, before the inventory flag could be set for a move
        // that did not happen.
        if (!MovePerson(session, n, destination, old))
            return;
        break;
    default:
        break;
    }
    if (old == kInventory || destination == kInventory)
        session.World().refresh.inventory = true;
}

void AddSceneryToRoom(Session& session, int scenery, int room)
{
    // Room 1, the inventory, is below kLimbo, so scenery can never be carried.
    if (room < kLimbo || !FitsSmallInt(scenery) || !FitsSmallInt(room))
        return;
    MtScen& rows = session.Db().Memory().mtScen;
    // Scenery number and room form the key together, so a second row for the same pair must not be
    // appended.
    if (rows.Find({Small(scenery), Small(room)}) != nullptr)
        return;
    // Key order puts the scenery's row with the lowest room first.
    const std::vector<ScenRow> standing = rows.Filtered(RowFilter::Equals("SNum", scenery));
    // Without a standing row there are no texts to copy.
    if (standing.empty())
        return;
    // The new row takes its texts from the lowest room: scenery standing in 5 and 9 that is added
    // to 7 gets the description and list message of its row for 5.
    ScenRow added{.SNum = Small(scenery),
                  .SRm = Small(room),
                  .SDesc = standing.front().SDesc,
                  .SListMsg = standing.front().SListMsg,
                  .SClass = 0,
                  .SCUse = false};
    rows.Append(std::move(added));
    if (room == session.World().currentRoom)
        session.World().refresh.environment = true;
}

void RemoveSceneryFromRoom(Session& session, int scenery, int room)
{
    if (!FitsSmallInt(scenery) || !FitsSmallInt(room))
        return;
    MtScen& rows = session.Db().Memory().mtScen;
    const ScenRow::Key key{Small(scenery), Small(room)};
    const ScenRow* row = rows.Find(key);
    if (row == nullptr)
        return;
    // The last row is never deleted, because AddSceneryToRoom needs one to copy the texts from.
    // Scenery in rooms 4 and 6 loses its row when removed from 6; removed from 4 as well, its
    // remaining row is moved to room 2, Limbo.
    if (session.Db().Memory().SceneryRooms(Small(scenery)).size() >= 2) {
        rows.Delete(key);
    } else if (room != kLimbo) {
        // The room is part of the key, so a changed copy replaces the row found under the old key.
        ScenRow moved = *row;
        moved.SRm = Small(kLimbo);
        rows.Replace(key, std::move(moved));
    } else {
        // Its only room is already Limbo: nothing changes, so nothing is refreshed.
        return;
    }
    if (room == session.World().currentRoom)
        session.World().refresh.environment = true;
}

bool ItemIsInRoom(Session& session, int n, ItemType type, int room)
{
    if (!FitsSmallInt(n) || !FitsSmallInt(room))
        return false;
    MemoryTables& memory = session.Db().Memory();
    switch (type) {
    case ItemType::Object: {
        const ObjRow* row = memory.mtObj.Find(Small(n));
        return row != nullptr && row->ORm == room;
    }
    case ItemType::Scenery:
        // Scenery may stand in several rooms at once, so the pair is looked up instead of
        // comparing one stored room.
        return memory.mtScen.Find({Small(n), Small(room)}) != nullptr;
    case ItemType::Person: {
        const PplRow* row = memory.mtPpl.Find(Small(n));
        return row != nullptr && row->PRm == room;
    }
    default:
        return false;
    }
}

bool RoomHasLightSource(Session& session, int room)
{
    MemoryTables& memory = session.Db().Memory();
    for (const ObjRow& row : memory.mtObj.Filtered(RowFilter::Equals("ORm", room))) {
        if (HasProperty(session, row.ONum, ItemType::Object, kPropertyLight))
            return true;
    }
    for (const ScenRow& row : memory.mtScen.Filtered(RowFilter::Equals("SRm", room))) {
        if (HasProperty(session, row.SNum, ItemType::Scenery, kPropertyLight))
            return true;
    }
    for (const PplRow& row : memory.mtPpl.Filtered(OtherPeopleIn(room))) {
        if (HasProperty(session, row.PNum, ItemType::Person, kPropertyLight))
            return true;
    }
    // OtherPeopleIn leaves out person 1, so the player's own light is tested separately, and only
    // for the room the player is in.
    return room == session.World().currentRoom && HasProperty(session, kPlayer, ItemType::Person, kPropertyLight);
}

void ShowInvalidActionCursor(Session& session)
{
    StatusPort& status = session.GetPorts().status;
    status.ShowNoDropCursor(true);
    status.Wait(kInvalidActionCursorMs);
    status.ShowNoDropCursor(false);
}

std::optional<int> RoomOfItem(Session& session, int n, ItemType type)
{
    if (!FitsSmallInt(n))
        return std::nullopt;
    const MemoryTables& memory = session.Db().Memory();
    const auto key = static_cast<std::int16_t>(n);
    switch (type) {
    case ItemType::Object:
        if (const ObjRow* row = memory.mtObj.Find(key))
            return row->ORm;
        return std::nullopt;
    case ItemType::Scenery: {
        const std::vector<std::int16_t> rooms = memory.SceneryRooms(key);
        if (rooms.empty())
            return std::nullopt;
        return rooms.front();
    }
    case ItemType::Person:
        if (const PplRow* row = memory.mtPpl.Find(key))
            return row->PRm;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace zolv
