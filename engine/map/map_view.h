// map_view.h: what the player does on the Map page: selection, room information, centring, zoom, notes, windows.
#pragma once

#include "engine/map/map_model.h"

#include <string>

namespace zolv {

/** The three small windows of the Map page. */
enum class MapWindow { Description, Notes, Compass };

inline constexpr const char* kSaveNoteQuestion = "Save changes to Location note?";
inline constexpr const char* kNoRoomSelected = "No room selected";
inline constexpr const char* kPitchDark = "It is pitch dark.";

/**
 * The Map page's controller. What the page and its windows show lives in the
 * display model (`MapPageModel`, the zoom of `ControlsModel`, the level views
 * of the map); this class changes it and says so through DisplayPart::MapPage
 * and DisplayPart::Menus. The front end calls one operation per click and
 * renders what changed; it decides nothing itself.
 */
class MapView {
public:
    MapView(Session& session, MapModel& map);
    /** Detaches its hooks when they are still its own. */
    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    /**
     * Fills the description window and the note from the room in the selected
     * cell (asking first to save a modified note): its stored description, or
     * its description, or "It is pitch dark." for a dark room without light.
     */
    void ShowSelectedRoomInfo();
    /** Shows the current room's level (its map parent's, when drawn in one) and scrolls its cell to the middle. */
    void CentreOnCurrentRoom();
    /** As CentreOnCurrentRoom for the selected cell; "No room selected" in the status bar without one. */
    void CentreOnSelectedRoom();
    /** The notes window's menu and buttons for a clean (saved or reset) or a modified note. */
    void SetNoteButtons(bool modified);
    /** Game initialisation: nothing selected, all buttons up, no note. */
    void ResetMapView();

    /**
     * Chooses a page of the main window as clicking its tab does: the page
     * left and the page entered are dealt with before the change (frame,
     * windows, the note question, a redraw), the tool bar and menus after it.
     */
    void ChooseMainPage(bool mapPage);
    /** Chooses a level's tab: the note question before, the zoom buttons and a waiting redraw after. */
    void ChooseLevelTab(int level);
    /** A mouse button went down on a level picture at a picture pixel: selects the room whose box it is in. */
    void ClickLevelImage(int level, CanvasPoint at);
    /**
     * Selects a grid cell as a click inside its room's box does (nothing while
     * locked or when it is selected already); false when no room is drawn in
     * the cell. For front ends without pictures.
     */
    bool SelectRoomCell(int level, int column, int row);
    /** A zoom button or entry (zoom index 1, 2 or 4) for the active level tab. */
    void Zoom(int zoomIndex);
    /** A window's button or menu entry was set down or up: the window is shown or hidden to match. */
    void SetWindowDown(MapWindow window, bool down);
    /** The window went away without the program hiding it (its close box): its button rises. */
    void WindowClosedByUser(MapWindow window);
    /** Lock Selected to Current: down locks the selection to the current room at once and at every move. */
    void SetLockDown(bool down);
    /** The user scrolled a level's scroll box. */
    void Scrolled(int level, ScrollPosition position);

    /** The user changed the note's text. */
    void EditNote(const std::string& text);
    /** Stores the note for the note room; the game counts as modified. */
    void SaveNote();
    /** Puts the stored note back. */
    void ResetNote();
    /** Empties the note; it is stored only when saved. */
    void ClearAllNote();
    /** Asks to save a modified note (the game's tables are about to be saved, replaced or closed). */
    void OfferToSaveNote();
    /**
     * Quick Install from the Map page, once the user agreed: the frame comes
     * off, the windows go, the selection and the note are dropped.
     */
    void DiscardSelection();

    /** A button of the compass window: the player moves as with the main compass, then the view follows. */
    void CompassMove(int direction);

    MapModel& Map() { return m_map; }
    /** The room whose note the notes window edits; 0 when none. */
    int NoteRoom() const { return m_noteRoom; }
    /** While set, hiding the description or notes window (or the compass) leaves its button down. */
    bool DescriptionNotesHiding() const { return m_descNotesHiding; }
    bool CompassHiding() const { return m_compassHiding; }

private:
    MapPageModel& Page();
    bool MapPageShown() const;
    bool& Down(MapWindow window);
    bool& Visible(MapWindow window);
    bool& HidingFlag(MapWindow window);
    void ShowWindow(MapWindow window);
    /** The program hides a window; its button follows unless the window's hiding flag is set. */
    void HideWindow(MapWindow window);
    void LeaveMapPage();
    void EnterMapPage();
    void MainPageChanged();
    /** After the active level tab changed. */
    void LevelTabChanged(int level);
    /** Makes the level's tab active and scrolls the cell to the middle of its scroll box. */
    void CentreOnCell(int level, int column, int row);
    void SelectionMarkerToggled();
    /** Steps 2 to 5 of a click inside a room's box. */
    void SelectCell(const MapSelection& cell);
    void Changed();

    Session& m_session;
    MapModel& m_map;
    int m_noteRoom = 0;
    bool m_descNotesHiding = false;
    bool m_compassHiding = false;
};

/**
 * Makes view the session's map page: game initialisation resets it, the
 * world's Welcome command leaves the page through it, Quick Install drops its
 * selection, the program offers to save its note, and the map's selection
 * frame and lock reach it. Attach the map first; view must outlive the session's use of the hooks.
 */
void AttachMapView(Session& session, MapView& view);

} // namespace zolv
