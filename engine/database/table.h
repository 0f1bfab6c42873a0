// table.h: one game table, kept in its own SQLite file in the working directory.
#pragma once

#include "engine/database/sqlite_handle.h"
#include "engine/database/table_catalogue.h"
#include "engine/database/value.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zolv {

/** A copy of one table row. Change fields with Set, then Table::Post writes them (edit, post). */
class Row {
public:
    Row() = default;
    Row(std::int64_t rowId, std::vector<Value> values, std::shared_ptr<const std::vector<std::string>> columns);

    std::int64_t RowId() const { return m_rowId; }
    std::size_t Size() const { return m_values.size(); }
    /** The field by name; null for a name the table lacks. */
    const Value& Get(std::string_view field) const;
    /** The field by position (0 = first field); null past the end. */
    const Value& At(std::size_t position) const;
    std::int32_t Int(std::string_view field) const { return Get(field).AsInt32(); }
    std::string Text(std::string_view field) const { return Get(field).AsText(); }
    bool Bool(std::string_view field) const { return Get(field).AsBool(); }
    /** Sets a field; false for a name the table lacks. A value equal to the one held leaves the field unchanged (not to be written). */
    bool Set(std::string_view field, Value value);
    bool IsDirty(std::size_t position) const { return position < m_dirty.size() && m_dirty[position]; }
    void ClearDirty();
    const std::vector<Value>& Values() const { return m_values; }
    const std::vector<std::string>& Columns() const;

private:
    friend class Table;
    int IndexOf(std::string_view field) const;

    std::int64_t m_rowId = 0;
    std::vector<Value> m_values;
    std::vector<bool> m_dirty;
    std::shared_ptr<const std::vector<std::string>> m_columns;
};

class Table;

/**
 * Told of every write to a table before it reaches the file (and of an
 * appended row after), so that what an action changes can be kept for undo
 * and for writing the turn through; see ChangeLog.
 */
class TableWriteObserver {
public:
    virtual ~TableWriteObserver() = default;
    /** The row rowId is about to be changed or deleted. */
    virtual void RowChanging(Table& table, std::int64_t rowId) = 0;
    /** The row rowId was appended. */
    virtual void RowAppended(Table& table, std::int64_t rowId) = 0;
    /** Every row is about to be removed. */
    virtual void TableEmptying(Table& table) = 0;
    /**
     * Changes whenever a row already told as changing may need telling again
     * (a new record begins, recording starts or stops); a table may skip
     * telling a row twice under the same number.
     */
    virtual std::uint64_t Round() const = 0;
};

/**
 * One game table over its SQLite file. Lookups on key lists go through prepared
 * statements cached per key list, so repeated lookups are not re-parsed.
 * Field and key names are checked against the file's columns before they reach
 * SQL; values are always bound. No member throws.
 *
 * Finds and lookups on integer keys remember what they found (missing rows
 * included). The file is held exclusively and every write goes through this
 * object, so a write forgets only what it can change: a post updates the
 * remembered copies of its row, unless it changes a key field; an append or a
 * delete forgets the keys of its row.
 *
 * Inside a transaction (Begin), a post that changes no field of the table's
 * key is held in memory, merged with later posts to the same row, and written
 * as one UPDATE per row before any other statement runs on the file and at
 * Commit or Close; what the file holds once committed is what was posted.
 */
class Table {
public:
    explicit Table(const TableDef& def);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableDef& Def() const { return *m_def; }

    /** Opens the table's file in dir (found whatever its letter case); false when it is missing or unreadable. */
    bool Open(const std::filesystem::path& dir);
    /** Writes what is held, commits an open transaction and closes; false when the database engine reports an error. */
    bool Close();
    bool IsOpen() const { return m_connection.IsOpen(); }

    /** The file's columns in field order. */
    const std::vector<std::string>& Columns() const { return *m_columns; }
    int ColumnIndex(std::string_view name) const;
    /** True when the file has these fields, by name; with leading, exactly as its first fields in this order. */
    bool HasFields(const std::vector<FieldDef>& fields, bool leading) const;

