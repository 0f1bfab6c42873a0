// procedure_rows.cpp: procedure rows in and out of table P.
#include "engine/source/procedure_rows.h"

#include <algorithm>

namespace zolv {

ProcedureRow ReadProcedureRow(const TableData& p, const TableRow& row)
{
    ProcedureRow r;
    r.gNum = p.Int(row, "GNum");
    r.gSeq = p.Int(row, "GSeq");
    r.gType = p.Int(row, "GType");
    r.gLevel = p.Int(row, "GLevel");
    r.gOper = p.Int(row, "GOper");
    r.gFunc = p.Int(row, "GFunc");
    static constexpr const char* parms[] = {"GParm0", "GParm1", "GParm2", "GParm3", "GParm4", "GParm5"};
    for (std::size_t i = 0; i < 6; ++i)
        r.gParm[i] = p.Int(row, parms[i]);
    r.gParent = p.Int(row, "GParent");
    r.mark = row.mark;
    return r;
}

std::map<std::int64_t, ProcedureRows> GroupProcedureRows(const TableData& p)
{
    std::map<std::int64_t, std::vector<std::size_t>> indexes;
    for (std::size_t i = 0; i < p.Rows().size(); ++i)
        indexes[p.Int(p.Rows()[i], "GNum")].push_back(i);
    std::map<std::int64_t, ProcedureRows> result;
    for (auto& [gNum, list] : indexes) {
        std::stable_sort(list.begin(), list.end(), [&p](std::size_t a, std::size_t b) {
            return p.Int(p.Rows()[a], "GSeq") < p.Int(p.Rows()[b], "GSeq");
        });
        ProcedureRows& group = result[gNum];
        for (std::size_t i : list) {
            group.rows.push_back(ReadProcedureRow(p, p.Rows()[i]));
            group.tableIndex.push_back(i);
        }
    }
    return result;
}

void AppendProcedureRow(TableData& p, const ProcedureRow& row)
{
    TableRow added;
    added.mark = row.mark;
    added.values = ProcedureRowValues(row);
    added.fieldMarks.assign(added.values.size(), row.mark);
    p.AppendRow(std::move(added));
}

} // namespace zolv
