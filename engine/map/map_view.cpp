// map_view.cpp: the Map page's handlers: selection, room information, centring, zoom, the three windows, notes.
#include "engine/map/map_view.h"

#include "engine/app/packages.h"
#include "engine/common/utf8.h"
#include "engine/procedures/runner.h"
#include "engine/world/descriptions.h"
#include "engine/world/item_values.h"
#include "engine/world/messages.h"
#include "engine/world/player_actions.h"
#include "engine/world/world_codes.h"
#include "engine/world/world_ops.h"

#include <algorithm>
#include <cctype>

namespace zolv {

namespace {

// Turns what the player does on the map page into changes of the display model and calls into
// MapModel, reporting display changes through Session::Changed. A selection runs through
// SelectCell: old frame off, new cell stored, frame on, then ShowSelectedRoomInfo loads the
// description and note and sets m_noteRoom, the room SaveNote and ResetNote work on. The frame is
// inverted rather than painted, so toggles must come in pairs or follow a redraw of the picture.
// Changing pages has two halves: EnterMapPage or LeaveMapPage runs while the old page still counts
// as shown, MainPageChanged after the flag has flipped.
constexpr int kNoteType = 4;
constexpr int kDarkProperty = 1;

/** The text without its first count characters (and one blank after them), starting with a capital. */
std::string Truncated(const std::string& text, int count)
{
    // FirstCharacters counts characters while substr needs a byte offset, so the prefix's size is
    // used as the cut. With count 3, "You see a lamp." leaves " see a lamp.", which becomes "See a
    // lamp." once the blank is dropped and the first letter raised.
    std::string rest = text.substr(std::min(FirstCharacters(text, static_cast<std::size_t>(count)).size(),
                                            text.size()));
    if (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    // std::toupper is undefined for negative values other than EOF, so a byte above 127 has to
    // pass through unsigned char first.
    if (!rest.empty())
        rest.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(rest.front())));
    return rest;
}

/** Scroll position along one direction: clamped to what the scroll box can show, as its bar does. */
int ClampScroll(int position, int image, int visible)
{
    // std::max keeps the upper bound at 0 when the image is smaller than the visible area;
    // std::clamp must not get an upper bound below its lower one. With an image of 600 and 400
    // visible, positions -30, 150 and 350 give 0, 150 and 200.
    return std::clamp(position, 0, std::max(image - visible, 0));
}

} // namespace

MapView::MapView(Session& session, MapModel& map) : m_session(session), m_map(map)
{
    MapModelHooks& hooks = m_map.Hooks();
    hooks.selectionMarkerToggled = [this] { SelectionMarkerToggled(); };
    hooks.showSelectedRoomInfo = [this] { ShowSelectedRoomInfo(); };
}

MapView::~MapView()
{
    // The map is only referenced and may live on after the view, so the lambdas that captured this
    // are taken out of it here.
    MapModelHooks& mapHooks = m_map.Hooks();
    mapHooks.selectionMarkerToggled = nullptr;
    mapHooks.showSelectedRoomInfo = nullptr;
    GameHooks& hooks = m_session.Hooks();
    hooks.offerToSaveMapNote = nullptr;
    hooks.centreOnCurrentRoom = nullptr;
    m_session.World().hooks.leaveMapPage = nullptr;
    // The map's own hooks take over again.
    if (&m_session.Map() == &m_map)
        AttachMap(m_session, m_map);
}

MapPageModel& MapView::Page()
{
    return m_session.Display().mapPage;
}

bool MapView::MapPageShown() const
{
    return !m_session.Display().mainPageShown;
}

void MapView::Changed()
{
    m_session.Changed(DisplayPart::MapPage);
}

// Gives a reference into the page model, so callers both read and set the button through it.
bool& MapView::Down(MapWindow window)
{
    MapPageModel& page = Page();
    switch (window) {
    case MapWindow::Description:
        return page.roomDescDown;
    case MapWindow::Notes:
        return page.roomNotesDown;
    case MapWindow::Compass:
        break;
    }
    return page.compassDown;
}

