// procedure_tree_test.cpp: the rows computed for procedures in tree form, and rows read back into trees.
#include "engine/source/procedure_rows.h"
#include "engine/source/source_reader.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// A row as "kind level oper func parent".
struct Expected {
    // Codes that recur in the cases: kind 1 is a condition, 2 loop, 3 check, 4 group, 5 action, 6
    // IF, 7 THEN, 8 ELSE, 9 connective, 12 REPEAT and 13 UNTIL; operator 1 is and, 2 is or.
    // gParent holds the gSeq of the parent row, or -1 at the top level. gSeq has no column here
    // because it must equal the row's index.
    std::int64_t gType, gLevel, gOper, gFunc, gParent;
};

struct TreeCase {
    const char* name;
    // YAML list items indented by six spaces, so that they nest under the body key that RowsOf
    // writes before them.
    const char* body;
    std::vector<Expected> rows;
};

// Wraps the body in a source with one procedure, number 7, and gives back the rows read for it. A
// failed read is recorded with EXPECT, since the ASSERT macros return without a value and do not
// compile in a function that returns one.
std::vector<ProcedureRow> RowsOf(const std::string& body)
{
    const SourceReadResult read = ReadGameSource("procedures:\n  - GNum: 7\n    title: T\n    body:\n" + body, {});
    EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : FormatProblem("case", read.problems.front()));
    const auto groups = GroupProcedureRows(read.tables.Get(TableId::P));
    // Looking with count first turns a missing procedure into an empty vector, so the caller fails
    // on the row count instead of on an exception from at.
    return groups.count(7) ? groups.at(7).rows : std::vector<ProcedureRow>{};
}

class TreeRowsTest : public testing::TestWithParam<TreeCase> {};

