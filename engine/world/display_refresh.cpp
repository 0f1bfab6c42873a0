// display_refresh.cpp: what the end of an action rebuilds, lit or dark.
#include "engine/world/display_refresh.h"

#include "engine/world/compass.h"
#include "engine/world/descriptions.h"
#include "engine/world/item_lists.h"
#include "engine/world/item_values.h"

#include <algorithm>

namespace zolv {

namespace {

// Brings the description, lists and compass up to date after an action and decides whether a dark
// room can be seen. RefreshDisplay rebuilds what is marked, but hands a dark room to
// RefreshDarkRoom when the description or a list is marked. There the lists are refilled before
// light is looked for, because LightPresent reads the inventory and the environment buffer. The
// lit state keeps the last outcome, so that a change between light and dark redraws parts nobody
// marked.
bool GivesLight(Session& session, const ListEntry& entry)
{
    return HasProperty(session, entry.thing.number, entry.thing.type, kPropertyLight);
}

/** Light from what the player carries, the player, or anything listed in the room but the room itself. */
bool LightPresent(Session& session)
{
    const TThing room{session.World().currentRoom, ItemType::Room};
    for (const ListEntry& entry : session.Display().screen.inventory) {
        if (GivesLight(session, entry))
            return true;
    }
    if (HasProperty(session, kPlayer, ItemType::Person, kPropertyLight))
        return true;
    // The room's own light property is what makes it dark, so counting its entry would light every
    // dark room.
    for (const ListEntry& entry : session.World().environmentBuffer) {
        if (!(entry.thing == room) && GivesLight(session, entry))
            return true;
    }
    return false;
}

/** Unlit, the environment list shows the room's own entry and nothing of what is in it. */
void ShowOnlyTheRoom(Session& session)
{
    const ItemList& buffer = session.World().environmentBuffer;
    const TThing room{session.World().currentRoom, ItemType::Room};
    ItemList& shown = session.Display().screen.environment;
    shown.clear();
    // Sorting may have moved the room's entry away from the front, so it is found by what it
    // stands for. The buffer itself stays whole, ready to be shown once there is light.
    const auto own = std::find_if(buffer.begin(), buffer.end(), [&](const ListEntry& e) { return e.thing == room; });
    if (own != buffer.end())
        shown.push_back(*own);
    else if (!buffer.empty())
        shown.push_back(buffer.front());
    session.Changed(DisplayPart::Environment);
}

void RefreshDarkRoom(Session& session)
{
    WorldState& world = session.World();
    // A copy, because FillItemList clears the environment mark that is tested again further down.
    const RefreshFlags marked = world.refresh;
    if (marked.environment)
        FillItemList(session, ItemListKind::Environment);
    if (marked.inventory)
        FillItemList(session, ItemListKind::Inventory);

    const bool light = LightPresent(session);
    if (light) {
        if (world.litState == kLit) {
            if (marked.environment)
                ShowEnvironmentList(session);
            if (world.refresh.description)
                DescribeRoom(session, true);
        } else {
            // Coming into the light, both parts are redrawn whatever the marks say, since the
            // screen may still hold the dark message and the shortened list.
            ShowEnvironmentList(session);
            DescribeRoom(session, true);
        }
    } else if (world.litState != kDark) {
        ShowOnlyTheRoom(session);
        DescribeRoom(session, false);
    } else if (world.refresh.description) {
        DescribeRoom(session, false);
    }
    // Stored only now, because the branches above compare with the previous state.
    world.litState = light ? kLit : kDark;
    if (world.refresh.compass)
        UpdateCompass(session);
}

} // namespace

void RefreshDisplay(Session& session)
{
    WorldState& world = session.World();
    // A reference is enough here: DescribeRoom and FillItemList each clear only the mark that was
    // just tested.
    const RefreshFlags& marked = world.refresh;
    if ((marked.description || marked.environment || marked.inventory) &&
        HasProperty(session, world.currentRoom, ItemType::Room, kPropertyLight)) {
        RefreshDarkRoom(session);
        return;
    }
    if (marked.description)
        DescribeRoom(session, true);
    if (marked.environment) {
        FillItemList(session, ItemListKind::Environment);
        ShowEnvironmentList(session);
    }
    if (marked.inventory)
        FillItemList(session, ItemListKind::Inventory);
    if (marked.compass)
        UpdateCompass(session);
    world.litState = kLit;
}

} // namespace zolv
