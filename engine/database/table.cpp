// table.cpp: one game table over its SQLite file.
#include "engine/database/table.h"

#include "engine/common/files.h"

#include <algorithm>

#include <sqlite3.h>

namespace zolv {

namespace {

// Rough costs of table work, in units of about ten nanoseconds.
constexpr std::uint64_t kRememberedWork = 20;
// In the unit above, a row read counts as about a microsecond, five times what a remembered answer
// counts.
constexpr std::uint64_t kRowReadWork = 100;
// Charged through Wrote for a post that is merely held as well as for one that goes to the file at
// once.
constexpr std::uint64_t kWriteWork = 200;
// Keys spread wider than this are not kept in a table of their own: the file's rows would not justify it.
constexpr std::uint64_t kKeptSpread = 65536;

// The null lives in a static because Row::Get and Row::At return references, which must stay valid
// after the call.
const Value& NullValue()
{
    static const Value null;
    return null;
}

// Integer and Boolean leave the switch together and share the INTEGER return below it.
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

// Builds a numbered parameter per field, so callers bind the value of fields[i] at i + 1. Two
// fields A and B give WHERE A=?1 AND B=?2, with the names quoted. An empty list gives an empty
// string, which selects the whole table. A null bound to one of these matches no row, since = is
// not true for null in SQL; KeyAt relies on that.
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

// The column names are shared between rows, not copied, and a row keeps its own hold on the list,
// so its names survive the table being closed or reopened.
Row::Row(std::int64_t rowId, std::vector<Value> values, std::shared_ptr<const std::vector<std::string>> columns)
    : m_rowId(rowId), m_values(std::move(values)), m_columns(std::move(columns))
{
}

// A row may be built without a column list, as RowById and DeleteRowId do; it then has no names
// and IndexOf finds nothing in it.
const std::vector<std::string>& Row::Columns() const
{
    static const std::vector<std::string> none;
    return m_columns ? *m_columns : none;
}

// Names are compared exactly, case included. The second bound keeps the index inside m_values when
// the row holds fewer values than there are columns, so Get and Set can use a result of 0 or more
// unchecked.
int Row::IndexOf(std::string_view field) const
{
    const std::vector<std::string>& columns = Columns();
    for (std::size_t i = 0; i < columns.size() && i < m_values.size(); ++i) {
        if (columns[i] == field)
            return static_cast<int>(i);
    }
    return -1;
}

// An unknown field reads as null, so a caller cannot tell it from a field that holds null; IndexOf
// tells them apart.
const Value& Row::Get(std::string_view field) const
{
    const int index = IndexOf(field);
    return index < 0 ? NullValue() : m_values[static_cast<std::size_t>(index)];
}

const Value& Row::At(std::size_t position) const
{
    return position < m_values.size() ? m_values[position] : NullValue();
}

// False means the row has no such field. An unchanged value still returns true but leaves no mark,
// so a Post after it may have nothing to write. The file is not touched until Post.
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
    // The marks are made at the first change: copies of rows that are only read cost one allocation less.
    if (m_dirty.empty())
        m_dirty.assign(m_values.size(), false);
    m_dirty[static_cast<std::size_t>(index)] = true;
    return true;
}

// An empty list of marks stands for no change, the state that Set tests before it makes the marks.
void Row::ClearDirty()
{
    m_dirty.clear();
}

Table::Table(const TableDef& def)
    : m_def(&def), m_columns(std::make_shared<const std::vector<std::string>>())
{
}

Table::~Table()
{
    Close();
}

// Reads the column names from the file itself, then checks the table's key against them. The order
// matters: Positions and ResolveKept both look names up in m_columns, so that must be filled
// first. A failure after the connection is open goes through Close, which leaves the table as if
// it had not been opened.
bool Table::Open(const std::filesystem::path& dir)
{
    Close();
    const auto path = FindFileNoCase(dir, m_def->fileName);
    if (!path || !m_connection.Open(*path, SqliteConnection::Mode::ReadWrite))
        return false;
    std::vector<std::string> columns;
    bool failed = false;
    {
        // The statement has a block of its own so that it is gone before a Close below; SQLite
        // does not simply close a connection that still has statements. Column 1 of table_info is
        // the column's name.
        Statement info = m_connection.Prepare("PRAGMA table_info(" + QuoteIdentifier(m_def->sqlName) + ")");
        while (info.Step())
            columns.push_back(info.Column(1).AsText());
        failed = info.Failed();
    }
    if (failed || columns.empty()) {
        Close();
        return false;
    }
    // A new list is made instead of changing the old one, because rows handed out earlier may
    // still share that.
    m_columns = std::make_shared<const std::vector<std::string>>(std::move(columns));
    const std::vector<std::string_view> keyFields = SplitKeyList(m_def->key);
    if (!ValidFields(keyFields)) {
        Close();
        return false;
    }
    m_keyPositions = Positions(keyFields);
    ResolveKept();
    return true;
}

// Writes what is held, commits, and then takes the caches down before the connection. The result
// is false if a step failed, but the later steps run all the same.
bool Table::Close()
{
    // Closing would roll an open transaction back: the writes made in it are kept instead.
    bool ok = WriteHeld();
    // The work stands to the left of && ok here and below, so that an earlier failure does not
    // skip it.
    ok = (!m_connection.InTransaction() || m_connection.Exec("COMMIT")) && ok;
    // Prepared statements belong to the connection and have to go before it is closed, those in
    // m_finds and m_lookups included.
    m_statements.clear();
    // The recent entries point into m_finds and m_lookups and view their key strings, so they are
    // emptied along with those maps.
    m_recentFinds.fill({});
    m_recentLookups.fill({});
    m_finds.clear();
    m_lookups.clear();
    m_kept.clear();
    m_held.clear();
    DropKept(false);
    // The names given to KeepColumn stay, so the next Open can resolve them against the new file's
    // columns.
    m_keptColumn.usable = false;
    ok = m_connection.Close() && ok;
    m_columns = std::make_shared<const std::vector<std::string>>();
    m_keyPositions.clear();
    return ok;
}

int Table::ColumnIndex(std::string_view name) const
{
    const auto& columns = *m_columns;
    const auto it = std::find(columns.begin(), columns.end(), name);
    return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

// With leading set, field i must also be column i of the file, which is the layout Append counts
// on when it fills columns from the first on. Without it the fields may stand anywhere. Extra
// columns in the file are accepted either way.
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

// The fields must have passed ValidFields: an unknown name would turn the -1 of ColumnIndex into a
// huge position.
std::vector<std::size_t> Table::Positions(const std::vector<std::string_view>& fields) const
{
    std::vector<std::size_t> positions;
    for (std::string_view field : fields)
        positions.push_back(static_cast<std::size_t>(ColumnIndex(field)));
    return positions;
}

// The closing rowid settles ties between rows with equal or null key fields, so the first row of a
// lookup is the same one each time. FindRow, LookupField and the kept column must agree on that
// row, and so they share this order.
std::string Table::OrderBy() const
{
    std::string order = " ORDER BY ";
    for (std::string_view field : SplitKeyList(m_def->key))
        order += QuoteIdentifier(field) + ", ";
    return order + "rowid";
}

// Use this for statements that read or change the table in general. Prepared is for the two cases
// that must not trigger the held writes: WriteFields, which carries them out, and Refresh, which
// lays them over its result.
Statement* Table::Cached(const std::string& name, const std::function<std::string()>& sql)
{
    // Every statement but a held post sees the file as the posts left it.
    WriteHeld();
    return Prepared(name, sql);
}

// The SQL is built and compiled once per name and then found by name alone, so a name must stand
// for one text until Close. A statement that failed to compile stays in the map as well, and later
// calls get null without trying again.
Statement* Table::Prepared(const std::string& name, const std::function<std::string()>& sql)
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

// Expects column 0 to be the rowid and the rest to be the table's columns in file order, as SELECT
// rowid, * gives them. The names come from m_columns by position, not from the statement, so
// another order would put values under the wrong names.
Row Table::MakeRow(const Statement& statement) const
{
    std::vector<Value> values;
    const int count = statement.ColumnCount();
    values.reserve(static_cast<std::size_t>(std::max(0, count - 1)));
    for (int i = 1; i < count; ++i)
        values.push_back(statement.Column(i));
    return Row(statement.Column(0).AsInt(), std::move(values), m_columns);
}

// Reads the result to its end and resets the statement, so no cursor stays open while the caller
// works through the rows. The failed flag is left alone when the statement is null, so callers set
// it beforehand.
std::vector<Row> Table::Query(Statement* statement, bool* failed)
{
    std::vector<Row> rows;
    if (statement == nullptr)
        return rows;
    // One read is charged even when no row comes back; a result of three rows therefore costs
    // four.
    Worked(kRowReadWork);
    while (statement->Step()) {
        rows.push_back(MakeRow(*statement));
        Worked(kRowReadWork);
    }
    if (failed != nullptr)
        *failed = statement->Failed();
    statement->Reset();
    return rows;
}

// The parameters go to ?1 onwards in the order given. Since the statement is cached by name, a
// second call with the same name but other SQL would run the first text; values that vary belong
// in the parameters.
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

// Remembers a whole result until a write may change it. The query is expected to pick rows by
// watchField being equal to watchValue: RememberPosted, ForgetRow and RememberKeptWrite use that
// pair, with the rowids of the result, to decide whether to drop it. A condition on other fields
// would not be noticed. The list is shared, so a caller may go on using it after it has been
// dropped here.
std::shared_ptr<const std::vector<Row>> Table::SelectKept(const std::string& name, const std::string& sql,
                                                          std::string_view watchField, std::int64_t watchValue)
{
    auto it = m_kept.find(name);
    if (it != m_kept.end() && it->second.rows) {
        Worked(kRememberedWork);
        return it->second.rows;
    }
    // Without a valid watch column nothing could tell when the result goes stale, so an unknown
    // field gives an empty result and keeps nothing.
    const int watch = ColumnIndex(watchField);
    Statement* statement = watch < 0 ? nullptr : Cached(name, [&] { return sql; });
    if (statement == nullptr)
        return std::make_shared<const std::vector<Row>>();
    bool failed = false;
    auto rows = std::make_shared<const std::vector<Row>>(Query(statement, &failed));
    // A result cut short by an error is handed back but not kept, so the next call reads again.
    if (failed)
        return rows;
    KeptSelect kept{rows, {}, static_cast<std::size_t>(watch), watchValue};
    for (const Row& row : *rows)
        kept.rowIds.insert(row.RowId());
    m_kept.insert_or_assign(name, std::move(kept));
    return rows;
}

// The order together with LIMIT 1 decides which row answers when several match: the first by the
// table's key, then by rowid.
std::string Table::SelectWhere(const std::string& columns, const std::vector<std::string_view>& keyFields) const
{
    return "SELECT " + columns + " FROM " + QuoteIdentifier(m_def->sqlName) + WhereClause(keyFields) + OrderBy() +
        " LIMIT 1";
}

// Looks in the small recent list first, then in the map, and prepares the statement on first use.
// The KeyedStatement also holds the answers remembered for this key list, so Forget empties its
// rows but leaves the entry itself, and pointers to it stay good until Close.
Table::KeyedStatement* Table::FindStatement(std::string_view keyList)
{
    if (!IsOpen())
        return nullptr;
    for (const RecentStatement& recent : m_recentFinds) {
        if (recent.keyed != nullptr && recent.keyList == keyList)
            return recent.keyed;
    }
    auto it = m_finds.find(keyList);
    if (it == m_finds.end()) {
        const std::vector<std::string_view> fields = SplitKeyList(keyList);
        if (!ValidFields(fields))
            return nullptr;
        KeyedStatement prepared{m_connection.Prepare(SelectWhere("rowid, *", fields)), Positions(fields)};
        it = m_finds.emplace(std::string(keyList), std::move(prepared)).first;
    }
    // Every use leaves the statement reset, so a remembered answer costs no call into SQLite.
    if (!it->second.statement.IsValid())
        return nullptr;
    // The entry overwrites the oldest in turn. Its key list is taken from the map's own key and
    // not from the argument, whose text may be gone after the call.
    m_recentFinds[m_nextRecentFind++ % kRecentCount] = {it->first, {}, &it->second};
    return &it->second;
}

// Works as FindStatement does, but per pair of key list and field, and its statement reads that
// one field beside the rowid. The field's position is kept so that a later write can tell whether
// it concerns these answers.
Table::KeyedStatement* Table::LookupStatement(std::string_view keyList, std::string_view field)
{
    if (!IsOpen())
        return nullptr;
    for (const RecentStatement& recent : m_recentLookups) {
        if (recent.keyed != nullptr && recent.keyList == keyList && recent.field == field)
            return recent.keyed;
    }
    auto outer = m_lookups.find(keyList);
    if (outer == m_lookups.end())
        outer = m_lookups.emplace(std::string(keyList), std::map<std::string, KeyedStatement, std::less<>>{}).first;
    auto it = outer->second.find(field);
    if (it == outer->second.end()) {
        const std::vector<std::string_view> fields = SplitKeyList(keyList);
        if (!ValidFields(fields) || ColumnIndex(field) < 0)
            return nullptr;
        KeyedStatement prepared{m_connection.Prepare(SelectWhere("rowid, " + QuoteIdentifier(field), fields)),
                                Positions(fields), static_cast<std::size_t>(ColumnIndex(field))};
        it = outer->second.emplace(std::string(field), std::move(prepared)).first;
    }
    // Every use leaves the statement reset, so a remembered answer costs no call into SQLite.
    if (!it->second.statement.IsValid())
        return nullptr;
    m_recentLookups[m_nextRecentLookup++ % kRecentCount] = {outer->first, it->first, &it->second};
    return &it->second;
}

// Starting from the count and multiplying before each xor makes both the length and the order of
// the values matter: (1, 2) and (2, 1) take different steps.
std::size_t Table::RememberedKeyHash::operator()(const RememberedKey& key) const
{
    std::size_t hash = key.count;
    for (std::size_t i = 0; i < key.count; ++i)
        hash = hash * 1000003u ^ std::hash<std::int64_t>{}(key.values[i]);
    return hash;
}

// Makes a remembered key of integers alone, and of no more than the key's array can hold. Other
// values give nullopt; FindRow and LookupField then still ask SQLite but do not remember the
// answer, because SQL's rules for comparing mixed types are not repeated here.
std::optional<Table::RememberedKey> Table::KeyOf(std::span<const Value> values)
{
    RememberedKey key;
    if (values.size() > key.values.size())
        return std::nullopt;
    for (const Value& v : values) {
        if (!v.IsInt())
            return std::nullopt;
        key.values[key.count++] = v.AsInt();
    }
    return key;
}

// Tells under which remembered key a row would be found. NoMatch means a key field is null or lies
// past the given values, so no search by equality reaches the row. Unknown means the key cannot be
// expressed as integers, and the caller must then clear its answers altogether. The result in key
// is complete only when the state is Key.
Table::KeyState Table::KeyAt(const std::vector<Value>& values, const std::vector<std::size_t>& positions,
                             RememberedKey& key)
{
    key = RememberedKey{};
    if (positions.size() > key.values.size())
        return KeyState::Unknown;
    for (std::size_t position : positions) {
        if (position >= values.size() || values[position].IsNull())
            return KeyState::NoMatch;
        if (!values[position].IsInt())
            return KeyState::Unknown;
        key.values[key.count++] = values[position].AsInt();
    }
    return KeyState::Key;
}

// Called once per attempted write, before its success is looked at, so the count can rise without
// the file having changed.
void Table::Wrote()
{
    ++m_writeCount;
    Worked(kWriteWork);
}

// Drops the remembered answers but not the prepared statements. DropKept is told to keep the
// writes: kept values not yet in the file move to m_held, as they exist nowhere else.
void Table::Forget()
{
    DropKept(true);
    for (auto& [keyList, keyed] : m_finds)
        keyed.rows.clear();
    for (auto& [keyList, fields] : m_lookups) {
        for (auto& [field, keyed] : fields)
            keyed.values.clear();
    }
    m_kept.clear();
}

// True when the change can alter which row answers a key, so that the answers cannot simply be
// patched in place.
bool Table::TouchesKey(const KeyedStatement& keyed, const std::vector<std::size_t>& changed) const
{
    // A changed key field moves the row between keys; a changed field of the table's key can change which row comes first.
    const auto in = [&](const std::vector<std::size_t>& positions) {
        return std::any_of(changed.begin(), changed.end(), [&](std::size_t c) {
            return std::find(positions.begin(), positions.end(), c) != positions.end();
        });
    };
    return in(keyed.keyPositions) || in(m_keyPositions);
}

// Brings the remembered answers up to date after a post, so later finds need not reread the file.
// Answers whose key fields are untouched are patched; the rest are cleared. For a post that
// changes column 4, a find by column 1 gets the new column 4 in its remembered row, while the
// answers of a find by column 4 are all dropped.
void Table::RememberPosted(const Row& row, const std::vector<std::size_t>& changed)
{
    RememberedKey key;
    for (auto& [keyList, keyed] : m_finds) {
        if (keyed.rows.empty())
            continue;
        if (TouchesKey(keyed, changed)) {
            keyed.rows.clear();
            continue;
        }
        const KeyState state = KeyAt(row.Values(), keyed.keyPositions, key);
        if (state == KeyState::Unknown) {
            keyed.rows.clear();
            continue;
        }
        if (state == KeyState::NoMatch)
            continue;
        // The answer under this key may be a miss, or another row that shares the key and comes
        // first. Neither is changed by this post, hence the test of the rowid.
        const auto known = keyed.rows.find(key);
        if (known == keyed.rows.end() || !known->second || known->second->RowId() != row.RowId())
            continue;
        std::vector<Value>& values = known->second->m_values;
        // Just the changed columns are copied: the posted row may be an older copy whose other
        // fields are out of date.
        for (std::size_t c : changed) {
            if (c < values.size())
                values[c] = row.At(c);
        }
    }
    for (auto& [keyList, fields] : m_lookups) {
        for (auto& [field, keyed] : fields) {
            if (keyed.values.empty())
                continue;
            if (TouchesKey(keyed, changed)) {
                keyed.values.clear();
                continue;
            }
            // This test comes after TouchesKey on purpose: a change to a key field spoils the
            // answers even when the looked-up field itself did not change.
            if (std::find(changed.begin(), changed.end(), keyed.fieldPosition) == changed.end())
                continue;
            const KeyState state = KeyAt(row.Values(), keyed.keyPositions, key);
            if (state == KeyState::Unknown) {
                keyed.values.clear();
                continue;
            }
            if (state == KeyState::NoMatch)
                continue;
            const auto known = keyed.values.find(key);
            if (known != keyed.values.end() && known->second.found && known->second.rowId == row.RowId())
                known->second.value = row.At(keyed.fieldPosition);
        }
    }
    // A kept selection goes when the watched field changed, since the row may have joined or left
    // it, or when the row is one of its rows.
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        const KeptSelect& kept = it->second;
        const bool watched = std::find(changed.begin(), changed.end(), kept.watchPosition) != changed.end();
        if (watched || kept.rowIds.count(row.RowId()) > 0)
            it = m_kept.erase(it);
        else
            ++it;
    }
}

// Used when a row is added, with no rowid, or deleted, with its rowid. Remembered misses matter as
// much as hits: if a find for key 7 has remembered that there is no row, appending a row with key
// 7 must erase that answer, or the new row would stay unseen.
void Table::ForgetRow(const std::vector<Value>& values, std::optional<std::int64_t> rowId)
{
    // A row that comes or goes changes which keys the kept column has: it is read afresh.
    DropKept(true);
    RememberedKey key;
    const auto forget = [&](auto& remembered, const std::vector<std::size_t>& positions) {
        if (remembered.empty())
            return;
        // The key's answer is erased whichever row it names, because the row that comes or goes
        // may change which one is first.
        switch (KeyAt(values, positions, key)) {
        case KeyState::Key:
            remembered.erase(key);
            break;
        case KeyState::Unknown:
            remembered.clear();
            break;
        case KeyState::NoMatch:
            break;
        }
    };
    for (auto& [keyList, keyed] : m_finds)
        forget(keyed.rows, keyed.keyPositions);
    for (auto& [keyList, fields] : m_lookups) {
        for (auto& [field, keyed] : fields)
            forget(keyed.values, keyed.keyPositions);
    }
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        const KeptSelect& kept = it->second;
        const Value none;
        const Value& watched = kept.watchPosition < values.size() ? values[kept.watchPosition] : none;
        // A value stored as text may still compare equal to the watched number.
        const bool mayMatch = !watched.IsNull() && (!watched.IsInt() || watched.AsInt() == kept.watchValue);
        // A deleted row concerns the selections that contain it. An appended one is in none yet,
        // so its watched value decides instead.
        if ((rowId && kept.rowIds.count(*rowId) > 0) || (!rowId && mayMatch))
            it = m_kept.erase(it);
        else
            ++it;
    }
}

