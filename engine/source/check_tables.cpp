// check_tables.cpp: unique keys, field widths and the ranges of codes.
#include "engine/source/check_context.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string_view>
#include <utility>

namespace zolv::check {

namespace {

// Tests the rows of the loaded tables against fixed rules and passes each breach to the context's
// Report, then carries on with the next row. CheckKeys looks for rows that share a key.
// CheckRanges runs three stages in turn: the width of integer fields, the codes whose limits hold
// for a whole column, and last the rules where one field of a row decides what another may hold.
// Rows are handed to Report as indexes from 0.
struct CodeRange {
    TableId table;
    std::string_view field;
    std::int64_t low;
    std::int64_t high;
};

// Doubles as the mark for "no upper limit": CheckRanges words a range that ends here as "must be
// -1 or more" instead of naming both ends.
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// Codes that hold in every row of their table.
constexpr CodeRange kCodeRanges[] = {
    {TableId::X, "XNum", 1, 10},      {TableId::X, "XType", 0, 5},     {TableId::X, "XVis", 0, 3},
    {TableId::X, "XStatus", 0, 2},    {TableId::R, "RStatus", 0, 3},   {TableId::R, "RDrawType", 0, 2},
    {TableId::V, "IType", 1, 4},      {TableId::V, "VerbNum", 1, 17},  {TableId::U, "IType", 1, 4},
    {TableId::U, "TargType", 1, 4},   {TableId::A, "AClass", 1, 4},    {TableId::A, "AType", 1, 4},
    {TableId::P, "GType", 1, 13},     {TableId::Pp, "PLastDir", 0, 10}, {TableId::Vc, "VCType", 0, 4},
    {TableId::Vc, "VCFreq", 0, 3},    {TableId::T, "TFollow", -1, kMaxInt}, {TableId::VH, "VLayer", 0, kMaxInt},
    {TableId::GV, "GVVal", -32767, 32767},
};

// Objects, scenery and people are copied into memory tables of 16-bit fields.
bool IsSmallIntegerTable(TableId id)
{
    return id == TableId::O || id == TableId::S || id == TableId::Pp;
}

// Values are read as 64-bit integers, so one too wide for its field is still seen whole. 40000 is
// reported in table O, where the limit is 32767, and passes in table R.
void CheckWidths(CheckContext& context, const TableData& table)
{
    if (table.IsFree())
        return;
    const bool small = IsSmallIntegerTable(table.Def().id);
    const std::int64_t low = small ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
    const std::int64_t high = small ? std::numeric_limits<std::int16_t>::max() : kMaxInt;
    for (std::size_t r = 0; r < table.Rows().size(); ++r) {
        const TableRow& row = table.Rows()[r];
        // A row can hold fewer values than the table has columns, as TableData takes ready-made
        // rows without checking their length; both bounds are needed.
        for (std::size_t c = 0; c < table.Columns().size() && c < row.values.size(); ++c) {
            if (table.Kind(c) != FieldKind::Integer || !row.values[c].IsInt())
                continue;
            const std::int64_t v = row.values[c].AsInt();
            if (v < low || v > high)
                context.Report(table.Def().id, r, table.Columns()[c],
                               RangeMessage(low, high, v) + (small ? ", a small integer" : ""));
        }
    }
}

// RNum decides which rule applies: below -5 the number itself is reported, from 3 upwards the map
// level is tested, and the numbers between get no test here.
void CheckRoomNumbers(CheckContext& context)
{
    const TableData& rooms = context.Get(TableId::R);
    for (std::size_t r = 0; r < rooms.Rows().size(); ++r) {
        const TableRow& row = rooms.Rows()[r];
        const std::int64_t number = rooms.Int(row, "RNum");
        // Rows 1 and 2 are no rooms but name the Inventory and Limbo for the lists and reports.
        if (number < -5)
            context.Report(TableId::R, r, "RNum", "map level rows are -1 to -5 (is " + std::to_string(number) + ")");
        else if (number >= 3) {
            const std::int64_t level = rooms.Int(row, "MLevel");
            // MDrawType 2 frees a room from the level rule. RNum 7 with MLevel 0 is reported when
            // MDrawType is 0 and passes when it is 2.
            if ((level < 1 || level > 5) && rooms.Int(row, "MDrawType") != 2)
                context.Report(TableId::R, r, "MLevel", "a room stands on map level 1 to 5 (is " +
                                                            std::to_string(level) + "), else it is never drawn");
        }
    }
}

// These limits depend on a second field of the row, which a CodeRange can't express.
void CheckValueCodes(CheckContext& context)
{
    const TableData& verbs = context.Get(TableId::V);
    for (std::size_t r = 0; r < verbs.Rows().size(); ++r) {
        const TableRow& row = verbs.Rows()[r];
        const std::int64_t value = verbs.Int(row, "ProgNum");
        // ProgNum is held to -1 to 1 only beside VerbNum 16: the value 2 is reported there, but
        // passes beside VerbNum 15.
        if (verbs.Int(row, "VerbNum") == 16 && (value < -1 || value > 1))
            context.Report(TableId::V, r, "ProgNum", "an attitude " + RangeMessage(-1, 1, value));
    }
    const TableData& attributes = context.Get(TableId::A);
    for (std::size_t r = 0; r < attributes.Rows().size(); ++r) {
        const TableRow& row = attributes.Rows()[r];
        const std::int64_t type = attributes.Int(row, "AType");
        // The two tests are independent, so a row with AType 4, ANum 5 and AClass 1 is reported
        // twice, once per field.
        if ((type == 3 || type == 4) && attributes.Int(row, "ANum") != 0)
            context.Report(TableId::A, r, "ANum", "property and knowledge rows (AType 3 and 4) have ANum 0");
        if (type == 4 && attributes.Int(row, "AClass") != 3)
            context.Report(TableId::A, r, "AClass", "knowledge rows (AType 4) are for people: AClass 3");
    }
}

} // namespace

// Sorts row indexes by key so that equal keys become neighbours, then walks the runs. With the
// keys 7, 3, 7, 7 the order is 1, 0, 2, 3, and rows 2 and 3 are both paired with row 0.
void CheckKeys(CheckContext& context)
{
    for (const TableData& table : context.Tables().All()) {
        const std::vector<std::string_view> key = SplitKeyList(table.Def().key);
        // Besides having nothing to compare, an empty key would break key.front() in the report
        // below.
        if (key.empty())
            continue;
        // The rows in key order find the repeats; each is reported, in row order, with the first row of its key.
        std::vector<int> columns;
        for (std::string_view field : key)
            columns.push_back(table.ColumnIndex(field));
        const auto& rows = table.Rows();
        // A key field that the table lacks, or that a short row does not reach, counts as 0, so
        // such rows can still match on it.
        const auto value = [&](std::size_t r, std::size_t k) {
            const int c = columns[k];
            return c >= 0 && static_cast<std::size_t>(c) < rows[r].values.size()
                ? rows[r].values[static_cast<std::size_t>(c)].AsInt()
                : 0;
        };
        // All keys lie in one flat array, row after row: with a key of two fields, row 3 starts at
        // index 6. The sort then compares plain integers without going back to the rows.
        std::vector<std::int64_t> keys(rows.size() * key.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t k = 0; k < key.size(); ++k)
                keys[r * key.size() + k] = value(r, k);
        }
        const auto keyOf = [&](std::size_t r) {
            return std::basic_string_view<std::int64_t>(keys.data() + r * key.size(), key.size());
        };
        std::vector<std::size_t> order(rows.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Stability keeps equal keys in table order, so the first index of each run is its lowest
        // row. Every keyOf call makes a new view, but the iterators point into keys, which is why
        // begin and end of separate calls fit together.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::lexicographical_compare(keyOf(a).begin(), keyOf(a).end(), keyOf(b).begin(), keyOf(b).end());
        });
        std::vector<std::pair<std::size_t, std::size_t>> repeats; // (row, first row of its key)
        // first is a position in order, not a row number. Tables with no row or one row skip the
        // loop.
        for (std::size_t i = 1, first = 0; i < order.size(); ++i) {
            if (std::equal(keyOf(order[i]).begin(), keyOf(order[i]).end(), keyOf(order[first]).begin()))
                repeats.emplace_back(order[i], order[first]);
            else
                first = i;
        }
        // The pairs come out grouped by key; sorting them by their first member brings back the
        // table's row order.
        std::sort(repeats.begin(), repeats.end());
        for (const auto& [r, first] : repeats)
            context.Report(table.Def().id, r, key.front(),
                           "duplicate key: row " + std::to_string(first + 1) + " has the same " +
                               std::string(table.Def().key));
    }
}

// The stages do not exclude each other: an integer PLastDir of 40000 in table Pp fails both the
// width test and its code range, and is passed to Report by each.
void CheckRanges(CheckContext& context)
{
    for (const TableData& table : context.Tables().All())
        CheckWidths(context, table);
    for (const CodeRange& range : kCodeRanges) {
        const TableData& table = context.Get(range.table);
        for (std::size_t r = 0; r < table.Rows().size(); ++r) {
            const std::int64_t v = table.Int(table.Rows()[r], range.field);
            if (v < range.low || v > range.high)
                context.Report(range.table, r, range.field,
                               range.high == kMaxInt ? "must be " + std::to_string(range.low) + " or more (is " +
                                       std::to_string(v) + ")"
                                                     : RangeMessage(range.low, range.high, v));
        }
    }
    CheckRoomNumbers(context);
    CheckValueCodes(context);
}

} // namespace zolv::check
