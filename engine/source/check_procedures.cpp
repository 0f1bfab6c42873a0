// check_procedures.cpp: procedures the runner would stop with "Invalid Procedure", and their codes and links.
#include "engine/source/check_context.h"

#include "engine/source/procedure_rows.h"

namespace zolv::check {

namespace {

// Checks each procedure of table P, from single rows up to the tree they form. Numbering, codes
// and parameters are judged row by row; the rows the runner loads are then parsed, and a procedure
// that does not parse stops there, since the later steps need its tree. With a tree, the parent
// numbers are compared with a rebuilt copy, and a walk finds misplaced loop breaks and mixed
// operators. Problems found at a loaded row are traced back through two index lists to the row of
// P.
constexpr std::int64_t kLastCheckCode = 27;
constexpr std::int64_t kLastActionCode = 44;
constexpr std::int64_t kBreakLoop = 10;

// Rows of other types are left out before parsing, though their numbering is still checked.
bool IsLoaded(std::int64_t gType)
{
    return (gType >= 1 && gType <= 9) || gType == 12 || gType == 13;
}

const char* Parm(std::size_t i)
{
    static constexpr const char* names[] = {"GParm0", "GParm1", "GParm2", "GParm3", "GParm4", "GParm5"};
    return names[i];
}

// Holds one procedure while it is checked. The context and the rows are references and must
// outlive it; m_loadedIndex is filled during Run, so an object serves for one run.
class ProcedureCheck {
public:
    ProcedureCheck(CheckContext& context, std::int64_t gNum, const ProcedureRows& group)
        : m_context(context), m_gNum(gNum), m_group(group)
    {
    }

    void Run()
    {
        Numbering();
        for (std::size_t i = 0; i < m_group.rows.size(); ++i)
            Codes(i);
        std::vector<ProcedureRow> loaded;
        for (std::size_t i = 0; i < m_group.rows.size(); ++i) {
            if (IsLoaded(m_group.rows[i].gType)) {
                loaded.push_back(m_group.rows[i]);
                // Keeps the way back from a loaded row to its place in the group. With types 1, 10
                // and 5 the list becomes 0, 2, so an error at loaded row 1 is put on group row 2.
                m_loadedIndex.push_back(i);
            }
        }
        const TreeParse parse = ParseProcedureRows(loaded);
        if (!parse.ok) {
            Report(m_loadedIndex[parse.errorRow], "GLevel",
                   parse.error + "; the runner stops the procedure with \"Invalid Procedure\"");
            return;
        }
        Parents(loaded, parse.body);
        std::size_t at = 0;
        Statements(parse.body, false, at);
    }

private:
    void Report(std::size_t groupIndex, std::string_view field, const std::string& message)
    {
        // Takes an index into the group, not into P or the loaded rows. Callers holding a loaded
        // index must pass it through m_loadedIndex first.
        m_context.Report(TableId::P, m_group.tableIndex[groupIndex], field,
                         "procedure " + std::to_string(m_gNum) + ": " + message);
    }

    void Numbering()
    {
        // front() needs at least one row, so a group must not be empty.
        if (m_group.rows.front().gSeq != 0) {
            Report(0, "GSeq", "has no row at GSeq 0, so the runner loads nothing");
            return;
        }
        for (std::size_t i = 0; i < m_group.rows.size(); ++i) {
            if (m_group.rows[i].gSeq != static_cast<std::int64_t>(i)) {
                Report(i, "GSeq", "GSeq numbers must run from 0 without gaps (expected " + std::to_string(i) + ")");
                // Stops at the first break, because each later row would be off as well. GSeq 0,
                // 1, 3, 4 gives one problem, at the 3, with 2 expected; a repeated number is
                // caught the same way.
                return;
            }
        }
    }