// Answers from memory where it can, otherwise reads the first matching row and remembers it, a
// miss included. The caller gets a copy, so a Set on it does not show in later finds until it is
// posted. A count of values that differs from the key's fields gives no row.
std::optional<Row> Table::FindRow(std::string_view keyList, std::span<const Value> values)
{
    KeyedStatement* keyed = FindStatement(keyList);
    if (keyed == nullptr || keyed->keyPositions.size() != values.size())
        return std::nullopt;
    // The memory may be asked before the held posts are written, because Post has already patched
    // or cleared these answers.
    const auto key = KeyOf(values);
    if (key) {
        if (const auto known = keyed->rows.find(*key); known != keyed->rows.end()) {
            Worked(kRememberedWork);
            return known->second;
        }
    }
    // If a held write fails here, Forget empties the remembered rows but leaves the keyed
    // statement in place, so the pointer taken above is still good.
    WriteHeld();
    Worked(kRowReadWork);
    Statement& statement = keyed->statement;
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i + 1), values[i]);
    std::optional<Row> row;
    if (statement.Step())
        row = MakeRow(statement);
    const bool failed = statement.Failed();
    statement.Reset();
    // An error also ends the stepping without a row; remembering it would turn a failed read into
    // a lasting miss.
    if (key && !failed) {
        keyed->rows.emplace(*key, row);
        NoteRemembered(*keyed, *key);
    }
    return row;
}

