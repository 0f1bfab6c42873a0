// table.cpp: one game table over its SQLite file.
#include "engine/database/table.h"

#include "engine/common/files.h"

#include <algorithm>

#include <sqlite3.h>

namespace zolv {

namespace {

// Rough costs of table work, in units of about ten nanoseconds.
constexpr std::uint64_t kRememberedWork = 20;
constexpr std::uint64_t kRowReadWork = 100;
constexpr std::uint64_t kWriteWork = 200;

const Value& NullValue()
{
    static const Value null;
    return null;
}

std::string SqlType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
        return "TEXT";
    case FieldKind::Picture:
        return "BLOB";
    case FieldKind::Integer:
    case FieldKind::Boolean:
        break;
    }
    return "INTEGER";
}

std::string WhereClause(const std::vector<std::string_view>& fields)
{
    std::string where;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        where += (i == 0 ? " WHERE " : " AND ");
        where += QuoteIdentifier(fields[i]) + "=?" + std::to_string(i + 1);
    }
    return where;
}

} // namespace

Row::Row(std::int64_t rowId, std::vector<Value> values, std::shared_ptr<const std::vector<std::string>> columns)
    : m_rowId(rowId), m_values(std::move(values)), m_dirty(m_values.size(), false), m_columns(std::move(columns))
{
}

const std::vector<std::string>& Row::Columns() const
{
    static const std::vector<std::string> none;
    return m_columns ? *m_columns : none;
}

int Row::IndexOf(std::string_view field) const
{
    const std::vector<std::string>& columns = Columns();
    for (std::size_t i = 0; i < columns.size() && i < m_values.size(); ++i) {
        if (columns[i] == field)
            return static_cast<int>(i);
    }
    return -1;
}

const Value& Row::Get(std::string_view field) const
{
    const int index = IndexOf(field);
    return index < 0 ? NullValue() : m_values[static_cast<std::size_t>(index)];
}

const Value& Row::At(std::size_t position) const
{
    return position < m_values.size() ? m_values[position] : NullValue();
}

bool Row::Set(std::string_view field, Value value)
{
    const int index = IndexOf(field);
    if (index < 0)
        return false;
    Value& held = m_values[static_cast<std::size_t>(index)];
    // The value the row already holds needs no write: a loop setting the same value costs no journal.
    if (held == value)
        return true;
    held = std::move(value);
    m_dirty[static_cast<std::size_t>(index)] = true;
    return true;
}

void Row::ClearDirty()
{
    std::fill(m_dirty.begin(), m_dirty.end(), false);
}

Table::Table(const TableDef& def)
    : m_def(&def), m_columns(std::make_shared<const std::vector<std::string>>())
{
}

Table::~Table()
{
    Close();
}

bool Table::Open(const std::filesystem::path& dir)
{
    Close();
    const auto path = FindFileNoCase(dir, m_def->fileName);
    if (!path || !m_connection.Open(*path, SqliteConnection::Mode::ReadWrite))
        return false;
    std::vector<std::string> columns;
    bool failed = false;
    {
        Statement info = m_connection.Prepare("PRAGMA table_info(" + QuoteIdentifier(m_def->sqlName) + ")");
        while (info.Step())
            columns.push_back(info.Column(1).AsText());
        failed = info.Failed();
    }
    if (failed || columns.empty()) {
        Close();
        return false;
    }
    m_columns = std::make_shared<const std::vector<std::string>>(std::move(columns));
    if (!ValidFields(SplitKeyList(m_def->key))) {
        Close();
        return false;
    }
    return true;
}

bool Table::Close()
{
    // Closing would roll an open transaction back: the writes made in it are kept instead.
    bool ok = !m_connection.InTransaction() || m_connection.Exec("COMMIT");
    m_statements.clear();
    m_finds.clear();
    m_lookups.clear();
    ok = m_connection.Close() && ok;
    m_columns = std::make_shared<const std::vector<std::string>>();
    return ok;
}

int Table::ColumnIndex(std::string_view name) const
{
    const auto& columns = *m_columns;
    const auto it = std::find(columns.begin(), columns.end(), name);
    return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

bool Table::HasFields(const std::vector<FieldDef>& fields, bool leading) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int index = ColumnIndex(fields[i].name);
        if (index < 0 || (leading && index != static_cast<int>(i)))
            return false;
    }
    return true;
}

bool Table::ValidFields(const std::vector<std::string_view>& fields) const
{
    return std::all_of(fields.begin(), fields.end(), [this](std::string_view f) { return ColumnIndex(f) >= 0; });
}

std::string Table::OrderBy() const
{
    std::string order = " ORDER BY ";
    for (std::string_view field : SplitKeyList(m_def->key))
        order += QuoteIdentifier(field) + ", ";
    return order + "rowid";
}

