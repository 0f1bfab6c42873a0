// game_init.h: turning the tables in PData into a running game, and starting it.
#pragma once

#include "engine/app/session.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zolv {

/**
 * Game initialisation: memory tables, tables, current room, map, menus,
 * appearance, cached options, score and current file. Progress steps of size
 * step go to the given status bar. Reports nothing: the caller has verified
 * the database before.
 */
void InitialiseGame(Session& session, StatusBarId bar, int step);

/**
 * The start of a game: the introduction procedure when no turn was played yet,
 * the display refresh, the end of the first turn, the main window shown, and
 * the Getting Started prompt while its flag is set.
 */
void RunStartOfGameSequence(Session& session);

/** The score panel text for a score mode; modes other than 0 to 2 keep previous. */
std::string ScoreText(int scoreMode, int score, int maximum, const std::string& previous);

/**
 * The position file that a path stored in settings row (2, 99) names, resolved,
 * when it is an existing .ZVG file (any letter case) inside programDir but not in
 * its PData; none otherwise. The row comes with the game's files, so it may only
 * bring back a file of this program directory.
 */
std::optional<std::filesystem::path> StoredPositionFile(const std::string& storedPath,
                                                        const std::filesystem::path& programDir);

} // namespace zolv