// The counterpart of FindRow for one field, without building a row. A missing row, a null field
// and a wrong count of values all come back as null.
Value Table::LookupField(std::string_view keyList, std::span<const Value> values, std::string_view field)
{
    KeyedStatement* keyed = LookupStatement(keyList, field);
    if (keyed == nullptr || keyed->keyPositions.size() != values.size())
        return Value();
    const auto key = KeyOf(values);
    if (key) {
        if (const auto known = keyed->values.find(*key); known != keyed->values.end()) {
            Worked(kRememberedWork);
            return known->second.value;
        }
    }
    WriteHeld();
    Worked(kRowReadWork);
    Statement& statement = keyed->statement;
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i + 1), values[i]);
    // The found flag keeps a remembered miss apart from a row whose field is null, and the rowid
    // lets RememberPosted patch the value of just that row.
    RememberedValue found;
    if (statement.Step()) {
        found.rowId = statement.Column(0).AsInt();
        found.value = statement.Column(1);
        found.found = true;
    }
    const bool failed = statement.Failed();
    statement.Reset();
    if (key && !failed) {
        keyed->values.emplace(*key, found);
        NoteRemembered(*keyed, *key);
    }
    return found.value;
}

// Gives every row that matches, in key order, and remembers no result, just the prepared
// statement. The SQL depends on the key list alone, which is why that is enough to name it.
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

