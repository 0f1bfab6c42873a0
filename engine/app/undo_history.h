// undo_history.h: the records of the last turns, each what the turn changed and the program state before it.
#pragma once

#include "engine/app/program_state.h"
#include "engine/database/change_log.h"
#include "engine/world/world_state.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace zolv {

/** At most this many turns can be undone. */
inline constexpr std::size_t kUndoTurns = 200;
/** The records keep at most about this many bytes; the oldest go first (one huge turn may leave fewer turns). */
inline constexpr std::size_t kUndoBytes = 32u * 1024 * 1024;

/** The program state a turn may change besides the tables: what an undo puts back. */
struct PlaySnapshot {
    GameOptions options;
    int scoreMode = 0;
    int score = 0;
    int turnCounter = 0;
    int introProcedure = 0;
    int currentRoom = 0;
    int mapParent = 0;
    Decision lastMoveResult = Decision::PreventSilent;
    Decision lastLookResult = Decision::PreventSilent;
    Decision lastThrowResult = Decision::PreventSilent;
    GameEndState endState = GameEndState::Playing;
    /** The transcript entries from this sequence number on came after. */
    std::uint64_t transcriptMark = 0;

    bool operator==(const PlaySnapshot&) const = default;
};

/** One turn that can be undone. */
struct UndoRecord {
    TurnChanges changes;
    PlaySnapshot before;
};

/**
 * The undo records of the game in memory, newest last, bounded by kUndoTurns
 * and kUndoBytes. The baseline is the state after the last recorded turn:
 * the next record's "before".
 */
class UndoHistory {
public:
    /** Drops every record and the baseline (a game started, opened, loaded or ended). */
    void Clear();
    bool HasBaseline() const { return m_baseline.has_value(); }
    const std::optional<PlaySnapshot>& Baseline() const { return m_baseline; }
    void SetBaseline(const PlaySnapshot& now) { m_baseline = now; }

    /**
     * A turn ended with changes and the state now: kept as a record against
     * the baseline, which becomes now. Without a baseline (the first turn of
     * a game) only the baseline is set. A turn that changed nothing is not kept.
     */
    void Completed(TurnChanges changes, const PlaySnapshot& now);
    /** The newest record, taken off; none when there is none. */
    std::optional<UndoRecord> TakeLast();

    std::size_t Count() const { return m_records.size(); }
    std::size_t Bytes() const { return m_bytes; }

private:
    std::deque<UndoRecord> m_records;
    std::size_t m_bytes = 0;
    std::optional<PlaySnapshot> m_baseline;
};

} // namespace zolv
