// testing_commands.h: the Item List tool's commands and the procedure viewer's switch, offered in testing mode.
#pragma once

#include "play_context.h"

#include <string>

namespace zolv::play {

void ItemsCommand(PlayContext& c, const std::string& args);
void MoveToCommand(PlayContext& c, const std::string& args);
void TakeDropCommand(PlayContext& c, const std::string& args);
void DetailsCommand(PlayContext& c, const std::string& args);
void GVsCommand(PlayContext& c, const std::string& args);
// Tools > View Procedures: on, off, or breakpoints (only procedures holding a breakpoint open).
void ViewerCommand(PlayContext& c, const std::string& args);

} // namespace zolv::play
