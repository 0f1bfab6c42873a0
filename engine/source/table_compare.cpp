// table_compare.cpp: comparing game tables row by row.
#include "engine/source/table_compare.h"

#include <algorithm>

namespace zolv {

namespace {

// Finds the first place where two sets of game tables differ and reports it as a sentence. Tables
// are taken in pairs, and for each pair the column lists, then the row counts, then the values are
// compared. Rows are put in key order first, so where a table has a key the order they are stored
// in does not count.
std::vector<const TableRow*> InKeyOrder(const TableData& table)
{
    std::vector<const TableRow*> rows;
    for (const TableRow& row : table.Rows())
        rows.push_back(&row);
    const std::vector<std::string_view> key = SplitKeyList(table.Def().key);
    if (key.empty())
        return rows;
    // Stable, so rows with equal keys stay in stored order.
    std::stable_sort(rows.begin(), rows.end(), [&](const TableRow* a, const TableRow* b) {
        for (std::string_view field : key) {
            const std::int64_t x = table.Int(*a, field);
            const std::int64_t y = table.Int(*b, field);
            if (x != y)
                return x < y;
        }
        return false;
    });
    return rows;
}

std::string Describe(const Value& v)
{
    if (v.IsNull())
        return "null";
    if (v.IsBlob())
        return std::to_string(v.AsBlob().size()) + " bytes";
    // Quoted, so that the text '12' and the number 12 read differently in a report.
    if (v.IsText())
        return "'" + v.AsText() + "'";
    return v.AsText();
}

} // namespace

std::string FirstTableDifference(const GameTables& a, const GameTables& b)
{
    for (std::size_t t = 0; t < a.All().size(); ++t) {
        const TableData& x = a.All()[t];
        // Tables are paired by position, so both sets must list them in the same order.
        const TableData& y = b.All()[t];
        const std::string name(x.Def().letters);
        // The loops below match values by column index, which needs identical column lists.
        if (x.Columns() != y.Columns())
            return "table " + name + ": the columns differ";
        // Equal counts also keep ys[r] in range below.
        if (x.Rows().size() != y.Rows().size())
            return "table " + name + ": " + std::to_string(x.Rows().size()) + " rows against " +
                std::to_string(y.Rows().size());
        const std::vector<const TableRow*> xs = InKeyOrder(x);
        const std::vector<const TableRow*> ys = InKeyOrder(y);
        for (std::size_t r = 0; r < xs.size(); ++r) {
            for (std::size_t c = 0; c < x.Columns().size(); ++c) {
                if (!(xs[r]->values[c] == ys[r]->values[c]))
                    return "table " + name + ", row " + std::to_string(r + 1) + " in key order, " + x.Columns()[c] +
                        ": " + Describe(xs[r]->values[c]) + " against " + Describe(ys[r]->values[c]);
            }
        }
    }
    return {};
}

} // namespace zolv
