// recent_games.h: File > Recent and the Welcome screen's list: the games last installed, loaded or saved.
#pragma once

#include "engine/app/named_file.h"
#include "engine/app/preferences.h"
#include "engine/app/session.h"

#include <cstddef>
#include <filesystem>

namespace zolv {

/** Remembers a master file just installed or a position just loaded or saved, with the game's title. */
void RememberRecentGame(Session& session, RecentKind kind, const std::filesystem::path& path);

/**
 * Opens the recent entry at index as the menus would open the file, with
 * their questions. A file that is gone is taken off the list with one message
 * and nothing else happens; false then, or for an index past the list.
 */
bool OpenRecentGame(Session& session, NamedFileDialogs& dialogs, std::size_t index);

/** The text of an entry in a menu or list: the title (or the file name without a title) and the file name. */
std::string RecentGameCaption(const RecentGame& game);

} // namespace zolv
