// screen_text.h: the Welcome screen and the game screen as text.
#pragma once

#include "engine/app/display_model.h"

#include <string>

namespace zolv::play {

// A text with the game's line breaks (CR LF, lone CR) as plain line feeds.
std::string PlainLines(const std::string& text);
// PlainLines without the blank lines at the start and the blanks and blank lines at the end.
std::string Trimmed(const std::string& text);

// Caption and the buttons that are enabled.
std::string WelcomeText(const DisplayModel& display);
// The main window's Main Game page: caption, location, description and
// narration panes, the two lists numbered as one (environment first), the
// compass buttons enabled, and the score panel.
std::string GameScreenText(const DisplayModel& display);

// The names of the action modes 1 to 8, as the mode command takes them.
std::string ModeName(int mode);

} // namespace zolv::play
