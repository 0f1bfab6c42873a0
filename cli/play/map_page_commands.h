// map_page_commands.h: the Map page in text: page, level, select, roominfo, note, lock, centre, zoom.
#pragma once

#include "play_context.h"

#include <string>

namespace zolv::play {

void PageCommand(PlayContext& c, const std::string& args);
void LevelCommand(PlayContext& c, const std::string& args);
void SelectCommand(PlayContext& c, const std::string& args);
void RoomInfoCommand(PlayContext& c, const std::string& args);
void NoteCommand(PlayContext& c, const std::string& args);
void SaveNoteCommand(PlayContext& c, const std::string& args);
void ResetNoteCommand(PlayContext& c, const std::string& args);
void ClearNoteCommand(PlayContext& c, const std::string& args);
void LockCommand(PlayContext& c, const std::string& args);
void CentreCommand(PlayContext& c, const std::string& args);
void ZoomCommand(PlayContext& c, const std::string& args);

} // namespace zolv::play