Statement* Table::Cached(const std::string& name, const std::function<std::string()>& sql)
{
    if (!IsOpen())
        return nullptr;
    auto it = m_statements.find(name);
    if (it == m_statements.end())
        it = m_statements.emplace(name, m_connection.Prepare(sql())).first;
    Statement* statement = &it->second;
    if (!statement->IsValid())
        return nullptr;
    statement->Reset();
    return statement;
}

Row Table::MakeRow(const Statement& statement) const
{
    std::vector<Value> values;
    const int count = statement.ColumnCount();
    values.reserve(static_cast<std::size_t>(std::max(0, count - 1)));
    for (int i = 1; i < count; ++i)
        values.push_back(statement.Column(i));
    return Row(statement.Column(0).AsInt(), std::move(values), m_columns);
}

std::vector<Row> Table::Query(Statement* statement)
{
    std::vector<Row> rows;
    if (statement == nullptr)
        return rows;
    Worked(kRowReadWork);
    while (statement->Step()) {
        rows.push_back(MakeRow(*statement));
        Worked(kRowReadWork);
    }
    statement->Reset();
    return rows;
}

std::vector<Row> Table::Select(const std::string& name, const std::string& sql,
                               const std::vector<Value>& parameters)
{
    Statement* statement = Cached(name, [&] { return sql; });
    if (statement == nullptr)
        return {};
    for (std::size_t i = 0; i < parameters.size(); ++i)
        statement->Bind(static_cast<int>(i + 1), parameters[i]);
    return Query(statement);
}

std::string Table::SelectWhere(const std::string& columns, const std::vector<std::string_view>& keyFields) const
{
    return "SELECT " + columns + " FROM " + QuoteIdentifier(m_def->sqlName) + WhereClause(keyFields) + OrderBy() +
        " LIMIT 1";
}

Table::KeyedStatement* Table::FindStatement(std::string_view keyList)
{
    if (!IsOpen())
        return nullptr;
    auto it = m_finds.find(keyList);
    if (it == m_finds.end()) {
        const std::vector<std::string_view> fields = SplitKeyList(keyList);
        if (!ValidFields(fields))
            return nullptr;
        KeyedStatement prepared{m_connection.Prepare(SelectWhere("rowid, *", fields)), fields.size()};
        it = m_finds.emplace(std::string(keyList), std::move(prepared)).first;
    }
    if (!it->second.statement.IsValid())
        return nullptr;
    it->second.statement.Reset();
    return &it->second;
}

Table::KeyedStatement* Table::LookupStatement(std::string_view keyList, std::string_view field)
{
    if (!IsOpen())
        return nullptr;
    auto outer = m_lookups.find(keyList);
    if (outer == m_lookups.end())
        outer = m_lookups.emplace(std::string(keyList), std::map<std::string, KeyedStatement, std::less<>>{}).first;
    auto it = outer->second.find(field);
    if (it == outer->second.end()) {
        const std::vector<std::string_view> fields = SplitKeyList(keyList);
        if (!ValidFields(fields) || ColumnIndex(field) < 0)
            return nullptr;
        KeyedStatement prepared{m_connection.Prepare(SelectWhere(QuoteIdentifier(field), fields)), fields.size()};
        it = outer->second.emplace(std::string(field), std::move(prepared)).first;
    }
    if (!it->second.statement.IsValid())
        return nullptr;
    it->second.statement.Reset();
    return &it->second;
}

namespace {

/** The key values as integers, the form lookups are remembered under; none for other values. */
std::optional<std::vector<std::int64_t>> IntegerKey(const std::vector<Value>& values)
{
    std::vector<std::int64_t> key;
    key.reserve(values.size());
    for (const Value& v : values) {
        if (!v.IsInt())
            return std::nullopt;
        key.push_back(v.AsInt());
    }
    return key;
}

} // namespace

void Table::Wrote()
{
    ++m_writeCount;
    Worked(kWriteWork);
}

void Table::Forget()
{
    for (auto& [keyList, keyed] : m_finds)
        keyed.rows.clear();
    for (auto& [keyList, fields] : m_lookups) {
        for (auto& [field, keyed] : fields)
            keyed.values.clear();
    }
}

std::optional<Row> Table::Find(std::string_view keyList, const std::vector<Value>& values)
{
    KeyedStatement* keyed = FindStatement(keyList);
    if (keyed == nullptr || keyed->keyCount != values.size())
        return std::nullopt;
    const auto key = IntegerKey(values);
    if (key) {
        if (const auto known = keyed->rows.find(*key); known != keyed->rows.end()) {
            Worked(kRememberedWork);
            return known->second;
        }
    }
    Worked(kRowReadWork);
    Statement& statement = keyed->statement;
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i + 1), values[i]);
    std::optional<Row> row;
    if (statement.Step())
        row = MakeRow(statement);
    const bool failed = statement.Failed();
    statement.Reset();
    if (key && !failed)
        keyed->rows.emplace(*key, row);
    return row;
}

