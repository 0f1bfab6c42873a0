// check_context.cpp: indexes of what a game holds, and the entry of the checker.
#include "engine/source/check_context.h"

#include "engine/source/source_checker.h"

namespace zolv::check {

namespace {

std::set<std::int64_t> Numbers(const TableData& table, std::string_view field)
{
    std::set<std::int64_t> numbers;
    for (const TableRow& row : table.Rows())
        numbers.insert(table.Int(row, field));
    return numbers;
}

std::set<std::pair<std::int64_t, std::int64_t>> Pairs(const TableData& table, std::string_view a, std::string_view b)
{
    std::set<std::pair<std::int64_t, std::int64_t>> pairs;
    for (const TableRow& row : table.Rows())
        pairs.insert({table.Int(row, a), table.Int(row, b)});
    return pairs;
}

template <std::size_t N>
std::set<std::array<std::int64_t, N>> Tuples(const TableData& table, const std::array<std::string_view, N>& fields)
{
    std::set<std::array<std::int64_t, N>> tuples;
    for (const TableRow& row : table.Rows()) {
        std::array<std::int64_t, N> tuple{};
        for (std::size_t i = 0; i < N; ++i)
            tuple[i] = table.Int(row, fields[i]);
        tuples.insert(tuple);
    }
    return tuples;
}

} // namespace

CheckContext::CheckContext(const GameTables& tables)
    : m_tables(tables),
      m_messages(Numbers(tables.Get(TableId::M), "MsgNum")),
      m_procedureRows(Numbers(tables.Get(TableId::P), "GNum")),
      m_rooms(Numbers(tables.Get(TableId::R), "RNum")),
      m_objects(Numbers(tables.Get(TableId::O), "ONum")),
      m_scenery(Numbers(tables.Get(TableId::S), "SNum")),
      m_people(Numbers(tables.Get(TableId::Pp), "PNum")),
      m_layers(Pairs(tables.Get(TableId::VH), "VNum", "VLayer")),
      m_responses(Numbers(tables.Get(TableId::T), "TNum")),
      m_comments(Pairs(tables.Get(TableId::C), "CNum", "CType")),
      m_globals(Numbers(tables.Get(TableId::GV), "GVNum")),
      m_attributes(Tuples<4>(tables.Get(TableId::A), {"ANum", "AClass", "AType", "AValue"})),
      m_values(Tuples<3>(tables.Get(TableId::V), {"INum", "IType", "VerbNum"})),
      m_choices(Tuples<3>(tables.Get(TableId::Vc), {"VNum", "VLayer", "VChoice"}))
{
    m_procedures = m_procedureRows;
    for (std::int64_t n : Numbers(tables.Get(TableId::Ph), "GNum"))
        m_procedures.insert(n);
}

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
        problem.mark = column >= 0 ? r.FieldMark(static_cast<std::size_t>(column)) : r.mark;
        problem.row = static_cast<int>(row + 1);
        problem.key = data.KeyText(r);
    }
    m_problems.push_back(std::move(problem));
}

bool CheckContext::HasItem(std::int64_t number, std::int64_t type) const
{
    switch (type) {
    case 1:
        return m_objects.count(number) != 0;
    case 2:
        return m_scenery.count(number) != 0;
    case 3:
        return m_people.count(number) != 0;
    case 4:
        return HasRoom(number);
    default:
        return false;
    }
}

std::string RangeMessage(std::int64_t low, std::int64_t high, std::int64_t value)
{
    return "must be from " + std::to_string(low) + " to " + std::to_string(high) + " (is " + std::to_string(value) +
        ")";
}

} // namespace zolv::check

namespace zolv {

std::vector<Problem> CheckGame(const GameTables& tables)
{
    check::CheckContext context(tables);
    check::CheckKeys(context);
    check::CheckRanges(context);
    check::CheckLinks(context);
    check::CheckConversations(context);
    check::CheckMap(context);
    check::CheckProcedures(context);
    std::vector<Problem> problems = context.Take();
    SortProblems(problems);
    return problems;
}

} // namespace zolv
