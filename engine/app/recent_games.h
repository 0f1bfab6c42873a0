// recent_games.h: File > Recent and the Welcome screen's list: the games last installed, loaded or saved.
#pragma once

#include "engine/app/preferences.h"
#include "engine/app/session.h"

#include <cstddef>
#include <filesystem>
#include <optional>

namespace zolv {

/** Remembers a master file just installed or a position just loaded or saved, with the game's title. */
void RememberRecentGame(Session& session, RecentKind kind, const std::filesystem::path& path);

/**
 * The file of the recent entry at index, for the front end to open as a named
 * file (OpenNamedFile: the menus' questions). A file that is gone is taken off
 * the list with one message and none is returned; none too for an index past
 * the list.
 */
std::optional<std::filesystem::path> TakeRecentGame(Session& session, std::size_t index);

/** The text of an entry in a menu or list: the title (or the file name without a title) and the file name. */
std::string RecentGameCaption(const RecentGame& game);

} // namespace zolv