    /** The first row (in key order) whose key list fields equal values; none when there is no such row. */
    std::optional<Row> Find(std::string_view keyList, const std::vector<Value>& values)
    {
        return FindRow(keyList, values);
    }
    std::optional<Row> Find(std::string_view keyList, std::initializer_list<Value> values)
    {
        return FindRow(keyList, values);
    }
    /** One field of the row Find would give, without keeping a row; null when there is no row. */
    Value Lookup(std::string_view keyList, const std::vector<Value>& values, std::string_view field)
    {
        return LookupField(keyList, values, field);
    }
    Value Lookup(std::string_view keyList, std::initializer_list<Value> values, std::string_view field)
    {
        return LookupField(keyList, values, field);
    }
    /** Rows whose key list fields equal values (all rows for an empty list), in key order. */
    std::vector<Row> Rows(std::string_view keyList = {}, const std::vector<Value>& values = {});
    /** Walks all rows in key order while visit returns true. */
    void ForEach(const std::function<bool(const Row&)>& visit);
    std::int64_t Count();

    /** Writes the changed fields of row back (edit, post); a row with none changed is not written. */
    bool Post(Row& row);
    /** Reads the row again from the file; none when it was deleted. */
    std::optional<Row> Refresh(const Row& row);
    /** Appends a row from the values of its leading fields, in field order; other fields stay null. */
    bool Append(const std::vector<Value>& leadingValues);
    bool Delete(const Row& row);
    /** Removes every row. */
    bool Empty();
    /** The row stored under rowId; none when there is none. */
    std::optional<Row> RowById(std::int64_t rowId);
    /**
     * Puts the row rowId back with all its fields (values in field order), or
     * removes it when values is none; an undo and a replayed turn write so.
     * Not told to the observer.
     */
    bool Restore(std::int64_t rowId, const std::optional<std::vector<Value>>& values);
    /**
     * Keeps field of every row in memory by the one-field integer key keyField,
     * for the fields read and written many times a turn (the global variables'
     * values): KeptValue and SetKeptValue then cost no SQL. Takes effect at the
     * next Open; a file whose keys are not all integers, or spread too wide,
     * is served by Lookup and Post instead, with the same results.
     */
    void KeepColumn(std::string keyField, std::string field);
    /** field of the first row (in key order) whose keyField is key; null when there is none. */
    Value KeptValue(std::int64_t key);
    /**
     * Sets field of that row as Find and Post would: false when there is no
     * such row, nothing written when the value is the one held; inside a
     * transaction the write is held like a post.
     */
    bool SetKeptValue(std::int64_t key, const Value& value);
    /** Every write from now on is told to observer first (null: none). */
    void ObserveWrites(TableWriteObserver* observer) { m_observer = observer; }

    /** Writes (post, append, delete, empty) made through the table since it was created; a held post counts when made. */
    std::uint64_t WriteCount() const { return m_writeCount; }
    /**
     * Adds the table's work from now on to counter as well: a rough measure in
     * units of about ten nanoseconds (a remembered find 20, a row read from the
     * file 100, a write 200), so callers can bound what a runaway loop costs.
     */
    void CountWorkIn(std::uint64_t& counter) { m_work = &counter; }

    /** Groups many writes into one transaction. */
    bool Begin();
    /** Writes what is held and commits. */
    bool Commit();
    bool InTransaction() const { return m_connection.InTransaction(); }
    /** Drops what is held and rolls the transaction back. */
    bool Rollback();

    /**
     * Runs a select of "rowid, *" on this table, prepared once under name and
     * rebound with parameters for every use; for the named queries.
     */
    std::vector<Row> Select(const std::string& name, const std::string& sql, const std::vector<Value>& parameters);
    /**
     * A select without parameters whose WHERE tests only watchField = watchValue,
     * run once and kept: a write forgets it only when it could change it (a post
     * to one of its rows or of the watched field, an append whose watched field
     * may hold the value, a delete of one of its rows).
     */
    std::shared_ptr<const std::vector<Row>> SelectKept(const std::string& name, const std::string& sql,
                                                       std::string_view watchField, std::int64_t watchValue);

private:
    // The key values come as a list in braces most often: a span over it costs no allocation.
    std::optional<Row> FindRow(std::string_view keyList, std::span<const Value> values);
    Value LookupField(std::string_view keyList, std::span<const Value> values, std::string_view field);

