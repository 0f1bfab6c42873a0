// sqlite_handle.cpp: RAII over the SQLite C API.
#include "engine/database/sqlite_handle.h"

#include <sqlite3.h>

#include <utility>

namespace zolv {

namespace {

// Nothing reads SQLite's memory statistics, and keeping them takes one lock of the whole process on every
// allocation, which connections used on threads side by side (zolv-pack writing its tables) queue on. It
// can be set only before SQLite starts; when something else started it first, the statistics stay on.
void ConfigureOnce()
{
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql)
{
    if (db == nullptr)
        return;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)), m_failed(other.m_failed)
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_failed = other.m_failed;
    }
    return *this;
}

void Statement::Reset()
{
    m_failed = false;
    if (m_stmt == nullptr)
        return;
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void Statement::Bind(int index, const Value& value)
{
    if (m_stmt == nullptr)
        return;
    if (value.IsNull()) {
        sqlite3_bind_null(m_stmt, index);
    } else if (value.IsInt()) {
        sqlite3_bind_int64(m_stmt, index, value.AsInt());
    } else if (value.IsText()) {
        const std::string text = value.AsText();
        sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else {
        const Blob& blob = value.AsBlob();
        sqlite3_bind_blob(m_stmt, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    }
}

bool Statement::Step()
{
    if (m_stmt == nullptr) {
        m_failed = true;
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_failed = true;
    return false;
}

bool Statement::Execute()
{
    while (Step()) {
    }
    return !m_failed;
}

int Statement::ColumnCount() const
{
    return m_stmt == nullptr ? 0 : sqlite3_column_count(m_stmt);
}

Value Statement::Column(int index) const
{
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return Value(static_cast<std::int64_t>(sqlite3_column_double(m_stmt, index)));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
        return Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, index))));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_stmt, index));
        const int size = sqlite3_column_bytes(m_stmt, index);
        return Value(Blob(bytes, bytes + size));
    }
    default:
        return Value();
    }
}

SqliteConnection::~SqliteConnection()
{
    Close();
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
{
}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept
{
    if (this != &other) {
        Close();
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

bool SqliteConnection::Open(const std::filesystem::path& path, Mode mode)
{
    Close();
    ConfigureOnce();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::Create)
        flags |= SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.string().c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    // A table file is game data from outside: no triggers or views may run our
    // statements into something else, and no extension may be loaded.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // The working directory is ours alone: holding the file lock saves a lock and
    // a header read per statement. PData is a working copy that saving packs into
    // a package, so the tables need no sync to disk per write. The journal goes
    // away when the file is closed. Reading the journal mode is the first real
    // access, which fails for a file that is no database.
    if (!Exec("PRAGMA locking_mode=EXCLUSIVE") || !Exec("PRAGMA journal_mode=DELETE") ||
        !Exec("PRAGMA synchronous=OFF")) {
        Close();
        return false;
    }
    return true;
}

bool SqliteConnection::Close()
{
    if (m_db == nullptr)
        return true;
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK) {
        // Still in use or failing: report it, but let SQLite free the handle when it can.
        sqlite3_close_v2(m_db);
    }
    m_db = nullptr;
    return rc == SQLITE_OK;
}

bool SqliteConnection::Exec(std::string_view sql)
{
    if (m_db == nullptr)
        return false;
    Statement statement(m_db, sql);
    if (!statement.IsValid())
        return false;
    return statement.Execute();
}

bool SqliteConnection::InTransaction() const
{
    return m_db != nullptr && sqlite3_get_autocommit(m_db) == 0;
}

std::string SqliteConnection::LastError() const
{
    return m_db == nullptr ? std::string("not open") : std::string(sqlite3_errmsg(m_db));
}

std::string QuoteIdentifier(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace zolv