    void Codes(std::size_t i)
    {
        const ProcedureRow& row = m_group.rows[i];
        // Code 28 of a check gives "must be from 0 to 27 (is 28)". The codes of checks and actions
        // are numbered apart, so each has its own limit.
        if (row.gType == static_cast<std::int64_t>(RowKind::Check) && (row.gFunc < 0 || row.gFunc > kLastCheckCode))
            Report(i, "GFunc", "a check code " + RangeMessage(0, kLastCheckCode, row.gFunc));
        if (row.gType == static_cast<std::int64_t>(RowKind::Action) && (row.gFunc < 0 || row.gFunc > kLastActionCode))
            Report(i, "GFunc", "an action code " + RangeMessage(0, kLastActionCode, row.gFunc));
        if ((row.gType == static_cast<std::int64_t>(RowKind::Check) ||
             row.gType == static_cast<std::int64_t>(RowKind::Group)) &&
            row.gOper != kOperAnd && row.gOper != kOperOr)
            Report(i, "GOper", "the operator of a check or group is 1 (and) or 2 (or), not " + std::to_string(row.gOper));
        if (row.gType == static_cast<std::int64_t>(RowKind::Loop) && row.gParm[5] != 0)
            Report(i, "GParm5", "a loop's GParm5 is its pass counter and should be 0 (is " +
                                    std::to_string(row.gParm[5]) + ")");
        if (row.gType == static_cast<std::int64_t>(RowKind::Action) ||
            row.gType == static_cast<std::int64_t>(RowKind::Check))
            Parameters(i);
    }

    // What each parameter names must exist, and lie in its range; the runner passes over it in silence otherwise.
    void Parameters(std::size_t i)
    {
        const ProcedureRow& row = m_group.rows[i];
        const bool action = row.gType == static_cast<std::int64_t>(RowKind::Action);
        const ProcedureCode* code = action ? FindActionCode(row.gFunc) : FindCheckCode(row.gFunc);
        // A code that is not in the catalogue has no parameter meanings to judge the values by.
        if (code == nullptr)
            return;
        for (const ParameterProblem& problem : CheckParameters(m_context, *code, row.gParm)) {
            const std::string_view name = code->parameters[static_cast<std::size_t>(problem.parameter)].name;
            Report(i, Parm(static_cast<std::size_t>(problem.parameter)),
                   std::string(action ? "action " : "check ") + std::to_string(row.gFunc) + " (" +
                       std::string(code->name) + "), " + std::string(name) + ": " + problem.message);
        }
    }

    // GParent is read only by the procedure viewer, but a wrong one shows the tree wrongly there.
    void Parents(const std::vector<ProcedureRow>& loaded, const std::vector<StatementNode>& body)
    {
        ProcedureTree tree;
        tree.body = body;
        // The parsed tree is written out as rows again, and those rows carry the right parents.
        // Row i of the copy must match loaded row i for the comparison to hold.
        const std::vector<ProcedureRow> rebuilt = BuildProcedureRows(tree);
        for (std::size_t i = 0; i < rebuilt.size() && i < loaded.size(); ++i) {
            const std::int64_t parent = rebuilt[i].gParent;
            if (parent < 0 && loaded[i].gParent >= 0)
                Report(m_loadedIndex[i], "GParent", "a top-level row has a negative GParent (is " +
                                                        std::to_string(loaded[i].gParent) + ")");
            // The rebuilt parent is a position among the loaded rows, while GParent stores a GSeq,
            // so it is translated first. If the loaded rows have GSeq 0, 2 and 3 and the third
            // belongs to the second, the parent is 1 and GParent should be 2.
            if (parent >= 0 && loaded[i].gParent != loaded[static_cast<std::size_t>(parent)].gSeq)
                Report(m_loadedIndex[i], "GParent", "GParent should be " +
                                                        std::to_string(loaded[static_cast<std::size_t>(parent)].gSeq) +
                                                        ", the GSeq of the row's parent (is " +
                                                        std::to_string(loaded[i].gParent) + ")");
        }
    }