// The rows are read in full before the first visit, so the visitor may post or delete without
// disturbing the walk. It goes on seeing the rows as they were at the start. Returning false ends
// it.
void Table::ForEach(const std::function<bool(const Row&)>& visit)
{
    for (const Row& row : Rows()) {
        if (!visit(row))
            return;
    }
}

// Held posts are written first through Cached. A failure gives 0, the same as an empty table.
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

// Writes the marked fields of the row, or holds them inside a transaction. The order is: collect
// the changes, tell the observer while the old values still stand, write or hold, then update the
// remembered answers and the kept column. On failure the row keeps its marks, so it can be posted
// again.
bool Table::Post(Row& row)
{
    m_changed.clear();
    for (std::size_t i = 0; i < row.Size() && i < m_columns->size(); ++i) {
        if (row.IsDirty(i))
            m_changed.push_back(i);
    }
    // With nothing marked there is no write, no call to the observer and no need for an open file.
    if (m_changed.empty())
        return true;
    if (m_observer != nullptr)
        m_observer->RowChanging(*this, row.RowId());
    if (!IsOpen())
        return false;
    // A post that cannot break the unique key waits inside the action's transaction; later posts to the row merge into it.
    const bool holdable = m_connection.InTransaction() &&
        std::none_of(m_changed.begin(), m_changed.end(), [&](std::size_t c) {
            return std::find(m_keyPositions.begin(), m_keyPositions.end(), c) != m_keyPositions.end();
        });
    bool ok = true;
    if (holdable) {
        // Posts to one row gather under its rowid. If one post sets column 3 to 5 and the next
        // sets column 3 to 6 and column 4 to 1, a single UPDATE with 6 and 1 remains.
        auto& fields = m_held[row.RowId()];
        for (std::size_t c : m_changed) {
            const auto same = std::find_if(fields.begin(), fields.end(), [c](const auto& f) { return f.first == c; });
            if (same != fields.end())
                same->second = row.At(c);
            else
                fields.emplace_back(c, row.At(c));
        }
    } else {
        std::vector<std::pair<std::size_t, Value>> fields;
        for (std::size_t c : m_changed)
            fields.emplace_back(c, row.At(c));
        // Earlier held posts go out first; written later, they could put an old value over this
        // one.
        ok = WriteHeld() && WriteFields(row.RowId(), fields);
    }
    Wrote();
    if (!ok) {
        // The remembered answers may already show posts that did not reach the file, so they are
        // dropped and read again.
        Forget();
        return false;
    }
    RememberPosted(row, m_changed);
    KeptPosted(row, m_changed);
    row.ClearDirty();
    return true;
}

