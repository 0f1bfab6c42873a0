// procedure_tree.cpp: building the rows of a procedure tree and reading rows back into a tree.
#include "engine/source/procedure_tree.h"

namespace zolv {

namespace {

// Converts a procedure tree to flat rows and back. RowBuilder walks the tree depth first and adds
// each row before the rows below it, so a parent's GSeq is known when its children need it.
// RowParser reads rows in that same order with a single position, m_at, that only moves forward.
// It takes the nesting from gLevel and the row kinds alone and does not look at gParent. Its first
// failure is kept and ends every loop on the way out.
class RowBuilder {
public:
    explicit RowBuilder(std::int64_t gNum) : m_gNum(gNum) {}

    // Moves the rows out, so it is the last call on a builder.
    std::vector<ProcedureRow> Take() { return std::move(m_rows); }

    // A parent of -1 marks the top level, where an empty list adds no row. An empty part gets an
    // action row with code 0 instead, so it reads back as a list of one action, not as an empty
    // list.
    void Statements(const std::vector<StatementNode>& statements, std::int64_t level, std::int64_t parent,
                    SourceMark partMark)
    {
        if (statements.empty() && parent >= 0) {
            // An empty part would be rejected by the runner; "[No Action]" keeps it valid.
            Add(RowKind::Action, level, 0, 0, {}, parent, partMark);
            return;
        }
        for (const StatementNode& s : statements)
            Statement(s, level, parent);
    }

private:
    std::int64_t Add(RowKind kind, std::int64_t level, std::int64_t oper, std::int64_t func, const Parameters& p,
                     std::int64_t parent, SourceMark mark)
    {
        ProcedureRow row;
        row.gNum = m_gNum;
        // The number of rows so far is both the GSeq and the index of the new row. It is returned
        // so that the caller can pass it on as the parent of the rows below.
        row.gSeq = static_cast<std::int64_t>(m_rows.size());
        row.gType = static_cast<std::int64_t>(kind);
        row.gLevel = level;
        row.gOper = oper;
        row.gFunc = func;
        row.gParm = p;
        row.gParent = parent;
        row.mark = mark;
        m_rows.push_back(row);
        return row.gSeq;
    }

    void Statement(const StatementNode& s, std::int64_t level, std::int64_t parent)
    {
        switch (s.kind) {
        case StatementNode::Kind::Action:
            Add(RowKind::Action, level, 0, s.code, s.p, parent, s.mark);
            return;
        // A condition with one check, one THEN action and no ELSE statements, at level 0, gives
        // seven rows: condition (level 0), IF (1), check (2), THEN (1), action (2), ELSE (1) and
        // the filler action (2). The ELSE row is added even when it has nothing to hold, because
        // the parser demands all three parts.
        case StatementNode::Kind::Condition: {
            const std::int64_t self = Add(RowKind::Condition, level, 0, 0, {}, parent, s.mark);
            const std::int64_t ifRow = Add(RowKind::If, level + 1, 0, 0, {}, self, s.mark);
            Checks(s.checks, level + 2, ifRow);
            const std::int64_t thenRow = Add(RowKind::Then, level + 1, 0, 0, {}, self, s.mark);
            Statements(s.first, level + 2, thenRow, s.mark);
            const std::int64_t elseRow = Add(RowKind::Else, level + 1, 0, 0, {}, self, s.mark);
            Statements(s.second, level + 2, elseRow, s.mark);
            return;
        }
        // The body comes before the checks here, the reverse of a condition; the parser expects
        // REPEAT and then UNTIL in this order.
        case StatementNode::Kind::Loop: {
            const std::int64_t self = Add(RowKind::Loop, level, 0, 0, {}, parent, s.mark);
            const std::int64_t repeatRow = Add(RowKind::Repeat, level + 1, 0, 0, {}, self, s.mark);
            Statements(s.first, level + 2, repeatRow, s.mark);
            const std::int64_t untilRow = Add(RowKind::Until, level + 1, 0, 0, {}, self, s.mark);
            Checks(s.checks, level + 2, untilRow);
            return;
        }
        }
    }

