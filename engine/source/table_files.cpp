// table_files.cpp: reading and writing the table files of a folder.
#include "engine/source/table_files.h"

#include "engine/common/files.h"
#include "engine/database/sqlite_handle.h"
#include "engine/database/table.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

namespace zolv {

namespace {

void LoadOne(const std::filesystem::path& dir, TableData& data, LoadedTables& result)
{
    const TableDef& def = data.Def();
    const std::string letters(def.letters);
    if (!FindFileNoCase(dir, def.fileName)) {
        result.problems.push_back({{}, letters, 0, {}, {}, "table file " + std::string(def.fileName) + " is missing"});
        return;
    }
    Table table(def);
    if (!table.Open(dir)) {
        result.problems.push_back(
            {{}, letters, 0, {}, {}, "table file " + std::string(def.fileName) + " cannot be read"});
        result.ok = false;
        return;
    }
    const std::vector<std::string>& fileColumns = table.Columns();
    if (data.IsFree()) {
        data.ClearColumns();
        for (const std::string& column : fileColumns)
            data.AddColumn(column, FieldKind::Integer);
    }
    std::vector<int> source(data.Columns().size(), -1);
    for (std::size_t i = 0; i < data.Columns().size(); ++i) {
        source[i] = table.ColumnIndex(data.Columns()[i]);
        if (source[i] < 0)
            result.problems.push_back({{}, letters, 0, {}, data.Columns()[i], "field missing from the table file"});
    }
    for (const std::string& column : fileColumns) {
        if (data.ColumnIndex(column) < 0)
            result.problems.push_back({{}, letters, 0, {}, column, "unknown field in the table file"});
    }
    for (const Row& fileRow : table.Rows()) {
        TableRow& row = data.AppendRow();
        for (std::size_t i = 0; i < source.size(); ++i) {
            if (source[i] >= 0)
                row.values[i] = fileRow.At(static_cast<std::size_t>(source[i]));
        }
    }
    table.Close();
}

// The SQL type of a free column: by its values, so values keep their type when stored.
FieldKind FreeColumnKind(const TableData& data, std::size_t column)
{
    bool anyInt = false;
    bool anyText = false;
    bool anyOther = false;
    for (const TableRow& row : data.Rows()) {
        const Value& v = row.values[column];
        anyInt |= v.IsInt();
        anyText |= v.IsText();
        anyOther |= v.IsBlob();
    }
    if (anyOther || (anyInt && anyText))
        return FieldKind::Picture; // declared BLOB: no type conversion at all
    return anyText ? FieldKind::Text : FieldKind::Integer;
}

std::string InsertSql(const TableDef& def, const std::vector<FieldDef>& fields, std::size_t count)
{
    std::string sql = "INSERT INTO " + QuoteIdentifier(def.sqlName) + " (";
    std::string marks;
    for (std::size_t i = 0; i < count; ++i) {
        sql += (i ? ", " : "") + QuoteIdentifier(fields[i].name);
        marks += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    return sql + ") VALUES (" + marks + ")";
}

// The rowid of the first row whose key an earlier row already holds, as a unique index meets it when rows
// are inserted one by one: null fields never match.
std::optional<std::int64_t> FirstRepeatedKey(SqliteConnection& connection, const TableDef& def)
{
    std::string fields;
    std::string notNull;
    for (std::string_view field : SplitKeyList(def.key)) {
        fields += (fields.empty() ? "" : ", ") + QuoteIdentifier(field);
        notNull += (notNull.empty() ? "" : " AND ") + QuoteIdentifier(field) + " IS NOT NULL";
    }
    Statement find = connection.Prepare("SELECT r FROM (SELECT rowid AS r, ROW_NUMBER() OVER (PARTITION BY " +
                                        fields + " ORDER BY rowid) AS n FROM " + QuoteIdentifier(def.sqlName) +
                                        " WHERE " + notNull + ") WHERE n > 1 ORDER BY r LIMIT 1");
    if (!find.Step())
        return std::nullopt;
    return find.Column(0).AsInt();
}

// The rows go in before the key index is made, which is much faster than keeping the index up to date
// row by row; all in one transaction, so a refused table leaves an empty file.
bool WriteOne(const TableData& data, const std::filesystem::path& dir, std::string& error)
{
    const TableDef& def = data.Def();
    const std::string path = (dir / std::string(def.fileName)).string();
    std::vector<FieldDef> fields;
    for (std::size_t i = 0; i < data.Columns().size(); ++i)
        fields.push_back({data.Columns()[i], data.IsFree() ? FreeColumnKind(data, i) : data.Kind(i)});
    if (fields.empty())
        fields = DefaultFileFields(def);
    SqliteConnection connection;
    if (!CreateTableFileWithoutKey(connection, dir, def, fields)) {
        error = "cannot create " + path;
        return false;
    }
    // Several files are written at once: a small cache each keeps the memory of all of them low, and
    // pages that do not fit go to the file, which is as fast here.
    connection.Exec("PRAGMA cache_size=-512");
    if (!connection.Exec("BEGIN")) {
        error = "cannot open " + path;
        return false;
    }
    const auto refuse = [&](const TableRow& row) {
        connection.Exec("ROLLBACK");
        error = "cannot store a row of table " + std::string(def.letters) +
            (def.key.empty() ? std::string() : " (" + data.KeyText(row) + "; is the key unique?)");
        return false;
    };
    // The table row of each rowid, from 1.
    std::vector<const TableRow*> stored;
    stored.reserve(data.Rows().size());
    Statement insert;
    std::size_t insertCount = 0;
    for (const TableRow& row : data.Rows()) {
        const std::size_t count = row.values.size();
        if (count == 0)
            continue;
        if (count != insertCount || !insert.IsValid()) {
            insert = count <= fields.size() ? connection.Prepare(InsertSql(def, fields, count)) : Statement();
            insertCount = count;
        }
        for (std::size_t i = 0; i < count && insert.IsValid(); ++i)
            insert.Bind(static_cast<int>(i + 1), row.values[i]);
        if (!insert.Execute())
            return refuse(row);
        insert.Reset();
        stored.push_back(&row);
    }
    insert = Statement(); // a file closes only when its statements are gone
    if (!CreateKeyIndex(connection, def)) {
        const std::optional<std::int64_t> repeated = FirstRepeatedKey(connection, def);
        if (repeated && *repeated >= 1 && static_cast<std::size_t>(*repeated) <= stored.size())
            return refuse(*stored[static_cast<std::size_t>(*repeated - 1)]);
        connection.Exec("ROLLBACK");
        error = "cannot write " + path;
        return false;
    }
    if (!connection.Exec("COMMIT") || !connection.Close()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

LoadedTables LoadTableFiles(const std::filesystem::path& dir)
{
    LoadedTables result;
    for (TableData& data : result.tables.All())
        LoadOne(dir, data, result);
    std::set<std::string> known;
    for (std::string_view name : GameTableFileNames())
        known.insert(std::string(name));
    for (const std::string& file : ListFiles(dir)) {
        if (known.count(ToUpper(file)) == 0)
            result.problems.push_back({{}, {}, 0, {}, {}, "unknown file " + file + " (not a game table)"});
    }
    return result;
}

bool WriteTableFiles(const GameTables& tables, const std::filesystem::path& dir, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create folder " + dir.string();
        return false;
    }
    // Each table is a file of its own, so they are written side by side, the largest first.
    const std::vector<TableData>& all = tables.All();
    std::vector<std::size_t> order(all.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&all](std::size_t a, std::size_t b) { return all[a].Rows().size() > all[b].Rows().size(); });
    std::vector<std::string> errors(all.size());
    std::vector<char> written(all.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < order.size(); i = next++)
            written[order[i]] = WriteOne(all[order[i]], dir, errors[order[i]]) ? 1 : 0;
    };
    // A small game is written faster than threads start.
    std::size_t rows = 0;
    for (const TableData& data : all)
        rows += data.Rows().size();
    const unsigned threads = rows < 5000 ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> helpers;
    try {
        while (helpers.size() + 1 < threads)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads, then: the tables are shared among those there are.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!written[i]) {
            error = errors[i];
            return false;
        }
    }
    return true;
}

std::vector<std::filesystem::path> TableFilePaths(const std::filesystem::path& dir)
{
    std::vector<std::filesystem::path> paths;
    for (std::string_view name : GameTableFileNames())
        paths.push_back(dir / std::string(name));
    return paths;
}

} // namespace zolv
