// turn_commands.h: undo of the last turn and the export of the transcript.
#pragma once

#include "play_context.h"

#include <string>

namespace zolv::play {

void UndoCommand(PlayContext& c, const std::string& args);
void TranscriptCommand(PlayContext& c, const std::string& args);

} // namespace zolv::play