bool& MapView::Visible(MapWindow window)
{
    MapPageModel& page = Page();
    switch (window) {
    case MapWindow::Description:
        return page.roomDescWindowVisible;
    case MapWindow::Notes:
        return page.roomNotesWindowVisible;
    case MapWindow::Compass:
        break;
    }
    return page.compassWindowVisible;
}

// Description and notes share one flag: while it is set for either window, HideWindow leaves the
// buttons of both alone.
bool& MapView::HidingFlag(MapWindow window)
{
    return window == MapWindow::Compass ? m_compassHiding : m_descNotesHiding;
}

void MapView::ShowWindow(MapWindow window)
{
    // The windows belong to the Map page and are never shown without it.
    if (MapPageShown())
        Visible(window) = true;
}

void MapView::HideWindow(MapWindow window)
{
    Visible(window) = false;
    // With the flag clear the button rises together with its window. LeaveMapPage sets the flag so
    // that the button stays down as a record that MainPageChanged should open the window again on
    // return.
    if (!HidingFlag(window))
        Down(window) = false;
}

void MapView::WindowClosedByUser(MapWindow window)
{
    // The hiding flags are set only for the duration of SetWindowDown and LeaveMapPage, so here
    // HideWindow raises the button too.
    HideWindow(window);
    Changed();
}

void MapView::SetWindowDown(MapWindow window, bool down)
{
    bool& flag = HidingFlag(window);
    // The button is written before the window follows, and the flag keeps HideWindow from touching
    // it. Away from the map page ShowWindow does nothing, so a button set down there is only
    // remembered until MainPageChanged opens its window.
    flag = true;
    Down(window) = down;
    if (down)
        ShowWindow(window);
    else
        HideWindow(window);
    flag = false;
    Changed();
}

void MapView::SelectionMarkerToggled()
{
    MapPageModel& page = Page();
    // The hook does not say whether the frame went on or off, so this only enables. Switching
    // these buttons off is left to ResetMapView, EnterMapPage and MainPageChanged.
    page.centreSelectedEnabled = page.roomDescEnabled = page.roomNotesEnabled = true;
    Changed();
}

void MapView::SetNoteButtons(bool modified)
{
    MapPageModel& page = Page();
    page.noteModified = modified;
    if (modified) {
        page.noteFileMenuEnabled = page.noteSaveEnabled = page.noteResetEnabled = page.noteClearAllEnabled = true;
    } else {
        // A clean note can still be cleared when it has text, but has nothing to save or reset.
        // This branch reads noteText, so callers must assign the text before they call.
        page.noteFileMenuEnabled = page.noteClearAllEnabled = !page.noteText.empty();
        page.noteSaveEnabled = page.noteResetEnabled = false;
    }
    Changed();
}

