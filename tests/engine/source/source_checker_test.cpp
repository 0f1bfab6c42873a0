// source_checker_test.cpp: check finds each kind of problem in small broken games, and none in a clean one.
#include "engine/source/source_checker.h"
#include "engine/source/source_reader.h"

#include <gtest/gtest.h>

#include <map>

namespace zolv {
namespace {

// A clean little game, table by table; cases add rows to it or replace tables.
std::map<std::string, std::string> CleanGame()
{
    // The rows lean on one another, so changing one can break another. Row RNum -1 gives map level
    // 1 its grid of 9 by 9 cells, and rooms 3 and 4 stand on its odd cells (1, 1) and (3, 1).
    // Procedure 1 serves both the V row and the introduction in GV -3. Conversation 1 takes its
    // name from the C row (20, 6) through VParm 20; its choice 1 leads to response 1, whose
    // TFollow 1 leads on to layer 1. Person 1 is the player and has to exist.
    return {
        {"C", "  - {CNum: 1, CType: 99, CText: Test}\n  - {CNum: 20, CType: 6, CText: Chat}\n"},
        {"R", "  - {RNum: 0, MCol: 9, MRow: 9}\n  - {RNum: -1, MCol: 9, MRow: 9, RDrawType: 2}\n"
              "  - {RNum: 3, MLevel: 1, MCol: 1, MRow: 1, RDescMsg: 1}\n"
              "  - {RNum: 4, MLevel: 1, MCol: 3, MRow: 1, RDescMsg: 1}\n"
              // Rows 1 and 2 name the Inventory and Limbo.
              "  - {RNum: 1, MName: Inventory}\n  - {RNum: 2, MName: Limbo}\n"},
        {"X", "  - {RNum: 3, XNum: 3, XDest: 4, XType: 1}\n"},
        {"M", "  - {MsgNum: 1, MsgText: Hello}\n"},
        {"Pp", "  - {PNum: 1, PDesc: You, PRm: 3}\n"},
        {"O", "  - {ONum: 1, ODesc: lamp, ORm: 3}\n"},
        {"S", "  - {SNum: 1, SRm: 4, SDesc: well}\n"},
        {"procedures", "  - {GNum: 1, title: One, body: [{action: 1, p: [1]}]}\n"},
        {"VH", "  - {VNum: 1, VLayer: 0, VParm: 20}\n  - {VNum: 1, VLayer: 1}\n"},
        {"T", "  - {TNum: 1, TFollow: 1, TMsg: 1}\n"},
        {"Vc", "  - {VNum: 1, VLayer: 0, VChoice: 1, VCMsg: 1, VCParm1: 1}\n"},
        {"V", "  - {INum: 1, IType: 1, VerbNum: 1, ProgNum: 1}\n"},
        {"GV", "  - {GVNum: -3, GVVal: 1}\n  - {GVNum: -51, GVDesc: \"$FF00\"}\n"},
    };
}

// Joins the tables into one YAML source, with the table name as the key and its rows below it. The
// rows carry their own indentation and final newline, so a case that adds rows must write both in
// the same way or the source no longer parses as meant.
std::string Compose(const std::map<std::string, std::string>& tables)
{
    std::string yaml;
    // The map hands out its keys in byte order, capitals before small letters, so O comes before X
    // and procedures comes last, whatever order the tables were filled in. The line numbers in the
    // marks follow from this order.
    for (const auto& [name, rows] : tables)
        yaml += name + ":\n" + rows;
    return yaml;
}

// One broken game: what to change in the clean one and which problem must then be reported. The
// table that is changed and the table that is blamed can differ. ResponseToMissingLayer replaces
// T, yet the problem is expected at VCParm1 of Vc, because the choice there is what leads the
// player to response 1 and from it to layer 5.
struct CheckCase {
    const char* name;
    // Key in the map of CleanGame. Procedures can be given in tree form under procedures or row by
    // row under P, and both end up in table P: DuplicateTreeProcedure adds a P row (1, 0) that
    // collides with the row computed from the tree of procedure 1. Row form is needed for shapes
    // that a tree cannot express, such as a gap in GSeq.
    const char* table;
    // YAML rows in the layout of CleanGame, two spaces before the dash and a newline at the end.
    const char* rows;
    // True puts the rows in place of the clean ones, false adds them behind. Replacing is for
    // problems that adding could not cause: NoPlayer has to lose person 1, and IntroProcedure has
    // to change the value of GV -3 without making a second row with that key.
    bool replace;
    // Name of the table in the reported problem, compared whole. For a case written under
    // procedures this is P, since the checker sees the computed rows and not the tree.
    const char* expectTable;
    // Column in the reported problem, also compared whole. For a parameter it is the column GParm0
    // to GParm5, counted from 0 like the items of the p list: in MissingTitle, p: [1, 8] puts the
    // bad message number 8 into GParm1.
    const char* expectField;
    // A piece of the formatted text that must occur in it. The end in brackets, such as (is 11),
    // is included where the case also pins down the value that was found.
    const char* message;
    // A second table the case adds rows to, when it needs one.
    const char* moreTable = nullptr;
    // Used when moreTable is set and must not be null then, as it is appended as a C string.
    // SetPropertyWithoutAVRow shows the need: without the A row (0, 1, 3, 2) the action is already
    // reported for its property, as in SetPropertyWithoutARow; with that row added, the missing V
    // row (1, 1, 14) is what is left to find.
    const char* moreRows = nullptr;
};

class CheckFindsTest : public testing::TestWithParam<CheckCase> {};

// The ground the other cases stand on: as long as the unchanged game gives no problems, whatever a
// case reports comes from the rows it changed. When CleanGame is edited, this test should be
// looked at first.
TEST(CheckGame, CleanGameHasNoProblems)
{
    const SourceReadResult read = ReadGameSource(Compose(CleanGame()), {});
    ASSERT_TRUE(read.Ok());
    const std::vector<Problem> problems = CheckGame(read.tables);
    // Adding a failure per problem lists all of them in one run, where an assertion on an empty
    // list would tell that there are some but not which.
    for (const Problem& p : problems)
        ADD_FAILURE() << FormatProblem("clean.yaml", p);
}

// Changes the clean game as the case says, reads it and looks for one problem that has the
// expected table, field and message together. Further problems are allowed, because one broken row
// can offend several rules: the added exit of PathType has a bad type and also no XDest. The test
// therefore does not notice a problem reported too often or beside the point; the clean game and
// the context test cover that side.
TEST_P(CheckFindsTest, ReportsTableFieldAndPlace)
{
    const CheckCase& c = GetParam();
    std::map<std::string, std::string> tables = CleanGame();
    // A key that CleanGame lacks, as P, is created empty by the lookup, so the rows of the case
    // then make up the whole table. The rows added to a present table come after the clean ones,
    // which is why DuplicateKey names row 3 as the earlier holder of RNum 3: it is the third row
    // of R.
    tables[c.table] = c.replace ? std::string(c.rows) : tables[c.table] + c.rows;
    if (c.moreTable != nullptr)
        tables[c.moreTable] += c.moreRows;
    const SourceReadResult read = ReadGameSource(Compose(tables), {});
    // The broken game must still be readable. A case whose rows the reader itself refuses stops
    // here, since it would say nothing about the checker.
    ASSERT_TRUE(read.Ok()) << FormatProblem("case.yaml", read.problems.front());
    const std::vector<Problem> problems = CheckGame(read.tables);
    ASSERT_FALSE(problems.empty());
    // Collects the text of each problem, so that a case that finds no match can show what was
    // reported instead.
    std::string all;
    bool found = false;
    for (const Problem& p : problems) {
        const std::string text = FormatProblem("case.yaml", p);
        all += text + "\n";
        // All three must hold for the same problem; a right message at a wrong field does not
        // count. The text searched is the formatted one, as a user would read it.
        if (p.table == c.expectTable && p.field == c.expectField && text.find(c.message) != std::string::npos) {
            found = true;
            // A problem of a row points at it; one of a whole table (a missing row) may not.
            EXPECT_TRUE(p.row == 0 || p.mark.Known()) << text;
        }
    }
    EXPECT_TRUE(found) << "expected " << c.expectTable << " " << c.expectField << ": " << c.message << "\ngot:\n"
                       << all;
}

// Some values need working out. MinutesOutOfRange gives 1275, which splits into 12 minutes and 75
// seconds, and 75 is over 59. GapInRows has GSeq 0 and 2, so 1 was expected. In WrongParent the
// action at GSeq 2, level 2, belongs to the REPEAT row at GSeq 1 but names 0. Map level n has its
// row at RNum -n, so level 2 wants RNum -2. Columns and rows count from 0, so a grid of 9 ends at
// 8 and column 11 lies outside, while 5 in EvenCell is fine and its row 2 is not.
INSTANTIATE_TEST_SUITE_P(
    Problems, CheckFindsTest,
    testing::Values(
        // Keys and ranges.
        CheckCase{"DuplicateKey", "R", "  - {RNum: 3, MLevel: 1, MCol: 5, MRow: 1}\n", false, "R", "RNum",
                  "duplicate key: row 3 has the same RNum"},
        CheckCase{"DuplicateTreeProcedure", "P", "  - {GNum: 1, GSeq: 0, GType: 5, GParent: -1}\n", false, "P", "GNum",
                  "duplicate key"},
        CheckCase{"Direction", "X", "  - {RNum: 3, XNum: 11}\n", false, "X", "XNum", "must be from 1 to 10 (is 11)"},
        CheckCase{"PathType", "X", "  - {RNum: 3, XNum: 5, XType: 6}\n", false, "X", "XType", "must be from 0 to 5"},
        CheckCase{"SmallInteger", "O", "  - {ONum: 40000, ODesc: x, ORm: 3}\n", false, "O", "ONum", "a small integer"},
        CheckCase{"WideInteger", "M", "  - {MsgNum: 5000000000}\n", false, "M", "MsgNum", "must be from -2147483648"},
        CheckCase{"ItemType", "V", "  - {INum: 1, IType: 7, VerbNum: 1}\n", false, "V", "IType", "must be from 1 to 4"},
        CheckCase{"VerbCode", "V", "  - {INum: 1, IType: 1, VerbNum: 18}\n", false, "V", "VerbNum",
                  "must be from 1 to 17"},
        CheckCase{"Attitude", "V", "  - {INum: 1, IType: 3, VerbNum: 16, ProgNum: 2}\n", false, "V", "ProgNum",
                  "an attitude must be from -1 to 1"},
        CheckCase{"GlobalValue", "GV", "  - {GVNum: 1, GVVal: 40000}\n", false, "GV", "GVVal",
                  "must be from -32767 to 32767"},
        CheckCase{"RowKind", "P", "  - {GNum: 9, GSeq: 0, GType: 14, GParent: -1}\n", false, "P", "GType",
                  "must be from 1 to 13"},
        CheckCase{"CheckCode", "procedures", "  - {GNum: 2, body: [{condition: {if: [{check: 30}]}}]}\n", false, "P",
                  "GFunc", "a check code must be from 0 to 27 (is 30)"},
        CheckCase{"ActionCode", "procedures", "  - {GNum: 2, body: [{action: 45}]}\n", false, "P", "GFunc",
                  "an action code must be from 0 to 44 (is 45)"},
        CheckCase{"RoomOffTheMap", "R", "  - {RNum: 5, MLevel: 6, MCol: 5, MRow: 1}\n", false, "R", "MLevel",
                  "a room stands on map level 1 to 5 (is 6)"},
        // Links.
        CheckCase{"RoomMessage", "R", "  - {RNum: 5, MLevel: 1, MCol: 5, MRow: 1, RDescMsg: 99}\n", false, "R",
                  "RDescMsg", "message 99 does not exist"},
        CheckCase{"MessageLink", "M", "  - {MsgNum: 2, Link3: 7}\n", false, "M", "Link3", "message 7 does not exist"},
        CheckCase{"VerbProcedure", "V", "  - {INum: 1, IType: 1, VerbNum: 2, ProgNum: 50}\n", false, "V", "ProgNum",
                  "procedure 50 does not exist"},
        CheckCase{"PathProcedure", "X", "  - {RNum: 3, XNum: 1, XPgmMove: 51}\n", false, "X", "XPgmMove",
                  "procedure 51 does not exist"},
        CheckCase{"IntroProcedure", "GV", "  - {GVNum: -3, GVVal: 8}\n", true, "GV", "GVVal",
                  "the introduction procedure 8 does not exist"},
        CheckCase{"CalledProcedure", "procedures", "  - {GNum: 2, body: [{action: 11, p: [77]}]}\n", false, "P",
                  "GParm0", "names procedure 77, which has no rows"},
        CheckCase{"ShownMessage", "procedures", "  - {GNum: 2, body: [{action: 1, p: [66]}]}\n", false, "P", "GParm0",
                  "names message 66, which does not exist"},
        CheckCase{"OpenedConversation", "procedures", "  - {GNum: 2, body: [{action: 23, p: [5]}]}\n", false, "P",
                  "GParm0", "names conversation 5, which has no layer 0"},
        CheckCase{"PathToNowhere", "X", "  - {RNum: 3, XNum: 2, XDest: 9, XType: 1}\n", false, "X", "XDest",
                  "room 9 does not exist"},
        CheckCase{"ExitOfNoRoom", "X", "  - {RNum: 8, XNum: 2}\n", false, "X", "RNum", "room 8 does not exist"},
        CheckCase{"ObjectInNoRoom", "O", "  - {ONum: 2, ODesc: key, ORm: 12}\n", false, "O", "ORm",
                  "room 12 does not exist"},
        CheckCase{"SceneryInNoRoom", "S", "  - {SNum: 2, SRm: 0, SDesc: tree}\n", false, "S", "SRm",
                  "room 0 does not exist"},
        CheckCase{"PersonInNoRoom", "Pp", "  - {PNum: 2, PDesc: hermit, PRm: 13}\n", false, "Pp", "PRm",
                  "room 13 does not exist"},
        CheckCase{"NoPlayer", "Pp", "  - {PNum: 2, PDesc: hermit, PRm: 3}\n", true, "Pp", "PNum",
                  "the player (person 1) does not exist"},
        CheckCase{"MissingItem", "V", "  - {INum: 9, IType: 1, VerbNum: 12}\n", false, "V", "INum",
                  "object 9 does not exist"},
        CheckCase{"MissingParent", "R", "  - {RNum: 5, MDrawType: 2, MParent: 40}\n", false, "R", "MParent",
                  "room 40 does not exist"},
        CheckCase{"MapColour", "GV", "  - {GVNum: -52, GVDesc: green}\n", false, "GV", "GVDesc",
                  "a map colour is a whole number"},
        // Conversations.
        CheckCase{"ResponseToMissingLayer", "T", "  - {TNum: 1, TFollow: 5, TMsg: 1}\n", true, "Vc", "VCParm1",
                  "response 1 leads to layer 5, which conversation 1 does not have"},
        CheckCase{"MissingResponse", "Vc", "  - {VNum: 1, VLayer: 1, VChoice: 1, VCMsg: 1, VCParm1: 9}\n", false, "Vc",
                  "VCParm1", "response 9 does not exist"},
        CheckCase{"ChoiceOfMissingLayer", "Vc", "  - {VNum: 1, VLayer: 3, VChoice: 1, VCMsg: 1}\n", false, "Vc",
                  "VLayer", "layer 3 of conversation 1 does not exist"},
        CheckCase{"ConversationName", "VH", "  - {VNum: 2, VLayer: 0, VParm: 21}\n", false, "VH", "VParm",
                  "row (21, 6) of C, which does not exist"},
        // Procedures the runner stops.
        CheckCase{"ConditionWithoutIf", "P",
                  "  - {GNum: 3, GSeq: 0, GType: 1, GParent: -1}\n  - {GNum: 3, GSeq: 1, GType: 7, GLevel: 1}\n"
                  "  - {GNum: 3, GSeq: 2, GType: 5, GLevel: 2, GParent: 1}\n",
                  false, "P", "GLevel", "lacks its IF row one level deeper (found THEN at GSeq 1); the runner stops"},
        CheckCase{"BreakOutsideLoop", "procedures", "  - {GNum: 2, body: [{action: 1, p: [1]}, {action: 10}]}\n", false,
                  "P", "GFunc", "\"Break Loop\" outside a loop"},
        CheckCase{"NoRowZero", "P", "  - {GNum: 3, GSeq: 1, GType: 5, GParent: -1}\n", false, "P", "GSeq",
                  "has no row at GSeq 0, so the runner loads nothing"},
        CheckCase{"GapInRows", "P",
                  "  - {GNum: 3, GSeq: 0, GType: 5, GParent: -1}\n  - {GNum: 3, GSeq: 2, GType: 5, GParent: -1}\n",
                  false, "P", "GSeq", "must run from 0 without gaps (expected 1)"},
        CheckCase{"WrongParent", "P",
                  "  - {GNum: 3, GSeq: 0, GType: 2, GParent: -1}\n  - {GNum: 3, GSeq: 1, GType: 12, GLevel: 1}\n"
                  "  - {GNum: 3, GSeq: 2, GType: 5, GLevel: 2, GParent: 0}\n"
                  "  - {GNum: 3, GSeq: 3, GType: 13, GLevel: 1}\n"
                  "  - {GNum: 3, GSeq: 4, GType: 3, GLevel: 2, GOper: 1, GParent: 3}\n",
                  false, "P", "GParent", "GParent should be 1, the GSeq of the row's parent (is 0)"},
        CheckCase{"CheckOperator", "P", "  - {GNum: 3, GSeq: 0, GType: 1, GParent: -1}\n"
                                       "  - {GNum: 3, GSeq: 1, GType: 6, GLevel: 1}\n"
                                       "  - {GNum: 3, GSeq: 2, GType: 3, GLevel: 2, GParent: 1}\n",
                  false, "P", "GOper", "the operator of a check or group is 1 (and) or 2 (or), not 0"},
        CheckCase{"MixedOperators", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 1, oper: or}, {check: 2}]}}]}\n", false, "P",
                  "GOper", "the checks of one group carry different operators"},
        // What the parameters of checks and actions name.
        CheckCase{"SetPropertyWithoutARow", "procedures", "  - {GNum: 2, body: [{action: 4, p: [1, 0, 2, 0, 1, 1]}]}\n",
                  false, "P", "GParm2", "set-property), property: names property 2 of objects, which has no A row (0, 1, 3, 2)"},
        CheckCase{"SetPropertyWithoutAVRow", "procedures",
                  "  - {GNum: 2, body: [{action: 4, p: [1, 0, 2, 0, 1, 1]}]}\n", false, "P", "GParm4",
                  "object 1 has no V row (1, 1, 14) for its properties, so the action changes nothing", "A",
                  "  - {ANum: 0, AClass: 1, AType: 3, AValue: 2, ADesc: Lit}\n"},
        CheckCase{"VariableWithoutRow", "procedures", "  - {GNum: 2, body: [{action: 7, p: [5, 0, 1, 0, 1]}]}\n",
                  false, "P", "GParm0", "action 7 (change-variable), variable: names global variable 5, which has no GV row"},
        CheckCase{"VariableNumberedBelowOne", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 5, p: [0, 0, 1]}]}}]}\n", false, "P", "GParm0",
                  "the game's global variables are numbered from 1 (is 0)"},
        CheckCase{"MoveToMissingRoom", "procedures", "  - {GNum: 2, body: [{action: 26, p: [1, 1, 1, 0, 9, 4]}]}\n",
                  false, "P", "GParm4", "action 26 (move-item-to), place: names room 9, which does not exist"},
        CheckCase{"LocationOfMissingRoom", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 1, p: [1, 1, 1, 1, 9, 4]}]}}]}\n", false, "P",
                  "GParm4", "check 1 (item-location), place: names room 9, which does not exist"},
        CheckCase{"AppearanceWithoutARow", "procedures", "  - {GNum: 2, body: [{action: 2, p: [1, 1, 1, 0, 3]}]}\n",
                  false, "P", "GParm4", "names appearance 3 of object 1, which has no A row (1, 1, 1, 3)"},
        CheckCase{"AppearanceWithoutAVRow", "procedures", "  - {GNum: 2, body: [{action: 2, p: [1, 1, 1, 0, 3]}]}\n",
                  false, "P", "GParm0", "object 1 has no V row (1, 1, 12) for its appearance", "A",
                  "  - {ANum: 1, AClass: 1, AType: 1, AValue: 3, ADesc: Shining}\n"},
        CheckCase{"StateWithoutARow", "procedures", "  - {GNum: 2, body: [{action: 3, p: [1, 1, 1, 0, 2]}]}\n", false,
                  "P", "GParm4", "names state 2 of object 1, which has no A row (1, 1, 2, 2)"},
        CheckCase{"KnowledgeWithoutARow", "procedures", "  - {GNum: 2, body: [{action: 30, p: [1, 0, 5, 0, 1, 3]}]}\n",
                  false, "P", "GParm2", "names knowledge 5, which has no A row (0, 3, 4, 5)"},
        CheckCase{"SenseOutOfRange", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 20, p: [1, 0, 3, 4, 3]}]}}]}\n", false, "P",
                  "GParm4", "check 20 (path-exists), sense: must be 1 or 2 (is 3)"},
        CheckCase{"SetUnsetFlagOutOfRange", "procedures",
                  "  - {GNum: 2, body: [{action: 4, p: [3, 0, 1, 0, 1, 1]}]}\n", false, "P", "GParm0",
                  "set: must be from 0 to 2 (is 3)"},
        CheckCase{"TypeForTheViewer", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 1, p: [1, 1, 1, 1, 3]}]}}]}\n", false, "P",
                  "GParm5", "place-type: must be 4 (a room): the type of P4, for the procedure viewer's text (is 0)"},
        CheckCase{"ItemTypeNotAllowed", "procedures", "  - {GNum: 2, body: [{action: 5, p: [1, 5, 3]}]}\n", false, "P",
                  "GParm1", "an item type must be from 1 to 3 (is 5)"},
        CheckCase{"ParameterItemMissing", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 1, p: [7, 1, 1, 1, 3, 4]}]}}]}\n", false, "P",
                  "GParm0", "item: names object 7, which does not exist"},
        CheckCase{"ContextSlotOutOfRange", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 1, p: [3, 5, 1, 1, 3, 4]}]}}]}\n", false, "P",
                  "GParm0", "a context slot must be 1 or 2 (1 the context Subject, 2 the context Object) (is 3)"},
        CheckCase{"PersonWithoutAttitudeRow", "procedures", "  - {GNum: 2, body: [{action: 31, p: [1, 0, 1, 3, 2]}]}\n",
                  false, "P", "GParm2", "person 1 has no V row (1, 3, 16) for its attitude"},
        CheckCase{"PlaceMissing", "procedures", "  - {GNum: 2, body: [{action: 5, p: [1, 1, 9]}]}\n", false, "P",
                  "GParm2", "names room 9, which does not exist (1 is the Inventory, 2 Limbo"},
        CheckCase{"SceneryToTheInventory", "procedures", "  - {GNum: 2, body: [{action: 8, p: [1, 2, 1, 0, 1]}]}\n",
                  false, "P", "GParm4", "names room 1, which does not exist (2 is Limbo"},
        CheckCase{"PathToMissingRoom", "procedures", "  - {GNum: 2, body: [{action: 16, p: [1, 3, 3, 4, 9]}]}\n",
                  false, "P", "GParm4", "destination: names room 9, which does not exist"},
        CheckCase{"MissingTitle", "procedures", "  - {GNum: 2, body: [{action: 13, p: [1, 8]}]}\n", false, "P",
                  "GParm1", "title: names message 8, which does not exist"},
        CheckCase{"PathProcedureMissing", "procedures",
                  "  - {GNum: 2, body: [{action: 20, p: [3, 0, 3, 4, 1, 9]}]}\n", false, "P", "GParm5",
                  "names procedure 9, which has no rows"},
        CheckCase{"ResponseSetMissing", "procedures", "  - {GNum: 2, body: [{action: 35, p: [0, 0, 1, 7]}]}\n", false,
                  "P", "GParm3", "names response 7, which does not exist"},
        CheckCase{"MissingLayer", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 26, p: [1, 0, 4, 0, 1, 1]}]}}]}\n", false, "P",
                  "GParm2", "names layer 4 of conversation 1, which has no VH row"},
        CheckCase{"MissingChoice", "procedures", "  - {GNum: 2, body: [{action: 41, p: [1, 0, 0, 0, 9, 1]}]}\n",
                  false, "P", "GParm4", "names choice 9 of layer 0 of conversation 1, which has no Vc row"},
        CheckCase{"DirectionOutOfRange", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 20, p: [12, 0, 3, 4, 1]}]}}]}\n", false, "P",
                  "GParm0", "a direction must be from 1 to 10, or 11 for the context Direction (is 12)"},
        CheckCase{"ContextDirectionNotAllowed", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 10, p: [5, 5, 1, 0, 11, 0]}]}}]}\n", false, "P",
                  "GParm4", "a direction must be from 1 to 10 (is 11)"},
        CheckCase{"LevelOutOfRange", "procedures", "  - {GNum: 2, body: [{action: 14, p: [3, 4, 5, 1, 7]}]}\n", false,
                  "P", "GParm4", "a map level must be from 1 to 5"},
        CheckCase{"LevelWithoutItsRow", "procedures", "  - {GNum: 2, body: [{action: 14, p: [3, 4, 5, 1, 2]}]}\n",
                  false, "P", "GParm4", "names map level 2, which has no row in R (RNum -2)"},
        CheckCase{"EvenMapCell", "procedures", "  - {GNum: 2, body: [{action: 14, p: [3, 4, 4, 1, -1]}]}\n", false,
                  "P", "GParm2", "rooms stand on odd map cells, 1 or more (is 4)"},
        CheckCase{"HoursOutOfRange", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 16, p: [0, 0, 24, 0, 2]}]}}]}\n", false, "P",
                  "GParm2", "hours must be from 0 to 23 (is 24)"},
        CheckCase{"MinutesOutOfRange", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 16, p: [0, 0, 9, 1275, 2]}]}}]}\n", false, "P",
                  "GParm3", "minutes * 100 + seconds, each from 0 to 59 (is 1275)"},
        CheckCase{"EmptyRandomRange", "procedures", "  - {GNum: 2, body: [{action: 36, p: [1, 0, 2, 0, 0]}]}\n", false,
                  "P", "GParm4", "must be 1 or more (is 0)"},
        CheckCase{"ConnectiveDisagreesWithOperators", "procedures",
                  "  - {GNum: 2, body: [{condition: {if: [{check: 0, oper: and}, {connective: or}, {check: 0, oper: and}]}}]}\n",
                  false, "P", "GOper",
                  "the connective shows OR, but the checks it joins are joined by AND: the runner goes by the "
                  "operators of the checks"},
        CheckCase{"ConnectiveRowDisagrees", "P",
                  "  - {GNum: 3, GSeq: 0, GType: 2, GParent: -1}\n  - {GNum: 3, GSeq: 1, GType: 12, GLevel: 1}\n"
                  "  - {GNum: 3, GSeq: 2, GType: 5, GLevel: 2, GParent: 1}\n"
                  "  - {GNum: 3, GSeq: 3, GType: 13, GLevel: 1}\n"
                  "  - {GNum: 3, GSeq: 4, GType: 3, GLevel: 2, GOper: 2, GParent: 3}\n"
                  "  - {GNum: 3, GSeq: 5, GType: 9, GLevel: 2, GOper: 1, GParent: 3}\n"
                  "  - {GNum: 3, GSeq: 6, GType: 3, GLevel: 2, GOper: 2, GParent: 3}\n",
                  false, "P", "GOper", "the connective shows AND, but the checks it joins are joined by OR"},
        CheckCase{"NoHeader", "P", "  - {GNum: 3, GSeq: 0, GType: 5, GParent: -1}\n", false, "P", "GNum",
                  "procedure 3 has no header row (title) in Ph"},
        // The map.
        CheckCase{"OutsideGrid", "R", "  - {RNum: 5, MLevel: 1, MCol: 11, MRow: 1}\n", false, "R", "MCol",
                  "column 11 lies outside the grid of level 1 (9 columns, 9 rows, counted from 0)"},
        CheckCase{"EvenCell", "R", "  - {RNum: 5, MLevel: 1, MCol: 5, MRow: 2}\n", false, "R", "MRow",
                  "the room stands on an even cell (5, 2)"},
        CheckCase{"SharedCell", "R", "  - {RNum: 5, MLevel: 1, MCol: 3, MRow: 1}\n", false, "R", "MCol",
                  "shares its map cell with room 4"},
        CheckCase{"LevelWithoutRow", "R", "  - {RNum: 5, MLevel: 2, MCol: 1, MRow: 1}\n", false, "R", "MLevel",
                  "map level 2 has no row (RNum -2)"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Values that take the context, mean "none" or keep what is there are no problems.
TEST(CheckGame, ContextAndNoneValuesAreNotReported)
{
    // Starts from the clean game, so that a problem reported below can come only from the rows
    // added here.
    std::map<std::string, std::string> tables = CleanGame();
    // Variable 2 gets a row of its own, since naming a global variable that has no GV row is a
    // problem in itself, as VariableWithoutRow shows.
    tables["GV"] += "  - {GVNum: 2, GVVal: 0}\n";
    // Where an item may come from the context, type 5 turns the number beside it into a slot: 1 is
    // the context Subject, 2 the context Object. So p: [1, 5, ...] in check 1 means the Subject
    // and not object 1. Direction 11 stands for the context Direction in checks and actions that
    // accept it, while DirectionOutOfRange shows 12 refused. A procedure number of 0, as at the
    // end of action 20, names no procedure and must not be looked up. The checks carry no written
    // operators, so they agree with one another.
    tables["procedures"] +=
        "  - GNum: 2\n"
        "    title: Context\n"
        "    body:\n"
        "      - condition:\n"
        "          if:\n"
        "            - {check: 6, p: [11, 0, 1, 5, 1, 1]}\n"
        "            - {check: 1, p: [1, 5, 1, 5, 3]}\n"
        "            - {check: 2, p: [2, 5, 1, 0, 2]}\n"
        "            - {check: 8, p: [1, 5, 2, 0, 1, 0]}\n"
        "            - {check: 22, p: [11, 2, 2, 5, 1]}\n"
        "            - {check: 19, p: [1, 5, 1, 0, 11]}\n"
        "          then:\n"
        "            - {action: 1, p: [1, 0, 3, 0, 1, 5]}\n"
        "            - {action: 14, p: [1, 5, 5, 1, -1]}\n"
        "            - {action: 14, p: [3, 4, 3, 3, 0]}\n"
        "            - {action: 26, p: [1, 5, 5, 0, 3, 5]}\n"
        "            - {action: 42, p: [0, 5, 0, 0, 0]}\n"
        "            - {action: 43, p: [3, 4, 2, 11, 1, 5]}\n"
        "            - {action: 20, p: [11, 0, 2, 5, 1, 0]}\n"
        "            - {action: 21, p: [1, 5, 1, 0]}\n"
        "            - {action: 24, p: [1, 0, 3, 0, 2]}\n"
        "            - {action: 41, p: [1, 0, 0, 0, 1, 0]}\n"
        "            - {action: 38, p: [0, 2, 2]}\n"
        "            - {action: 39, p: [1, 5, 11, 0, 2]}\n"
        "            - {action: 13, p: [1, 0, 2, 0, 2]}\n"
        "            - {action: 5, p: [1, 1, 2]}\n"
        "            - {action: 4, p: [0, 0, 2, 0, 1, 5]}\n";
    const SourceReadResult read = ReadGameSource(Compose(tables), {});
    // A mistake in the long body above shows up here with its place, before it could be taken for
    // a finding of the checker.
    ASSERT_TRUE(read.Ok()) << FormatProblem("context.yaml", read.problems.front());
    for (const Problem& p : CheckGame(read.tables))
        ADD_FAILURE() << FormatProblem("context.yaml", p);
}

// Puts one problem into each of two tables and requires the list to follow the lines of the
// source. The X row is added first here, but Compose writes O ahead of X, so the missing room 99
// of the object has to come before the direction 12 of the exit.
TEST(CheckGame, ProblemsOfASourceComeInLineOrder)
{
    std::map<std::string, std::string> tables = CleanGame();
    tables["X"] += "  - {RNum: 3, XNum: 12}\n";
    tables["O"] += "  - {ONum: 2, ORm: 99}\n";
    const SourceReadResult read = ReadGameSource(Compose(tables), {});
    ASSERT_TRUE(read.Ok());
    const std::vector<Problem> problems = CheckGame(read.tables);
    // With fewer than two problems the loop below would have nothing to compare and would pass
    // without proving an order.
    ASSERT_GE(problems.size(), 2u);
    // Comparing neighbours is enough to show that the whole list is sorted. Equal lines are
    // accepted, because one row can have several problems.
    for (std::size_t i = 1; i < problems.size(); ++i)
        EXPECT_LE(problems[i - 1].mark.line, problems[i].mark.line);
}

} // namespace
} // namespace zolv
