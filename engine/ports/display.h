// display.h: notification that part of the display model changed.
#pragma once

namespace zolv {

/** Parts of the display model a front end renders. */
enum class DisplayPart {
    Windows,     // which top-level windows are shown, captions
    Menus,       // menu entries, tool-bar controls, tabs and their checked states
    Appearance,  // fonts and colours of the five display groups
    Description, // the room description pane
    Narration,   // the narration pane
    Environment, // the environment list
    Inventory,   // the inventory list
    Compass,     // the compass buttons
    Status,      // score and other status panel texts
    MapPage,     // the map page's windows: room description, notes, compass; their buttons and entries
};

/** The front end re-renders the named part from the display model. */
class DisplayPort {
public:
    virtual ~DisplayPort() = default;
    virtual void DisplayChanged(DisplayPart part) = 0;
};

} // namespace zolv
