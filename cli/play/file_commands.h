// file_commands.h: the Welcome screen's buttons, the File menu, About and help.
#pragma once

#include "play_context.h"

#include <string>

namespace zolv::play {

// Declares handlers that share the signature CommandEntry::run expects, so that the command table
// can point at them. Open, install and save-as take their argument as a file name, and the others
// ignore it. New, open and quit act on the main window during play and on the Welcome screen
// otherwise.
void NewCommand(PlayContext& c, const std::string& args);
void OpenCommand(PlayContext& c, const std::string& args);
void ContinueCommand(PlayContext& c, const std::string& args);
void InstallCommand(PlayContext& c, const std::string& args);
void QuickInstallCommand(PlayContext& c, const std::string& args);
void SaveCommand(PlayContext& c, const std::string& args);
void SaveAsCommand(PlayContext& c, const std::string& args);
void WelcomeCommand(PlayContext& c, const std::string& args);
void QuitCommand(PlayContext& c, const std::string& args);
void AboutCommand(PlayContext& c, const std::string& args);
void HelpCommand(PlayContext& c, const std::string& args);
void GettingStartedCommand(PlayContext& c, const std::string& args);
void TestingHelpCommand(PlayContext& c, const std::string& args);
void GameHelpCommand(PlayContext& c, const std::string& args);

} // namespace zolv::play