// The statement is named by the positions in their given order: columns 2 and 5 give post:2,5,
// with ?1 and ?2 for the values and ?3 for the rowid. It uses Prepared because WriteHeld calls it;
// Cached would call back into WriteHeld.
bool Table::WriteFields(std::int64_t rowId, const std::vector<std::pair<std::size_t, Value>>& fields)
{
    std::string name = "post:";
    for (const auto& [position, value] : fields)
        name += std::to_string(position) + ",";
    Statement* statement = Prepared(name, [&] {
        std::string sql = "UPDATE " + QuoteIdentifier(m_def->sqlName) + " SET ";
        for (std::size_t i = 0; i < fields.size(); ++i)
            sql += (i ? ", " : "") + QuoteIdentifier((*m_columns)[fields[i].first]) + "=?" + std::to_string(i + 1);
        return sql + " WHERE rowid=?" + std::to_string(fields.size() + 1);
    });
    if (statement == nullptr)
        return false;
    for (std::size_t i = 0; i < fields.size(); ++i)
        statement->Bind(static_cast<int>(i + 1), fields[i].second);
    statement->Bind(static_cast<int>(fields.size() + 1), Value(rowId));
    const bool ok = statement->Execute();
    statement->Reset();
    return ok;
}

// Brings the file up to date with the posts and kept values that were held. The changed kept
// values are first merged into m_held, so a row with both kinds of change gets one UPDATE. A row
// that fails does not stop the others, but the result is false and the remembered answers are
// dropped, as they already show the held values.
bool Table::WriteHeld()
{
    if (!m_keptColumn.dirty.empty())
        HoldKeptWrites();
    if (m_held.empty())
        return true;
    // The posts are moved out before the first write, so m_held is already empty if something
    // below looks at it or adds to it.
    auto held = std::move(m_held);
    m_held.clear();
    bool ok = true;
    for (auto& [rowId, fields] : held) {
        // One statement per set of fields, whatever order the posts came in.
        std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        ok = WriteFields(rowId, fields) && ok;
    }
    if (!ok)
        Forget();
    return ok;
}

// Gives the current state of the row with this rowid, or nothing if it is gone; the values and
// marks of the row passed in are not used. A changed kept value needs no overlay on the file's
// row, since its entry is found through byRowId and returned before that.
std::optional<Row> Table::Refresh(const Row& row)
{
    // A kept row is as the file and every write since say.
    if (m_keptColumn.loaded) {
        const auto kept = m_keptColumn.byRowId.find(row.RowId());
        if (kept != m_keptColumn.byRowId.end())
            return Row(row.RowId(), m_keptColumn.entries[kept->second].values, m_columns);
    }
    // One row needs no held post written first: its own are laid over what the file holds.
    Statement* statement = Prepared("refresh", [&] {
        return "SELECT rowid, * FROM " + QuoteIdentifier(m_def->sqlName) + " WHERE rowid=?1";
    });
    if (statement == nullptr)
        return std::nullopt;
    statement->Bind(1, Value(row.RowId()));
    std::optional<Row> fresh;
    if (statement->Step())
        fresh = MakeRow(*statement);
    statement->Reset();
    if (const auto held = m_held.find(row.RowId()); fresh && held != m_held.end()) {
        for (const auto& [position, value] : held->second) {
            if (position < fresh->m_values.size())
                fresh->m_values[position] = value;
        }
    }
    return fresh;
}

// Fills the first columns of the table in file order; with 3 values, the first three columns get
// ?1, ?2 and ?3 and SQLite gives the others their defaults. No values, or more than there are
// columns, is refused.
bool Table::Append(const std::vector<Value>& leadingValues)
{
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
    if (ok)
        ForgetRow(leadingValues, std::nullopt);
    else
        Forget();
    // The observer hears of a new row after the insert, since the rowid does not exist earlier. It
    // is taken from the connection at once, because another insert would replace it.
    if (ok && m_observer != nullptr)
        m_observer->RowAppended(*this, sqlite3_last_insert_rowid(m_connection.Raw()));
    return ok;
}

// The observer is told before the row goes, while its values can still be read. Restore calls
// DeleteRowId directly and so does not report its own work.
bool Table::Delete(const Row& row)
{
    if (m_observer != nullptr)
        m_observer->RowChanging(*this, row.RowId());
    return DeleteRowId(row.RowId());
}

// The row is read before the DELETE because ForgetRow needs its key values to find the answers to
// erase. Cached then writes the held posts ahead of the delete, so none is left over that could
// later land on a new row given the same rowid.
bool Table::DeleteRowId(std::int64_t rowId)
{
    // The row as it stands now: a copy given to Delete may be older than the last post.
    const std::optional<Row> current = Refresh(Row(rowId, {}, nullptr));
    Statement* statement = Cached("delete", [&] {
        return "DELETE FROM " + QuoteIdentifier(m_def->sqlName) + " WHERE rowid=?1";
    });
    if (statement == nullptr)
        return false;
    statement->Bind(1, Value(rowId));
    const bool ok = statement->Execute();
    statement->Reset();
    Wrote();
    if (!ok)
        Forget();
    else if (current)
        ForgetRow(current->Values(), current->RowId());
    return ok;
}

