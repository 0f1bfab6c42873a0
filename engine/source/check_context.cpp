// check_context.cpp: indexes of what a game holds, and the entry of the checker.
#include "engine/source/check_context.h"

#include "engine/source/source_checker.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <system_error>
#include <thread>

namespace zolv::check {

namespace {

// A whole number of a row by its column; 0 where the table lacks the field, as TableData::Int gives.
std::int64_t IntAt(const TableRow& row, int column)
{
    // A negative column means the field is missing. The column is also held against the row's own
    // length, so a row with too few values reads as 0 instead of past its end.
    return column >= 0 && static_cast<std::size_t>(column) < row.values.size()
        ? row.values[static_cast<std::size_t>(column)].AsInt()
        : 0;
}

// Collects the distinct values of one field. Duplicates fall together, and in a table that has
// rows but lacks the field the result is the single number 0.
std::set<std::int64_t> Numbers(const TableData& table, std::string_view field)
{
    const int column = table.ColumnIndex(field);
    std::vector<std::int64_t> numbers;
    numbers.reserve(table.Rows().size());
    for (const TableRow& row : table.Rows())
        numbers.push_back(IntAt(row, column));
    // From sorted input the set is built in linear time, without a tree search for each value.
    std::sort(numbers.begin(), numbers.end());
    return std::set<std::int64_t>(numbers.begin(), numbers.end());
}

std::set<std::pair<std::int64_t, std::int64_t>> Pairs(const TableData& table, std::string_view a, std::string_view b)
{
    const int first = table.ColumnIndex(a);
    const int second = table.ColumnIndex(b);
    std::set<std::pair<std::int64_t, std::int64_t>> pairs;
    for (const TableRow& row : table.Rows())
        pairs.insert({IntAt(row, first), IntAt(row, second)});
    return pairs;
}

// The tuple keeps the order of the field names given, so a lookup must list its values in that
// same order.
template <std::size_t N>
std::set<std::array<std::int64_t, N>> Tuples(const TableData& table, const std::array<std::string_view, N>& fields)
{
    // Column positions are looked up once per field here, not again for each row.
    std::array<int, N> columns{};
    for (std::size_t i = 0; i < N; ++i)
        columns[i] = table.ColumnIndex(fields[i]);
    std::vector<std::array<std::int64_t, N>> tuples;
    tuples.reserve(table.Rows().size());
    for (const TableRow& row : table.Rows()) {
        std::array<std::int64_t, N> tuple{};
        for (std::size_t i = 0; i < N; ++i)
            tuple[i] = IntAt(row, columns[i]);
        tuples.push_back(tuple);
    }
    std::sort(tuples.begin(), tuples.end());
    return std::set<std::array<std::int64_t, N>>(tuples.begin(), tuples.end());
}

} // namespace

// Reads the tables once and builds every index the checks look numbers up in.
CheckContext::CheckContext(const GameTables& tables) : m_tables(tables)
{
    auto index = std::make_shared<Indexes>();
    index->messages = Numbers(tables.Get(TableId::M), "MsgNum");
    index->procedureRows = Numbers(tables.Get(TableId::P), "GNum");
    index->rooms = Numbers(tables.Get(TableId::R), "RNum");
    index->objects = Numbers(tables.Get(TableId::O), "ONum");
    index->scenery = Numbers(tables.Get(TableId::S), "SNum");
    index->people = Numbers(tables.Get(TableId::Pp), "PNum");
    index->layers = Pairs(tables.Get(TableId::VH), "VNum", "VLayer");
    index->responses = Numbers(tables.Get(TableId::T), "TNum");
    index->comments = Pairs(tables.Get(TableId::C), "CNum", "CType");
    index->globals = Numbers(tables.Get(TableId::GV), "GVNum");
    index->attributes = Tuples<4>(tables.Get(TableId::A), {"ANum", "AClass", "AType", "AValue"});
    index->values = Tuples<3>(tables.Get(TableId::V), {"INum", "IType", "VerbNum"});
    index->choices = Tuples<3>(tables.Get(TableId::Vc), {"VNum", "VLayer", "VChoice"});
    // Starts from the numbers that have rows in P and adds those of Ph. With 3, 3, 5 in P and 5, 7
    // in Ph, procedureRows holds 3 and 5 while procedures holds 3, 5 and 7.
    index->procedures = index->procedureRows;
    for (std::int64_t n : Numbers(tables.Get(TableId::Ph), "GNum"))
        index->procedures.insert(n);
    m_index = std::move(index);
}

// Takes indexes already built, so no table is read again; the shared pointer keeps them alive
// while a context holds them.
CheckContext::CheckContext(const GameTables& tables, std::shared_ptr<const Indexes> indexes)
    : m_tables(tables), m_index(std::move(indexes))
{
}

// The row counts from 0. A row past the end still gives a problem, with table, field and message
// only, which suits a complaint about the table as a whole.
void CheckContext::Report(TableId table, std::size_t row, std::string_view field, const std::string& message)
{
    const TableData& data = m_tables.Get(table);
    Problem problem;
    problem.table = std::string(data.Def().letters);
    problem.field = std::string(field);
    problem.message = message;
    if (row < data.Rows().size()) {
        const TableRow& r = data.Rows()[row];
        const int column = data.ColumnIndex(field);
        // Points at the field itself where the table has it, otherwise at the row.
        problem.mark = column >= 0 ? r.FieldMark(static_cast<std::size_t>(column)) : r.mark;
        // Problems number rows from 1, so index 0 is reported as row 1.
        problem.row = static_cast<int>(row + 1);
        problem.key = data.KeyText(r);
    }
    m_problems.push_back(std::move(problem));
}

// The type picks the index: 1 objects, 2 scenery, 3 people, 4 rooms. Any other type, 0 included,
// counts as no such item.
bool CheckContext::HasItem(std::int64_t number, std::int64_t type) const
{
    switch (type) {
    case 1:
        return m_index->objects.count(number) != 0;
    case 2:
        return m_index->scenery.count(number) != 0;
    case 3:
        return m_index->people.count(number) != 0;
    case 4:
        return HasRoom(number);
    default:
        return false;
    }
}

// With 1, 9 and 12 the text is "must be from 1 to 9 (is 12)".
std::string RangeMessage(std::int64_t low, std::int64_t high, std::int64_t value)
{
    return "must be from " + std::to_string(low) + " to " + std::to_string(high) + " (is " + std::to_string(value) +
        ")";
}

} // namespace zolv::check