// Compares the rows computed from the YAML with the expected ones, then sends them through
// ParseProcedureRows and BuildProcedureRows, which must undo each other.
TEST_P(TreeRowsTest, ComputesKindLevelOperatorAndParent)
{
    const std::vector<ProcedureRow> rows = RowsOf(GetParam().body);
    // A different row count ends the test here, because the loop below uses the same index for
    // both lists.
    ASSERT_EQ(rows.size(), GetParam().rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = GetParam().rows[i];
        EXPECT_EQ(rows[i].gSeq, static_cast<std::int64_t>(i));
        EXPECT_EQ(rows[i].gType, e.gType) << "row " << i;
        EXPECT_EQ(rows[i].gLevel, e.gLevel) << "row " << i;
        EXPECT_EQ(rows[i].gOper, e.gOper) << "row " << i;
        EXPECT_EQ(rows[i].gFunc, e.gFunc) << "row " << i;
        EXPECT_EQ(rows[i].gParent, e.gParent) << "row " << i;
    }
    // The rows read back into the same tree, which builds the same rows.
    TreeParse parse = ParseProcedureRows(rows);
    ASSERT_TRUE(parse.ok) << parse.error;
    ProcedureTree tree;
    // The number is given by hand, the 7 that RowsOf used; the parse supplies the body.
    tree.gNum = 7;
    tree.body = parse.body;
    const std::vector<ProcedureRow> again = BuildProcedureRows(tree);
    ASSERT_EQ(again.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(again[i].SameFields(rows[i])) << "row " << i;
}

// A condition or loop sits at level n, its IF, THEN, ELSE, REPEAT and UNTIL rows at n + 1 and
// their contents at n + 2. An empty THEN and a missing ELSE or REPEAT are filled with an action of
// code 0. A check without an operator takes it from the connective beside it, otherwise 1: in
// ConnectiveGivesTheOperator both checks get 2. In GivenOperatorsStay the first check keeps its
// written 1, the group after the connective gets 2, and the check inside that group gets 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TreeRowsTest,
    testing::Values(
        TreeCase{"Actions",
                 "      - {action: 1, p: [4]}\n      - {action: 2}\n      - {action: 3}\n",
                 {{5, 0, 0, 1, -1}, {5, 0, 0, 2, -1}, {5, 0, 0, 3, -1}}},
        TreeCase{"IfThenElse",
                 "      - condition: {if: [{check: 1}], then: [{action: 4}], else: [{action: 5}]}\n",
                 {{1, 0, 0, 0, -1}, {6, 1, 0, 0, 0}, {3, 2, 1, 1, 1}, {7, 1, 0, 0, 0}, {5, 2, 0, 4, 3},
                  {8, 1, 0, 0, 0}, {5, 2, 0, 5, 5}}},
        TreeCase{"EmptyThenMissingElseGetNoAction",
                 "      - condition: {if: [{check: 2}], then: []}\n",
                 {{1, 0, 0, 0, -1}, {6, 1, 0, 0, 0}, {3, 2, 1, 2, 1}, {7, 1, 0, 0, 0}, {5, 2, 0, 0, 3},
                  {8, 1, 0, 0, 0}, {5, 2, 0, 0, 5}}},
        TreeCase{"Loop",
                 "      - {action: 9}\n      - loop: {repeat: [{action: 7}], until: [{check: 5, oper: or}]}\n",
                 {{5, 0, 0, 9, -1}, {2, 0, 0, 0, -1}, {12, 1, 0, 0, 1}, {5, 2, 0, 7, 2}, {13, 1, 0, 0, 1},
                  {3, 2, 2, 5, 4}}},
        TreeCase{"EmptyRepeatGetsNoAction",
                 "      - loop: {until: [{check: 1}]}\n",
                 {{2, 0, 0, 0, -1}, {12, 1, 0, 0, 0}, {5, 2, 0, 0, 1}, {13, 1, 0, 0, 0}, {3, 2, 1, 1, 3}}},
        TreeCase{"GroupsAndConnectives",
                 "      - condition:\n"
                 "          if:\n"
                 "            - {check: 1, oper: or}\n"
                 "            - {connective: or}\n"
                 "            - group: [{check: 2}, {group: [{check: 3, oper: or}], oper: or}]\n"
                 "              oper: or\n"
                 "          then: [{action: 1}]\n",
                 {{1, 0, 0, 0, -1}, {6, 1, 0, 0, 0}, {3, 2, 2, 1, 1}, {9, 2, 2, 0, 1}, {4, 2, 2, 0, 1},
                  {3, 3, 1, 2, 4}, {4, 3, 2, 0, 4}, {3, 4, 2, 3, 6}, {7, 1, 0, 0, 0}, {5, 2, 0, 1, 8},
                  {8, 1, 0, 0, 0}, {5, 2, 0, 0, 10}}},
        TreeCase{"ConnectiveGivesTheOperator",
                 "      - condition: {if: [{check: 1}, {connective: or}, {check: 2}], then: [{action: 4}]}\n",
                 {{1, 0, 0, 0, -1}, {6, 1, 0, 0, 0}, {3, 2, 2, 1, 1}, {9, 2, 2, 0, 1}, {3, 2, 2, 2, 1},
                  {7, 1, 0, 0, 0}, {5, 2, 0, 4, 5}, {8, 1, 0, 0, 0}, {5, 2, 0, 0, 7}}},
        TreeCase{"GivenOperatorsStay",
                 "      - loop: {until: [{check: 1, oper: and}, {connective: or}, {group: [{check: 2}]}]}\n",
                 {{2, 0, 0, 0, -1}, {12, 1, 0, 0, 0}, {5, 2, 0, 0, 1}, {13, 1, 0, 0, 0}, {3, 2, 1, 1, 3},
                  {9, 2, 2, 0, 3}, {4, 2, 2, 0, 3}, {3, 3, 1, 2, 6}}},
        TreeCase{"LoopInConditionInLoop",
                 "      - loop:\n"
                 "          repeat:\n"
                 "            - condition:\n"
                 "                if: [{check: 1}]\n"
                 "                then:\n"
                 "                  - loop: {repeat: [{action: 10}], until: [{check: 2}]}\n"
                 "          until: [{check: 3}]\n",
                 {{2, 0, 0, 0, -1}, {12, 1, 0, 0, 0}, {1, 2, 0, 0, 1}, {6, 3, 0, 0, 2}, {3, 4, 1, 1, 3},
                  {7, 3, 0, 0, 2}, {2, 4, 0, 0, 5}, {12, 5, 0, 0, 6}, {5, 6, 0, 10, 7}, {13, 5, 0, 0, 6},
                  {3, 6, 1, 2, 9}, {8, 3, 0, 0, 2}, {5, 4, 0, 0, 11}, {13, 1, 0, 0, 0}, {3, 2, 1, 3, 13}}}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

// The two halves of a procedure land in different tables: the steps become rows of P, the title
// the GText of a row in Ph. The last parameter is negative to show that the sign survives.
TEST(TreeRows, ParametersAndTitleReachTheTables)
{
    const SourceReadResult read = ReadGameSource(
        "procedures:\n  - {GNum: 3, title: Open door, body: [{action: 24, p: [1, 2, 3, 4, 5, -6]}]}\n", {});
    ASSERT_TRUE(read.Ok());
    const auto rows = GroupProcedureRows(read.tables.Get(TableId::P)).at(3).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].gParm, (Parameters{1, 2, 3, 4, 5, -6}));
    const TableData& ph = read.tables.Get(TableId::Ph);
    ASSERT_EQ(ph.Rows().size(), 1u);
    EXPECT_EQ(ph.Get(ph.Rows()[0], "GText").AsText(), "Open door");
}

// Rows as "kind level" pairs, numbered from GSeq 0.
std::vector<ProcedureRow> Rows(std::initializer_list<std::pair<int, int>> kinds)
{
    std::vector<ProcedureRow> rows;
    for (const auto& [kind, level] : kinds) {
        ProcedureRow row;
        // Taken before the push, the size is the index of the new row, so GSeq runs from 0 without
        // gaps.
        row.gSeq = static_cast<std::int64_t>(rows.size());
        row.gType = kind;
        row.gLevel = level;
        row.gOper = 1;
        rows.push_back(row);
    }
    return rows;
}

