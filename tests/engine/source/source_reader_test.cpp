// source_reader_test.cpp: reading game sources: errors with their line and column, and the conveniences.
#include "engine/source/source_reader.h"
#include "engine/source/source_yaml.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// One row of the error table: yaml is read as a whole game source, and the first problem found is
// checked against the other fields. A new error needs only a new row here, not a new test.
struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* yaml;
    // Counted from 1. Zero turns off the exact check of both line and column, and the test then
    // asks only that the problem has some place.
    int line;
    // Counted from 1, in bytes. In "  - {RNum: 3, mname: x}" the list mark and brace fill columns
    // 3 and 5, the value 3 is at 12, and mname starts at 15.
    int column;
    // A fragment searched for in the formatted problem, not the whole text. It may start with the
    // file name and place, as the first case does, or hold just the words that matter.
    const char* message;
};

// Adds nothing of its own: TEST_P needs a fixture class that carries the parameter type.
class SourceErrorTest : public testing::TestWithParam<ErrorCase> {};

// Only the first problem is looked at, so a case whose source has further faults still passes as
// long as the expected one comes first.
TEST_P(SourceErrorTest, NamesLineColumnAndCause)
{
    // yaml is a C string, so a source holding a NUL byte would be cut short here and can't be
    // tested through this table.
    const SourceReadResult read = ReadGameSource(GetParam().yaml, {});
    // Must stop the test and not just record a failure, because front() on an empty list of
    // problems is undefined.
    ASSERT_FALSE(read.Ok());
    const Problem& problem = read.problems.front();
    const std::string text = FormatProblem("game.yaml", problem);
    EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
    // The syntax case takes this other branch: its place comes from where the parser noticed the
    // missing brace, so the table doesn't pin it down.
    if (GetParam().line > 0) {
        EXPECT_EQ(problem.mark.line, GetParam().line) << text;
        EXPECT_EQ(problem.mark.column, GetParam().column) << text;
    } else {
        EXPECT_TRUE(problem.mark.Known()) << text;
    }
}