    // Unlike Statements, this adds no filler for an empty list, and the parser rejects an IF,
    // UNTIL or group row with nothing below it. The tree must therefore hold at least one check in
    // each.
    void Checks(const std::vector<CheckNode>& checks, std::int64_t level, std::int64_t parent)
    {
        for (const CheckNode& c : checks) {
            switch (c.kind) {
            case CheckNode::Kind::Check:
                Add(RowKind::Check, level, c.oper, c.code, c.p, parent, c.mark);
                break;
            case CheckNode::Kind::Group: {
                const std::int64_t self = Add(RowKind::Group, level, c.oper, 0, {}, parent, c.mark);
                // A group has no part rows in between, so its children stand one level below it,
                // not two as under a condition or loop.
                Checks(c.children, level + 1, self);
                break;
            }
            case CheckNode::Kind::Connective:
                Add(RowKind::Connective, level, c.oper, 0, {}, parent, c.mark);
                break;
            }
        }
    }

    std::int64_t m_gNum;
    std::vector<ProcedureRow> m_rows;
};

// Recursive descent over the rows; the first failure stops the walk.
class RowParser {
public:
    // Keeps a reference, so the rows must outlive the parser.
    explicit RowParser(const std::vector<ProcedureRow>& rows) : m_rows(rows) {}

    // The first row sets the top level, so a procedure need not start at GLevel 0. No rows at all
    // is a valid, empty procedure. After a failure the body may hold a partly read tree, so ok has
    // to be tested first.
    TreeParse Run()
    {
        TreeParse result;
        if (!m_rows.empty()) {
            const std::int64_t top = m_rows[0].gLevel;
            m_top = top;
            result.body = Statements(top, false, 0);
            // Statements also stops at a row above its own level. With the levels 1, 1, 0 the
            // third row is left over and reported here.
            if (m_error.empty() && m_at < m_rows.size())
                Fail(m_at, "row lies outside the top level (GLevel " + std::to_string(m_rows[m_at].gLevel) +
                         ", the top level is " + std::to_string(top) + ")");
        }
        result.ok = m_error.empty();
        result.errorRow = m_errorRow;
        result.error = m_error;
        return result;
    }

private:
    bool Failed() const { return !m_error.empty(); }

    void Fail(std::size_t row, std::string message)
    {
        // Callers may run on into further failures while the recursion unwinds; only the first one
        // names the real cause.
        if (Failed())
            return;
        m_errorRow = row;
        m_error = std::move(message);
    }

    bool Is(std::size_t i, std::int64_t level, RowKind kind) const
    {
        return i < m_rows.size() && m_rows[i].gLevel == level && m_rows[i].gType == static_cast<std::int64_t>(kind);
    }

    // Hostile rows could nest without end; the walk is recursive, so it stops early.
    bool TooDeep(std::int64_t level)
    {
        // Counted from the top level: with a top of 0, level 400 is still read and 401 fails. Each
        // condition or loop inside another takes two levels.
        if (level - m_top <= kMaxNesting)
            return false;
        // When the rows have run out the failure is put on the last one. There is at least one, as
        // Run starts the walk only with rows.
        Fail(m_at < m_rows.size() ? m_at : m_rows.size() - 1, "rows are nested more than " +
                 std::to_string(kMaxNesting) + " levels deep");
        return true;
    }

    std::string Seq(std::size_t i) const { return std::to_string(m_rows[i].gSeq); }