    // Walks the tree in row order, so at is the index of each node's row among the loaded rows.
    void Statements(const std::vector<StatementNode>& list, bool inLoop, std::size_t& at)
    {
        for (const StatementNode& s : list) {
            // The row index is shared by reference through all the recursive calls, so each row of
            // the tree must advance it exactly once, in row order. A missed step would put later
            // problems on the wrong rows.
            const std::size_t self = at++;
            switch (s.kind) {
            case StatementNode::Kind::Action:
                if (s.code == kBreakLoop && !inLoop)
                    Report(m_loadedIndex[self], "GFunc",
                           "\"Break Loop\" outside a loop; the runner stops the procedure with \"Invalid Procedure\"");
                break;
            case StatementNode::Kind::Condition:
                // IF, THEN and ELSE have rows but no nodes, so they are counted by hand. With one
                // check and one action in each branch, the condition is row 0, the check 2, the
                // actions 4 and 6, and the index ends at 7.
                ++at; // IF
                Checks(s.checks, at);
                ++at; // THEN
                // A branch inherits inLoop, so a break inside a condition is accepted when a loop
                // surrounds it.
                Statements(s.first, inLoop, at);
                ++at; // ELSE
                Statements(s.second, inLoop, at);
                break;
            case StatementNode::Kind::Loop:
                ++at; // REPEAT
                // The loop's checks follow its body in the rows, so the body must be walked first.
                Statements(s.first, true, at);
                ++at; // UNTIL
                Checks(s.checks, at);
                break;
            }
        }
    }

    void Checks(const std::vector<CheckNode>& list, std::size_t& at)
    {
        // 0 means no check has been read yet in this group. Being local, it starts afresh for a
        // nested group, whose checks may use another operator than those around it.
        std::int64_t oper = 0;
        for (const CheckNode& c : list) {
            const std::size_t self = at++;
            if (c.kind == CheckNode::Kind::Connective) {
                // The viewer shows "AND" for 1 and "OR" for any other value; the runner never reads it.
                const bool shownOr = c.oper != kOperAnd;
                // A connective is compared with the check before it, and does not change the
                // operator carried on.
                if (oper != 0 && shownOr != (oper == kOperOr))
                    Report(m_loadedIndex[self], "GOper",
                           std::string("the connective shows ") + (shownOr ? "OR" : "AND") +
                               ", but the checks it joins are joined by " + (shownOr ? "AND" : "OR") +
                               ": the runner goes by the operators of the checks and only shows connectives");
                continue;
            }
            if (oper != 0 && c.oper != oper)
                Report(m_loadedIndex[self], "GOper",
                       "the checks of one group carry different operators; the group is decided by the operator "
                       "of the last check read (use a group to mix and and or)");
            // Each check is compared with the one just before it, so operators 1, 2, 2 give one
            // problem, at the second. A group counts by its own operator here, and its children
            // are then walked apart.
            oper = c.oper;
            if (c.kind == CheckNode::Kind::Group)
                Checks(c.children, at);
        }
    }

    CheckContext& m_context;
    std::int64_t m_gNum;
    const ProcedureRows& m_group;
    std::vector<std::size_t> m_loadedIndex;
};

} // namespace

void CheckProcedures(CheckContext& context)
{
    const TableData& p = context.Get(TableId::P);
    const TableData& ph = context.Get(TableId::Ph);
    std::set<std::int64_t> headers;
    for (const TableRow& row : ph.Rows())
        headers.insert(ph.Int(row, "GNum"));
    // Goes by the rows of P, so a header in Ph without rows is not visited. A missing header is
    // reported once, at the procedure's first row, and the rest of its checks still run.
    for (const auto& [gNum, group] : GroupProcedureRows(p)) {
        if (headers.count(gNum) == 0)
            context.Report(TableId::P, group.tableIndex.front(), "GNum",
                           "procedure " + std::to_string(gNum) + " has no header row (title) in Ph");
        ProcedureCheck(context, gNum, group).Run();
    }
}

} // namespace zolv::check
