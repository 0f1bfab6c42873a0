// game_commands.h: the commands that mirror the mouse on the Main Game page.
#pragma once

#include "play_context.h"

#include <string>

namespace zolv::play {

// Declares the handlers for play on the game screen, in the form CommandEntry::run takes. They
// return nothing and explain a refusal through the context, so a caller cannot tell from the call
// whether a click took place. Many of them leave the session's action mode changed for the
// commands that follow.
void ExamineCommand(PlayContext& c, const std::string& args);
void TakeCommand(PlayContext& c, const std::string& args);
void DropCommand(PlayContext& c, const std::string& args);
void ListenCommand(PlayContext& c, const std::string& args);
void TalkCommand(PlayContext& c, const std::string& args);
void HintCommand(PlayContext& c, const std::string& args);
void UseCommand(PlayContext& c, const std::string& args);
void GoCommand(PlayContext& c, const std::string& args);
void LookCommand(PlayContext& c, const std::string& args);
void ThrowCommand(PlayContext& c, const std::string& args);
void ModeCommand(PlayContext& c, const std::string& args);
void ClickCommand(PlayContext& c, const std::string& args);
void RightMouseCommand(PlayContext& c, const std::string& args);
void DefaultCommand(PlayContext& c, const std::string& args);

} // namespace zolv::play
