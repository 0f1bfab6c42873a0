// turn_journal.cpp: the write-through of each action and the journal that makes it all or nothing.
#include "engine/database/turn_journal.h"

#include "engine/common/files.h"
#include "engine/database/game_database.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace zolv {

namespace {

// Writes an action's changed rows into the table files and commits them so that a kill between two
// commits can be made good at the next start. CommitTurn applies pending entries inside open
// transactions, stores the same changes as a checksummed journal when several files are touched,
// commits table after table and then deletes the journal. RecoverTurnJournal decodes a journal
// left behind and sends its entries through the same ApplyEntries. Both reach tables through a
// source callback that opens a table and begins its transaction when needed, so ApplyEntries works
// alike for either caller.
constexpr std::string_view kMagic = "ZOLV turn journal 1\n";
constexpr std::string_view kTrailer = "end\n";

/** One entry: a game-table row by its rowid, or a row of O, S or Pp by its key. */
struct JournalEntry {
    TableId table = TableId::C;
    bool byKey = false;
    std::int64_t rowId = 0;
    std::vector<Value> key;
    // Empty when the row is gone after the action; ApplyEntries then removes it and adds nothing.
    std::optional<std::vector<Value>> after;
};

using TableSource = std::function<Table*(TableId)>;

std::vector<Value> KeyValues(std::int16_t key)
{
    return {Value(static_cast<int>(key))};
}

std::vector<Value> KeyValues(const std::pair<std::int16_t, std::int16_t>& key)
{
    return {Value(static_cast<int>(key.first)), Value(static_cast<int>(key.second))};
}

template <class RowT>
void AddMemoryEntries(TableId id, const std::vector<MemoryRowChange<RowT>>& changes, std::vector<JournalEntry>& out)
{
    for (const auto& change : changes) {
        JournalEntry entry{id, true, 0, KeyValues(change.key), std::nullopt};
        if (change.after)
            entry.after = MemoryTable<RowT>::ToValues(*change.after);
        out.push_back(std::move(entry));
    }
}

// rows is false when the game-table rows are already in the open transactions and only O, S and Pp
// still have to be written. The journal passes true, because a replay may start from tables rolled
// back to before the action.
std::vector<JournalEntry> EntriesOf(const TurnChanges& changes, bool rows)
{
    std::vector<JournalEntry> entries;
    if (rows) {
        for (const TableRowChange& change : changes.rows)
            entries.push_back({change.table, false, change.rowId, {}, change.after});
    }
    AddMemoryEntries(TableId::O, changes.objects, entries);
    AddMemoryEntries(TableId::S, changes.scenery, entries);
    AddMemoryEntries(TableId::Pp, changes.people, entries);
    return entries;
}

/**
 * Writes entries: first every removal (rows by rowid that are gone, rows of
 * O, S and Pp under each key named), then every row as it is now, so rows
 * that swapped keys never clash and a second application changes nothing.
 */
bool ApplyEntries(const std::vector<JournalEntry>& entries, const TableSource& source)
{
    // Each call stands left of "&& ok", so it runs even after an earlier failure: one bad entry
    // lowers the result but does not keep the others from being tried.
    bool ok = true;
    for (const JournalEntry& entry : entries) {
        Table* table = source(entry.table);
        if (table == nullptr) {
            ok = false;
            continue;
        }
        if (!entry.byKey) {
            if (!entry.after)
                ok = table->Restore(entry.rowId, std::nullopt) && ok;
            continue;
        }
        // Removes each row found under the key, also for entries that have an after row. Say two
        // objects swap keys 3 and 5: both old rows go here, and the next loop appends both new
        // ones. On a second application the rows appended the first time are deleted before the
        // append, so none is doubled.
        for (const Row& row : table->Rows(table->Def().key, entry.key))
            ok = table->Delete(row) && ok;
    }
    for (const JournalEntry& entry : entries) {
        Table* table = entry.after ? source(entry.table) : nullptr;
        if (table == nullptr)
            continue;
        ok = (entry.byKey ? table->Append(*entry.after) : table->Restore(entry.rowId, entry.after)) && ok;
    }
    return ok;
}

// The journal's bytes: little-endian integers, values tagged by kind.
void PutInt(std::string& out, std::uint64_t v, int bytes)
{
    // Low byte first: 300 in 4 bytes becomes 2C 01 00 00. Bits above the given width are dropped.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutValues(std::string& out, const std::vector<Value>& values)
{
    // The count and the tags 0 to 3 are what Reader::Values expects; a change on one side alone
    // makes journals unreadable.
    PutInt(out, values.size(), 4);
    for (const Value& v : values) {
        if (v.IsNull()) {
            out.push_back(0);
        } else if (v.IsInt()) {
            out.push_back(1);
            PutInt(out, static_cast<std::uint64_t>(v.AsInt()), 8);
        } else if (v.IsText()) {
            out.push_back(2);
            const std::string text = v.AsText();
            PutInt(out, text.size(), 4);
            out += text;
        } else {
            out.push_back(3);
            const Blob& blob = v.AsBlob();
            PutInt(out, blob.size(), 4);
            out.append(reinterpret_cast<const char*>(blob.data()), blob.size());
        }
    }
}

std::uint64_t Checksum(std::string_view bytes)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string Encode(const std::vector<JournalEntry>& entries)
{
    std::string out(kMagic);
    PutInt(out, entries.size(), 4);
    for (const JournalEntry& entry : entries) {
        // The table is stored as its position in TableId, so reordering that enum changes the
        // meaning of journals already on disk.
        out.push_back(static_cast<char>(entry.table));
        out.push_back(entry.byKey ? 1 : 0);
        PutInt(out, static_cast<std::uint64_t>(entry.rowId), 8);
        PutValues(out, entry.key);
        out.push_back(entry.after ? 1 : 0);
        if (entry.after)
            PutValues(out, *entry.after);
    }
    out += kTrailer;
    // The argument is evaluated before PutInt appends, so the checksum covers magic, entries and
    // trailer but not itself.
    PutInt(out, Checksum(out), 8);
    return out;
}

// Walks over journal bytes without reading past their end. The first read that asks for too much
// sets a failure flag that stays set; later reads give 0 or nothing, so Decode can check once
// after a run of reads. It only views the bytes, which must outlive it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool Failed() const { return m_failed; }
    bool AtEnd() const { return m_pos == m_bytes.size(); }
    std::uint64_t Int(int bytes)
    {
        if (!Have(static_cast<std::size_t>(bytes)))
            return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_pos++])) << (8 * i);
        return v;
    }
    std::string_view Bytes(std::size_t count)
    {
        if (!Have(count))
            return {};
        const std::string_view part = m_bytes.substr(m_pos, count);
        m_pos += count;
        return part;
    }
    std::vector<Value> Values()
    {
        std::vector<Value> values;
        const std::uint64_t count = Int(4);
        // A damaged count cannot run long: the loop stops at the first failed read, and no space
        // is reserved from count beforehand.
        for (std::uint64_t i = 0; i < count && !m_failed; ++i) {
            switch (Int(1)) {
            case 0:
                values.emplace_back();
                break;
            case 1:
                values.emplace_back(static_cast<std::int64_t>(Int(8)));
                break;
            case 2:
                values.emplace_back(std::string(Bytes(Int(4))));
                break;
            case 3: {
                const std::string_view bytes = Bytes(Int(4));
                values.emplace_back(Blob(bytes.begin(), bytes.end()));
                break;
            }
            default:
                m_failed = true;
            }
        }
        return values;
    }