void MapView::ShowSelectedRoomInfo()
{
    MapPageModel& page = Page();
    page.descriptionText.clear();
    page.selectedRoomName.clear();
    // The question must come before noteText is cleared and m_noteRoom changes, because SaveNote
    // stores that text under that room. SelectCell has already moved the selection by now, which
    // does no harm as saving goes by m_noteRoom. Answering no drops the edit.
    if (page.noteModified && m_session.GetPorts().dialogs.AskYesNo(kSaveNoteQuestion))
        SaveNote();
    page.noteText.clear();

    const MapSelection selection = m_map.Selection();
    if (selection.level != -1 && m_session.Db().IsConnected()) {
        GameDatabase& db = m_session.Db();
        std::optional<Row> found;
        // The cell names a room; level rows and the grid row are no rooms, whatever their fields say.
        for (Row& row : db.Get(TableId::R).Rows("MLevel;MCol;MRow", {selection.level, selection.column, selection.row})) {
            if (row.Int("RNum") >= kFirstRealRoom) {
                found = std::move(row);
                break;
            }
        }
        m_noteRoom = 0;
        if (found) {
            const int room = found->Int("RNum");
            m_noteRoom = room;
            page.selectedRoomName = found->Text("MName");
            MessageState& messages = m_session.World().messages;
            // Three sources in order of precedence: a message in MRptMsg is shown even for a dark
            // room, then RDescMsg if the room is not dark or has a light source, and otherwise the
            // fixed darkness text.
            if (found->Int("MRptMsg") >= 1) {
                MessageText(m_session, true, found->Int("MRptMsg"), found->Int("MRptApp"), "");
            } else if (!HasProperty(m_session, room, ItemType::Room, kDarkProperty) ||
                       RoomHasLightSource(m_session, room)) {
                MessageText(m_session, true, found->Int("RDescMsg"), GetAppearance(m_session, room, ItemType::Room),
                            "");
            } else {
                // The text is picked up from messages below whichever branch ran, so this one
                // fills in both fields itself; a count left by an earlier message would cut the
                // start off kPitchDark.
                messages.buffer = kPitchDark;
                messages.truncateCount = 0;
            }
            const int truncate = messages.truncateCount;
            page.descriptionText = truncate > 0 ? Truncated(messages.buffer, truncate) : messages.buffer;
            page.noteText = db.Get(TableId::C).Lookup("CNum;CType", {room, kNoteType}, "CText").AsText();
        }
    }
    // Runs with or without a selected room, after the note text is final, so the modified mark
    // never carries over to the next room's note.
    SetNoteButtons(false);
}

void MapView::CentreOnCell(int level, int column, int row)
{
    MapPageModel& page = Page();
    page.levelShown = level;
    m_session.Changed(DisplayPart::Menus);
    ShowSelectedRoomInfo();
    // A waiting redraw happens here, before the view is measured and scrolled below.
    LevelTabChanged(level);

    const LevelView& view = m_map.View(level);
    const int cell = CellSize(view.zoomIndex);
    const CanvasSize box = m_map.ScrollBoxSize(level);
    const CanvasSize visible = VisibleArea(view.image, box, true);
    // Puts the middle of the cell at the middle of the box. For column 10, a cell size of 20, a
    // box 300 wide and an offset of 40 this is 200 - 140 + 40 = 100. Near an edge of the picture
    // ClampScroll limits the result, and the cell then sits off centre.
    const int x = ClipGrid(column) * cell - (box.width - cell) / 2 + view.offsetX;
    const int y = ClipGrid(row) * cell - (box.height - cell) / 2 + view.offsetY;
    m_map.ScrollTo(level, {ClampScroll(x, view.image.width, visible.width),
                           ClampScroll(y, view.image.height, visible.height)});
}

void MapView::CentreOnCurrentRoom()
{
    if (!m_session.Db().IsConnected())
        return;
    Table& rooms = m_session.Db().Get(TableId::R);
    auto row = rooms.Find("RNum", {m_session.World().currentRoom});
    // A room drawn inside another has its box at the parent's cell, so the parent's row replaces
    // its own. If that row does not exist, row becomes empty and the test below ends the call.
    if (row && row->Int("MDrawType") == kDrawnInParent)
        row = rooms.Find("RNum", {row->Int("MParent")});
    if (!row)
        return;
    const int level = row->Int("MLevel");
    // A room on no map level leaves the tab and the scroll position as they were.
    if (!IsMapLevel(level))
        return;
    CentreOnCell(level, row->Int("MCol"), row->Int("MRow"));
}

void MapView::CentreOnSelectedRoom()
{
    const MapSelection selection = m_map.Selection();
    if (selection.level == -1) {
        m_session.ProgressOf(StatusBarId::Main).SetText(kNoRoomSelected);
        return;
    }
    if (IsMapLevel(selection.level))
        CentreOnCell(selection.level, selection.column, selection.row);
}

