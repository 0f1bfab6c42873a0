// map_updates.h: the calls the rest of the engine makes into the map when the world changes.
#pragma once

namespace zolv {

/** The selected map cell; level -1 (row and column 0) when no room is selected. */
struct MapSelection {
    int row = 0;
    int column = 0;
    int level = -1;
    bool operator==(const MapSelection&) const = default;
};

/**
 * What the world and the procedure actions ask of the map. The map subsystem
 * implements it; every default does nothing, so a session without a map plays
 * on unchanged. The map reads what it draws from the game tables, which the
 * caller has already updated when it calls.
 */
class MapUpdates {
public:
    virtual ~MapUpdates() = default;

    /** Paints one room (or its map parent) and its paths over the level's picture. */
    virtual void DrawRoom(int /*room*/) {}
    /** Clears a level's picture and draws every room shown on it again. */
    virtual void RedrawLevel(int /*level*/) {}
    /**
     * The level's tab has just become visible (the caller has marked it shown
     * in the display model); the map prepares what the tab needs. Level 1 to 5.
     */
    virtual void ShowLevelTab(int /*level*/) {}
    /** True while a map cell is selected. */
    virtual bool RoomSelected() const { return false; }
    /** Inverts the frame around the selected cell: a second call removes what the first drew. */
    virtual void ToggleSelectionMarker() {}
    /** Moves the selection to the current room's cell. */
    virtual void LockSelectedToCurrent() {}

    /**
     * A procedure changed a room's map data, its draw type or one of its
     * paths: with Map Update Mode on the room's level is redrawn at once,
     * otherwise it is marked to be redrawn when next shown.
     */
    virtual void MapRoomChanged(int /*room*/) {}
    /** A procedure moved a room onto or off level L (L > 0): redrawn at once with Map Update Mode on, else marked. */
    virtual void MapLevelChanged(int /*level*/) {}
    /** Map Update Mode was switched on: every level 1 to 5 marked as changed is redrawn, in order. */
    virtual void RedrawChangedLevels() {}
    /**
     * An action has begun: from now on the rooms DrawRoom paints and the level
     * redraws that MapRoomChanged, MapLevelChanged and RedrawChangedLevels
     * would make at once wait for DrawHeldRedraws. RedrawLevel still draws at once.
     */
    virtual void HoldRedraws() {}
    /**
     * The action has ended: each room asked for meanwhile is painted once
     * (the selection frame taken off and put back around them), then each
     * level asked for is redrawn once, with the selection frame drawn again
     * where the last request for that level would have drawn it. From then on
     * requests are served at once again.
     */
    virtual void DrawHeldRedraws() {}
    /** The selected cell (level -1: none). */
    virtual MapSelection Selection() const { return {}; }
    /** Changes the selection without drawing (the frame is the caller's to toggle). */
    virtual void SetSelection(const MapSelection& /*selection*/) {}
};

} // namespace zolv
