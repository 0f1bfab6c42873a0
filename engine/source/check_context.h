// check_context.h: what the checks of a game share: the tables, indexes of what exists, the problems found.
#pragma once

#include "engine/procedures/procedure_catalogue.h"
#include "engine/source/game_tables.h"
#include "engine/source/problem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zolv::check {

class CheckContext {
public:
    explicit CheckContext(const GameTables& tables);
    // A context for another pass of the checks, which may run beside this one: the same tables and
    // indexes, no problems yet.
    CheckContext Pass() const { return CheckContext(m_tables, m_index); }

    const GameTables& Tables() const { return m_tables; }
    const TableData& Get(TableId id) const { return m_tables.Get(id); }

    // A problem of one field of a row; the field's mark when it was written, else the row's.
    void Report(TableId table, std::size_t row, std::string_view field, const std::string& message);
    std::vector<Problem> Take() { return std::move(m_problems); }

    bool HasMessage(std::int64_t number) const { return m_index->messages.count(number) != 0; }
    // A procedure exists when table P has rows for it or Ph a header.
    bool HasProcedure(std::int64_t number) const { return m_index->procedures.count(number) != 0; }
    bool HasProcedureRows(std::int64_t number) const { return m_index->procedureRows.count(number) != 0; }
    // A real room: a row of R with RNum 3 or more.
    bool HasRoom(std::int64_t number) const { return number >= 3 && m_index->rooms.count(number) != 0; }
    // An item of type 1 object, 2 scenery, 3 person or 4 room.
    bool HasItem(std::int64_t number, std::int64_t type) const;
    bool HasLayer(std::int64_t conversation, std::int64_t layer) const
    {
        return m_index->layers.count({conversation, layer}) != 0;
    }
    bool HasResponse(std::int64_t number) const { return m_index->responses.count(number) != 0; }
    bool HasComment(std::int64_t cNum, std::int64_t cType) const { return m_index->comments.count({cNum, cType}) != 0; }
    // Any row of R, the settings rows below 1 included.
    bool HasRRow(std::int64_t rNum) const { return m_index->rooms.count(rNum) != 0; }
    bool HasGlobal(std::int64_t number) const { return m_index->globals.count(number) != 0; }
    bool HasAttribute(std::int64_t aNum, std::int64_t aClass, std::int64_t aType, std::int64_t aValue) const
    {
        return m_index->attributes.count({aNum, aClass, aType, aValue}) != 0;
    }
    bool HasValueRow(std::int64_t iNum, std::int64_t iType, std::int64_t verbNum) const
    {
        return m_index->values.count({iNum, iType, verbNum}) != 0;
    }
    bool HasChoice(std::int64_t conversation, std::int64_t layer, std::int64_t choice) const
    {
        return m_index->choices.count({conversation, layer, choice}) != 0;
    }

private:
    // What exists, made once and shared by the contexts of all passes.
    struct Indexes {
        std::set<std::int64_t> messages;
        std::set<std::int64_t> procedures;
        std::set<std::int64_t> procedureRows;
        std::set<std::int64_t> rooms;
        std::set<std::int64_t> objects;
        std::set<std::int64_t> scenery;
        std::set<std::int64_t> people;
        std::set<std::pair<std::int64_t, std::int64_t>> layers;
        std::set<std::int64_t> responses;
        std::set<std::pair<std::int64_t, std::int64_t>> comments;
        std::set<std::int64_t> globals;
        std::set<std::array<std::int64_t, 4>> attributes;
        std::set<std::array<std::int64_t, 3>> values;
        std::set<std::array<std::int64_t, 3>> choices;
    };

    CheckContext(const GameTables& tables, std::shared_ptr<const Indexes> indexes);

    const GameTables& m_tables;
    std::shared_ptr<const Indexes> m_index;
    std::vector<Problem> m_problems;
};

/** A problem with one parameter of a check or action row. */
struct ParameterProblem {
    int parameter = 0;
    std::string message;
};

// The parameters of a check or action row that name rows that do not exist or lie outside their range.
std::vector<ParameterProblem> CheckParameters(const CheckContext& context, const ProcedureCode& code,
                                              const ParameterValues& values);

// "must be from 1 to 10 (is 11)"
std::string RangeMessage(std::int64_t low, std::int64_t high, std::int64_t value);

void CheckKeys(CheckContext& context);
void CheckRanges(CheckContext& context);
void CheckLinks(CheckContext& context);
void CheckConversations(CheckContext& context);
void CheckMap(CheckContext& context);
void CheckProcedures(CheckContext& context);

} // namespace zolv::check
