// help_menu.h: the Help menu's Getting Started, Testing Utilities and game-help entries.
#pragma once

#include "engine/app/session.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace zolv {

/** Where the testing utilities' help lives, under the program directory. */
inline constexpr std::string_view kTestingHelpFile = "Help/Utils.html";

/** Getting Started: the application help at context 1. */
void HelpGettingStarted(Session& session);
/** Testing Utilities: opens the testing help document, or shows the error that it could not be. */
void HelpTestingUtilities(Session& session);
/**
 * The game-help entry: opens the document the settings row (6, 99) names,
 * or shows the error that it could not be; nothing when the row is missing.
 */
void HelpGameHelp(Session& session);

/**
 * The document a name from the game or the program stands for: name is taken
 * from the program directory (either slash; letter case as found on disk) and
 * the answer is its real path with links followed. None unless that is an
 * existing regular file inside the program directory, not executable, with
 * the extension html, htm, txt or pdf in any case: nothing else is ever handed
 * to the desktop to open.
 */
std::optional<std::filesystem::path> DocumentInProgramDir(const std::filesystem::path& programDir,
                                                          std::string_view name);

} // namespace zolv