    // The rows of a THEN, ELSE or REPEAT part (needsOne) or of the top level, at level.
    std::vector<StatementNode> Statements(std::int64_t level, bool needsOne, std::size_t header)
    {
        std::vector<StatementNode> list;
        if (TooDeep(level))
            return list;
        // A row at a lower level ends the list without being consumed; it belongs to the caller,
        // for example the ELSE row after the statements of a THEN.
        while (!Failed() && m_at < m_rows.size() && m_rows[m_at].gLevel >= level) {
            const ProcedureRow& row = m_rows[m_at];
            // Rows that rightly lie deeper were consumed by the recursive calls below, so one met
            // here has no owner, such as a level 3 row after an action at level 2.
            if (row.gLevel > level) {
                Fail(m_at, "row is nested deeper than its place allows (GLevel " + std::to_string(row.gLevel) +
                         ", expected " + std::to_string(level) + ")");
                break;
            }
            StatementNode node;
            node.mark = row.mark;
            // m_at moves on while the parts are read; self keeps the row that messages about a
            // missing part refer to.
            const std::size_t self = m_at;
            if (row.gType == static_cast<std::int64_t>(RowKind::Action)) {
                node.code = row.gFunc;
                node.p = row.gParm;
                ++m_at;
            } else if (row.gType == static_cast<std::int64_t>(RowKind::Condition)) {
                node.kind = StatementNode::Kind::Condition;
                ++m_at;
                // The steps run on without testing for failure in between, since Part, Checks and
                // Statements do nothing more once one has failed. After a Part that succeeds, m_at
                // - 1 is the part row just passed, which an error about an empty part names.
                Part(self, level + 1, RowKind::If, "condition");
                node.checks = Checks(level + 2, true, m_at - 1);
                Part(self, level + 1, RowKind::Then, "condition");
                node.first = Statements(level + 2, true, m_at - 1);
                Part(self, level + 1, RowKind::Else, "condition");
                node.second = Statements(level + 2, true, m_at - 1);
            } else if (row.gType == static_cast<std::int64_t>(RowKind::Loop)) {
                node.kind = StatementNode::Kind::Loop;
                ++m_at;
                Part(self, level + 1, RowKind::Repeat, "loop");
                node.first = Statements(level + 2, true, m_at - 1);
                Part(self, level + 1, RowKind::Until, "loop");
                node.checks = Checks(level + 2, true, m_at - 1);
            } else {
                Fail(m_at, "expected a statement (condition, loop or action), found " +
                         std::string(RowKindName(row.gType)));
                break;
            }
            list.push_back(std::move(node));
        }
        // Only parts need a statement. The top level passes false, and its header is then not
        // used.
        if (!Failed() && needsOne && list.empty())
            Fail(header, std::string(RowKindName(m_rows[header].gType)) + " row at GSeq " + Seq(header) +
                     " has no statement one level below it");
        return list;
    }

    // Expects the next part row (IF, THEN, ELSE, REPEAT, UNTIL) of the structure at owner.
    void Part(std::size_t owner, std::int64_t level, RowKind kind, const char* what)
    {
        if (Failed())
            return;
        if (!Is(m_at, level, kind)) {
            // If the rows ended too early there is no row to blame, so the error goes to the
            // condition or loop itself.
            Fail(m_at < m_rows.size() ? m_at : owner,
                 std::string(what) + " at GSeq " + Seq(owner) + " lacks its " +
                     std::string(RowKindName(static_cast<std::int64_t>(kind))) + " row one level deeper" +
                     (m_at < m_rows.size() ? " (found " + std::string(RowKindName(m_rows[m_at].gType)) + " at GSeq " +
                                                 Seq(m_at) + ")"
                                           : ""));
            return;
        }
        ++m_at;
    }

