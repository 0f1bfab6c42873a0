// screen_text.h: the Welcome screen and the game screen as text.
#pragma once

#include "engine/app/session.h"

#include <string>

namespace zolv::play {

std::string WelcomeText(const DisplayModel& display);
std::string GameScreenText(const DisplayModel& display);

} // namespace zolv::play
