// change_log.h: what an action changed in the game tables and the memory tables, row by row.
#pragma once

#include "engine/database/memory_tables.h"
#include "engine/database/table.h"
#include "engine/database/table_catalogue.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace zolv {

class GameDatabase;

/** One row of a game table as an action found it and left it; none where there was no row. */
struct TableRowChange {
    TableId table = TableId::C;
    std::int64_t rowId = 0;
    std::optional<std::vector<Value>> before;
    std::optional<std::vector<Value>> after;
};

/** One row of a memory table as an action found it and left it, under its key. */
template <class RowT>
struct MemoryRowChange {
    typename RowT::Key key{};
    std::optional<RowT> before;
    std::optional<RowT> after;
};

/**
 * What one action (or a run of them) changed: only rows whose values differ,
 * never a copy of the game. Reversed, it undoes them.
 */
struct TurnChanges {
    std::vector<TableRowChange> rows;
    std::vector<MemoryRowChange<ObjRow>> objects;
    std::vector<MemoryRowChange<ScenRow>> scenery;
    std::vector<MemoryRowChange<PplRow>> people;

    bool Empty() const { return rows.empty() && objects.empty() && scenery.empty() && people.empty(); }
    /** A rough count of the bytes held, for bounding what is kept. */
    std::size_t Bytes() const;
    /** The same changes the other way round: applied, they put everything back as it was. */
    TurnChanges Reversed() const;
};

/**
 * Records the writes to the game tables (as their observer) and the memory
 * tables' first change of each row, between two takes. Table writes are
 * recorded only while SetTablesRecorded is on (inside an action), so what
 * the program itself writes between actions (the stored path of a save) is
 * never undone; memory-table changes are recorded whenever recording is on.
 */
class ChangeLog : public TableWriteObserver {
public:
    /** Starts recording db's changes (a game was initialised); forgets anything recorded before. */
    void Start(GameDatabase& db);
    /** Stops recording and forgets everything. */
    void Stop(GameDatabase& db);
    bool Recording() const { return m_recording; }
    /** Whether writes to the game tables are recorded now. */
    void SetTablesRecorded(bool on)
    {
        m_tablesRecorded = on;
        ++m_round;
    }

    /**
     * What changed since the last take: rows read back as they are now, rows
     * left as they were dropped. Starts the next record afresh.
     */
    TurnChanges Take(GameDatabase& db);

    /** Writes made while one lives are not recorded (the log's own write-through, an undo). */
    class Pause {
    public:
        explicit Pause(ChangeLog& log) : m_log(log), m_was(log.m_paused)
        {
            log.m_paused = true;
            ++log.m_round;
        }
        ~Pause()
        {
            m_log.m_paused = m_was;
            ++m_log.m_round;
        }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        ChangeLog& m_log;
        bool m_was;
    };

    void RowChanging(Table& table, std::int64_t rowId) override;
    void RowAppended(Table& table, std::int64_t rowId) override;
    void TableEmptying(Table& table) override;
    std::uint64_t Round() const override { return m_round; }

private:
    bool Recorded() const { return m_recording && m_tablesRecorded && !m_paused; }
    void Keep(Table& table, std::int64_t rowId, bool appended);

    bool m_recording = false;
    bool m_tablesRecorded = false;
    bool m_paused = false;
    /** Rounds start at 1, so a row never told has round 0. */
    std::uint64_t m_round = 1;
    /** Per table, the rows touched and how each was before its first write (none: appended). */
    std::array<std::map<std::int64_t, std::optional<std::vector<Value>>>, kTableCount> m_before;
};

} // namespace zolv
