// undo_history.cpp: keeping the undo records within their bounds.
#include "engine/app/undo_history.h"

#include <utility>

namespace zolv {

void UndoHistory::Clear()
{
    m_records.clear();
    m_bytes = 0;
    m_baseline.reset();
}

void UndoHistory::Completed(TurnChanges changes, const PlaySnapshot& now)
{
    if (!m_baseline) {
        m_baseline = now;
        return;
    }
    PlaySnapshot unchanged = *m_baseline;
    // Narration alone moves the transcript on but is nothing to undo.
    unchanged.transcriptMark = now.transcriptMark;
    if (changes.Empty() && unchanged == now) {
        m_baseline = now;
        return;
    }
    // Measured before the move on the next line, which may leave changes empty.
    const std::size_t bytes = changes.Bytes();
    m_records.push_back({std::move(changes), *m_baseline});
    m_bytes += bytes;
    m_baseline = now;
    // Drops from the oldest until both bounds hold. A record that alone exceeds kUndoBytes goes
    // too, while the baseline has already moved on.
    while (!m_records.empty() && (m_records.size() > kUndoTurns || m_bytes > kUndoBytes)) {
        m_bytes -= m_records.front().changes.Bytes();
        m_records.pop_front();
    }
}

// Leaves the baseline at the state after the taken turn: SetBaseline has to move it back to the
// record's before, or the next record would start from an undone state.
std::optional<UndoRecord> UndoHistory::TakeLast()
{
    if (m_records.empty())
        return std::nullopt;
    UndoRecord record = std::move(m_records.back());
    m_records.pop_back();
    m_bytes -= record.changes.Bytes();
    return record;
}

} // namespace zolv
