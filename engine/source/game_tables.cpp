// game_tables.cpp: tables in memory.
#include "engine/source/game_tables.h"

#include "engine/database/table.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zolv {

// Stores each table as rows of values that match the columns by position, and finds fields by
// name. m_columns and m_kinds change together, while m_defaults is a copy that AppendRow builds
// when needed and a change of columns drops. FieldMark, Get and ColumnIndex allow for short rows
// and unknown names, so callers need not test for them first.
SourceMark TableRow::FieldMark(std::size_t column) const
{
    if (column < fieldMarks.size() && fieldMarks[column].Known())
        return fieldMarks[column];
    return mark;
}

// Only the address of def is kept, so the definition must outlive the table.
TableData::TableData(const TableDef& def) : m_def(&def)
{
    for (const FieldDef& field : DefaultFileFields(def)) {
        m_columns.emplace_back(field.name);
        m_kinds.push_back(field.kind);
    }
}

int TableData::ColumnIndex(std::string_view name) const
{
    // The checks ask for a few names a great many times, mostly written out in the code: the column last
    // found for the same text at the same place is tried first. Each thread remembers its own.
    struct Hint {
        // table and name are only compared, never followed, so a hint may outlast what they
        // pointed to.
        const TableData* table = nullptr;
        const char* name = nullptr;
        std::size_t size = 0;
        std::size_t column = 0;
    };
    thread_local std::array<Hint, 64> hints{};
    const std::uintptr_t place = reinterpret_cast<std::uintptr_t>(name.data()) ^ (reinterpret_cast<std::uintptr_t>(this) >> 4);
    // Names that share a slot overwrite each other's hint, which costs a search but never gives a
    // wrong column.
    Hint& hint = hints[(place >> 3) % hints.size()];
    // An address may come to hold other text, or the columns may change, so the hinted column must
    // still bear the name before it is used.
    if (hint.table == this && hint.name == name.data() && hint.size == name.size() && hint.column < m_columns.size() &&
        m_columns[hint.column] == name)
        return static_cast<int>(hint.column);
    const auto it = std::find(m_columns.begin(), m_columns.end(), name);
    if (it == m_columns.end())
        return -1;
    hint = {this, name.data(), name.size(), static_cast<std::size_t>(it - m_columns.begin())};
    return static_cast<int>(hint.column);
}

std::size_t TableData::AddColumn(const std::string& name, FieldKind kind)
{
    m_columns.push_back(name);
    m_kinds.push_back(kind);
    // The old defaults lack the new column; the next row with defaults makes them again.
    m_defaults.clear();
    for (TableRow& row : m_rows) {
        // The new value lines up with its column only if the row already had one for every earlier
        // column.
        row.values.emplace_back();
        row.fieldMarks.emplace_back();
    }
    return m_columns.size() - 1;
}

void TableData::ClearColumns()
{
    if (!m_rows.empty())
        return;
    m_columns.clear();
    m_kinds.clear();
    m_defaults.clear();
}

Value TableData::DefaultValue(std::size_t column) const
{
    if (IsFree())
        return {};
    if (m_def->id == TableId::V && m_columns[column] == "VUnused")
        return Value(-1);
    switch (m_kinds[column]) {
    case FieldKind::Integer:
        return Value(0);
    case FieldKind::Boolean:
        return Value(false);
    case FieldKind::Text:
    case FieldKind::Memo:
        return Value(std::string());
    case FieldKind::Picture:
        break;
    }
    return {};
}

// The reference points into m_rows, so a later append may invalidate it.
TableRow& TableData::AppendRow(SourceMark mark)
{
    // The defaults are made once for all rows.
    if (m_defaults.size() != m_columns.size()) {
        m_defaults.clear();
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            m_defaults.push_back(DefaultValue(i));
    }
    TableRow row;
    row.mark = mark;
    row.values = m_defaults;
    row.fieldMarks.resize(m_columns.size());
    m_rows.push_back(std::move(row));
    return m_rows.back();
}

// The row's length is not checked. It may come without field marks, as FieldMark then falls back
// on the row's mark.
TableRow& TableData::AppendRow(TableRow row)
{
    m_rows.push_back(std::move(row));
    return m_rows.back();
}

const Value& TableData::Get(const TableRow& row, std::string_view field) const
{
    // Shared by all failed lookups, so that a reference can be returned even when there is no
    // value.
    static const Value null;
    const int index = ColumnIndex(field);
    if (index < 0 || static_cast<std::size_t>(index) >= row.values.size())
        return null;
    return row.values[static_cast<std::size_t>(index)];
}

std::string TableData::KeyText(const TableRow& row) const
{
    std::string text;
    for (std::string_view field : SplitKeyList(m_def->key)) {
        if (!text.empty())
            text += ", ";
        text += std::string(field) + " " + Get(row, field).AsText();
    }
    return text;
}

GameTables::GameTables()
{
    // Get uses the TableId as an index, so the catalogue must list the tables in the order of that
    // enum.
    for (const TableDef& def : TableCatalogue())
        m_tables.emplace_back(def);
}

const TableDef* FindTableByLetters(std::string_view name)
{
    for (const TableDef& def : TableCatalogue()) {
        if (def.letters == name)
            return &def;
    }
    return nullptr;
}

} // namespace zolv
