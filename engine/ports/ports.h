// ports.h: the set of ports one session calls out through.
#pragma once

#include "engine/ports/application.h"
#include "engine/ports/dialogs.h"
#include "engine/ports/display.h"
#include "engine/ports/file_dialogs.h"
#include "engine/ports/game_windows.h"
#include "engine/ports/modal_windows.h"
#include "engine/ports/status.h"
#include "engine/ports/window_places.h"

namespace zolv {

/** References to the front end's port implementations; they must outlive the session. */
struct Ports {
    Dialogs& dialogs;
    StatusPort& status;
    DisplayPort& display;
    ModalWindows& modal;
    Application& application;
    FileDialogs& fileDialogs;
    GameWindows& windows;
    WindowPlaces& places;
};

} // namespace zolv
