// item_lists.cpp: the entries of the environment and inventory lists.
#include "engine/world/item_lists.h"

#include "engine/world/descriptions.h"
#include "engine/world/world_codes.h"
#include "engine/world/world_ops.h"

namespace zolv {

namespace {

// Builds the entries for what the player carries and for what is in the current room with the same
// search, as carried things are simply located in the inventory room. FillItemList adds the list's
// own entry, then the things found, and sorts them. The inventory goes straight to the screen; the
// environment waits in a buffer until ShowEnvironmentList copies it, so that light can be checked
// first. Naming entries overwrites the shared message buffer.
void AddItemsIn(Session& session, int location, ItemList& entries)
{
    MemoryTables& memory = session.Db().Memory();
    for (const ObjRow& row : memory.mtObj.Filtered(RowFilter::Equals("ORm", location)))
        entries.push_back({ItemNameFromListMessage(session, row.ONum, ItemType::Object, row.OListMsg),
                           {row.ONum, ItemType::Object}});

    // A scenery item is named by its row with the lowest room, which key order visits first.
    std::vector<std::pair<int, int>> scenery;
    int lastScenery = 0;
    int firstListMessage = 0;
    bool any = false;
    memory.mtScen.ForEach([&](const ScenRow& row) {
        // Scenery 4 with message 30 in room 2 and message 31 in room 6 is listed in room 6 under
        // message 30. The any flag lets the first row start a group whatever its number.
        if (!any || row.SNum != lastScenery) {
            lastScenery = row.SNum;
            firstListMessage = row.SListMsg;
            any = true;
        }
        if (row.SRm == location)
            scenery.emplace_back(row.SNum, firstListMessage);
    });
    for (const auto& [number, listMessage] : scenery)
        entries.push_back(
            {ItemNameFromListMessage(session, number, ItemType::Scenery, listMessage), {number, ItemType::Scenery}});

    for (const PplRow& row : memory.mtPpl.Filtered(OtherPeopleIn(location)))
        entries.push_back({ItemNameFromListMessage(session, row.PNum, ItemType::Person, row.PListMsg),
                           {row.PNum, ItemType::Person}});
}

} // namespace

void FillItemList(Session& session, ItemListKind which)
{
    WorldState& world = session.World();
    ItemList entries;
    int location = kInventory;
    if (which == ItemListKind::Inventory) {
        entries.push_back({ItemDisplayName(session, kPlayer, ItemType::Person), {kPlayer, ItemType::Person}});
    } else {
        location = world.currentRoom;
        entries.push_back({LocationName(session, location), {location, ItemType::Room}});
    }
    AddItemsIn(session, location, entries);
    // This can move the list's own entry from the front, so code that needs it must search for it.
    SortEntries(entries);

    if (which == ItemListKind::Inventory) {
        session.Display().screen.inventory = std::move(entries);
        world.refresh.inventory = false;
        session.Changed(DisplayPart::Inventory);
    } else {
        // No change is reported, since the screen stays as it is until ShowEnvironmentList runs.
        world.environmentBuffer = std::move(entries);
        world.refresh.environment = false;
    }
}

void ShowEnvironmentList(Session& session)
{
    session.Display().screen.environment = session.World().environmentBuffer;
    session.Changed(DisplayPart::Environment);
}

} // namespace zolv
