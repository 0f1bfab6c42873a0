// source_tree_writer.cpp: procedures in tree form, written back.
#include "engine/source/source_tree_writer.h"

#include "engine/procedures/procedure_reference.h"
#include "engine/source/procedure_rows.h"
#include "engine/source/yaml_text.h"

#include <map>

namespace zolv::source {

namespace {

// Turns procedure rows into indented YAML trees, but just where the tree rebuilds exactly those
// rows. SplitProcedures goes first: it pairs Ph headers with P rows, parses them, builds them
// again and compares, returning the trees along with flags for the rows that stay rows.
// WriteProcedureTrees then prints those trees through Statements and Checks, which recurse with a
// growing indent. It relies on the split having turned away operators that have no word, so trees
// from elsewhere need the same check first.
std::string Pad(int indent)
{
    return std::string(static_cast<std::size_t>(indent), ' ');
}

// Anything but kOperOr comes out as "and", so a different operator value would be changed silently
// here; OperatorsAreWords keeps such procedures out of the trees.
const char* OperWord(std::int64_t oper)
{
    return oper == kOperOr ? "or" : "and";
}

// An empty part is rebuilt as one "[No Action]"; writing that part is left out.
bool IsDefaultPart(const std::vector<StatementNode>& part)
{
    return part.size() == 1 && part[0].kind == StatementNode::Kind::Action && part[0].code == 0 &&
        part[0].p == Parameters{};
}

// Appends one list item per check, in order. A nested group calls this again for its children, and
// the default operator is worked out anew for that inner list.
void Checks(const std::vector<CheckNode>& checks, int indent, bool names, std::string& out)
{
    // An operator is written where it differs from the one the reader gives a check without it.
    const std::int64_t joined = DefaultOperator(checks);
    for (const CheckNode& c : checks) {
        const bool given = c.oper != joined;
        switch (c.kind) {
        case CheckNode::Kind::Check:
            out += Pad(indent) + "- {" + SourceCodeText(false, c.code, c.p, names) +
                (given ? std::string(", oper: ") + OperWord(c.oper) : "") + "}\n";
            break;
        case CheckNode::Kind::Connective:
            out += Pad(indent) + "- {connective: " + OperWord(c.oper) + "}\n";
            break;
        case CheckNode::Kind::Group:
            out += Pad(indent) + "- group:\n";
            // The "group" key stands two columns after the dash, so its children go two further
            // in, at indent + 4. The group's own operator follows them at indent + 2, as a sibling
            // key of "group" and not as part of the last child.
            Checks(c.children, indent + 4, names, out);
            if (given)
                out += Pad(indent + 2) + "oper: " + OperWord(c.oper) + "\n";
            break;
        }
    }
}

// Appends the statements in order, recursing for the parts of conditions and loops. With an indent
// of 6, "- condition:" starts at column 6, "if:" at 10 and the checks at 12; the extra depth makes
// "if", "then" and "else" keys of the map under "condition" rather than siblings of it.
void Statements(const std::vector<StatementNode>& statements, int indent, bool names, std::string& out)
{
    for (const StatementNode& s : statements) {
        switch (s.kind) {
        case StatementNode::Kind::Action:
            out += Pad(indent) + "- {" + SourceCodeText(true, s.code, s.p, names) + "}\n";
            break;
        case StatementNode::Kind::Condition:
            out += Pad(indent) + "- condition:\n";
            out += Pad(indent + 4) + "if:\n";
            Checks(s.checks, indent + 6, names, out);
            if (!IsDefaultPart(s.first)) {
                out += Pad(indent + 4) + "then:\n";
                Statements(s.first, indent + 6, names, out);
            }
            if (!IsDefaultPart(s.second)) {
                out += Pad(indent + 4) + "else:\n";
                Statements(s.second, indent + 6, names, out);
            }
            break;
        // A loop has one body, held in first, and its checks come after it under "until"; second
        // is not written for a loop.
        case StatementNode::Kind::Loop:
            out += Pad(indent) + "- loop:\n";
            if (!IsDefaultPart(s.first)) {
                out += Pad(indent + 4) + "repeat:\n";
                Statements(s.first, indent + 6, names, out);
            }
            out += Pad(indent + 4) + "until:\n";
            Checks(s.checks, indent + 6, names, out);
            break;
        }
    }
}

// Looks at groups through their children as well, since one odd operator at any depth is enough to
// rule out the tree form.
bool CheckOperatorsAreWords(const std::vector<CheckNode>& checks)
{
    for (const CheckNode& c : checks) {
        if (c.oper != kOperAnd && c.oper != kOperOr)
            return false;
        if (!CheckOperatorsAreWords(c.children))
            return false;
    }
    return true;
}

// The tree form writes operators as "and" and "or": a row holding any other GOper stays a row.
bool OperatorsAreWords(const std::vector<StatementNode>& statements)
{
    for (const StatementNode& s : statements) {
        if (!CheckOperatorsAreWords(s.checks) || !OperatorsAreWords(s.first) || !OperatorsAreWords(s.second))
            return false;
    }
    return true;
}

} // namespace

ProcedureSplit SplitProcedures(const GameTables& tables)
{
    const TableData& p = tables.Get(TableId::P);
    const TableData& ph = tables.Get(TableId::Ph);
    ProcedureSplit split;
    // Rows start out marked as raw and are unmarked only once their procedure has passed the
    // checks below. Leaving the loop early with continue therefore keeps a procedure as rows, and
    // so do P rows whose GNum has no Ph row.
    split.rawP.assign(p.Rows().size(), true);
    split.rawPh.assign(ph.Rows().size(), true);

    // Positions in Ph by GNum. The map is ordered, so the trees come out by rising GNum and not in
    // the order of the Ph rows.
    std::map<std::int64_t, std::vector<std::size_t>> headers;
    for (std::size_t i = 0; i < ph.Rows().size(); ++i)
        headers[ph.Int(ph.Rows()[i], "GNum")].push_back(i);
    std::map<std::int64_t, ProcedureRows> procedures = GroupProcedureRows(p);

    for (const auto& [gNum, headerRows] : headers) {
        const TableRow& header = ph.Rows()[headerRows[0]];
        const Value& title = ph.Get(header, "GText");
        // Two headers with one GNum, a title that is not text or a number that is not an integer
        // can't be expressed by a single tree, so both the header and its P rows stay rows.
        if (headerRows.size() != 1 || !title.IsText() || !ph.Get(header, "GNum").IsInt())
            continue;
        ProcedureTree tree;
        tree.gNum = gNum;
        tree.title = title.AsText();
        const auto found = procedures.find(gNum);
        // A header without P rows still becomes a tree, with an empty body.
        if (found != procedures.end()) {
            const ProcedureRows& group = found->second;
            TreeParse parse = ParseProcedureRows(group.rows);
            if (!parse.ok)
                continue;
            tree.body = std::move(parse.body);
            // Parsing may succeed on rows that the tree would not give back exactly, so the tree
            // is turned into rows again and compared one by one. The size is compared first, which
            // also keeps the index into group.rows in range.
            const std::vector<ProcedureRow> rebuilt = BuildProcedureRows(tree);
            bool same = rebuilt.size() == group.rows.size();
            for (std::size_t i = 0; same && i < rebuilt.size(); ++i)
                same = rebuilt[i].SameFields(group.rows[i]);
            same = same && OperatorsAreWords(tree.body);
            // The comparison above works on parsed rows; this one looks at the table's own cells,
            // so that a null or a text among them keeps the procedure in row form.
            for (std::size_t i = 0; same && i < group.tableIndex.size(); ++i) {
                for (const Value& v : p.Rows()[group.tableIndex[i]].values)
                    same = same && v.IsInt();
            }
            if (!same)
                continue;
            for (std::size_t i : group.tableIndex)
                split.rawP[i] = false;
        }
        // Header and body rows are unmarked together with the tree being added, so a procedure
        // appears in one form and not in both.
        split.rawPh[headerRows[0]] = false;
        split.trees.push_back(std::move(tree));
    }
    return split;
}

void WriteProcedureTrees(const std::vector<ProcedureTree>& trees, bool names, std::string& out)
{
    // Without trees the key itself is left out, not written with an empty value.
    if (trees.empty())
        return;
    out += "procedures:\n";
    for (const ProcedureTree& tree : trees) {
        out += "  - GNum: " + std::to_string(tree.gNum) + "\n";
        if (!tree.title.empty())
            out += "    title: " + TextScalar(tree.title) + "\n";
        // An empty body is written as an explicit empty list, since a bare "body:" would read as
        // null.
        if (tree.body.empty()) {
            out += "    body: []\n";
            continue;
        }
        out += "    body:\n";
        Statements(tree.body, 6, names, out);
    }
}

} // namespace zolv::source
