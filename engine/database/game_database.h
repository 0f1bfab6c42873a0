// game_database.h: the data module: the game tables of the working directory and the memory tables.
#pragma once

#include "engine/database/change_log.h"
#include "engine/database/memory_tables.h"
#include "engine/database/table.h"
#include "engine/database/table_catalogue.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace zolv {

/**
 * Owns one table component per game table file in the working directory and
 * the three memory tables. Between loading the memory tables and writing them
 * back, the memory tables are the only true copy of the positions of objects,
 * scenery and people. No member throws; failures are results.
 */
class GameDatabase {
public:
    explicit GameDatabase(std::filesystem::path directory = {});
    // The tables count their work into this object.
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    /** The working directory the tables live in (PData). */
    void SetDirectory(std::filesystem::path directory);
    const std::filesystem::path& Directory() const { return m_directory; }

    /** Connects to the working directory; false when it does not exist. */
    bool Connect();
    /** Closes every open table and disconnects; false when the database engine reported an error. */
    bool Disconnect();
    bool IsConnected() const { return m_connected; }
    /** Changes every time the database is disconnected or moved: what was read before may be stale. */
    std::uint64_t Generation() const { return m_generation; }

    /** Writes that reached any table file so far: the sum of the tables' counts. */
    std::uint64_t WriteCount() const;
    /** The work all tables have done so far, in the rough units of Table::CountWorkIn. */
    std::uint64_t Work() const { return m_work; }

    /** The table component; it may be closed. */
    Table& Get(TableId id) { return *m_tables[static_cast<std::size_t>(id)]; }
    /** Opens one table (connecting first); false when its file is missing, unreadable or lacks a field. */
    bool OpenTable(TableId id);

    /** Opens M, R, T, Vc, VH, Ph, A, X, U, V, P, Mb, C, GV, I, CL; true when all opened. */
    bool OpenGameTables();
    /**
     * Connects, opens the game tables, and checks that O, S and Pp can be read
     * into the memory tables (fields in memory-table order, values that fit).
     */
    bool VerifyDatabase();

    /** Fills mtObj, mtScen and mtPpl from O, S and Pp; the disk tables are closed afterwards. */
    bool LoadMemoryTables();
    /** Fills O, S and Pp from the memory tables, only when all three files exist. */
    bool WriteBackMemoryTables();

    /** True when the working directory holds every game table file (names compared in upper case). */
    bool WorkingDirectoryComplete() const;

    MemoryTables& Memory() { return m_memory; }
    const MemoryTables& Memory() const { return m_memory; }

    /** The record of what the tables and memory tables changed; every table write is told to it. */
    ChangeLog& Changes() { return m_changes; }
    /** Rows were put back behind the readers' backs (an undo): what was read before is stale. */
    void TablesRestored() { ++m_generation; }

private:
    bool FieldsUsable(const Table& table) const;
    template <class RowT>
    bool CheckMemoryRows(TableId id);
    template <class RowT>
    bool LoadOne(TableId id, MemoryTable<RowT>& memory);
    template <class RowT>
    bool WriteBackOne(TableId id, const MemoryTable<RowT>& memory);

    std::filesystem::path m_directory;
    bool m_connected = false;
    std::uint64_t m_generation = 1;
    std::uint64_t m_work = 0;
    std::array<std::unique_ptr<Table>, kTableCount> m_tables;
    MemoryTables m_memory;
    ChangeLog m_changes;
};

} // namespace zolv