void MapView::ResetMapView()
{
    m_map.ResetMapView();
    MapPageModel& page = Page();
    page.lockDown = page.roomDescDown = page.roomNotesDown = page.compassDown = false;
    page.centreSelectedEnabled = page.roomDescEnabled = page.roomNotesEnabled = false;
    page.descriptionText.clear();
    page.selectedRoomName.clear();
    page.noteText.clear();
    m_noteRoom = 0;
    m_descNotesHiding = m_compassHiding = false;
    // A modified note is dropped without a question. The text is already empty at this point, so
    // all four note controls go off.
    SetNoteButtons(false);
}

void MapView::LevelTabChanged(int level)
{
    const LevelView& view = m_map.View(level);
    m_session.Display().controls.zoomIndex = view.zoomIndex;
    m_session.Changed(DisplayPart::Menus);
    // Redrawing clears the picture and the frame with it, so exactly one toggle brings the frame
    // back. Without a redraw the frame is still there and a toggle would erase it, which is why
    // the toggle sits inside this branch.
    if (view.changed) {
        m_map.RedrawLevel(level);
        if (m_map.Selection().level == level)
            m_map.ToggleSelectionMarker();
    }
}

void MapView::ChooseLevelTab(int level)
{
    MapPageModel& page = Page();
    // Levels count from 1 and the tab array from 0, so IsMapLevel has to be tested before the
    // index is formed.
    if (!IsMapLevel(level) || !page.levelTabVisible[static_cast<std::size_t>(level - 1)] || level == page.levelShown)
        return;
    ShowSelectedRoomInfo();
    page.levelShown = level;
    LevelTabChanged(level);
}

void MapView::LeaveMapPage()
{
    // Only the frame goes; the selection itself stays, and EnterMapPage draws the frame again from
    // it.
    if (m_map.RoomSelected())
        m_map.ToggleSelectionMarker();
    m_descNotesHiding = m_compassHiding = true;
    for (MapWindow window : {MapWindow::Description, MapWindow::Notes, MapWindow::Compass})
        HideWindow(window);
    m_descNotesHiding = m_compassHiding = false;
    OfferToSaveNote();
}

void MapView::EnterMapPage()
{
    MapPageModel& page = Page();
    const int level = page.levelShown;
    // The redraw comes before the toggle below. As LeaveMapPage took the frame off, one toggle is
    // right whether or not the picture was redrawn.
    if (m_map.View(level).changed)
        m_map.RedrawLevel(level);
    ShowSelectedRoomInfo();
    if (m_map.RoomSelected()) {
        m_map.ToggleSelectionMarker();
    } else {
        // With nothing selected the two windows have no room to show, and the cleared flag lets
        // HideWindow raise their buttons as well. ShowSelectedRoomInfo leaves m_noteRoom alone
        // without a selection, so it is zeroed here.
        m_descNotesHiding = false;
        m_noteRoom = 0;
        HideWindow(MapWindow::Description);
        HideWindow(MapWindow::Notes);
        CentreOnCurrentRoom();
    }
    page.roomDescEnabled = page.roomNotesEnabled = m_map.RoomSelected();
}

void MapView::MainPageChanged()
{
    DisplayModel& display = m_session.Display();
    ControlsModel& controls = display.controls;
    const bool mapPage = !display.mainPageShown;
    controls.actionButtonsVisible = controls.actionMenuVisible = !mapPage;
    controls.zoomPanelVisible = controls.mapViewMenuVisible = mapPage;
    controls.layoutViewMenuVisible = !controls.zoomPanelVisible;
    if (mapPage) {
        // This works only after mainPageShown has changed, because ShowWindow ignores calls until
        // the map page counts as shown.
        for (MapWindow window : {MapWindow::Description, MapWindow::Notes, MapWindow::Compass}) {
            if (Down(window))
                ShowWindow(window);
        }
        Page().centreSelectedEnabled = m_map.RoomSelected();
    }
    m_session.Changed(DisplayPart::Menus);
    Changed();
}

void MapView::ChooseMainPage(bool mapPage)
{
    DisplayModel& display = m_session.Display();
    // Choosing the page already shown must do nothing: a second EnterMapPage would toggle the
    // frame off again.
    if (mapPage == MapPageShown() || !display.mainVisible)
        return;
    if (mapPage)
        EnterMapPage();
    else
        LeaveMapPage();
    display.mainPageShown = !mapPage;
    MainPageChanged();
}

