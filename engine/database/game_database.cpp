// game_database.cpp: opening, verifying and closing the game tables; loading and writing back memory tables.
#include "engine/database/game_database.h"

#include "engine/common/files.h"

#include <set>

namespace zolv {

namespace {

// The ten link fields of a message are read by position: the table needs them all.
constexpr std::size_t kMessageFieldCount = 15;

} // namespace

// Puts one Table per catalogue entry at the index of its TableId; Get dereferences that slot
// without a null check, so an id needs a catalogue entry. All tables share m_work as their work
// counter and m_changes as their observer.
GameDatabase::GameDatabase(std::filesystem::path directory) : m_directory(std::move(directory))
{
    for (const TableDef& def : TableCatalogue()) {
        m_tables[static_cast<std::size_t>(def.id)] = std::make_unique<Table>(def);
        m_tables[static_cast<std::size_t>(def.id)]->CountWorkIn(m_work);
        m_tables[static_cast<std::size_t>(def.id)]->ObserveWrites(&m_changes);
    }
    // The procedures read and write global variables many times a turn.
    Get(TableId::GV).KeepColumn("GVNum", "GVVal");
    m_memory.mtObj.CountWorkIn(m_work);
    m_memory.mtScen.CountWorkIn(m_work);
    m_memory.mtPpl.CountWorkIn(m_work);
}

// Disconnecting first closes the tables of the old directory and moves the generation on. The next
// OpenTable connects to the new one by itself.
void GameDatabase::SetDirectory(std::filesystem::path directory)
{
    Disconnect();
    m_directory = std::move(directory);
}

bool GameDatabase::Connect()
{
    std::error_code ec;
    m_connected = std::filesystem::is_directory(m_directory, ec);
    return m_connected;
}

bool GameDatabase::Disconnect()
{
    ++m_generation;
    bool ok = true;
    for (auto& table : m_tables) {
        // Goes on after a failed close, so one bad table does not keep the others open.
        if (table->IsOpen() && !table->Close())
            ok = false;
    }
    m_connected = false;
    return ok;
}

std::uint64_t GameDatabase::WriteCount() const
{
    std::uint64_t count = 0;
    for (const auto& table : m_tables)
        count += table->WriteCount();
    return count;
}

// Decides whether an opened file has the columns its readers rely on. The strict form, for O, S
// and Pp, also needs the fields in catalogue order.
bool GameDatabase::FieldsUsable(const Table& table) const
{
    const TableDef& def = table.Def();
    switch (def.id) {
    case TableId::O:
    case TableId::S:
    case TableId::Pp:
        // Rows are copied to and from the memory tables by position.
        return table.HasFields(def.fields, true);
    case TableId::M:
        // Checks only the first four fields against the definition; the others just have to exist,
        // which the column count shows.
        return table.Columns().size() >= kMessageFieldCount &&
            table.HasFields({def.fields.begin(), def.fields.begin() + 4}, false);
    default:
        return table.HasFields(def.fields, false);
    }
}

bool GameDatabase::OpenTable(TableId id)
{
    if (!m_connected && !Connect())
        return false;
    Table& table = Get(id);
    // An open table passed the field check when it was opened, so it is not checked again.
    if (table.IsOpen())
        return true;
    if (!table.Open(m_directory))
        return false;
    if (!FieldsUsable(table)) {
        // Closed again at once: left open, the next call would take the early return above and
        // report it as usable.
        table.Close();
        return false;
    }
    return true;
}

bool GameDatabase::OpenGameTables()
{
    // Stops at the first failure and leaves the tables opened before it open.
    for (TableId id : GameTablesOpenOrder()) {
        if (!OpenTable(id))
            return false;
    }
    return true;
}

template <class RowT>
bool GameDatabase::CheckMemoryRows(TableId id)
{
    // Remembered so that the check leaves the table as it found it, open or closed.
    const bool wasOpen = Get(id).IsOpen();
    if (!OpenTable(id))
        return false;
    bool ok = true;
    std::set<typename RowT::Key> keys;
    Get(id).ForEach([&](const Row& row) {
        const auto memRow = MemoryTable<RowT>::FromValues(row.Values());
        // A row must convert to the memory layout and bring a key not seen before; two rows with
        // one key fail. The result is set anew for each row, so the walk has to end at the first
        // false, which is why it is returned.
        ok = memRow.has_value() && keys.insert(memRow->KeyOf()).second;
        return ok;
    });
    if (!wasOpen)
        Get(id).Close();
    return ok;
}

bool GameDatabase::VerifyDatabase()
{
    if (!Connect())
        return false;
    return OpenGameTables() && CheckMemoryRows<ObjRow>(TableId::O) && CheckMemoryRows<ScenRow>(TableId::S) &&
        CheckMemoryRows<PplRow>(TableId::Pp);
}

template <class RowT>
bool GameDatabase::LoadOne(TableId id, MemoryTable<RowT>& memory)
{
    // Emptied before the open is tried, so a failure leaves no positions of an earlier game
    // behind.
    memory.Empty();
    Table& table = Get(id);
    if (!OpenTable(id))
        return false;
    bool ok = true;
    table.ForEach([&](const Row& row) {
        auto memRow = MemoryTable<RowT>::FromValues(row.Values());
        if (!memRow || !memory.Append(std::move(*memRow)))
            ok = false;
        // Continues past a row that does not fit, unlike CheckMemoryRows: the remaining rows still
        // load, and the result is false.
        return true;
    });
    table.Close();
    return ok;
}

bool GameDatabase::LoadMemoryTables()
{
    // Each result is stored before they are combined, so a failure in one table does not skip
    // loading the others.
    const bool objects = LoadOne(TableId::O, m_memory.mtObj);
    const bool scenery = LoadOne(TableId::S, m_memory.mtScen);
    const bool people = LoadOne(TableId::Pp, m_memory.mtPpl);
    return objects && scenery && people;
}

template <class RowT>
bool GameDatabase::WriteBackOne(TableId id, const MemoryTable<RowT>& memory)
{
    Table& table = Get(id);
    // Closed and opened anew, so the file passes the field check again before its rows are
    // replaced.
    table.Close();
    if (!OpenTable(id))
        return false;
    // Emptying and refilling happen inside one transaction. After the first failed append the
    // remaining rows are skipped and the whole is rolled back.
    bool ok = table.Begin() && table.Empty();
    memory.ForEach([&](const RowT& row) {
        if (ok)
            ok = table.Append(MemoryTable<RowT>::ToValues(row));
    });
    // A half-written table would lose positions: keep the old rows instead.
    ok = ok ? table.Commit() : (table.Rollback(), false);
    // Close stands first so that it runs even when the write failed; an error in either makes the
    // result false.
    return table.Close() && ok;
}

bool GameDatabase::WriteBackMemoryTables()
{
    // After a game has ended its table files may be gone: then there is nothing to write.
    for (TableId id : {TableId::O, TableId::S, TableId::Pp}) {
        // One missing file is enough to write none of the three, and that counts as success.
        if (!FindFileNoCase(m_directory, GetTableDef(id).fileName))
            return true;
    }
    const bool objects = WriteBackOne(TableId::O, m_memory.mtObj);
    const bool scenery = WriteBackOne(TableId::S, m_memory.mtScen);
    const bool people = WriteBackOne(TableId::Pp, m_memory.mtPpl);
    return objects && scenery && people;
}

bool GameDatabase::WorkingDirectoryComplete() const
{
    std::set<std::string> present;
    for (const std::string& name : ListFiles(m_directory))
        present.insert(ToUpper(name));
    for (std::string_view name : GameTableFileNames()) {
        // Only the names on disk are upper-cased; those from the catalogue are compared as they
        // stand, so they have to be in upper case already.
        if (present.count(std::string(name)) == 0)
            return false;
    }
    return true;
}

} // namespace zolv