// The places follow a pattern worth keeping in new rows. A wrong key is marked at the key
// (UnknownField, 2:15), a wrong value at the value (NotANumber, 3:12), a repeated field at its
// second use, and a missing part at the row or map that lacks it (ProcedureWithoutNumber, 2:5).
// Where a hex escape is followed by a letter such as b, the literal is split in two, since C++
// would otherwise read the letter as one more hex digit. The lambda at the end turns each case's
// name field into the test name.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceErrorTest,
    testing::Values(
        ErrorCase{"UnknownTable", "R: []\nQ:\n  - {}\n", 2, 1, "game.yaml:2:1: unknown table 'Q'"},
        ErrorCase{"TableLettersExactly", "VC:\n  - {VNum: 1}\n", 1, 1, "unknown table 'VC' (did you mean 'Vc'?)"},
        ErrorCase{"UnknownField", "R:\n  - {RNum: 3, mname: x}\n", 2, 15,
                  "R row 1, mname: unknown field of table R (did you mean 'MName'?)"},
        ErrorCase{"NotANumber", "R:\n  - {RNum: 3}\n  - {RNum: three}\n", 3, 12,
                  "R row 2, RNum: must be a whole number, not 'three'"},
        ErrorCase{"NotABoolean", "O:\n  - {ONum: 1, OCUse: maybe}\n", 2, 22, "OCUse: must be true or false"},
        ErrorCase{"NotAText", "R:\n  - {RNum: 3, MName: [a]}\n", 2, 22, "MName: must be a text, not a list"},
        ErrorCase{"Syntax", "R:\n  - {RNum: 3\nM: []\n", 0, 0, "not valid YAML"},
        ErrorCase{"FieldTwice", "R:\n  - {RNum: 3, RNum: 4}\n", 2, 15, "RNum: field given twice"},
        ErrorCase{"TableTwice", "M:\n  - {MsgNum: 1}\nM:\n  - {MsgNum: 2}\n", 3, 1, "'M' is given twice"},
        ErrorCase{"TableNotAList", "R: 5\n", 1, 4, "a table is a list of rows"},
        ErrorCase{"RowNotAMap", "R:\n  - 5\n", 2, 5, "R row 1: a row must be a map"},
        ErrorCase{"SourceNotAMap", "- 1\n", 1, 1, "must be a map of table names"},
        ErrorCase{"Empty", "", 1, 1, "the game source is empty"},
        ErrorCase{"AutofillNotBoolean", "autofill_exits: maybe\n", 1, 17, "autofill_exits must be true or false"},
        ErrorCase{"GlobalMapValue", "GV: {1: 5, 2: high}\n", 1, 15, "GVVal: must be a whole number, not 'high'"},
        ErrorCase{"PictureOutsideFolder", "Mb:\n  - {MsgClass: 1, MsgBmp: {file: ../x.bmp}}\n", 2, 34,
                  "must be a relative path inside the source's folder"},
        ErrorCase{"PictureMissing", "Mb:\n  - {MsgClass: 1, MsgBmp: {file: none.bmp}}\n", 2, 34,
                  "cannot read picture file 'none.bmp'"},
        ErrorCase{"PictureBadBase64", "Mb:\n  - {MsgClass: 1, MsgBmp: !!binary \"@@@\"}\n", 2, 27, "not valid base64"},
        ErrorCase{"TooManyParameters", "procedures:\n  - {GNum: 1, body: [{action: 1, p: [1, 2, 3, 4, 5, 6, 7]}]}\n",
                  2, 37, "procedures row 1 (GNum 1): p is a list of at most six whole numbers"},
        ErrorCase{"ConditionWithoutChecks", "procedures:\n  - GNum: 1\n    body:\n      - condition: {then: []}\n", 4, 9,
                  "'if' needs at least one check"},
        ErrorCase{"LoopWithoutChecks", "procedures:\n  - GNum: 1\n    body:\n      - loop: {repeat: [], until: []}\n", 4,
                  35, "'until' needs at least one check"},
        ErrorCase{"ConnectiveFirst",
                  "procedures:\n  - GNum: 1\n    body:\n      - condition: {if: [{connective: or}, {check: 1}]}\n", 4,
                  26, "a connective must follow a check or a group"},
        ErrorCase{"ConnectiveLast",
                  "procedures:\n  - GNum: 1\n    body:\n      - condition: {if: [{check: 1}, {connective: or}]}\n", 4,
                  38, "a connective must be followed by a check or a group"},
        ErrorCase{"ConnectiveInGroup",
                  "procedures:\n  - GNum: 1\n    body:\n      - condition: {if: [{group: [{check: 1}, "
                  "{connective: and}, {check: 2}]}]}\n",
                  4, 47, "a connective may stand only between the checks of 'if' and 'until'"},
        ErrorCase{"EmptyGroup", "procedures:\n  - GNum: 1\n    body:\n      - condition: {if: [{group: []}]}\n", 4, 34,
                  "'group' needs at least one check"},
        ErrorCase{"UnknownProcedureKey", "procedures:\n  - {GNum: 1, titel: x}\n", 2, 15, "unknown key 'titel'"},
        ErrorCase{"ProcedureWithoutNumber", "procedures:\n  - {title: x}\n", 2, 5, "a procedure needs its GNum"},
        ErrorCase{"UnknownStatement", "procedures:\n  - {GNum: 1, body: [{acton: 1, p: [20]}]}\n", 2, 23,
                  "unknown key 'acton': a statement is {action: CODE"},
        ErrorCase{"UnknownCheck", "procedures:\n  - {GNum: 1, body: [{loop: {until: [{chek: 1, oper: or}]}}]}\n", 2,
                  39, "unknown key 'chek': a check is {check: CODE"},
        ErrorCase{"UnknownOperator",
                  "procedures:\n  - GNum: 1\n    body:\n      - condition: {if: [{check: 1, oper: xor}]}\n", 4, 43,
                  "an operator is 'and' or 'or', not 'xor'"},
        ErrorCase{"CodeNotANumberOrName", "procedures:\n  - {GNum: 1, body: [{action: [1]}]}\n", 2, 31,
                  "an action code must be a whole number or a name"},
        ErrorCase{"UnknownCodeName", "procedures:\n  - {GNum: 1, body: [{action: one}]}\n", 2, 31,
                  "unknown action name 'one'"},
        ErrorCase{"UnknownParameterName", "procedures:\n  - {GNum: 1, body: [{action: show-message, mesage: 1}]}\n",
                  2, 45, "unknown key 'mesage' in action show-message; its parameters are message, link, value"},
        ErrorCase{"ParameterNameOfAnotherCode",
                  "procedures:\n  - {GNum: 1, body: [{condition: {if: [{check: 5, item: 1}]}}]}\n", 2, 51,
                  "unknown key 'item' in check global-variable"},
        ErrorCase{"ParametersTwice", "procedures:\n  - {GNum: 1, body: [{action: 1, message: 2, p: [2]}]}\n", 2, 49,
                  "give the parameters of action show-message either as p or by name, not both"},
        ErrorCase{"NamedParameterNotANumber", "procedures:\n  - {GNum: 1, body: [{action: 11, procedure: two}]}\n", 2,
                  46, "procedure must be a whole number, not 'two'"},
        ErrorCase{"FreeRowWithoutFields", "I:\n  - {}\n", 2, 5, "needs at least one field"},
        ErrorCase{"PictureBase64OutsideAscii", "Mb:\n  - {MsgClass: 1, MsgBmp: !!binary \"\xC3\xA9\"}\n", 2, 27,
                  "Mb row 1, MsgBmp: the !!binary data is not valid base64"},
        ErrorCase{"PictureBase64Unfinished", "Mb:\n  - {MsgClass: 1, MsgBmp: !!binary \"QUJDRA\"}\n", 2, 27,
                  "the !!binary data is not valid base64"},
        ErrorCase{"BytesOutsideAscii", "R:\n  - {RNum: 3, MName: !bytes \"QU\xC3\xA9=\"}\n", 2, 22,
                  "R row 1, MName: the !bytes data is not valid base64"},
        ErrorCase{"MemoBytesOutsideAscii", "M:\n  - {MsgNum: 1, MsgText: !bytes \"\xFF\xFF\xFF\xFF\"}\n", 2, 26,
                  "MsgText: the !bytes data is not valid base64"},
        ErrorCase{"FreeBinaryOutsideAscii", "CL:\n  - {ClassNum: 1, Icon: !!binary \"\xC3\xA9\"}\n", 2, 25,
                  "CL row 1, Icon: the !!binary data is not valid base64"},
        ErrorCase{"FreeBytesOutsideAscii", "I:\n  - {INum: 1, Name: !bytes \"\xC3\xA9\"}\n", 2, 21,
                  "Name: the !bytes data is not valid base64"},
        ErrorCase{"TitleBytesOutsideAscii", "procedures:\n  - {GNum: 1, title: !bytes \"\xC3\xA9\"}\n", 2, 22,
                  "title: the !bytes data is not valid base64"},
        // Columns count bytes, after a byte order mark, and only line feeds end lines.
        ErrorCase{"ColumnsCountBytes", "R:\n  - {MName: \"Caf\xC3\xA9\", RNum: x}\n", 2, 28,
                  "R row 1, RNum: must be a whole number, not 'x'"},
        ErrorCase{"AfterByteOrderMark", "\xEF\xBB\xBFQ: []\nR:\n  - {RNum: x}\n", 1, 1, "unknown table 'Q'"},
        ErrorCase{"ByteOrderMarkOnlyOnTheFirstLine", "\xEF\xBB\xBFR:\n  - {RNum: x}\n", 2, 12, "not 'x'"},
        ErrorCase{"LoneCarriageReturnEndsNoLine", "R:\n  - {MName: \"a\rb\", RNum: x}\n", 2, 26, "not 'x'"},
        ErrorCase{"BytesOfNoUtf8CountOneEach", "R:\n  - {MName: a\xFF\xFE" "b, RNum: x}\n", 2, 25, "not 'x'"},
        ErrorCase{"AliasWithoutAnchor", "R:\n  - {RNum: 3}\n  - {RNum: *n}\n", 3, 12,
                  "not valid YAML: the referenced anchor is not defined"},
        ErrorCase{"BodyHoldsItself",
                  "procedures:\n  - GNum: 1\n    body: &b\n      - {action: 1}\n"
                  "      - loop: {repeat: *b, until: [{check: 1}]}\n",
                  5, 9, "procedures row 1 (GNum 1): this part holds itself (through an alias)"},
        ErrorCase{"StatementHoldsItself",
                  "procedures:\n  - GNum: 1\n    body:\n      - &s {condition: {if: [{check: 1}], then: [*s]}}\n", 4, 9,
                  "this part holds itself (through an alias)"},
        ErrorCase{"GroupHoldsItself",
                  "procedures:\n  - GNum: 1\n    body:\n      - condition:\n          if: &g [{group: *g}]\n", 5, 19,
                  "this part holds itself (through an alias)"},
        ErrorCase{"UntilHoldsItself",
                  "procedures:\n  - GNum: 1\n    body:\n      - loop:\n          until: &u [{check: 1}, {group: *u}]\n",
                  5, 34, "this part holds itself (through an alias)"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// For tables expected to hold exactly one row. The result refers into read, which must therefore
// outlive it.
const TableRow& OnlyRow(const SourceReadResult& read, TableId id)
{
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so can't be used
    // in a function that returns one. A wrong count is recorded and the caller goes on with the
    // first row.
    EXPECT_EQ(read.tables.Get(id).Rows().size(), 1u);
    return read.tables.Get(id).Rows().front();
}

TEST(SourceReader, MissingFieldsTakeTheirDefaults)
{
    // The option stands after the tables here and before them in the exit test below, so its
    // position among the top-level keys must not matter.
    const SourceReadResult read = ReadGameSource("V:\n  - {INum: 2, IType: 1, VerbNum: 12}\nR:\n  - {RNum: 0}\n"
                                                 "autofill_exits: false\n",
                                                 {});
    ASSERT_TRUE(read.Ok());
    const TableData& v = read.tables.Get(TableId::V);
    // The three given numbers land in their columns, and the two left out come back as 0 and -1. A
    // default therefore belongs to its column and isn't simply zero for each number.
    EXPECT_EQ(OnlyRow(read, TableId::V).values,
              (std::vector<Value>{Value(2), Value(1), Value(12), Value(0), Value(-1)}));
    const TableData& r = read.tables.Get(TableId::R);
    // For a text column the default is an empty text, and for the number column below it is 0.
    // Neither is the empty Value() that free tables use for a field a row lacks.
    EXPECT_EQ(r.Get(OnlyRow(read, TableId::R), "MName"), Value(""));
    EXPECT_EQ(r.Get(OnlyRow(read, TableId::R), "RDescMsg"), Value(0));
    (void)v;
}

TEST(SourceReader, MessageLineBreaksAreStoredAsCrLf)
{
    // Covers two ways a line feed gets into a text: the block form marked by a bar, which keeps
    // its last line break, and the \n escape inside double quotes. The doubled backslash leaves
    // that escape for YAML to resolve. The !raw tag asks for the text without conversion.
    const SourceReadResult read = ReadGameSource("M:\n  - MsgNum: 1\n    MsgText: |\n      One\n      Two\n"
                                                 "  - {MsgNum: 2, MsgText: !raw \"a\\nb\"}\n"
                                                 "C:\n  - {CNum: 3, CType: 99, CText: \"x\\ny\"}\n"
                                                 "R:\n  - {RNum: 0, MName: \"p\\nq\"}\n",
                                                 {});
    ASSERT_TRUE(read.Ok());
    const TableData& m = read.tables.Get(TableId::M);
    // Two lines give two breaks, because the block form also keeps the one after "Two".
    EXPECT_EQ(m.Get(m.Rows()[0], "MsgText").AsText(), "One\r\nTwo\r\n");
    // With !raw the bare line feed stays a single byte. Without such a way out, a table holding a
    // lone line feed couldn't be written as a source and read back unchanged.
    EXPECT_EQ(m.Get(m.Rows()[1], "MsgText").AsText(), "a\nb");
    EXPECT_EQ(read.tables.Get(TableId::C).Get(OnlyRow(read, TableId::C), "CText").AsText(), "x\r\ny");
    // Names are texts, not messages: kept as written.
    EXPECT_EQ(read.tables.Get(TableId::R).Get(OnlyRow(read, TableId::R), "MName").AsText(), "p\nq");
}

TEST(SourceReader, PictureFilesAreReadRelativeToTheSource)
{
    test::TempDir temp;
    // The length is given because the third byte is NUL: built from the plain literal, the string
    // would end after "BM" and the test would miss whether zero bytes survive.
    test::WriteTextFile(temp / "art" / "splash.bmp", std::string("BM\0\x01", 4));
    test::WriteTextFile(temp / "game.yaml", "Mb:\n  - {MsgClass: 1, MsgBmp: {file: art/splash.bmp}}\n");
    // ReadGameSourceFile is used instead of ReadGameSource because picture names are resolved
    // against the folder of the source file, which text in memory doesn't have.
    const SourceReadResult read = ReadGameSourceFile(temp / "game.yaml");
    ASSERT_TRUE(read.Ok()) << FormatProblem("game.yaml", read.problems.front());
    EXPECT_EQ(read.tables.Get(TableId::Mb).Get(OnlyRow(read, TableId::Mb), "MsgBmp").AsBlob(),
              (Blob{'B', 'M', 0, 1}));
}

// A link that names a picture inside the folder must not bring in a file from outside it.
TEST(SourceReader, PictureFilesMayNotLeadOutOfTheSourcesFolder)
{
    test::TempDir temp;
    // private lies beside game, not in it, so a path that reaches secret.bmp has left the source's
    // folder.
    test::WriteTextFile(temp / "private" / "secret.bmp", "BM secret");
    test::WriteTextFile(temp / "game" / "art" / "own.bmp", "BM own");
    // Three ways out by link follow: an absolute target, a relative one, and a linked folder with
    // an ordinary file name below it. The last shows that checking just the final part of a path
    // isn't enough.
    std::filesystem::create_symlink(temp / "private" / "secret.bmp", temp / "game" / "linked.bmp");
    // A relative target is resolved from the folder that holds the link, here game, so one step up
    // reaches private.
    std::filesystem::create_symlink("../private/secret.bmp", temp / "game" / "relative.bmp");
    std::filesystem::create_directory_symlink(temp / "private", temp / "game" / "gallery");
    std::filesystem::create_symlink("art/own.bmp", temp / "game" / "alias.bmp");
    // The fourth name uses no link at all. It goes into art, climbs two levels and so ends beside
    // game, which means that looking for ".." at the start of a name wouldn't catch it.
    for (const char* name : {"linked.bmp", "relative.bmp", "gallery/secret.bmp", "art/../../private/secret.bmp"}) {
        const std::string source = std::string("Mb:\n  - {MsgClass: 1, MsgBmp: {file: ") + name + "}}\n";
        // The same source file is overwritten on each pass, so a failure must be told apart by the
        // name printed with it.
        test::WriteTextFile(temp / "game" / "game.yaml", source);
        const SourceReadResult read = ReadGameSourceFile(temp / "game" / "game.yaml");
        ASSERT_FALSE(read.Ok()) << name;
        const std::string text = FormatProblem("game.yaml", read.problems.front());
        // Column 34 is where the file name starts, after "  - {MsgClass: 1, MsgBmp: {file: ",
        // which is 33 bytes long. The problem quotes the name as written and not the path it leads
        // to.
        EXPECT_NE(text.find("game.yaml:2:34: Mb row 1, MsgBmp: picture file '" + std::string(name) + "'"),
                  std::string::npos)
            << text;
        // Reporting the problem isn't enough: the bytes must not reach the tables either. The loop
        // accepts both a row with an empty picture and no row at all.
        const TableData& mb = read.tables.Get(TableId::Mb);
        for (const TableRow& row : mb.Rows())
            EXPECT_EQ(mb.Get(row, "MsgBmp"), Value()) << name;
    }
    // A link that stays inside the folder is followed.
    test::WriteTextFile(temp / "game" / "game.yaml", "Mb:\n  - {MsgClass: 1, MsgBmp: {file: alias.bmp}}\n");
    // The counterpart to the refusals: alias.bmp leads to art/own.bmp, still below game. A reader
    // that refused links outright would fail here.
    const SourceReadResult read = ReadGameSourceFile(temp / "game" / "game.yaml");
    ASSERT_TRUE(read.Ok()) << FormatProblem("game.yaml", read.problems.front());
    EXPECT_EQ(read.tables.Get(TableId::Mb).Get(OnlyRow(read, TableId::Mb), "MsgBmp").AsBlob(),
              (Blob{'B', 'M', ' ', 'o', 'w', 'n'}));
}

TEST(SourceReader, Base64IsDecodedStrictly)
{
    // The missing optional stands for refused input. It has to differ from an empty string, which
    // is the valid result of decoding empty text.
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // The first six decode. Blanks and line breaks between characters are skipped, and "+/+/" has
    // the values 62, 63, 62, 63, whose 24 bits make the bytes FB FF BF. The rest must fail as a
    // whole, with no partial bytes: padding left out, a fifth character alone, one character with
    // three pads, data after padding, a pad inside a group, the URL alphabet's - and _, and bytes
    // outside ASCII.
    const Case cases[] = {
        {"", ""},
        {"QQ==", "A"},
        {"QUI=", "AB"},
        {"QUJD", "ABC"},
        {" QUJD\nRA==\r\n", "ABCD"},
        {"+/+/", "\xFB\xFF\xBF"},
        {"QQ", std::nullopt},
        {"QUJDR", std::nullopt},
        {"Q===", std::nullopt},
        {"QQ==QQ==", std::nullopt},
        {"QU=I", std::nullopt},
        {"QU-_", std::nullopt},
        {"\xC3\xA9\xC3\xA9", std::nullopt},
        {"QUJ\x80", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(source::DecodeBase64(c.text), c.bytes) << c.text;
    // Four bytes are one full group of three and one byte over, which takes two characters and two
    // pads. The two bytes below leave one pad.
    EXPECT_EQ(source::EncodeBase64("ABCD"), "QUJDRA==");
    EXPECT_EQ(source::EncodeBase64("AB"), "QUI=");
    // Lengths 0, 1, 3, 4 and 1000 cover whole groups and one byte over; two bytes over is covered
    // by "AB" above. The string with a NUL needs its explicit length.
    for (const std::string& bytes : {std::string(), std::string("A"), std::string("\xFB\xFF\xBF"),
                                    std::string("\0\x01\x80\xFF", 4), std::string(1000, '\xC3')})
        EXPECT_EQ(source::DecodeBase64(source::EncodeBase64(bytes)), bytes);
}

// Nesting the reader cannot follow is refused with a place, whether written out or built from aliases.
TEST(SourceReader, NestingTooDeepIsAnErrorWithItsPlace)
{
    // Enough brackets that a parser calling itself for each level could run out of stack. The test
    // expects an ordinary problem with a place, so the depth has to be limited before that
    // happens.
    const SourceReadResult brackets =
        ReadGameSource("R: " + std::string(100000, '[') + std::string(100000, ']') + "\n", {});
    ASSERT_FALSE(brackets.Ok());
    EXPECT_TRUE(brackets.problems.front().mark.Known());
    EXPECT_NE(brackets.problems.front().message.find("nested too deeply"), std::string::npos)
        << brackets.problems.front().message;

    // The second procedure nests 100 loops around the first, itself 100 loops around an action.
    const std::string loop = "[{loop: {until: [{check: 1}], repeat: ";
    std::string source = "procedures:\n";
    for (int gNum = 1; gNum <= 2; ++gNum) {
        // Anchors are named b1 and b2, so that the second procedure can take in the first one's
        // body by alias.
        source += "  - GNum: " + std::to_string(gNum) + "\n    body: &b" + std::to_string(gNum) + " ";
        for (int i = 0; i < 100; ++i)
            source += loop;
        // The first procedure alone is 100 loops and an action, 101 levels, and passes. Through
        // the alias the same action stands below 200 loops, on level 201, one more than allowed.
        source += gNum == 1 ? "[{action: 1}]" : "*b1";
        for (int i = 0; i < 100; ++i)
            source += "}}]";
        source += "\n";
    }
    const SourceReadResult aliases = ReadGameSource(source, {});
    // Exactly one problem: the first procedure is within the limit and stays free of errors, and
    // the second isn't reported once per level.
    ASSERT_EQ(aliases.problems.size(), 1u);
    // The place is where the part too deep was written: the action, in the first procedure's text.
    const std::size_t column = std::string("    body: &b1 ").size() + 100 * loop.size() + 2;
    EXPECT_EQ(FormatProblem("game.yaml", aliases.problems.front()),
              "game.yaml:3:" + std::to_string(column) +
                  ": procedures row 2 (GNum 2): statements and checks are nested more than 200 levels deep");
}

// A few lines of aliases that double a part at every step ask for more statements than any game holds;
// the repeats are refused, with the place of the part repeated, long before they fill the memory.
TEST(SourceReader, PartsRepeatedThroughAliasesAreBounded)
{
    // Each procedure is two loops repeating the body before it: about 330,000 statements and checks.
    std::string source = "procedures:\n  - GNum: 1\n    body: &b1 [{action: 1}]\n";
    // A body's size is twice that of the one before it plus two loops and their two checks: 1, 6,
    // 16, and by procedure 17 it is 327,676. The text itself grows by just two lines a step, so a
    // limit on source size wouldn't stop this.
    for (int gNum = 2; gNum <= 17; ++gNum) {
        const std::string loop = "{loop: {until: [{check: 1}], repeat: *b" + std::to_string(gNum - 1) + "}}";
        source += "  - GNum: " + std::to_string(gNum) + "\n    body: &b" + std::to_string(gNum) + " [" + loop +
            ", " + loop + "]\n";
    }
    const SourceReadResult read = ReadGameSource(source, {});
    ASSERT_FALSE(read.Ok());
    EXPECT_TRUE(read.problems.front().mark.Known());
    // The text searched for contains the limit, so changing that number in the reader means
    // changing it here too.
    EXPECT_NE(read.problems.front().message.find("parts repeated through aliases more than 10000 times"),
              std::string::npos)
        << read.problems.front().message;
}

// A fault of the YAML is the one problem reported, however many rows before it have their own.
TEST(SourceReader, ASyntaxErrorIsTheOnlyProblem)
{
    // Two rows of R and one procedure have faults of their own, placed before the unclosed brace.
    // They would be reported if the YAML were whole.
    const SourceReadResult read =
        ReadGameSource("R:\n  - {RNum: x}\n  - {RNum: 3, Foo: 1}\nprocedures:\n  - {GNum: x}\nM:\n  - {MsgNum: 1\n",
                       {});
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems.front().message.find("not valid YAML"), std::string::npos) << read.problems.front().message;
    EXPECT_EQ(read.problems.front().mark.line, 8);
    // Rows that came before the fault must not be handed out, so a caller doesn't see a half-read
    // game.
    EXPECT_TRUE(read.tables.Get(TableId::R).Rows().empty());
}

// Rows are read one at a time, yet an anchor reaches every later part: rows of other tables, a whole
// table, procedures.
TEST(SourceReader, AnchorsReachAcrossRowsAndTables)
{
    // The anchor t sits on one field of one row and is used in the same table, in another table
    // and as a procedure title. rooms covers a whole table and b a body. A reader that forgets
    // each row once it is done would lose them.
    const SourceReadResult read =
        ReadGameSource("M:\n  - {MsgNum: 1, MsgText: &t Hello}\n  - {MsgNum: 2, MsgText: *t}\n"
                       "R: &rooms\n  - {RNum: 3, MName: *t}\n"
                       "CL: *rooms\n"
                       "procedures:\n  - {GNum: 1, title: *t, body: &b [{action: 1, p: [1]}]}\n"
                       "  - {GNum: 2, title: Again, body: *b}\n"
                       "autofill_exits: false\n",
                       {});
    ASSERT_TRUE(read.Ok()) << FormatProblem("game.yaml", read.problems.front());
    const TableData& m = read.tables.Get(TableId::M);
    ASSERT_EQ(m.Rows().size(), 2u);
    EXPECT_EQ(m.Get(m.Rows()[1], "MsgText"), Value("Hello"));
    EXPECT_EQ(read.tables.Get(TableId::R).Get(OnlyRow(read, TableId::R), "MName"), Value("Hello"));
    const TableData& cl = read.tables.Get(TableId::CL);
    // CL is a free table, so it takes its columns from the rows it is given. Fed with the rows of
    // R, it has R's two used fields, and not the columns that R itself would fill with defaults.
    EXPECT_EQ(cl.Columns(), (std::vector<std::string>{"RNum", "MName"}));
    EXPECT_EQ(cl.Get(OnlyRow(read, TableId::CL), "MName"), Value("Hello"));
    // Each procedure gives one header row in Ph, holding its title, while its statements go to P.
    const TableData& ph = read.tables.Get(TableId::Ph);
    ASSERT_EQ(ph.Rows().size(), 2u);
    EXPECT_EQ(ph.Get(ph.Rows()[0], "GText"), Value("Hello"));
    const TableData& p = read.tables.Get(TableId::P);
    ASSERT_EQ(p.Rows().size(), 2u);
    // The shared body is turned into rows anew for each procedure, so the repeated action carries
    // number 2 and not that of the procedure it was written in.
    EXPECT_EQ(p.Int(p.Rows()[1], "GNum"), 2);
    EXPECT_EQ(p.Int(p.Rows()[1], "GFunc"), 1);
}

// Characters a YAML library takes for line breaks or refuses are kept in texts as written.
TEST(SourceReader, TextsKeepEveryByte)
{
    // The literals are split after a hex escape for the compiler's sake, so that the b isn't taken
    // as a hex digit. The last text matters because a reader that marks invalid bytes with private
    // characters must still tell its own marks from a real one in the source.
    const std::string texts[] = {
        "a\xC2\x80" "b",       // a C1 control character
        "a\xC2\x85" "b",       // next line
        "a\xE2\x80\xA8" "b",   // line separator
        "a\rb",              // a carriage return without a line feed
        "a\x01" "b\x7F",       // ASCII control characters
        "a\xEF\xBB\xBF" "b",   // a byte order mark inside a text
        "a\xFF\xC3" "b",       // bytes that are no UTF-8
        "a\xF3\xB0\x80\x81" "b", // a private character, as the reader uses for those
    };
    for (const std::string& text : texts) {
        // The bytes go into the quotes unescaped, which works because none of the texts holds a
        // quote or a backslash. MName is used because line breaks aren't converted there, as they
        // are in message texts.
        const SourceReadResult read = ReadGameSource("R:\n  - {RNum: 3, MName: \"" + text + "\"}\n", {});
        ASSERT_TRUE(read.Ok()) << FormatProblem("game.yaml", read.problems.front());
        EXPECT_EQ(read.tables.Get(TableId::R).Get(read.tables.Get(TableId::R).Rows().front(), "MName"), Value(text));
    }
}

// A large source is read a row at a time: its rows, its faults and their places come out as for a small
// one, and a source given up early (too deeply nested at its start) is left there.
TEST(SourceReader, LargeSourcesReadAlike)
{
    std::string rows = "M:\n";
    for (int i = 1; i <= 20000; ++i)
        rows += "  - {MsgNum: " + std::to_string(i) + ", MsgText: \"Message number " + std::to_string(i) + ".\"}\n";
    // Guards the test itself: if the rows were made shorter or fewer, the source might no longer
    // be large enough to be read in pieces, and the rest would pass without testing that.
    ASSERT_GT(rows.size(), 512u * 1024u);
    const SourceReadResult read = ReadGameSource(rows, {});
    ASSERT_TRUE(read.Ok()) << FormatProblem("game.yaml", read.problems.front());
    const TableData& m = read.tables.Get(TableId::M);
    ASSERT_EQ(m.Rows().size(), 20000u);
    EXPECT_EQ(m.Get(m.Rows().back(), "MsgText"), Value("Message number 20000."));
    // A line count that started again with each piece of text would show up here, in the last of
    // 20,000 rows.
    EXPECT_EQ(m.Rows().back().mark.line, 20001);

    const SourceReadResult field = ReadGameSource(rows + "R:\n  - {RNum: x}\n", {});
    ASSERT_EQ(field.problems.size(), 1u);
    EXPECT_EQ(FormatProblem("game.yaml", field.problems.front()),
              "game.yaml:20003:12: R row 1, RNum: must be a whole number, not 'x'");

    const SourceReadResult syntax = ReadGameSource(rows + "R:\n  - {RNum: 3\n", {});
    ASSERT_EQ(syntax.problems.size(), 1u);
    EXPECT_NE(syntax.problems.front().message.find("not valid YAML"), std::string::npos);
    // A lower bound only, since the missing brace may be noticed on the row's own line or at the
    // end of the text.
    EXPECT_GE(syntax.problems.front().mark.line, 20003);

    // The brackets are left open and valid-looking rows follow. One problem about the nesting, and
    // none about the missing brackets, shows that reading ended at the start.
    const SourceReadResult deep = ReadGameSource("R: " + std::string(1000, '[') + "\n" + rows, {});
    ASSERT_EQ(deep.problems.size(), 1u);
    EXPECT_NE(deep.problems.front().message.find("nested too deeply"), std::string::npos);
}

TEST(SourceReader, ExitsAreFilledForEveryRoom)
{
    // Rooms 3 and 4 get ten exits each, which makes the 20 rows. Rooms 0 and -1 are listed to show
    // that they add none.
    const std::string rooms = "R:\n  - {RNum: 0}\n  - {RNum: -1}\n  - {RNum: 3}\n  - {RNum: 4}\n"
                              "X:\n  - {RNum: 3, XNum: 5, XDest: 4, XType: 1}\n";
    const SourceReadResult filled = ReadGameSource(rooms, {});
    ASSERT_TRUE(filled.Ok());
    const TableData& x = filled.tables.Get(TableId::X);
    ASSERT_EQ(x.Rows().size(), 20u);
    // Collects pairs of room and exit number. If exit 5 of room 3 were filled in although it is
    // written, 20 rows would give fewer than 20 different pairs.
    std::set<std::pair<std::int64_t, std::int64_t>> keys;
    for (const TableRow& row : x.Rows()) {
        keys.insert({x.Int(row, "RNum"), x.Int(row, "XNum")});
        // The written exit has number 5 and leads to room 4, so that number is left out of the
        // check that a filled exit leads to 0.
        if (x.Int(row, "XNum") != 5) {
            EXPECT_EQ(x.Int(row, "XDest"), 0);
        }
    }
    EXPECT_EQ(keys.size(), 20u);
    // Written rows come first and filled ones after them, and filling leaves the written
    // destination alone.
    EXPECT_EQ(x.Int(x.Rows()[0], "XDest"), 4);

    const SourceReadResult off = ReadGameSource("autofill_exits: false\n" + rooms, {});
    EXPECT_EQ(off.tables.Get(TableId::X).Rows().size(), 1u);
}

TEST(SourceReader, GlobalsMayBeAMap)
{
    // The short form: each key becomes GVNum and its value GVVal, both possibly negative, in the
    // order written. The third column is filled with an empty text.
    const SourceReadResult read = ReadGameSource("GV: {-3: 7, 12: -40}\n", {});
    ASSERT_TRUE(read.Ok());
    const TableData& gv = read.tables.Get(TableId::GV);
    ASSERT_EQ(gv.Rows().size(), 2u);
    EXPECT_EQ(gv.Rows()[0].values, (std::vector<Value>{Value(-3), Value(7), Value("")}));
    EXPECT_EQ(gv.Rows()[1].values, (std::vector<Value>{Value(12), Value(-40), Value("")}));
}

TEST(SourceReader, FreeTablesTakeTheFieldsTheirRowsUse)
{
    const SourceReadResult read =
        ReadGameSource("CL:\n  - {ClassNum: 1, Name: Tools}\n  - {ClassNum: 2, Code: \"7\", Open: true}\n", {});
    ASSERT_TRUE(read.Ok());
    const TableData& cl = read.tables.Get(TableId::CL);
    // Columns stand in the order in which the rows first use them, so a field that only the second
    // row has comes after those of the first.
    EXPECT_EQ(cl.Columns(), (std::vector<std::string>{"ClassNum", "Name", "Code", "Open"}));
    // A field used by another row but missing in this one is an empty Value(), which isn't the
    // same as 0 or an empty text.
    EXPECT_EQ(cl.Rows()[0].values, (std::vector<Value>{Value(1), Value("Tools"), Value(), Value()}));
    // The quotes around 7 keep it a text, while true is stored as the number 1. With no fixed
    // column type, the way a value is written decides its kind.
    EXPECT_EQ(cl.Rows()[1].values, (std::vector<Value>{Value(2), Value(), Value("7"), Value(1)}));
    // Without rows a free table keeps the fields a new file gets.
    EXPECT_EQ(read.tables.Get(TableId::I).Columns(), (std::vector<std::string>{"INum", "IType", "ClassNum"}));
}

TEST(SourceReader, RowsRememberWhereTheyWereWritten)
{
    const SourceReadResult read = ReadGameSource("R:\n  - {RNum: 3}\n  - RNum: 4\n    MName: Cellar\n", {});
    ASSERT_TRUE(read.Ok());
    const TableData& r = read.tables.Get(TableId::R);
    EXPECT_EQ(r.Rows()[0].mark.line, 2);
    EXPECT_EQ(r.Rows()[1].FieldMark(static_cast<std::size_t>(r.ColumnIndex("MName"))).line, 4);
    // A filled exit row points at its room.
    EXPECT_EQ(read.tables.Get(TableId::X).Rows().back().mark.line, 3);
}

} // namespace
} // namespace zolv
