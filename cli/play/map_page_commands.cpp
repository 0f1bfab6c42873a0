// map_page_commands.cpp: what the Map page's tabs, pictures, tool bar and windows do, as text commands.
#include "map_page_commands.h"

#include "command_parser.h"
#include "screen_text.h"
#include "engine/world/world_codes.h"

namespace zolv::play {

namespace {

// Turns typed commands into actions on the map view and answers with what the display then shows.
// Handlers that need the Map page ask for it after checking their arguments, and explain a refusal
// instead of failing. Changes go through the view, while the replies about page, level, zoom and
// notes are read back from the models afterwards, so they describe the state reached and not the
// one asked for.
const MapPageModel& Page(PlayContext& c)
{
    return c.session.Display().mapPage;
}

// On false the explanation has already been printed, so callers just return.
bool OnMapPage(PlayContext& c, const std::string& command)
{
    if (!c.session.Display().mainPageShown)
        return true;
    c.Explain(command + " works on the Map page (try page map).");
    return false;
}

// An empty note still gets its heading, so the player can tell it from a command that did nothing.
void ShowNote(PlayContext& c)
{
    const MapPageModel& page = Page(c);
    std::string state = page.noteModified ? " (modified)" : "";
    c.Explain("Notes on Selected Location" + state + ":");
    if (!page.noteText.empty())
        c.out.Write(PlainLines(page.noteText) + "\n");
}

void ShowRoomInfo(PlayContext& c)
{
    c.Explain("Description of Selected Location:");
    if (!Page(c).descriptionText.empty())
        c.out.Write(PlainLines(Page(c).descriptionText) + "\n");
    ShowNote(c);
}

// Call this after the view has changed, as it reads the level shown at that moment.
std::string LevelLine(PlayContext& c)
{
    const int level = Page(c).levelShown;
    const LevelView& view = c.maps.Model().View(level);
    // Any index other than those for x1 and x2 is shown as x4.
    const char* zoom = view.zoomIndex == kZoomIndexX1 ? "x1" : view.zoomIndex == kZoomIndexX2 ? "x2" : "x4";
    return "Level " + std::to_string(level) + " (" + view.caption + "), zoom " + zoom + ", scrolled to " +
           std::to_string(view.scroll.x) + ", " + std::to_string(view.scroll.y) + ".";
}

// The match is exact: "On" or "on now" gives no value, and the caller prints its usage line.
std::optional<bool> ParseOnOff(const std::string& word)
{
    if (word == "on")
        return true;
    if (word == "off")
        return false;
    return std::nullopt;
}

} // namespace

void PageCommand(PlayContext& c, const std::string& args)
{
    const std::vector<std::string> words = Words(args);
    if (words.size() != 1 || (words[0] != "map" && words[0] != "main")) {
        c.Explain("Say page map or page main.");
        return;
    }
    c.view.ChooseMainPage(words[0] == "map");
    // The display is asked again instead of trusting the word typed, so the reply names the page
    // that really shows.
    if (c.session.Display().mainPageShown) {
        c.Explain("Main Game page.");
        return;
    }
    c.Explain("Map page. " + LevelLine(c));
}

void LevelCommand(PlayContext& c, const std::string& args)
{
    const std::optional<int> level = ParseNumber(args);
    if (!level) {
        c.Explain("Say level N (1 to 5).");
        return;
    }
    if (!OnMapPage(c, "level"))
        return;
    // The level check must stay first, because it guards the index. Levels count from 1 and tabs
    // from 0, so level 3 looks at tab 2.
    if (!IsMapLevel(*level) || !Page(c).levelTabVisible[static_cast<std::size_t>(*level - 1)]) {
        c.Explain("The map shows no level " + args + ".");
        return;
    }
    c.view.ChooseLevelTab(*level);
    c.Explain(LevelLine(c));
}

void SelectCommand(PlayContext& c, const std::string& args)
{
    const std::vector<std::string> words = Words(args);
    std::optional<int> level;
    std::optional<int> column;
    std::optional<int> row;
    // With any other number of words the three values stay empty, so the test below covers both a
    // wrong count and words that are not numbers.
    if (words.size() == 3) {
        level = ParseNumber(words[0]);
        column = ParseNumber(words[1]);
        row = ParseNumber(words[2]);
    }
    if (!level || !column || !row) {
        c.Explain("Say select LEVEL COLUMN ROW (the grid cell of a room).");
        return;
    }
    if (!OnMapPage(c, "select"))
        return;
    if (!IsMapLevel(*level) || !Page(c).levelTabVisible[static_cast<std::size_t>(*level - 1)]) {
        c.Explain("The map shows no level " + words[0] + ".");
        return;
    }
    // The room is clicked on its level's tab, as the mouse would.
    c.view.ChooseLevelTab(*level);
    // The level's tab stays chosen even when the cell turns out to hold no room.
    if (!c.view.SelectRoomCell(*level, *column, *row)) {
        c.Explain("No room is drawn in cell " + words[1] + ", " + words[2] + " of level " + words[0] + ".");
        return;
    }
    const MapSelection selection = c.maps.Model().Selection();
    // A room can be found and still not become the selection while the lock is on, so the result
    // is compared. The row comes first here: select 2 7 4 is checked against {4, 7, 2}.
    if (selection != MapSelection{*row, *column, *level}) {
        c.Explain("The selection is locked to the current room (try lock off).");
        return;
    }
    c.Explain("Selected cell " + words[1] + ", " + words[2] + " of level " + words[0] + ".");
    ShowRoomInfo(c);
}

void RoomInfoCommand(PlayContext& c, const std::string&)
{
    // This needs a selected room but not the Map page, so it also works from the Main Game page.
    if (!c.maps.Model().RoomSelected()) {
        c.Explain("No room selected.");
        return;
    }
    ShowRoomInfo(c);
}

void NoteCommand(PlayContext& c, const std::string& args)
{
    if (!c.maps.Model().RoomSelected()) {
        c.Explain("No room selected (try select).");
        return;
    }
    // Without text the command only shows the note. With text the edit comes first, so the note
    // printed below already includes it.
    if (!args.empty())
        c.view.EditNote(args);
    ShowNote(c);
}

void SaveNoteCommand(PlayContext& c, const std::string&)
{
    // The display's own enabled flag decides, so the command is refused whenever the matching
    // button would be. Reset and clear follow the same pattern.
    if (!Page(c).noteSaveEnabled) {
        c.Explain("The note has no changes to save.");
        return;
    }
    c.view.SaveNote();
    c.Explain("Note saved.");
}

void ResetNoteCommand(PlayContext& c, const std::string&)
{
    if (!Page(c).noteResetEnabled) {
        c.Explain("The note has no changes to reset.");
        return;
    }
    c.view.ResetNote();
    ShowNote(c);
}

void ClearNoteCommand(PlayContext& c, const std::string&)
{
    if (!Page(c).noteClearAllEnabled) {
        c.Explain("The note is empty.");
        return;
    }
    c.view.ClearAllNote();
    ShowNote(c);
}

void LockCommand(PlayContext& c, const std::string& args)
{
    const std::optional<bool> on = ParseOnOff(args);
    if (!on) {
        c.Explain("Say lock on or lock off.");
        return;
    }
    c.view.SetLockDown(*on);
    c.Explain(*on ? "Selection locked to the current room." : "Selection unlocked.");
    // Unlocking prints one line only; locking also describes the selected room, if there is one.
    if (*on && c.maps.Model().RoomSelected())
        ShowRoomInfo(c);
}

void CentreCommand(PlayContext& c, const std::string& args)
{
    if (args != "current" && args != "selected") {
        c.Explain("Say centre current or centre selected.");
        return;
    }
    if (!OnMapPage(c, "centre"))
        return;
    if (args == "current") {
        c.view.CentreOnCurrentRoom();
    } else {
        // The view is called even with no room selected, since that call is what puts the message
        // on the status bar.
        c.view.CentreOnSelectedRoom();
        if (!c.maps.Model().RoomSelected())
            return; // the status bar says so
    }
    c.Explain(LevelLine(c));
}

void ZoomCommand(PlayContext& c, const std::string& args)
{
    const std::optional<int> zoom = ParseZoom(args);
    if (!zoom) {
        c.Explain("Say zoom x4, zoom x2 or zoom x1.");
        return;
    }
    if (!OnMapPage(c, "zoom"))
        return;
    // The zoom is applied before the reply is built, so the scroll position printed is the one
    // after zooming.
    c.view.Zoom(*zoom);
    c.Explain(LevelLine(c));
}

} // namespace zolv::play
