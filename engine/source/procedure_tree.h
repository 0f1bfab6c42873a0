// procedure_tree.h: procedures as trees of statements and checks, and the rows of table P they stand for.
#pragma once

#include "engine/database/value.h"
#include "engine/procedures/procedure_codes.h"
#include "engine/source/problem.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zolv {

using Parameters = std::array<std::int64_t, 6>;

/** A check, a bracketed group of checks, or a connective word between checks. */
struct CheckNode {
    enum class Kind { Check, Group, Connective };
    Kind kind = Kind::Check;
    std::int64_t code = 0;
    Parameters p{};
    /** kOperAnd or kOperOr. */
    std::int64_t oper = kOperAnd;
    /** The checks of a group. */
    std::vector<CheckNode> children;
    SourceMark mark;
};

/** An action, a condition (checks, then, else) or a loop (repeat, until checks). */
struct StatementNode {
    enum class Kind { Action, Condition, Loop };
    Kind kind = Kind::Action;
    std::int64_t code = 0;
    Parameters p{};
    /** The IF checks of a condition, the UNTIL checks of a loop. */
    std::vector<CheckNode> checks;
    /** The THEN part of a condition, the REPEAT part of a loop. */
    std::vector<StatementNode> first;
    /** The ELSE part of a condition. */
    std::vector<StatementNode> second;
    SourceMark mark;
};

struct ProcedureTree {
    std::int64_t gNum = 0;
    std::string title;
    std::vector<StatementNode> body;
    SourceMark mark;
};

/** One row of table P. */
struct ProcedureRow {
    std::int64_t gNum = 0;
    std::int64_t gSeq = 0;
    std::int64_t gType = 0;
    std::int64_t gLevel = 0;
    std::int64_t gOper = 0;
    std::int64_t gFunc = 0;
    Parameters gParm{};
    std::int64_t gParent = -1;
    SourceMark mark;

    bool SameFields(const ProcedureRow& other) const;
};

/**
 * The rows of a procedure as the runner expects them: numbered from GSeq 0,
 * the top level at GLevel 0, each row's children right after it one level
 * deeper, GParent the GSeq of the parent row (-1 at the top level). An empty
 * THEN, ELSE or REPEAT part gets one "[No Action]" action (code 0).
 */
std::vector<ProcedureRow> BuildProcedureRows(const ProcedureTree& tree);

/** The result of reading rows back into a tree. */
struct TreeParse {
    bool ok = false;
    std::vector<StatementNode> body;
    /** Index (into the rows given) of the row at which the rows stop forming a tree. */
    std::size_t errorRow = 0;
    std::string error;
};

/**
 * Reads the rows of one procedure, in GSeq order, back into a tree. The first
 * row's level is taken as the top level. Only the nesting and the kinds are
 * examined; GSeq, GParent and the operators of structural rows are not.
 */
TreeParse ParseProcedureRows(const std::vector<ProcedureRow>& rows);

/**
 * The operator a check or group of this list takes in the tree form when it
 * gives none: the word of the list's first connective, AND without one.
 */
std::int64_t DefaultOperator(const std::vector<CheckNode>& checks);

/** The word for a row kind in messages ("condition", "IF"). */
std::string_view RowKindName(std::int64_t gType);

/** The values of a row in the field order of table P. */
std::vector<Value> ProcedureRowValues(const ProcedureRow& row);

} // namespace zolv