    // The checks of an IF or UNTIL row (connectives allowed between them) or of a group.
    std::vector<CheckNode> Checks(std::int64_t level, bool connectives, std::size_t header)
    {
        std::vector<CheckNode> list;
        if (TooDeep(level))
            return list;
        while (!Failed() && m_at < m_rows.size() && m_rows[m_at].gLevel >= level) {
            const ProcedureRow& row = m_rows[m_at];
            if (row.gLevel > level) {
                Fail(m_at, "row is nested deeper than its place allows (GLevel " + std::to_string(row.gLevel) +
                         ", expected " + std::to_string(level) + ")");
                break;
            }
            CheckNode node;
            node.mark = row.mark;
            node.oper = row.gOper;
            const std::size_t self = m_at;
            if (row.gType == static_cast<std::int64_t>(RowKind::Check)) {
                node.code = row.gFunc;
                node.p = row.gParm;
                ++m_at;
            } else if (row.gType == static_cast<std::int64_t>(RowKind::Group)) {
                node.kind = CheckNode::Kind::Group;
                ++m_at;
                // The false forbids connective rows inside a group at any depth, as nested groups
                // come through here too.
                node.children = Checks(level + 1, false, self);
            } else if (row.gType == static_cast<std::int64_t>(RowKind::Connective)) {
                if (!connectives) {
                    Fail(m_at, "a connective row may stand only between the checks of an IF or UNTIL row");
                    break;
                }
                // Rules out a connective at the start and two in a row: check, connective,
                // connective fails at the third row. One at the end shows only after the loop.
                if (list.empty() || list.back().kind == CheckNode::Kind::Connective) {
                    Fail(m_at, "a connective row must follow a check or a group");
                    break;
                }
                node.kind = CheckNode::Kind::Connective;
                ++m_at;
            } else {
                Fail(m_at, "expected a check or a group, found " + std::string(RowKindName(row.gType)));
                break;
            }
            list.push_back(std::move(node));
        }
        if (Failed())
            return list;
        // A connective has no rows below it, so when it ends the list it is the last row read, at
        // m_at - 1.
        if (list.empty())
            Fail(header, std::string(RowKindName(m_rows[header].gType)) + " row at GSeq " + Seq(header) +
                     " has no check or group one level below it");
        else if (list.back().kind == CheckNode::Kind::Connective)
            Fail(m_at - 1, "a connective row must be followed by a check or a group");
        return list;
    }

    static constexpr std::int64_t kMaxNesting = 400;

    const std::vector<ProcedureRow>& m_rows;
    std::int64_t m_top = 0;
    std::size_t m_at = 0;
    // An index into the rows, with meaning only when m_error is set.
    std::size_t m_errorRow = 0;
    // Being empty is what says that nothing has failed, so a message must never be empty.
    std::string m_error;
};

} // namespace

// The mark is left out, so rows written at different places in a source compare equal when their
// fields do.
bool ProcedureRow::SameFields(const ProcedureRow& o) const
{
    return gNum == o.gNum && gSeq == o.gSeq && gType == o.gType && gLevel == o.gLevel && gOper == o.gOper &&
        gFunc == o.gFunc && gParm == o.gParm && gParent == o.gParent;
}

std::vector<ProcedureRow> BuildProcedureRows(const ProcedureTree& tree)
{
    RowBuilder builder(tree.gNum);
    builder.Statements(tree.body, 0, -1, tree.mark);
    return builder.Take();
}

TreeParse ParseProcedureRows(const std::vector<ProcedureRow>& rows)
{
    return RowParser(rows).Run();
}

// The first connective decides and later ones are ignored, as are those inside groups. A list
// without connectives, or one whose first is not kOperOr, gives kOperAnd.
std::int64_t DefaultOperator(const std::vector<CheckNode>& checks)
{
    for (const CheckNode& c : checks) {
        if (c.kind == CheckNode::Kind::Connective)
            return c.oper == kOperOr ? kOperOr : kOperAnd;
    }
    return kOperAnd;
}

std::string_view RowKindName(std::int64_t gType)
{
    // The order follows the numbers of the row kinds, from 1 for a condition to 13 for UNTIL, so a
    // name stands at gType - 1.
    static constexpr std::string_view names[] = {"condition", "loop",      "check",       "group", "action",
                                                 "IF",        "THEN",      "ELSE",        "connective",
                                                 "unallocated", "blank",   "REPEAT",      "UNTIL"};
    // The parser passes gType as it finds it in a row, so the number can lie outside the names.
    if (gType >= 1 && gType <= 13)
        return names[gType - 1];
    return "unknown kind";
}

// The order must match the columns of table P, because ProcedureTableRow stores the values by
// position: six fields, then the parameters at 6 to 11, and gParent at 12.
std::vector<Value> ProcedureRowValues(const ProcedureRow& row)
{
    std::vector<Value> values;
    values.reserve(13);
    for (std::int64_t field : {row.gNum, row.gSeq, row.gType, row.gLevel, row.gOper, row.gFunc})
        values.emplace_back(field);
    for (std::int64_t p : row.gParm)
        values.emplace_back(p);
    values.emplace_back(row.gParent);
    return values;
}

} // namespace zolv