    /** A statement prepared once per name and reused; reset and ready for binding. Writes what is held first. */
    Statement* Cached(const std::string& name, const std::function<std::string()>& sql);
    /** As Cached, without writing what is held. */
    Statement* Prepared(const std::string& name, const std::function<std::string()>& sql);

    bool ValidFields(const std::vector<std::string_view>& fields) const;
    bool DeleteRowId(std::int64_t rowId);
    std::string OrderBy() const;
    /** The rows of a bound statement; failed (when given) tells whether the engine reported an error. */
    std::vector<Row> Query(Statement* statement, bool* failed = nullptr);
    Row MakeRow(const Statement& statement) const;

    /** Integer key values a find or lookup is remembered under; key lists have four fields at most. */
    struct RememberedKey {
        std::array<std::int64_t, 4> values{};
        std::size_t count = 0;
        bool operator==(const RememberedKey&) const = default;
    };
    struct RememberedKeyHash {
        std::size_t operator()(const RememberedKey& key) const;
    };
    /** A remembered lookup: the value and the row it came from. */
    struct RememberedValue {
        Value value;
        std::int64_t rowId = 0;
        bool found = false;
    };
    /**
     * A lookup statement, the positions of its key fields (and of the field a
     * lookup gives) and what it found for integer keys.
     */
    struct KeyedStatement {
        Statement statement;
        std::vector<std::size_t> keyPositions;
        std::size_t fieldPosition = 0;
        std::unordered_map<RememberedKey, std::optional<Row>, RememberedKeyHash> rows{};
        std::unordered_map<RememberedKey, RememberedValue, RememberedKeyHash> values{};
    };
    /** A kept select, the rows it holds by rowid, and the field it depends on. */
    struct KeptSelect {
        std::shared_ptr<const std::vector<Row>> rows;
        std::unordered_set<std::int64_t> rowIds;
        std::size_t watchPosition = 0;
        std::int64_t watchValue = 0;
    };
    /** What a row's values say of the key at positions: the key, no key (a null matches nothing), or not known. */
    enum class KeyState { Key, NoMatch, Unknown };
    static KeyState KeyAt(const std::vector<Value>& values, const std::vector<std::size_t>& positions,
                          RememberedKey& key);
    static std::optional<RememberedKey> KeyOf(std::span<const Value> values);

    void Worked(std::uint64_t units) { *m_work += units; }
    /** Counts a write. */
    void Wrote();
    /** Drops everything remembered and kept; for writes that may change any row. */
    void Forget();
    /** Brings what is remembered in step with a post of these fields of row. */
    void RememberPosted(const Row& row, const std::vector<std::size_t>& changed);
    /** Forgets what an appended or deleted row with these values can change. */
    void ForgetRow(const std::vector<Value>& values, std::optional<std::int64_t> rowId);
    bool TouchesKey(const KeyedStatement& keyed, const std::vector<std::size_t>& changed) const;
    /** One kept row: its rowid, all its fields as they now stand, and whether the kept field awaits its write. */
    struct KeptEntry {
        std::int64_t rowId = 0;
        std::vector<Value> values;
        bool exists = false;
        bool dirty = false;
        /** The observer's round in which the row was last told as changing (0: never). */
        std::uint64_t toldIn = 0;
        /** A find or lookup may remember the row under its key (so a write must forget it there). */
        bool rememberedElsewhere = true;
    };
    /**
     * The kept column (see KeepColumn): the rows by key - first, loaded at
     * first use; every write of the table keeps them as the file plus what
     * is held says, or drops them to be read again.
     */
    struct KeptColumn {
        std::string keyField;
        std::string field;
        std::size_t keyPosition = 0;
        std::size_t fieldPosition = 0;
        /** Configured and the open file has both fields. */
        bool usable = false;
        bool loaded = false;
        /** The file's keys cannot be kept; Lookup and Post serve until the next Forget. */
        bool refused = false;
        std::int64_t first = 0;
        std::vector<KeptEntry> entries;
        /** Entries by rowid, for reading a whole row back without the file. */
        std::unordered_map<std::int64_t, std::size_t> byRowId;
        std::vector<std::size_t> dirty;
    };
    /** Finds the positions of the kept column's fields in the open file. */
    void ResolveKept();
    /** Loads the kept column when it is not loaded; false when it cannot serve (Lookup and Post do). */
    bool KeptReady();
    /** The loaded entry of the row with key; null when there is none. */
    KeptEntry* KeptAt(std::int64_t key);
    /** Moves the kept values awaiting their write into the held posts. */
    void HoldKeptWrites();
    /** Drops the kept column (its values awaiting a write are held first, unless dropped too). */
    void DropKept(bool keepWrites);
    /** Brings the kept column in step with a post of these fields of row. */
    void KeptPosted(const Row& row, const std::vector<std::size_t>& changed);
    /** Brings the remembered finds and lookups in step with a kept write to the row rowId with key. */
    void RememberKeptWrite(std::int64_t rowId, std::int64_t key);
    /** The statement's key list is the kept column's key alone. */
    bool ByKeptKey(const KeyedStatement& keyed) const;
    /** Marks the kept row of key as remembered by a find or lookup on the kept key. */
    void NoteRemembered(const KeyedStatement& keyed, const RememberedKey& key);
    /** Writes fields (position, value) of the row rowid with one UPDATE. */
    bool WriteFields(std::int64_t rowId, const std::vector<std::pair<std::size_t, Value>>& fields);
    /** Writes the held posts, one UPDATE per row; on a failure forgets everything, as the file is then the truth. */
    bool WriteHeld();