Value Table::Lookup(std::string_view keyList, const std::vector<Value>& values, std::string_view field)
{
    KeyedStatement* keyed = LookupStatement(keyList, field);
    if (keyed == nullptr || keyed->keyCount != values.size())
        return Value();
    const auto key = IntegerKey(values);
    if (key) {
        if (const auto known = keyed->values.find(*key); known != keyed->values.end()) {
            Worked(kRememberedWork);
            return known->second;
        }
    }
    Worked(kRowReadWork);
    Statement& statement = keyed->statement;
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i + 1), values[i]);
    Value value;
    if (statement.Step())
        value = statement.Column(0);
    const bool failed = statement.Failed();
    statement.Reset();
    if (key && !failed)
        keyed->values.emplace(*key, value);
    return value;
}

std::vector<Row> Table::Rows(std::string_view keyList, const std::vector<Value>& values)
{
    const std::vector<std::string_view> fields = SplitKeyList(keyList);
    if (fields.size() != values.size() || !ValidFields(fields))
        return {};
    Statement* statement = Cached("rows:" + std::string(keyList), [&] {
        return "SELECT rowid, * FROM " + QuoteIdentifier(m_def->sqlName) + WhereClause(fields) + OrderBy();
    });
    if (statement == nullptr)
        return {};
    for (std::size_t i = 0; i < values.size(); ++i)
        statement->Bind(static_cast<int>(i + 1), values[i]);
    return Query(statement);
}

void Table::ForEach(const std::function<bool(const Row&)>& visit)
{
    for (const Row& row : Rows()) {
        if (!visit(row))
            return;
    }
}

std::int64_t Table::Count()
{
    Statement* statement =
        Cached("count", [&] { return "SELECT count(*) FROM " + QuoteIdentifier(m_def->sqlName); });
    Worked(kRowReadWork);
    if (statement == nullptr || !statement->Step())
        return 0;
    const std::int64_t count = statement->Column(0).AsInt();
    statement->Reset();
    return count;
}

bool Table::Post(Row& row)
{
    std::vector<std::size_t> changed;
    std::string name = "post:";
    for (std::size_t i = 0; i < row.Size() && i < m_columns->size(); ++i) {
        if (row.IsDirty(i)) {
            changed.push_back(i);
            name += std::to_string(i) + ",";
        }
    }
    if (changed.empty())
        return true;
    if (m_observer != nullptr)
        m_observer->RowChanging(*this, row.RowId());
    Forget();
    Statement* statement = Cached(name, [&] {
        std::string sql = "UPDATE " + QuoteIdentifier(m_def->sqlName) + " SET ";
        for (std::size_t i = 0; i < changed.size(); ++i)
            sql += (i ? ", " : "") + QuoteIdentifier((*m_columns)[changed[i]]) + "=?" + std::to_string(i + 1);
        return sql + " WHERE rowid=?" + std::to_string(changed.size() + 1);
    });
    if (statement == nullptr)
        return false;
    for (std::size_t i = 0; i < changed.size(); ++i)
        statement->Bind(static_cast<int>(i + 1), row.At(changed[i]));
    statement->Bind(static_cast<int>(changed.size() + 1), Value(row.RowId()));
    const bool ok = statement->Execute();
    statement->Reset();
    Wrote();
    if (ok)
        row.ClearDirty();
    return ok;
}

std::optional<Row> Table::Refresh(const Row& row)
{
    Statement* statement = Cached("refresh", [&] {
        return "SELECT rowid, * FROM " + QuoteIdentifier(m_def->sqlName) + " WHERE rowid=?1";
    });
    if (statement == nullptr)
        return std::nullopt;
    statement->Bind(1, Value(row.RowId()));
    std::optional<Row> fresh;
    if (statement->Step())
        fresh = MakeRow(*statement);
    statement->Reset();
    return fresh;
}

