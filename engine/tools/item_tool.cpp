// item_tool.cpp: Move To, Take/Drop and the reports of the Item List tool.
#include "engine/tools/item_tool.h"

#include "engine/app/session.h"
#include "engine/procedures/runner.h"
#include "engine/world/messages.h"
#include "engine/world/turn_cycle.h"
#include "engine/world/world_ops.h"

#include <cstdint>

namespace zolv {

namespace {

bool IsItemKind(int kind)
{
    return kind == Code(NameKind::Object) || kind == Code(NameKind::Scenery) || kind == Code(NameKind::Person);
}

/** The room an object, person or scenery item is in for Move To; 0 when it has none. */
int DestinationOf(Session& session, int n, int kind)
{
    // Numbers beyond 16 bits cannot be keys of these tables, and the cast would turn them into
    // another item's number. They count as having no room, as does a number without a row.
    if (!FitsSmallInt(n))
        return 0;
    const auto key = static_cast<std::int16_t>(n);
    MemoryTables& memory = session.Db().Memory();
    if (kind == Code(NameKind::Object)) {
        const ObjRow* row = memory.mtObj.Find(key);
        return row != nullptr ? row->ORm : 0;
    }
    if (kind == Code(NameKind::Person)) {
        const PplRow* row = memory.mtPpl.Find(key);
        return row != nullptr ? row->PRm : 0;
    }
    // Scenery may stand in several rooms: the first real one, else the last read.
    int room = 0;
    // Rooms 1, 5 and 7 give 5; rooms 1 and 2 give 2, which MoveTo then judges like any other
    // destination; no rooms at all give 0.
    for (const std::int16_t r : memory.SceneryRooms(key)) {
        room = r;
        if (r >= kFirstRealRoom)
            break;
    }
    return room;
}

// The move comes before the narration and the centring, so the hook finds the player already in
// the new room. Centring is skipped while the main page is shown or when no hook is set.
void MovePlayerTo(Session& session, int room)
{
    MoveItem(session, kPlayer, ItemType::Person, room);
    Narrate(session, 0, 0, kTestingMove);
    if (!session.Display().mainPageShown && session.Hooks().centreOnCurrentRoom)
        session.Hooks().centreOnCurrentRoom();
}

} // namespace

ItemToolControls ItemToolControlsFor(const TTreeData2& node)
{
    const bool item = node.number != 0;
    // The values fill moveTo, viewDetails and takeDrop in that order, so a change to the order of
    // the struct's fields must be made here too.
    return {item, item,
            item && (node.kind == Code(NameKind::Object) || node.kind == Code(NameKind::Person))};
}

void ItemListTool::BuildTree()
{
    m_tree = BuildItemTree(m_session.Names());
    // m_tree is replaced before the call, so a window that reads Tree() from within it gets the
    // new tree.
    if (m_window.treeChanged)
        m_window.treeChanged();
}

void ItemListTool::HideWindow()
{
    if (m_window.hide)
        m_window.hide();
}

// Past the first test every path reaches AfterAction, so a failed move also goes through the
// after-action processing.
void ItemListTool::MoveTo(const TTreeData2& node)
{
    if (node.number < 1 || node.kind < 1)
        return;
    // The move and its turn are one action, written and undone together.
    const ActionScope action(m_session);
    if (node.kind == Code(NameKind::Room)) {
        // The player may not stand in the Inventory or in Limbo; the same markers as for items there.
        if (node.number == kInventory)
            Narrate(m_session, 0, 0, kFailedMoveInventory);
        else if (node.number == kLimbo)
            Narrate(m_session, 0, 0, kFailedMoveLimbo);
        else
            MovePlayerTo(m_session, node.number);
    } else if (IsItemKind(node.kind)) {
        // An item that is carried or in Limbo has that place as its room, so the player is refused
        // there just as when the room node itself is chosen.
        switch (const int room = DestinationOf(m_session, node.number, node.kind)) {
        case 0:
            Narrate(m_session, 0, 0, kFailedMoveNoRoom);
            break;
        case kInventory:
            Narrate(m_session, 0, 0, kFailedMoveInventory);
            break;
        case kLimbo:
            Narrate(m_session, 0, 0, kFailedMoveLimbo);
            break;
        default:
            MovePlayerTo(m_session, room);
            break;
        }
    }
    AfterAction(m_session);
}

void ItemListTool::TakeDrop(const TTreeData2& node)
{
    // The controls accept any number other than 0, so negative numbers need the separate test.
    if (node.number < 1 || !ItemToolControlsFor(node).takeDrop)
        return;
    const ActionScope action(m_session);
    const ItemType type = ToItemType(node.kind);
    // Must come before the room is looked at: the player would otherwise fall into the take branch
    // below and be moved into the Inventory.
    if (type == ItemType::Person && node.number == kPlayer) {
        Narrate(m_session, 0, 0, kFailedMoveInventory);
        AfterAction(m_session);
        return;
    }
    int room = 0;
    if (FitsSmallInt(node.number)) {
        const auto key = static_cast<std::int16_t>(node.number);
        MemoryTables& memory = m_session.Db().Memory();
        if (type == ItemType::Object) {
            if (const ObjRow* row = memory.mtObj.Find(key))
                room = row->ORm;
        } else if (const PplRow* row = memory.mtPpl.Find(key)) {
            room = row->PRm;
        }
    }
    // The one button works as a toggle: an item in the Inventory goes to the player's current
    // room, and anything else is taken from wherever it is, even from a room the player is not in.
    if (room == kInventory) {
        MoveItem(m_session, node.number, type, m_session.World().currentRoom);
        Narrate(m_session, 0, 0, kTestingDrop);
    } else {
        MoveItem(m_session, node.number, type, kInventory);
        Narrate(m_session, 0, 0, kTestingTake);
    }
    AfterAction(m_session);
}

void ItemListTool::ViewDetails(const TTreeData2& node)
{
    // The range test admits only the four kinds that have a details report, so Show is not called
    // with an empty one that would clear the window's lines.
    if (!ItemToolControlsFor(node).viewDetails || node.kind < Code(NameKind::Object) ||
        node.kind > Code(NameKind::Room))
        return;
    Show(ItemDetailsReport(m_session, node.number, ToItemType(node.kind)));
}

void ItemListTool::ReportOnGVs()
{
    Show(GlobalVariablesReport(m_session));
}

void ItemListTool::Show(const ToolReport& report)
{
    // A report without a caption appears under the previous one: an item that cannot be located
    // after the report on the variables still shows "Details of GVs". Before the first caption it
    // is "Report".
    if (report.caption)
        m_reportCaption = *report.caption;
    ReportContent content;
    content.caption = m_reportCaption;
    content.lines = report.lines;
    m_session.GetPorts().windows.ShowReport(content);
}

// The hooks keep references to the session and the tool, and assigning them replaces whatever was
// set before.
void AttachItemListTool(Session& session, ItemListTool& tool)
{
    session.Hooks().buildNameLists = [&session, &tool] {
        // The name lists must be built first, because BuildTree makes the tree from them and would
        // otherwise show the old names.
        BuildNameLists(session);
        tool.BuildTree();
    };
    ActionHooks& hooks = session.Runner().actions.hooks;
    hooks.buildItemTree = [&tool] { tool.BuildTree(); };
    hooks.hideItemList = [&tool] { tool.HideWindow(); };
}

} // namespace zolv
