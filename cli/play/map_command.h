// map_command.h: map LEVEL FILE.png [x4|x2|x1], the picture of a map level.
#pragma once

#include "play_context.h"

#include <string>

namespace zolv::play {

void MapCommand(PlayContext& c, const std::string& args);

} // namespace zolv::play
