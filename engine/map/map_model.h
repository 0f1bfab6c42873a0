// map_model.h: the map of a running game: level views, colours, selection and the drawing of rooms.
#pragma once

#include "engine/app/session.h"
#include "engine/map/level_view.h"
#include "engine/map/map_colours.h"
#include "engine/ports/canvas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zolv {

class LevelExits;
class Row;

/** Calls out of the map into the map page's windows; an empty one is skipped. */
struct MapModelHooks {
    /** The selection frame was drawn or removed: the page enables its selection controls. */
    std::function<void()> selectionMarkerToggled;
    /** The selection changed by locking it to the current room: show the selected room's information. */
    std::function<void()> showSelectedRoomInfo;
};

/**
 * The map of one session: the view records of levels 0 to 5 (the map draws
 * on 1 to 5; record 0 bounds room positions on level 0), the colours of each
 * level, the selection, and the drawing of rooms and levels onto the front
 * end's level pictures. It reads what it draws from the game tables.
 */
class MapModel : public MapUpdates {
public:
    MapModel(Session& session, MapImages& images);
    /** Detaches itself from the session when it is the session's map. */
    ~MapModel() override;
    MapModel(const MapModel&) = delete;
    MapModel& operator=(const MapModel&) = delete;

    /** Game initialisation's map step: zoom x4 everywhere, colours, picture sizes, calibration, level 0's grid. */
    void PrepareMaps();
    /** The colours of levels 1 to 5 from their GV rows -51 to -55. */
    void ReadMapColours();
    /** Draws each level colour on level 1's picture and keeps the colour the picture really shows. */
    void CalibrateMapColours();
    /** Lays out the picture of level 1 to 5 from its level row; a level without a row stays as it is. */
    void SizeLevelImage(int level);
    /** Fills the level's picture with its background. */
    void ClearLevelImage(int level);
    /** Centres the scroll position over the level's picture (top-left at x4). */
    void ScrollToMapCentre(int level);
    /** Redraws every level whose tab is shown and centres every level. */
    void RedrawVisibleLevels();
    /**
     * After a procedure changed a room's map data or one of its paths: with
     * Map Update Mode on, redraws the room's level at once (and the selection
     * frame, while the map page shows it); otherwise marks the level.
     */
    void MapRoomChanged(int room) override;
    void MapLevelChanged(int level) override;
    void RedrawChangedLevels() override;
    void HoldRedraws() override;
    void DrawHeldRedraws() override;

    /** Paints a room (or its map parent) and its paths over the level's picture. */
    void DrawRoom(int room) override;
    /** Clears the level's picture and draws every room shown on it, with progress on the status bar. */
    void RedrawLevel(int level) override;
    void ShowLevelTab(int level) override;
    bool RoomSelected() const override { return m_selection.level != -1; }
    /** Inverts the frame around the selected cell: a second call removes what the first drew. */
    void ToggleSelectionMarker() override;
    /** Moves the selection (and its frame, while the map page shows) to the current room's cell. */
    void LockSelectedToCurrent() override;

    /** Clears the changed flags and the selection (game initialisation). */
    void ResetMapView();
    /** No room selected. */
    void ClearSelection() { m_selection = {}; }

    /** Level 1 to 5's picture; null for other levels. */
    Canvas* LevelImage(int level);
    /** View record 0 to 5; others give record 0. */
    const LevelView& View(int level) const;
    /** Sets the zoom index (1, 2 or 4; others are ignored) of level 0 to 5; size and redraw follow separately. */
    void SetZoomIndex(int level, int zoomIndex);
    /** Sets or clears the changed flag of level 0 to 5. */
    void SetLevelChanged(int level, bool changed);
    /** Sets the scroll position the level's scroll box shows (the front end clamps it to its range). */
    void SetScroll(int level, ScrollPosition position);
    /** Sets the scroll position and tells the front end to show it. */
    void ScrollTo(int level, ScrollPosition position);
    /** Outer size of the level's scroll box, as the front end reports it. */
    CanvasSize ScrollBoxSize(int level) { return m_images.ScrollBoxSize(level); }

    /**
     * True when the level's picture shows, at the point, the calibrated room,
     * label or current colour of the level: the point is inside a room's box
     * (not on its outline, a path or the background).
     */
    bool IsRoomPixel(int level, CanvasPoint at);

    /** Colours of level 1 to 5 (others give level 1's). */
    const MapColours& Colours(int level) const;
    /** The colour the picture really shows for a level's slot. */
    CanvasColour CalibratedColour(int level, MapColourSlot slot) const;

    MapSelection Selection() const override { return m_selection; }
    void SetSelection(const MapSelection& selection) override { m_selection = selection; }

    MapModelHooks& Hooks() { return m_hooks; }

private:
    static std::size_t Index(int level);
    /** True unless the level's picture holds no pixels (a level without a picture counts as holding them). */
    bool HoldsPixels(int level) const;
    /** Lets the level's pixels go, where its picture can; a level left without them is marked changed. */
    void ReleaseLevelImage(int level);
    bool MapPageShown() const;
    void Notify(int level);
    /** Draws the room whose row is given; returns the level it drew on (0: none). */
    int DrawRoomRow(const Row& room);
    void DrawLabel(Canvas& canvas, const Row& room, int x, int y, int cell);
    void DrawPaths(Canvas& canvas, int room, int level, int x, int y, int cell);

    Session& m_session;
    MapImages& m_images;
    std::array<LevelView, 6> m_views;
    std::array<MapColours, 6> m_colours;
    std::array<MapColours, 6> m_calibrated;
    MapSelection m_selection;
    MapModelHooks m_hooks;
    /** Set while a whole level is redrawn, so the front end hears of it once. */
    bool m_redrawing = false;
    /** The exits of the level's rooms while a whole level is redrawn (read at once). */
    const LevelExits* m_levelExits = nullptr;
    /**
     * What each level's last redraw read of the exits, kept while the exits
     * table has not been written since (every write goes through the table
     * and counts) and the database is the same.
     */
    struct ExitsRead {
        std::unique_ptr<LevelExits> exits;
        int first = 0;
        int last = -1;
        std::uint64_t generation = 0;
        std::uint64_t writes = 0;
    };
    std::array<ExitsRead, 6> m_exitsRead;
    /** The exits of rooms first to last, read again only when the table changed. */
    const LevelExits& ExitsOfLevel(int level, int first, int last);

    /** A level redraw asked for while redraws are held, and whether the selection frame follows it. */
    struct HeldRedraw {
        bool wanted = false;
        bool frame = false;
    };
    /** Redraws the level now, or notes it while redraws are held. */
    void RedrawForProcedure(int level, bool frame);
    bool m_holding = false;
    std::uint64_t m_holdGeneration = 0;
    std::array<HeldRedraw, 6> m_held{};
    /** A level without a picture asked for while held: its redraw only shows the progress. */
    std::optional<int> m_heldWithoutPicture;
    /** Rooms to draw once the hold ends, in the order first asked for. */
    std::vector<int> m_heldRooms;
    /** Draws a room now (DrawRoom while nothing is held). */
    void DrawRoomNow(int room);
};

/**
 * Makes map the session's map: game initialisation prepares it and redraws
 * the visible levels, resets its view, and Quick Install clears its selection.
 * The map must outlive the session or be detached with SetMap(nullptr).
 */
void AttachMap(Session& session, MapModel& map);

} // namespace zolv