void MapView::ClickLevelImage(int level, CanvasPoint at)
{
    if (!m_map.IsRoomPixel(level, at) || Page().lockDown)
        return;
    const LevelView& view = m_map.View(level);
    const int cell = CellSize(view.zoomIndex);
    // Removes the picture's offset and divides by the cell size, in the order row, column, level.
    // With a cell size of 20 and offsets of 40 across and 0 down, the pixel (105, 45) gives column
    // 3 and row 2.
    SelectCell({(at.y - view.offsetY) / cell, (at.x - view.offsetX) / cell, level});
}

void MapView::SelectCell(const MapSelection& cell)
{
    if (Page().lockDown || cell == m_map.Selection())
        return;
    // The frame is toggled at the stored selection, so it has to come off before SetSelection
    // moves to the new cell; the toggle after that draws it there.
    if (m_map.RoomSelected())
        m_map.ToggleSelectionMarker();
    m_map.SetSelection(cell);
    m_map.ToggleSelectionMarker();
    ShowSelectedRoomInfo();
}

bool MapView::SelectRoomCell(int level, int column, int row)
{
    if (!IsMapLevel(level) || !m_session.Db().IsConnected())
        return false;
    bool drawn = false;
    // Drawn there means drawn itself: a room shown inside its parent has the parent's box.
    for (const Row& room : m_session.Db().Get(TableId::R).Rows("MLevel;MCol;MRow", {level, column, row})) {
        if (room.Int("RNum") >= kFirstRealRoom && room.Int("RDrawType") > 0 && room.Int("MDrawType") != kDrawnInParent)
            drawn = true;
    }
    if (drawn)
        SelectCell({row, column, level});
    // True means a room is drawn in the cell, not that the selection moved: SelectCell may have
    // declined because of the lock or because the cell was selected already.
    return drawn;
}

void MapView::Zoom(int zoomIndex)
{
    const int level = Page().levelShown;
    if (!IsZoomIndex(zoomIndex) || !IsMapLevel(level) || m_map.View(level).zoomIndex == zoomIndex)
        return;
    m_map.SetZoomIndex(level, zoomIndex);
    m_session.Display().controls.zoomIndex = zoomIndex;
    m_session.Changed(DisplayPart::Menus);
    StatusPort& status = m_session.GetPorts().status;
    status.SetBusy(true);
    m_map.SizeLevelImage(level);
    m_map.RedrawLevel(level);
    // The redraw has wiped the frame, so it is toggled back once. The view then goes to the
    // selected cell if it is on this level, else to the current room if its own MLevel is this
    // level, else to the middle of the map.
    if (m_map.Selection().level == level) {
        m_map.ToggleSelectionMarker();
        CentreOnSelectedRoom();
    } else if (m_session.Db().Get(TableId::R).Lookup("RNum", {m_session.World().currentRoom}, "MLevel").AsInt() ==
               level) {
        CentreOnCurrentRoom();
    } else {
        m_map.ScrollToMapCentre(level);
    }
    status.SetBusy(false);
}

void MapView::SetLockDown(bool down)
{
    Page().lockDown = down;
    m_session.Changed(DisplayPart::Menus);
    Changed();
    // Releasing the lock only lets clicks select again; the selection stays where it is.
    if (down)
        m_map.LockSelectedToCurrent();
}

void MapView::Scrolled(int level, ScrollPosition position)
{
    m_map.SetScroll(level, position);
}

void MapView::EditNote(const std::string& text)
{
    Page().noteText = text;
    // The text is not compared with the stored note, so typing it back to what it was still counts
    // as modified.
    SetNoteButtons(true);
}