    /** Statements for Find and Lookup, looked up without building a name, as they run most often. */
    KeyedStatement* FindStatement(std::string_view keyList);
    KeyedStatement* LookupStatement(std::string_view keyList, std::string_view field);
    std::string SelectWhere(const std::string& columns, const std::vector<std::string_view>& keyFields) const;
    std::vector<std::size_t> Positions(const std::vector<std::string_view>& fields) const;

    const TableDef* m_def;
    SqliteConnection m_connection;
    std::shared_ptr<const std::vector<std::string>> m_columns;
    /** Positions of the table's own key fields: the unique index and the order of every walk. */
    std::vector<std::size_t> m_keyPositions;
    std::map<std::string, Statement, std::less<>> m_statements;
    std::uint64_t m_writeCount = 0;
    std::uint64_t m_ownWork = 0;
    std::uint64_t* m_work = &m_ownWork;
    TableWriteObserver* m_observer = nullptr;
    std::map<std::string, KeyedStatement, std::less<>> m_finds;
    std::map<std::string, std::map<std::string, KeyedStatement, std::less<>>, std::less<>> m_lookups;
    /** The statements used last, found again without walking the maps; the names point into the maps' keys. */
    struct RecentStatement {
        std::string_view keyList;
        std::string_view field;
        KeyedStatement* keyed = nullptr;
    };
    static constexpr std::size_t kRecentCount = 4;
    std::array<RecentStatement, kRecentCount> m_recentFinds{};
    std::array<RecentStatement, kRecentCount> m_recentLookups{};
    std::size_t m_nextRecentFind = 0;
    std::size_t m_nextRecentLookup = 0;
    std::map<std::string, KeptSelect, std::less<>> m_kept;
    /** Posts held until the next statement on the file: fields by row, in rowid order. */
    std::map<std::int64_t, std::vector<std::pair<std::size_t, Value>>> m_held;
    KeptColumn m_keptColumn;
    /** The changed positions of the post being made, kept to save an allocation per post. */
    std::vector<std::size_t> m_changed;
};

/**
 * Creates a table's file in dir with the given fields and no key index, replacing an old file, and leaves it
 * open on connection. Rows are stored faster before the index exists (CreateKeyIndex).
 */
bool CreateTableFileWithoutKey(SqliteConnection& connection, const std::filesystem::path& dir, const TableDef& def,
                               const std::vector<FieldDef>& fields);
/** Creates the unique index of def's key on its open file (nothing for a table without a key); false when a key is there twice. */
bool CreateKeyIndex(SqliteConnection& connection, const TableDef& def);
/** Creates a table's file in dir with its fields (or the given ones) and key index; replaces an old file. */
bool CreateTableFile(const std::filesystem::path& dir, const TableDef& def,
                     const std::vector<FieldDef>& fields);
/** The fields a new file of def gets: the catalogue's, or two plain ones for the free tables. */
std::vector<FieldDef> DefaultFileFields(const TableDef& def);

} // namespace zolv