// Tells the observer while the rows are still there, then forgets the answers. Changed kept values
// become held posts and are written by Cached before the DELETE, so no write remains for a row
// that no longer exists.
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

// Refresh looks at the rowid alone, so a row without values or names is enough to ask with.
std::optional<Row> Table::RowById(std::int64_t rowId)
{
    Worked(kRowReadWork);
    return Refresh(Row(rowId, {}, nullptr));
}

// Puts a row back to a given state: no values means it did not exist, so it is deleted. Otherwise
// the row is written under its old rowid whether it still exists or not. The values belong to the
// first columns in file order. The observer is not told.
bool Table::Restore(std::int64_t rowId, const std::optional<std::vector<Value>>& values)
{
    if (!values)
        return DeleteRowId(rowId);
    const std::size_t count = values->size();
    if (count == 0 || count > m_columns->size())
        return false;
    // REPLACE can also remove another row that holds the same unique key, so everything remembered
    // is dropped and not just the answers for this row.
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
    // The rowid takes ?1, which moves the values up by one: two values are bound at ?2 and ?3.
    statement->Bind(1, Value(rowId));
    for (std::size_t i = 0; i < count; ++i)
        statement->Bind(static_cast<int>(i + 2), (*values)[i]);
    const bool ok = statement->Execute();
    statement->Reset();
    Wrote();
    return ok;
}

// What is still held is written before BEGIN, so it lies outside the new transaction and a
// Rollback does not undo it.
bool Table::Begin()
{
    const bool written = WriteHeld();
    return m_connection.Exec("BEGIN") && written;
}

// Posts held during the transaction must be in the file before COMMIT. COMMIT runs even if one of
// them failed, and the false result then tells of it.
bool Table::Commit()
{
    const bool written = WriteHeld();
    return m_connection.Exec("COMMIT") && written;
}

// The order matters. The kept column is dropped without its writes first; otherwise the
// DropKept(true) inside Forget would turn them into held posts, which would reach the file after
// the rollback. The held posts are discarded for the same reason.
bool Table::Rollback()
{
    DropKept(false);
    m_held.clear();
    Forget();
    return m_connection.Exec("ROLLBACK");
}

// Names the column whose values KeptValue and SetKeptValue serve from memory, by an integer key.
// The old column is dropped before the names and positions change, because its unwritten values
// are held under the old position. It may be called before Open, which resolves the names again.
void Table::KeepColumn(std::string keyField, std::string field)
{
    DropKept(true);
    m_keptColumn.keyField = std::move(keyField);
    m_keptColumn.field = std::move(field);
    ResolveKept();
}

// Turns the two names into positions and decides whether the column may be kept at all. A missing
// name leaves position 0, which has no meaning while usable is false.
void Table::ResolveKept()
{
    KeptColumn& kept = m_keptColumn;
    const int key = ColumnIndex(kept.keyField);
    const int field = ColumnIndex(kept.field);
    // The kept field must never move a row between keys or change which row comes first.
    kept.usable = IsOpen() && !kept.keyField.empty() && key >= 0 && field >= 0 && key != field &&
        std::find(m_keyPositions.begin(), m_keyPositions.end(), static_cast<std::size_t>(field)) ==
            m_keyPositions.end();
    kept.keyPosition = static_cast<std::size_t>(std::max(0, key));
    kept.fieldPosition = static_cast<std::size_t>(std::max(0, field));
}

// Loads the kept column at its first use and says whether it can serve. A refusal is remembered so
// that the whole table is not read again at each call; DropKept lifts it, as the rows may have
// changed by then. Callers fall back on FindRow or LookupField when this is false.
bool Table::KeptReady()
{
    KeptColumn& kept = m_keptColumn;
    if (kept.loaded)
        return true;
    if (!kept.usable || kept.refused || !IsOpen())
        return false;
    // Going through Cached puts the held posts into the file first, so the entries start from the
    // newest values. The key's type is column 1, which is why the row's values start at column 2.
    Statement* statement = Cached("kept-column", [&] {
        return "SELECT rowid, typeof(" + QuoteIdentifier(kept.keyField) + "), * FROM " +
            QuoteIdentifier(m_def->sqlName) + OrderBy();
    });
    if (statement == nullptr) {
        kept.refused = true;
        return false;
    }
    struct Read {
        std::int64_t rowId;
        std::int64_t key;
        std::vector<Value> values;
    };
    std::vector<Read> rows;
    bool ok = true;
    Worked(kRowReadWork);
    while (statement->Step()) {
        Worked(kRowReadWork);
        const std::string type = statement->Column(1).AsText();
        // A null key matches no find; a key of any other kind might match one in ways only SQL can tell.
        if (type == "null")
            continue;
        if (type != "integer") {
            ok = false;
            break;
        }
        Read row{statement->Column(0).AsInt(), 0, {}};
        const int count = statement->ColumnCount();
        row.values.reserve(static_cast<std::size_t>(std::max(0, count - 2)));
        for (int i = 2; i < count; ++i)
            row.values.push_back(statement->Column(i));
        // Both positions are used as indexes from here on, here and in KeptValue and SetKeptValue,
        // so a row too short for them refuses the column.
        if (kept.keyPosition >= row.values.size() || kept.fieldPosition >= row.values.size()) {
            ok = false;
            break;
        }
        row.key = row.values[kept.keyPosition].AsInt();
        rows.push_back(std::move(row));
    }
    ok = ok && !statement->Failed();
    statement->Reset();
    std::int64_t least = 0;
    std::int64_t most = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        least = i == 0 ? rows[i].key : std::min(least, rows[i].key);
        most = i == 0 ? rows[i].key : std::max(most, rows[i].key);
    }
    // Subtracting as unsigned cannot overflow, even for keys at both ends of the range. Keys 10 to
    // 65545 are 65535 apart and are kept in 65536 entries; with 65546 as the highest key the
    // column is refused.
    if (!ok || static_cast<std::uint64_t>(most) - static_cast<std::uint64_t>(least) >= kKeptSpread) {
        kept.refused = true;
        return false;
    }
    kept.first = least;
    // The entries are indexed by key minus the least key, with gaps left as entries that do not
    // exist. Keys 3, 5 and 5 make three entries: 3 at index 0, nothing at 1, and the first row
    // with key 5 at 2. An empty table has no entries but still counts as loaded.
    kept.entries.assign(rows.empty() ? 0 : static_cast<std::size_t>(most - least) + 1, KeptEntry{});
    // In key order the first row of a key is the one Find gives.
    kept.byRowId.clear();
    for (Read& row : rows) {
        const auto index = static_cast<std::size_t>(row.key - least);
        KeptEntry& entry = kept.entries[index];
        if (entry.exists)
            continue;
        entry = {row.rowId, std::move(row.values), true, false};
        kept.byRowId.emplace(row.rowId, index);
    }
    kept.dirty.clear();
    kept.loaded = true;
    return true;
}

