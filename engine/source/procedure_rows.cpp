// procedure_rows.cpp: procedure rows in and out of table P.
#include "engine/source/procedure_rows.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace zolv {

namespace {

// The columns of the fields of a procedure row, in ProcedureRow's order; -1 for a field the table lacks.
struct RowColumns {
    explicit RowColumns(const TableData& p)
    {
        static constexpr const char* kFields[] = {"GNum",   "GSeq",   "GType",  "GLevel", "GOper",  "GFunc",  "GParm0",
                                                  "GParm1", "GParm2", "GParm3", "GParm4", "GParm5", "GParent"};
        for (std::size_t i = 0; i < columns.size(); ++i)
            columns[i] = p.ColumnIndex(kFields[i]);
    }

    std::int64_t Get(const TableRow& row, std::size_t field) const
    {
        const int c = columns[field];
        return c >= 0 && static_cast<std::size_t>(c) < row.values.size() ? row.values[static_cast<std::size_t>(c)].AsInt()
                                                                         : 0;
    }

    ProcedureRow Read(const TableRow& row) const
    {
        ProcedureRow r;
        r.gNum = Get(row, 0);
        r.gSeq = Get(row, 1);
        r.gType = Get(row, 2);
        r.gLevel = Get(row, 3);
        r.gOper = Get(row, 4);
        r.gFunc = Get(row, 5);
        for (std::size_t i = 0; i < 6; ++i)
            r.gParm[i] = Get(row, 6 + i);
        r.gParent = Get(row, 12);
        r.mark = row.mark;
        return r;
    }

    std::array<int, 13> columns{};
};

} // namespace

ProcedureRow ReadProcedureRow(const TableData& p, const TableRow& row)
{
    return RowColumns(p).Read(row);
}

std::map<std::int64_t, ProcedureRows> GroupProcedureRows(const TableData& p)
{
    const RowColumns columns(p);
    // (GNum, GSeq, table position), sorted: each procedure's rows in GSeq order, ties in table order.
    std::vector<std::tuple<std::int64_t, std::int64_t, std::size_t>> order;
    order.reserve(p.Rows().size());
    for (std::size_t i = 0; i < p.Rows().size(); ++i)
        order.emplace_back(columns.Get(p.Rows()[i], 0), columns.Get(p.Rows()[i], 1), i);
    std::sort(order.begin(), order.end());
    std::map<std::int64_t, ProcedureRows> result;
    auto hint = result.end();
    for (const auto& [gNum, gSeq, i] : order) {
        if (hint == result.end() || hint->first != gNum)
            hint = result.emplace_hint(result.end(), gNum, ProcedureRows());
        hint->second.rows.push_back(columns.Read(p.Rows()[i]));
        hint->second.tableIndex.push_back(i);
    }
    return result;
}

TableRow ProcedureTableRow(const ProcedureRow& row)
{
    // No marks of its own: every field takes the row's, which saves a mark per field of a large table.
    TableRow made;
    made.mark = row.mark;
    made.values = ProcedureRowValues(row);
    return made;
}

void AppendProcedureRow(TableData& p, const ProcedureRow& row)
{
    p.AppendRow(ProcedureTableRow(row));
}

} // namespace zolv
