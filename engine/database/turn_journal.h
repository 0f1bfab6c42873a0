// turn_journal.h: writing a finished action through to the working directory, all of it or none of it.
#pragma once

#include "engine/database/change_log.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace zolv {

class GameDatabase;

/**
 * The file in the working directory that holds, while an action's
 * transactions are being committed, everything they leave (the rows as the
 * action left them). A program killed then finds it at its next start and
 * finishes the commit; without it, each table's own journal takes the table
 * back to the action before. It exists only between those two moments.
 */
inline constexpr std::string_view kTurnJournalName = "TURN.JNL";

/**
 * Ends an action's writes so that the working directory holds the whole
 * action or none of it: the memory tables' changed rows are written into O,
 * S and Pp (only those rows), and with writeRows the game-table rows as the
 * changes leave them (an undo; an action has written them already). Tables
 * are opened and a transaction begun as needed (began marks the tables in a
 * transaction, and is cleared); when more than one table file changes, the
 * turn journal is written before the commits and removed after. False when a
 * write or a commit failed (the journal then stays for the next start).
 */
bool CommitTurn(GameDatabase& db, const TurnChanges& changes, std::array<bool, kTableCount>& began, bool writeRows);

/** Writes the turn journal of changes into dir (replacing one there); CommitTurn's first step of its commit. */
bool WriteTurnJournal(const std::filesystem::path& dir, const TurnChanges& changes);

/**
 * Finishes a commit that a killed program left half-done: applies the turn
 * journal in dir, if there is one, to the table files there and removes it.
 * Applying it twice gives the same tables, so a kill during this is harmless.
 * A journal that cannot be read is removed and false returned; the tables'
 * own journals then take each table back to its last commit. Without a turn
 * journal, tables a killed run left in a transaction are rolled back now.
 */
bool RecoverTurnJournal(const std::filesystem::path& dir);

} // namespace zolv
