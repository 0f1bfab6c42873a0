// game_screen.h: the main game page's panes, lists and compass as display data.
#pragma once

#include <string>

namespace zolv {

struct GameScreenModel {
    std::string descriptionText;
    std::string narrationText;
};

} // namespace zolv