// Null means the column is not loaded, the key is out of range, or no row has it. Testing against
// first comes before the unsigned subtraction, which would wrap for a lower key. The pointer is
// good until the column is dropped or loaded anew.
Table::KeptEntry* Table::KeptAt(std::int64_t key)
{
    KeptColumn& kept = m_keptColumn;
    if (!kept.loaded || key < kept.first)
        return nullptr;
    const std::uint64_t index = static_cast<std::uint64_t>(key) - static_cast<std::uint64_t>(kept.first);
    if (index >= kept.entries.size() || !kept.entries[index].exists)
        return nullptr;
    return &kept.entries[index];
}

// Both ways give the same answer, the value in the first row with this key, or null if there is
// none.
Value Table::KeptValue(std::int64_t key)
{
    if (!KeptReady()) {
        const std::array<Value, 1> values{Value(key)};
        return LookupField(m_keptColumn.keyField, values, m_keptColumn.field);
    }
    Worked(kRememberedWork);
    const KeptEntry* entry = KeptAt(key);
    return entry != nullptr ? entry->values[m_keptColumn.fieldPosition] : Value();
}

// Changes the kept field of the first row with this key, with the effect of a find, a Set and a
// Post, which is also what it does when the column cannot be kept. False means there is no such
// row or the write failed.
bool Table::SetKeptValue(std::int64_t key, const Value& value)
{
    KeptColumn& kept = m_keptColumn;
    if (!KeptReady()) {
        const std::array<Value, 1> values{Value(key)};
        std::optional<Row> row = FindRow(kept.keyField, values);
        if (!row)
            return false;
        row->Set(kept.field, value);
        return Post(*row);
    }
    Worked(kRememberedWork);
    const KeptEntry* found = KeptAt(key);
    if (found == nullptr)
        return false;
    // As a post: the same value needs no write.
    if (found->values[kept.fieldPosition] == value)
        return true;
    // The rowid is copied because found points into the entries, and a call below can drop them;
    // that is also why the entry is looked up again after such calls.
    const std::int64_t rowId = found->rowId;
    // Told once a round: the observer keeps only how a row was before its first change.
    if (m_observer != nullptr && found->toldIn != m_observer->Round()) {
        const std::uint64_t round = m_observer->Round();
        // The observer is told before the value changes, so it can still see the old one.
        m_observer->RowChanging(*this, rowId);
        if (KeptEntry* entry = KeptAt(key))
            entry->toldIn = round;
    }
    if (!IsOpen())
        return false;
    bool ok = true;
    if (m_connection.InTransaction()) {
        // Held like a post; written with the held posts, one UPDATE per row.
        if (KeptEntry* entry = KeptAt(key)) {
            entry->values[kept.fieldPosition] = value;
            if (!entry->dirty) {
                entry->dirty = true;
                kept.dirty.push_back(static_cast<std::size_t>(key - kept.first));
            }
        }
    } else {
        // Outside a transaction the value is written at once, after the held posts. The entry
        // takes it once the write has succeeded, so memory does not run ahead of the file.
        ok = WriteHeld() && WriteFields(rowId, {{kept.fieldPosition, value}});
        if (KeptEntry* entry = ok ? KeptAt(key) : nullptr)
            entry->values[kept.fieldPosition] = value;
    }
    Wrote();
    if (!ok) {
        Forget();
        return false;
    }
    RememberKeptWrite(rowId, key);
    return true;
}

// Moves the changed kept values into m_held, where they join the posts to the same rows. A marked
// entry is newer than a held value of the same field, because KeptPosted clears the mark when a
// post sets that field; so it may overwrite what is held.
void Table::HoldKeptWrites()
{
    KeptColumn& kept = m_keptColumn;
    for (std::size_t index : kept.dirty) {
        // An index can be listed twice, or its mark may have been cleared by a later post. The
        // mark decides, and clearing it below makes the second mention do nothing.
        if (index >= kept.entries.size() || !kept.entries[index].dirty)
            continue;
        KeptEntry& entry = kept.entries[index];
        entry.dirty = false;
        auto& fields = m_held[entry.rowId];
        const auto same = std::find_if(fields.begin(), fields.end(),
                                       [&](const auto& f) { return f.first == kept.fieldPosition; });
        if (same != fields.end())
            same->second = entry.values[kept.fieldPosition];
        else
            fields.emplace_back(kept.fieldPosition, entry.values[kept.fieldPosition]);
    }
    kept.dirty.clear();
}

// With keepWrites, changed values not yet in the file become held posts. Without it they are lost,
// which suits Rollback, and Close, which has called WriteHeld before. The names and positions
// stay, so the next KeptReady can load the column again.
void Table::DropKept(bool keepWrites)
{
    KeptColumn& kept = m_keptColumn;
    if (keepWrites && !kept.dirty.empty())
        HoldKeptWrites();
    kept.entries.clear();
    kept.byRowId.clear();
    kept.dirty.clear();
    kept.loaded = false;
    kept.refused = false;
}