private:
    bool Have(std::size_t count)
    {
        if (m_failed || m_bytes.size() - m_pos < count) {
            m_failed = true;
            return false;
        }
        return true;
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

std::optional<std::vector<JournalEntry>> Decode(std::string_view bytes)
{
    // 36 bytes is the least: 20 of magic, 4 of count, 4 of trailer and 8 of checksum, the size of
    // a journal with no entries. The subtractions below rely on it.
    if (bytes.size() < kMagic.size() + kTrailer.size() + 12 || bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader sum(bytes.substr(body.size()));
    if (sum.Int(8) != Checksum(body) || body.substr(body.size() - kTrailer.size()) != kTrailer)
        return std::nullopt;
    Reader in(body.substr(kMagic.size(), body.size() - kMagic.size() - kTrailer.size()));
    std::vector<JournalEntry> entries;
    const std::uint64_t count = in.Int(4);
    for (std::uint64_t i = 0; i < count && !in.Failed(); ++i) {
        JournalEntry entry;
        const std::uint64_t table = in.Int(1);
        if (table >= kTableCount)
            return std::nullopt;
        entry.table = static_cast<TableId>(table);
        entry.byKey = in.Int(1) != 0;
        entry.rowId = static_cast<std::int64_t>(in.Int(8));
        entry.key = in.Values();
        if (in.Int(1) != 0)
            entry.after = in.Values();
        entries.push_back(std::move(entry));
    }
    if (in.Failed() || !in.AtEnd())
        return std::nullopt;
    return entries;
}

std::filesystem::path JournalPath(const std::filesystem::path& dir)
{
    return dir / kTurnJournalName;
}

} // namespace

bool CommitTurn(GameDatabase& db, const TurnChanges& changes, std::array<bool, kTableCount>& began, bool writeRows)
{
    const ChangeLog::Pause pause(db.Changes());
    bool ok = true;
    const TableSource source = [&](TableId id) -> Table* {
        Table& table = db.Get(id);
        if (!table.IsOpen() && !db.OpenTable(id))
            return nullptr;
        bool& inTransaction = began[static_cast<std::size_t>(id)];
        if (!inTransaction)
            inTransaction = table.Begin();
        return &table;
    };
    // The rows an action wrote are in its transactions already; only the mirrors of the memory tables are written.
    const std::vector<JournalEntry> toWrite = EntriesOf(changes, writeRows);
    if (!toWrite.empty() && db.IsConnected())
        ok = ApplyEntries(toWrite, source);

    // Counted from changes, not toWrite, because rows written earlier await their commit as well.
    // Changes in R and one object give two files and need a journal; changes in R alone are
    // covered by that table's own transaction.
    std::set<TableId> files;
    for (const TableRowChange& change : changes.rows)
        files.insert(change.table);
    if (!changes.objects.empty())
        files.insert(TableId::O);
    if (!changes.scenery.empty())
        files.insert(TableId::S);
    if (!changes.people.empty())
        files.insert(TableId::Pp);
    const std::filesystem::path journal = JournalPath(db.Directory());
    bool journalled = false;
    if (ok && files.size() > 1 && db.IsConnected()) {
        // Has to be complete before the first commit. Killed after R is committed but before O,
        // the program finds O's missing rows here at its next start.
        journalled = WriteTurnJournal(db.Directory(), changes);
        ok = journalled;
    }
    for (const TableDef& def : TableCatalogue()) {
        bool& inTransaction = began[static_cast<std::size_t>(def.id)];
        Table& table = db.Get(def.id);
        if (inTransaction && table.IsOpen() && table.InTransaction() && !table.Commit())
            ok = false;
        inTransaction = false;
    }
    // Deleted only after the whole run of commits succeeded; until then it is the record from
    // which a half-done commit can be finished.
    if (ok && journalled) {
        std::error_code ec;
        std::filesystem::remove(journal, ec);
    }
    return ok;
}

bool WriteTurnJournal(const std::filesystem::path& dir, const TurnChanges& changes)
{
    return WriteFileAtomically(JournalPath(dir), Encode(EntriesOf(changes, true)));
}

/**
 * Opens each table beside which a killed run left its journal: opening rolls
 * back a transaction that was not committed. What is left then (a journal
 * the held lock kept after a commit) is stale and removed, so PData holds
 * only table files.
 */
void RollBackHotTables(const std::filesystem::path& dir)
{
    for (const TableDef& def : TableCatalogue()) {
        const auto side = FindFileNoCase(dir, std::string(def.fileName) + "-journal");
        if (!side)
            continue;
        Table table(def);
        // Without a successful open and close the side file stays, as it may still hold what the
        // rollback needs.
        if (!table.Open(dir) || !table.Close())
            continue;
        std::error_code ec;
        std::filesystem::remove(*side, ec);
    }
}

bool RecoverTurnJournal(const std::filesystem::path& dir)
{
    const std::filesystem::path journal = JournalPath(dir);
    RemoveStaleTemporaries(dir, [](const std::string& target) { return target == kTurnJournalName; });
    std::error_code ec;
    if (!std::filesystem::is_regular_file(journal, ec)) {
        RollBackHotTables(dir);
        return true;
    }
    const std::optional<std::string> bytes = ReadWholeFile(journal);
    const auto entries = bytes ? Decode(*bytes) : std::nullopt;
    if (!entries) {
        std::filesystem::remove(journal, ec);
        return false;
    }
    std::map<TableId, std::unique_ptr<Table>> tables;
    bool ok = true;
    const TableSource source = [&](TableId id) -> Table* {
        auto it = tables.find(id);
        if (it == tables.end()) {
            auto table = std::make_unique<Table>(GetTableDef(id));
            // Opening rolls back what the killed program had not committed of this table.
            if (!table->Open(dir) || !table->Begin()) {
                ok = false;
                table.reset();
            }
            // A table that failed is kept as null: later entries get the null at once instead of
            // another try at opening.
            it = tables.emplace(id, std::move(table)).first;
        }
        return it->second.get();
    };
    // ok is read after the call because source may clear it while the entries are applied.
    ok = ApplyEntries(*entries, source) && ok;
    for (auto& [id, table] : tables) {
        if (table && !table->Commit())
            ok = false;
    }
    // Destroys the Table objects before RollBackHotTables opens the same files again.
    tables.clear();
    // When something failed, the journal stays and the next start applies it again.
    if (ok) {
        std::filesystem::remove(journal, ec);
        RollBackHotTables(dir);
    }
    return ok;
}

} // namespace zolv
