// game_tables.h: the nineteen game tables held in memory, each row with the place it came from.
#pragma once

#include "engine/database/table_catalogue.h"
#include "engine/database/value.h"
#include "engine/source/problem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zolv {

/** One row: a value per column of its table, and where the row and each field were written. */
struct TableRow {
    std::vector<Value> values;
    SourceMark mark;
    /** Per column; unknown for a field that was not written (it took its default). */
    std::vector<SourceMark> fieldMarks;

    /** The field's mark, or the row's when the field was not written. */
    SourceMark FieldMark(std::size_t column) const;
};

/**
 * The rows of one table with its columns: the catalogue's fields, or for the
 * free tables I and CL the fields the rows use.
 */
class TableData {
public:
    explicit TableData(const TableDef& def);

    const TableDef& Def() const { return *m_def; }
    bool IsFree() const { return m_def->fields.empty(); }
    const std::vector<std::string>& Columns() const { return m_columns; }
    FieldKind Kind(std::size_t column) const { return m_kinds[column]; }
    int ColumnIndex(std::string_view name) const;
    /** Adds a column to a free table (rows get null there); returns its index. */
    std::size_t AddColumn(const std::string& name, FieldKind kind);
    /** Removes all columns of a free table that has no rows yet. */
    void ClearColumns();

    /** The value a field takes when a row does not give it: 0, false or "", -1 for VUnused, null for pictures and free fields. */
    Value DefaultValue(std::size_t column) const;
    /** Appends a row holding the default of every column. */
    TableRow& AppendRow(SourceMark mark = {});
    /** Appends a row made whole, with a value for every column. */
    TableRow& AppendRow(TableRow row);

    std::vector<TableRow>& Rows() { return m_rows; }
    const std::vector<TableRow>& Rows() const { return m_rows; }

    /** A field of a row by name; null when the table has no such column. */
    const Value& Get(const TableRow& row, std::string_view field) const;
    std::int64_t Int(const TableRow& row, std::string_view field) const { return Get(row, field).AsInt(); }
    /** The key fields of the row with their values ("RNum 3, XNum 1"); empty for tables without a key. */
    std::string KeyText(const TableRow& row) const;

private:
    const TableDef* m_def;
    std::vector<std::string> m_columns;
    std::vector<FieldKind> m_kinds;
    std::vector<TableRow> m_rows;
    // The default of every column, made when the first row is appended.
    std::vector<Value> m_defaults;
};

/** All nineteen tables, indexed by TableId. */
class GameTables {
public:
    GameTables();

    TableData& Get(TableId id) { return m_tables[static_cast<std::size_t>(id)]; }
    const TableData& Get(TableId id) const { return m_tables[static_cast<std::size_t>(id)]; }
    std::vector<TableData>& All() { return m_tables; }
    const std::vector<TableData>& All() const { return m_tables; }

private:
    std::vector<TableData> m_tables;
};

/** The table whose letters are exactly name ("Vc", not "VC"); null if none. */
const TableDef* FindTableByLetters(std::string_view name);

} // namespace zolv
