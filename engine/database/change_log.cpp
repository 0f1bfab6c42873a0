// change_log.cpp: recording the rows an action changes, and taking them as one record.
#include "engine/database/change_log.h"

#include "engine/database/game_database.h"

#include <utility>

namespace zolv {

namespace {

/** O, S and Pp only mirror the memory tables; their changes are the memory tables' changes. */
bool Mirrored(TableId id)
{
    return id == TableId::O || id == TableId::S || id == TableId::Pp;
}

// Counts the value array and the contents of texts and blobs on top of it; a missing row costs
// nothing here.
std::size_t ValuesBytes(const std::optional<std::vector<Value>>& values)
{
    if (!values)
        return 0;
    std::size_t bytes = values->size() * sizeof(Value);
    for (const Value& v : *values) {
        if (v.IsText())
            bytes += v.AsText().size();
        else if (v.IsBlob())
            bytes += v.AsBlob().size();
    }
    return bytes;
}

template <class RowT>
std::size_t RowBytes(const std::optional<RowT>& row)
{
    if (!row)
        return 0;
    std::size_t bytes = sizeof(RowT);
    // Walks the row's field descriptions and adds the text contents, which sizeof(RowT) does not
    // include.
    for (const auto& field : RowT::Fields()) {
        if (const auto* text = std::get_if<std::string RowT::*>(&field.member))
            bytes += ((*row).**text).size();
    }
    return bytes;
}

template <class RowT>
void TakeMemory(MemoryTable<RowT>& table, std::vector<MemoryRowChange<RowT>>& out)
{
    // Each before image is paired with the row as it is now; a key no longer found gives no after
    // row, which means a removal.
    for (auto& [key, before] : table.TakeBeforeImages()) {
        const RowT* now = table.Find(key);
        std::optional<RowT> after = now ? std::optional<RowT>(*now) : std::nullopt;
        // Presence is compared first, so both rows exist when their values are compared. A row
        // moved from 3 to 5 and back to 3 drops out, as does one added and removed again.
        const bool same = before.has_value() == after.has_value() &&
            (!before || MemoryTable<RowT>::ToValues(*before) == MemoryTable<RowT>::ToValues(*after));
        if (!same)
            out.push_back({key, std::move(before), std::move(after)});
    }
}

// Swaps before and after but keeps the order, unlike the table rows in TurnChanges::Reversed.
template <class RowT>
std::vector<MemoryRowChange<RowT>> ReversedMemory(const std::vector<MemoryRowChange<RowT>>& changes)
{
    std::vector<MemoryRowChange<RowT>> reversed;
    reversed.reserve(changes.size());
    for (const auto& change : changes)
        reversed.push_back({change.key, change.after, change.before});
    return reversed;
}

} // namespace

std::size_t TurnChanges::Bytes() const
{
    std::size_t bytes = sizeof(TurnChanges);
    for (const TableRowChange& change : rows)
        bytes += sizeof(change) + ValuesBytes(change.before) + ValuesBytes(change.after);
    for (const auto& change : objects)
        bytes += sizeof(change) + RowBytes(change.before) + RowBytes(change.after);
    for (const auto& change : scenery)
        bytes += sizeof(change) + RowBytes(change.before) + RowBytes(change.after);
    for (const auto& change : people)
        bytes += sizeof(change) + RowBytes(change.before) + RowBytes(change.after);
    return bytes;
}

TurnChanges TurnChanges::Reversed() const
{
    TurnChanges reversed;
    // Later changes are undone first, so a row changed twice ends as it began.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        reversed.rows.push_back({it->table, it->rowId, it->after, it->before});
    reversed.objects = ReversedMemory(objects);
    reversed.scenery = ReversedMemory(scenery);
    reversed.people = ReversedMemory(people);
    return reversed;
}

// Stopping first throws away before images of an earlier recording. Table writes still wait for
// SetTablesRecorded, which this leaves as it was; the memory tables record from here on.
void ChangeLog::Start(GameDatabase& db)
{
    Stop(db);
    m_recording = true;
    ++m_round;
    MemoryTables& memory = db.Memory();
    memory.mtObj.SetRecording(true);
    memory.mtScen.SetRecording(true);
    memory.mtPpl.SetRecording(true);
}

void ChangeLog::Stop(GameDatabase& db)
{
    m_recording = false;
    // The round moves on whenever recording is switched or a new record begins, so a row told in
    // an earlier round does not pass for told in this one.
    ++m_round;
    for (auto& rows : m_before)
        rows.clear();
    MemoryTables& memory = db.Memory();
    memory.mtObj.SetRecording(false);
    memory.mtScen.SetRecording(false);
    memory.mtPpl.SetRecording(false);
}

void ChangeLog::Keep(Table& table, std::int64_t rowId, bool appended)
{
    if (!Recorded() || Mirrored(table.Def().id))
        return;
    auto& rows = m_before[static_cast<std::size_t>(table.Def().id)];
    // The first before image of a record wins. A later write finds values the action itself made,
    // and keeping those would undo only part of the way.
    if (rows.count(rowId) != 0)
        return;
    // Stays without a value for an appended row, so that the reversed change means taking the row
    // away.
    std::optional<std::vector<Value>> before;
    if (!appended) {
        if (auto row = table.RowById(rowId))
            before = row->Values();
    }
    rows.emplace(rowId, std::move(before));
}

void ChangeLog::RowChanging(Table& table, std::int64_t rowId)
{
    Keep(table, rowId, false);
}

void ChangeLog::RowAppended(Table& table, std::int64_t rowId)
{
    Keep(table, rowId, true);
}

// Has to be called while the rows are still there, because Keep reads each one's values back from
// the table.
void ChangeLog::TableEmptying(Table& table)
{
    if (!Recorded() || Mirrored(table.Def().id))
        return;
    for (const Row& row : table.Rows())
        Keep(table, row.RowId(), false);
}

// Closes the current record: pairs each kept before image with the row's present values, drops
// rows that ended as they began, and drains the memory tables too. Table rows come out in
// catalogue order, then by ascending row id. Without recording the result is empty.
TurnChanges ChangeLog::Take(GameDatabase& db)
{
    TurnChanges changes;
    if (!m_recording)
        return changes;
    ++m_round;
    for (const TableDef& def : TableCatalogue()) {
        auto& rows = m_before[static_cast<std::size_t>(def.id)];
        Table& table = db.Get(def.id);
        // A table closed since (the game left) cannot say how it was left.
        for (auto& [rowId, before] : rows) {
            if (!table.IsOpen())
                break;
            std::optional<std::vector<Value>> after;
            if (auto row = table.RowById(rowId))
                after = row->Values();
            // A row both appended and deleted since the last take has no value on either side, so
            // it is equal and left out.
            if (before != after)
                changes.rows.push_back({def.id, rowId, std::move(before), std::move(after)});
        }
        // Also runs after the break for a closed table, so its old before images cannot leak into
        // the next record.
        rows.clear();
    }
    MemoryTables& memory = db.Memory();
    TakeMemory(memory.mtObj, changes.objects);
    TakeMemory(memory.mtScen, changes.scenery);
    TakeMemory(memory.mtPpl, changes.people);
    return changes;
}

} // namespace zolv