struct BrokenCase {
    const char* name;
    std::vector<ProcedureRow> rows;
    // Index of the reported row, which is also its GSeq because Rows numbers from 0.
    std::size_t errorRow;
    // Part of the message is enough; the test searches for it in parse.error.
    const char* error;
};

class BrokenRowsTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRowsTest, NamesTheRowWhereTheTreeBreaks)
{
    const TreeParse parse = ParseProcedureRows(GetParam().rows);
    ASSERT_FALSE(parse.ok);
    EXPECT_EQ(parse.errorRow, GetParam().errorRow);
    EXPECT_NE(parse.error.find(GetParam().error), std::string::npos) << parse.error;
}

// When a part is missing at the end of its parent, the parent is named: NoElse and
// LoopWithoutUntil expect row 0. When another row stands where the part belongs, that row is
// named, like the THEN at row 1 of ConditionWithoutIf. AboveTopLevel expects row 1, not row 0: a
// first row at level 1 passes, and the later row at level 0 falls outside it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BrokenRowsTest,
    testing::Values(
        BrokenCase{"ConditionLast", Rows({{5, 0}, {1, 0}}), 1, "condition at GSeq 1 lacks its IF row"},
        BrokenCase{"ConditionWithoutIf", Rows({{1, 0}, {7, 1}, {5, 2}}), 1, "lacks its IF row one level deeper (found THEN"},
        BrokenCase{"IfWithoutCheck", Rows({{1, 0}, {6, 1}, {7, 1}, {5, 2}, {8, 1}, {5, 2}}), 1,
                   "IF row at GSeq 1 has no check or group"},
        BrokenCase{"ThenWithoutStatement", Rows({{1, 0}, {6, 1}, {3, 2}, {7, 1}, {8, 1}, {5, 2}}), 3,
                   "THEN row at GSeq 3 has no statement"},
        BrokenCase{"NoElse", Rows({{1, 0}, {6, 1}, {3, 2}, {7, 1}, {5, 2}}), 0, "condition at GSeq 0 lacks its ELSE row"},
        BrokenCase{"ConnectiveFirst", Rows({{1, 0}, {6, 1}, {9, 2}, {3, 2}, {7, 1}, {5, 2}, {8, 1}, {5, 2}}), 2,
                   "connective row must follow a check"},
        BrokenCase{"ConnectiveLast", Rows({{1, 0}, {6, 1}, {3, 2}, {9, 2}, {7, 1}, {5, 2}, {8, 1}, {5, 2}}), 3,
                   "connective row must be followed by a check"},
        BrokenCase{"ConnectiveInGroup",
                   Rows({{1, 0}, {6, 1}, {4, 2}, {3, 3}, {9, 3}, {3, 3}, {7, 1}, {5, 2}, {8, 1}, {5, 2}}), 4,
                   "only between the checks of an IF or UNTIL"},
        BrokenCase{"EmptyGroup", Rows({{1, 0}, {6, 1}, {4, 2}, {7, 1}, {5, 2}, {8, 1}, {5, 2}}), 2,
                   "group row at GSeq 2 has no check"},
        BrokenCase{"LoopWithoutUntil", Rows({{2, 0}, {12, 1}, {5, 2}}), 0, "loop at GSeq 0 lacks its UNTIL row"},
        BrokenCase{"ActionAmongChecks", Rows({{1, 0}, {6, 1}, {5, 2}}), 2, "expected a check or a group, found action"},
        BrokenCase{"CheckAsStatement", Rows({{3, 0}}), 0, "expected a statement (condition, loop or action), found check"},
        BrokenCase{"UnallocatedRow", Rows({{5, 0}, {10, 0}}), 1, "found unallocated"},
        BrokenCase{"TooDeep", Rows({{5, 0}, {5, 1}}), 1, "nested deeper than its place allows"},
        BrokenCase{"AboveTopLevel", Rows({{5, 1}, {5, 0}}), 1, "outside the top level"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Builds a condition with an IF and then 4998 groups, each one level deeper than the last, with no
// check at the bottom. The parser must give up at its nesting limit and say so, instead of going
// down to the innermost group and reporting that it is empty.
TEST(BrokenRows, EndlessNestingStopsEarly)
{
    std::vector<ProcedureRow> rows = Rows({{1, 0}, {6, 1}});
    for (int level = 2; level < 5000; ++level) {
        ProcedureRow group;
        // Two rows are there before the loop starts at level 2, so the GSeq and the level of a
        // group are the same number.
        group.gSeq = static_cast<std::int64_t>(rows.size());
        group.gType = 4;
        group.gLevel = level;
        rows.push_back(group);
    }
    const TreeParse parse = ParseProcedureRows(rows);
    ASSERT_FALSE(parse.ok);
    EXPECT_NE(parse.error.find("nested more than"), std::string::npos) << parse.error;
}

} // namespace
} // namespace zolv
