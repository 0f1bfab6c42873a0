// item_tool.h: the Item List tool of testing mode: its tree, its buttons, Move To, Take/Drop and the reports.
#pragma once

#include "engine/tools/item_reports.h"
#include "engine/tools/item_tree.h"

#include <functional>
#include <string>

namespace zolv {

class Session;

/** Which of the tool's buttons (and their menu entries) are enabled for the selected node. */
struct ItemToolControls {
    bool moveTo = false;
    bool viewDetails = false;
    bool takeDrop = false;

    bool operator==(const ItemToolControls&) const = default;
};

/** Move To and View Details need a room or item (number not 0); Take/Drop an object or a person. */
ItemToolControls ItemToolControlsFor(const TTreeData2& node);

inline constexpr const char* kTestingMove = "<< Testing Mode Move >>";
inline constexpr const char* kTestingTake = "<< Testing Mode Take >>";
inline constexpr const char* kTestingDrop = "<< Testing Mode Drop >>";
inline constexpr const char* kFailedMoveNoRoom = "<< Failed Testing Mode Move (unable to resolve destination room) >>";
inline constexpr const char* kFailedMoveInventory = "<< Failed Testing Mode Move (unable to move to Inventory) >>";
inline constexpr const char* kFailedMoveLimbo = "<< Failed Testing Mode Move (unable to move to Limbo) >>";

/** What the front end's Item List window does when the engine asks; an empty call is skipped. */
struct ItemListWindowCalls {
    /** The tree was built again: render it afresh. */
    std::function<void()> treeChanged;
    /** Hide the window (testing mode switched off, back to the Welcome screen). */
    std::function<void()> hide;
};

/**
 * The Item List window's engine side. The front end owns it, shows its tree
 * and calls the operations for the selected node; each move and take ends
 * with the after-action processing, bypassing the game's procedures.
 */
class ItemListTool {
public:
    explicit ItemListTool(Session& session) : m_session(session) {}
    ItemListTool(const ItemListTool&) = delete;
    ItemListTool& operator=(const ItemListTool&) = delete;

    /** The window this tool tells of a new tree and asks to hide. */
    void SetWindow(ItemListWindowCalls calls) { m_window = std::move(calls); }

    /** Builds the tree again from the session's name lists and tells the window. */
    void BuildTree();
    /** Asks the window to hide. */
    void HideWindow();
    const ItemTree& Tree() const { return m_tree; }

    /**
     * Moves the player to a room, or to the room an object, person or scenery
     * item is in (scenery: its first room from 3 up, else the last one), with
     * "<< Testing Mode Move >>"; a place that is none, the Inventory or Limbo
     * is narrated as a failed move, and so is a move to the Inventory or Limbo
     * room itself. Nodes with number or kind below 1 do nothing.
     */
    void MoveTo(const TTreeData2& node);
    /**
     * A carried object or person is dropped in the current room, any other
     * taken into the Inventory. The player cannot carry itself: taking the
     * player is narrated as a failed move into the Inventory.
     */
    void TakeDrop(const TTreeData2& node);
    /** Shows the details report of a room or item (kinds 1 to 4, number not 0). */
    void ViewDetails(const TTreeData2& node);
    /** Shows the report on global variables 1 to 35. */
    void ReportOnGVs();

    /** The caption the last report left on the report window. */
    const std::string& ReportCaption() const { return m_reportCaption; }

private:
    void Show(const ToolReport& report);

    Session& m_session;
    ItemTree m_tree;
    ItemListWindowCalls m_window;
    std::string m_reportCaption = "Report";
};

/**
 * Lets game initialisation and the switch into testing mode build the name
 * lists and then the tool's tree, a room moved to another level rebuild the
 * tree, and the engine hide the window. The tool must outlive the session's
 * use of the hooks.
 */
void AttachItemListTool(Session& session, ItemListTool& tool);

} // namespace zolv