bool Table::Append(const std::vector<Value>& leadingValues)
{
    Forget();
    const std::size_t count = leadingValues.size();
    if (count == 0 || count > m_columns->size())
        return false;
    Statement* statement = Cached("append:" + std::to_string(count), [&] {
        std::string sql = "INSERT INTO " + QuoteIdentifier(m_def->sqlName) + " (";
        std::string marks;
        for (std::size_t i = 0; i < count; ++i) {
            sql += (i ? ", " : "") + QuoteIdentifier((*m_columns)[i]);
            marks += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        return sql + ") VALUES (" + marks + ")";
    });
    if (statement == nullptr)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        statement->Bind(static_cast<int>(i + 1), leadingValues[i]);
    const bool ok = statement->Execute();
    statement->Reset();
    Wrote();
    if (ok && m_observer != nullptr)
        m_observer->RowAppended(*this, sqlite3_last_insert_rowid(m_connection.Raw()));
    return ok;
}

bool Table::Delete(const Row& row)
{
    if (m_observer != nullptr)
        m_observer->RowChanging(*this, row.RowId());
    return DeleteRowId(row.RowId());
}

bool Table::DeleteRowId(std::int64_t rowId)
{
    Forget();
    Statement* statement = Cached("delete", [&] {
        return "DELETE FROM " + QuoteIdentifier(m_def->sqlName) + " WHERE rowid=?1";
    });
    if (statement == nullptr)
        return false;
    statement->Bind(1, Value(rowId));
    const bool ok = statement->Execute();
    statement->Reset();
    Wrote();
    return ok;
}

bool Table::Empty()
{
    if (m_observer != nullptr)
        m_observer->TableEmptying(*this);
    Forget();
    Statement* statement = Cached("empty", [&] { return "DELETE FROM " + QuoteIdentifier(m_def->sqlName); });
    if (statement == nullptr)
        return false;
    const bool ok = statement->Execute();
    statement->Reset();
    Wrote();
    return ok;
}

std::optional<Row> Table::RowById(std::int64_t rowId)
{
    Worked(kRowReadWork);
    return Refresh(Row(rowId, {}, nullptr));
}

bool Table::Restore(std::int64_t rowId, const std::optional<std::vector<Value>>& values)
{
    if (!values)
        return DeleteRowId(rowId);
    const std::size_t count = values->size();
    if (count == 0 || count > m_columns->size())
        return false;
    Forget();
    Statement* statement = Cached("restore:" + std::to_string(count), [&] {
        std::string sql = "INSERT OR REPLACE INTO " + QuoteIdentifier(m_def->sqlName) + " (rowid";
        std::string marks = "?1";
        for (std::size_t i = 0; i < count; ++i) {
            sql += ", " + QuoteIdentifier((*m_columns)[i]);
            marks += ", ?" + std::to_string(i + 2);
        }
        return sql + ") VALUES (" + marks + ")";
    });
    if (statement == nullptr)
        return false;
    statement->Bind(1, Value(rowId));
    for (std::size_t i = 0; i < count; ++i)
        statement->Bind(static_cast<int>(i + 2), (*values)[i]);
    const bool ok = statement->Execute();
    statement->Reset();
    Wrote();
    return ok;
}

bool Table::Begin()
{
    return m_connection.Exec("BEGIN");
}

bool Table::Commit()
{
    return m_connection.Exec("COMMIT");
}

bool Table::Rollback()
{
    Forget();
    return m_connection.Exec("ROLLBACK");
}

std::vector<FieldDef> DefaultFileFields(const TableDef& def)
{
    if (!def.fields.empty())
        return def.fields;
    if (def.id == TableId::I)
        return {{"INum", FieldKind::Integer}, {"IType", FieldKind::Integer}, {"ClassNum", FieldKind::Integer}};
    return {{"ClassNum", FieldKind::Integer}, {"ClassDesc", FieldKind::Text}};
}

bool CreateTableFile(const std::filesystem::path& dir, const TableDef& def, const std::vector<FieldDef>& fields)
{
    std::error_code ec;
    if (const auto old = FindFileNoCase(dir, def.fileName))
        std::filesystem::remove(*old, ec);
    SqliteConnection connection;
    if (fields.empty() || !connection.Open(dir / std::string(def.fileName), SqliteConnection::Mode::Create))
        return false;
    std::string sql = "CREATE TABLE " + QuoteIdentifier(def.sqlName) + " (";
    for (std::size_t i = 0; i < fields.size(); ++i)
        sql += (i ? ", " : "") + QuoteIdentifier(fields[i].name) + " " + SqlType(fields[i].kind);
    sql += ")";
    if (!connection.Exec(sql))
        return false;
    if (!def.key.empty()) {
        std::string index = "CREATE UNIQUE INDEX " + QuoteIdentifier(std::string(def.sqlName) + "_key") + " ON " +
            QuoteIdentifier(def.sqlName) + " (";
        const auto keyFields = SplitKeyList(def.key);
        for (std::size_t i = 0; i < keyFields.size(); ++i)
            index += (i ? ", " : "") + QuoteIdentifier(keyFields[i]);
        if (!connection.Exec(index + ")"))
            return false;
    }
    return connection.Close();
}

} // namespace zolv