namespace zolv {

namespace {

// Compared with the rows of all tables together, not of a single one.
constexpr std::size_t kRowsForThreads = 5000;

std::size_t RowCount(const GameTables& tables)
{
    std::size_t rows = 0;
    for (const TableData& table : tables.All())
        rows += table.Rows().size();
    return rows;
}

} // namespace

std::vector<Problem> CheckGame(const GameTables& tables)
{
    // The passes only read the tables and the indexes: they run side by side, each with its own problems,
    // which are then put together in the order of the passes.
    using Pass = void (*)(check::CheckContext&);
    static constexpr Pass kPasses[] = {check::CheckKeys,          check::CheckRanges, check::CheckLinks,
                                       check::CheckConversations, check::CheckMap,    check::CheckProcedures};
    const check::CheckContext shared(tables);
    // Filled completely before a thread starts: the threads hold references to its elements, and a
    // later push_back could move them.
    std::vector<check::CheckContext> contexts;
    for (std::size_t i = 0; i < std::size(kPasses); ++i)
        contexts.push_back(shared.Pass());
    // A small game is checked faster than threads start.
    const bool aside = RowCount(tables) >= kRowsForThreads;
    std::vector<std::thread> threads;
    try {
        // The last pass, the procedures, takes longest: it runs here.
        for (std::size_t i = 0; aside && i + 1 < std::size(kPasses); ++i)
            threads.emplace_back(kPasses[i], std::ref(contexts[i]));
    } catch (const std::system_error&) {
        // The passes without a thread run here.
    }
    // Picks up at the first pass that got no thread. That is all six for a small game, only the
    // last when five threads started, and passes 2 to 5 when the third thread failed to start.
    for (std::size_t i = threads.size(); i < std::size(kPasses); ++i)
        kPasses[i](contexts[i]);
    // Joining comes before the problems are taken, since a pass may still be adding to its
    // context; destroying an unjoined thread would also end the program.
    for (std::thread& thread : threads)
        thread.join();
    std::vector<Problem> problems;
    for (check::CheckContext& context : contexts) {
        for (Problem& problem : context.Take())
            problems.push_back(std::move(problem));
    }
    // The list arrives here in pass order whichever thread finished first, so the sort gets the
    // same input on every run.
    SortProblems(problems);
    return problems;
}

} // namespace zolv