void MapView::SaveNote()
{
    StatusPort& status = m_session.GetPorts().status;
    status.SetBusy(true);
    MapPageModel& page = Page();
    if (m_noteRoom > 0 && m_session.Db().IsConnected()) {
        Table& notes = m_session.Db().Get(TableId::C);
        // Notes are keyed by room and type together. An existing row is changed and posted back; a
        // new one is appended only when none is found, which keeps this from adding a second note
        // for the room.
        if (auto row = notes.Find("CNum;CType", {m_noteRoom, kNoteType})) {
            row->Set("CText", page.noteText);
            notes.Post(*row);
        } else {
            notes.Append({m_noteRoom, kNoteType, page.noteText});
        }
        // A stored note is part of the game position: saving the game must offer to keep it.
        m_session.State().current.modified = true;
    }
    SetNoteButtons(false);
    const WorldState& world = m_session.World();
    // The main page shows the note of the room the current room is drawn as, too.
    if (m_noteRoom > 0 && (m_noteRoom == world.currentRoom || m_noteRoom == world.mapParent))
        DescribeRoom(m_session, world.litState == kLit);
    status.SetBusy(false);
}

void MapView::ResetNote()
{
    if (m_noteRoom > 0 && m_session.Db().IsConnected()) {
        if (auto row = m_session.Db().Get(TableId::C).Find("CNum;CType", {m_noteRoom, kNoteType}))
            Page().noteText = row->Text("CText");
    }
    SetNoteButtons(false);
}

void MapView::ClearAllNote()
{
    Page().noteText.clear();
    // Marking the note as modified enables Save and Reset, so the player can make the clearing
    // permanent or fetch the stored text back.
    SetNoteButtons(true);
}

void MapView::OfferToSaveNote()
{
    // Without the game's tables there is nowhere to keep it.
    if (!Page().noteModified || !m_session.Db().IsConnected())
        return;
    // A no leaves the text and its modified mark untouched, so the question can come up again.
    if (m_session.GetPorts().dialogs.AskYesNo(kSaveNoteQuestion))
        SaveNote();
}

void MapView::DiscardSelection()
{
    // The frame is on the picture only while the map page is shown, so toggling on the main page
    // would draw it instead. It must also happen before ClearSelection, which takes away the cell
    // the toggle works on.
    if (MapPageShown() && m_map.RoomSelected())
        m_map.ToggleSelectionMarker();
    MapPageModel& page = Page();
    page.roomDescWindowTag = 0;
    page.roomDescWindowVisible = page.roomNotesWindowVisible = page.compassWindowVisible = false;
    m_map.ClearSelection();
    m_noteRoom = 0;
    page.descriptionText.clear();
    page.selectedRoomName.clear();
    page.noteText.clear();
    SetNoteButtons(false);
    m_session.Changed(DisplayPart::Windows);
}

void MapView::CompassMove(int direction)
{
    if (direction < 1 || direction > kDirectionCount || !m_session.Display().mainVisible)
        return;
    {
        // The inner block ends the ActionScope before the view is centred, so whatever closing an
        // action does is finished by then.
        const ActionScope action(m_session);
        MovePerson(m_session, kPlayer, direction, true);
    }
    // The move itself may have ended the game or hidden the main window, so the state is tested
    // again before the view follows.
    if (!m_session.Ending() && m_session.Display().mainVisible &&
        m_session.Play().endState == GameEndState::Playing)
        CentreOnCurrentRoom();
}

void AttachMapView(Session& session, MapView& view)
{
    GameHooks& hooks = session.Hooks();
    hooks.resetMapView = [&view] { view.ResetMapView(); };
    hooks.clearMapSelection = [&view] { view.DiscardSelection(); };
    hooks.offerToSaveMapNote = [&view] { view.OfferToSaveNote(); };
    hooks.centreOnCurrentRoom = [&view] { view.CentreOnCurrentRoom(); };
    // Going through ChooseMainPage runs the full sequence for leaving the page, and does nothing
    // when the main page is already shown.
    session.World().hooks.leaveMapPage = [&view] { view.ChooseMainPage(false); };
}

} // namespace zolv