// Keeps the loaded column in step with a post made through a Row. A change to the kept key, or to
// the table's own key, can alter which row stands for a key, so the column is dropped and loaded
// afresh later.
void Table::KeptPosted(const Row& row, const std::vector<std::size_t>& changed)
{
    KeptColumn& kept = m_keptColumn;
    if (!kept.loaded)
        return;
    const bool keyChanged = std::any_of(changed.begin(), changed.end(), [&](std::size_t c) {
        return c == kept.keyPosition || std::find(m_keyPositions.begin(), m_keyPositions.end(), c) != m_keyPositions.end();
    });
    if (keyChanged) {
        DropKept(true);
        return;
    }
    const auto index = kept.byRowId.find(row.RowId());
    // Rows with a null key, and later rows that share a key, have no entry and need no update.
    if (index == kept.byRowId.end())
        return;
    // The post holds or has written the newest values of what it changed.
    KeptEntry& entry = kept.entries[index->second];
    for (std::size_t c : changed) {
        if (c < entry.values.size())
            entry.values[c] = row.At(c);
        // The posted value replaces the kept one, so an earlier change waiting in the entry must
        // not be held over it. A post of other fields leaves the mark in place.
        if (c == kept.fieldPosition)
            entry.dirty = false;
    }
}

// Answers searched by the kept key alone can be erased one key at a time; those of other key lists
// cannot be found from that key.
bool Table::ByKeptKey(const KeyedStatement& keyed) const
{
    return keyed.keyPositions.size() == 1 && keyed.keyPositions[0] == m_keptColumn.keyPosition;
}

// Marks the entry when a find or lookup by the kept key stores an answer for it. RememberKeptWrite
// reads the mark to skip a search in the remembered answers.
void Table::NoteRemembered(const KeyedStatement& keyed, const RememberedKey& key)
{
    if (!m_keptColumn.loaded || key.count != 1 || !ByKeptKey(keyed))
        return;
    if (KeptEntry* entry = KeptAt(key.values[0]))
        entry->rememberedElsewhere = true;
}

// Does for a kept write what RememberPosted does for a post, but erases answers instead of
// patching them. It can be narrower, since the kept field is not part of the table's key and so
// cannot change which row comes first.
void Table::RememberKeptWrite(std::int64_t rowId, std::int64_t key)
{
    const std::size_t field = m_keptColumn.fieldPosition;
    KeptEntry* entry = KeptAt(key);
    // Finds and lookups under the kept key forget the row; most writes find nothing there to forget.
    const bool elsewhere = entry == nullptr || entry->rememberedElsewhere;
    RememberedKey remembered;
    remembered.values[0] = key;
    remembered.count = 1;
    for (auto& [keyList, keyed] : m_finds) {
        if (keyed.rows.empty())
            continue;
        // Rows found by other keys may include the written row under a key not known here, so
        // those answers are cleared as a whole.
        if (!ByKeptKey(keyed))
            keyed.rows.clear();
        else if (elsewhere)
            keyed.rows.erase(remembered);
    }
    for (auto& [keyList, fields] : m_lookups) {
        for (auto& [name, keyed] : fields) {
            if (keyed.values.empty())
                continue;
            // A lookup by the kept key is affected just when it reads the kept field. Under
            // another key it is also affected when the kept field is among the fields searched by.
            if (ByKeptKey(keyed)) {
                if (elsewhere && keyed.fieldPosition == field)
                    keyed.values.erase(remembered);
            } else if (keyed.fieldPosition == field ||
                       std::find(keyed.keyPositions.begin(), keyed.keyPositions.end(), field) !=
                           keyed.keyPositions.end()) {
                keyed.values.clear();
            }
        }
    }
    // The answers that held the old value under this key are gone now, so further writes can skip
    // the search until NoteRemembered sets the mark again.
    if (entry != nullptr)
        entry->rememberedElsewhere = false;
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->second.watchPosition == field || it->second.rowIds.count(rowId) > 0)
            it = m_kept.erase(it);
        else
            ++it;
    }
}

// A definition that lists no fields gets a small default set, because CreateTableFileWithoutKey
// refuses an empty list.
std::vector<FieldDef> DefaultFileFields(const TableDef& def)
{
    if (!def.fields.empty())
        return def.fields;
    if (def.id == TableId::I)
        return {{"INum", FieldKind::Integer}, {"IType", FieldKind::Integer}, {"ClassNum", FieldKind::Integer}};
    return {{"ClassNum", FieldKind::Integer}, {"ClassDesc", FieldKind::Text}};
}

// Replaces the table's file and leaves the connection open for the caller, so rows can be put in
// before CreateKeyIndex adds the unique key.
bool CreateTableFileWithoutKey(SqliteConnection& connection, const std::filesystem::path& dir, const TableDef& def,
                               const std::vector<FieldDef>& fields)
{
    std::error_code ec;
    // The old file is searched for without regard to case, so one spelled differently does not
    // stay beside the new file, which takes the definition's spelling.
    if (const auto old = FindFileNoCase(dir, def.fileName))
        std::filesystem::remove(*old, ec);
    if (fields.empty() || !connection.Open(dir / std::string(def.fileName), SqliteConnection::Mode::Create))
        return false;
    std::string sql = "CREATE TABLE " + QuoteIdentifier(def.sqlName) + " (";
    for (std::size_t i = 0; i < fields.size(); ++i)
        sql += (i ? ", " : "") + QuoteIdentifier(fields[i].name) + " " + SqlType(fields[i].kind);
    sql += ")";
    return connection.Exec(sql);
}

// The index is what makes the key unique, and creating it fails if the rows already there repeat a
// key. SQLite treats nulls as distinct in a unique index, so rows with a null key field do not
// clash. A table without a key needs no index and succeeds.
bool CreateKeyIndex(SqliteConnection& connection, const TableDef& def)
{
    if (def.key.empty())
        return true;
    std::string index = "CREATE UNIQUE INDEX " + QuoteIdentifier(std::string(def.sqlName) + "_key") + " ON " +
        QuoteIdentifier(def.sqlName) + " (";
    const auto keyFields = SplitKeyList(def.key);
    for (std::size_t i = 0; i < keyFields.size(); ++i)
        index += (i ? ", " : "") + QuoteIdentifier(keyFields[i]);
    return connection.Exec(index + ")");
}

// Makes an empty table file with its key in place. Closing is part of the result, so a failure
// there is reported as well.
bool CreateTableFile(const std::filesystem::path& dir, const TableDef& def, const std::vector<FieldDef>& fields)
{
    SqliteConnection connection;
    return CreateTableFileWithoutKey(connection, dir, def, fields) && CreateKeyIndex(connection, def) &&
        connection.Close();
}

} // namespace zolv
