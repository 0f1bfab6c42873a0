// sqlite_handle.h: a thin RAII layer over the SQLite C API (connection and statement).
#pragma once

#include "engine/database/value.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zolv {

/** A prepared statement; reset and rebound for every use, so it can be cached. */
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsValid() const { return m_stmt != nullptr; }
    /** Resets the statement and clears its bindings. */
    void Reset();
    /** Binds by 1-based index. */
    void Bind(int index, const Value& value);
    /** True while a row is available; false at the end or on an error (see Failed). */
    bool Step();
    bool Failed() const { return m_failed; }
    /** Runs the statement to its end; true on success. */
    bool Execute();

    int ColumnCount() const;
    Value Column(int index) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_failed = false;
};

/** One open SQLite database file. */
class SqliteConnection {
public:
    enum class Mode { ReadWrite, Create };

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /** Opens path; false when it is missing (ReadWrite) or is no database. */
    bool Open(const std::filesystem::path& path, Mode mode);
    /** Closes; false when SQLite reports an error while closing. */
    bool Close();
    bool IsOpen() const { return m_db != nullptr; }

    bool Exec(std::string_view sql);
    /** True while a transaction begun with BEGIN is open. */
    bool InTransaction() const;
    Statement Prepare(std::string_view sql) const { return Statement(m_db, sql); }
    std::string LastError() const;
    sqlite3* Raw() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

/** Quotes an identifier for SQL text; only catalogue names are ever quoted. */
std::string QuoteIdentifier(std::string_view name);

} // namespace zolv
