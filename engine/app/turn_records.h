// turn_records.h: what every finished action leaves behind: written through to PData, an undo record, the transcript.
#pragma once

#include "engine/app/session.h"
#include "engine/database/table_catalogue.h"

#include <array>

namespace zolv {

/**
 * Starts keeping records for the game just initialised: the change log
 * records, the undo records and the transcript start empty. Called by game
 * initialisation (New, Open, Load, Continue from the disk).
 */
void StartTurnRecords(Session& session);

/** Stops recording and drops the undo records (the game in memory is going away). */
void StopTurnRecords(Session& session);

/**
 * The end of an action's writes (the outermost action scope, or the
 * database about to close during one): what the action changed is taken
 * from the change log; the memory tables' changed rows are written into O,
 * S and Pp and every table's transaction committed, all or nothing (see
 * CommitTurn), so Continue after a crash resumes the last finished action;
 * and the changes become an undo record. A game that has ended drops its
 * records instead. began marks the tables in a transaction; it is cleared.
 */
void CommitAction(Session& session, std::array<bool, kTableCount>& began);

/**
 * Whether Undo Turn applies now: a game is being played, no action or
 * procedure is running (nor a conversation, which runs inside one), and at
 * least one turn since the game was started, opened or loaded is recorded.
 * A turn that ended the game leaves nothing to undo: the game has been left
 * and its working tables cleared, as always.
 */
bool CanUndo(Session& session);

/** What an undo did. */
struct UndoResult {
    /** False when there was nothing to undo (nothing changed then). */
    bool undone = false;
    /** The turn counter after the undo: the turn the player is back at. */
    int turn = 0;
    /** How many more turns can still be undone. */
    std::size_t remaining = 0;
};

/**
 * Undoes the newest recorded turn: every table row, memory-table row and
 * the program state (score, turn counter, clock, current room, options,
 * move/look/throw decisions) go back to how they were before it, written
 * through to PData as a turn is; the transcript drops the turn's narration.
 * The screen is then rebuilt as after a load: the maps are prepared and the
 * map view reset, the testing tool's names rebuilt (testing mode), the
 * score panel set, the description, lists and compass refreshed, and the
 * narration pane shows the narration of the turn now current (the newest
 * transcript entry left). Every display part is reported changed, so a
 * window simply redraws. The game counts as modified. Undo records are
 * dropped by New, Open and Load (game initialisation), never by Save.
 */
UndoResult UndoTurn(Session& session);

} // namespace zolv
