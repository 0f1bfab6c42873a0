// procedure_rows.h: the procedure rows of table P grouped by procedure, and their place in the table.
#pragma once

#include "engine/source/game_tables.h"
#include "engine/source/procedure_tree.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zolv {

/** A procedure's rows in GSeq order, with each row's position in table P. */
struct ProcedureRows {
    std::vector<ProcedureRow> rows;
    std::vector<std::size_t> tableIndex;
};

/** The rows of table P by GNum, each procedure's rows in GSeq order (ties in table order). */
std::map<std::int64_t, ProcedureRows> GroupProcedureRows(const TableData& p);

/** A row of table P as its fields. */
ProcedureRow ReadProcedureRow(const TableData& p, const TableRow& row);

/** A row of table P made of a procedure row; each of its fields has the row's mark. */
TableRow ProcedureTableRow(const ProcedureRow& row);

/** Appends a row to table P with the row's mark on every field. */
void AppendProcedureRow(TableData& p, const ProcedureRow& row);

} // namespace zolv
