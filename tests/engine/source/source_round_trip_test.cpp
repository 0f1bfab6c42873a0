// source_round_trip_test.cpp: a game source built into table files, unpacked and rebuilt gives the same tables.
#include "engine/database/table.h"
#include "engine/source/source_reader.h"
#include "engine/source/source_writer.h"
#include "engine/source/table_compare.h"
#include "engine/source/table_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zolv {
namespace {

// Built from the path this file was compiled under, so the test data is found beside it whatever
// the build folder is. The source tree must still be there when the tests run.
const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "data";

// Writes a source and its picture files into dir; returns the source's path.
std::filesystem::path WriteSource(const SourceText& text, const std::filesystem::path& dir)
{
    // Needed first, since opening a file for writing doesn't create the folder it belongs in.
    std::filesystem::create_directories(dir);
    // Pictures go beside game.yaml because the source names them relative to its own folder;
    // elsewhere the reader would not find them.
    for (const SourcePicture& picture : text.pictures) {
        // Binary mode keeps platforms that translate line ends from changing picture bytes that
        // happen to equal a line feed.
        std::ofstream out(dir / picture.fileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(picture.bytes.data()), static_cast<std::streamsize>(picture.bytes.size()));
    }
    test::WriteTextFile(dir / "game.yaml", text.yaml);
    return dir / "game.yaml";
}

// Every table file of a and b holds the same columns and rows, read through the table layer.
void ExpectSameTableFiles(const std::filesystem::path& a, const std::filesystem::path& b)
{
    // Going through the catalogue brings a newly added table into the comparison without a change
    // here. A failed ASSERT ends just this helper, not the test that called it.
    for (const TableDef& def : TableCatalogue()) {
        Table x(def);
        Table y(def);
        ASSERT_TRUE(x.Open(a)) << def.fileName;
        ASSERT_TRUE(y.Open(b)) << def.fileName;
        // Compares the order of the columns as well as their names, which the row comparison below
        // relies on, as it goes by position.
        EXPECT_EQ(x.Columns(), y.Columns()) << def.fileName;
        const std::vector<Row> xs = x.Rows();
        const std::vector<Row> ys = y.Rows();
        // Has to stop here when the counts differ, because the loop indexes both lists by the
        // length of the first.
        ASSERT_EQ(xs.size(), ys.size()) << def.fileName;
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_EQ(xs[i].Values(), ys[i].Values()) << def.fileName << " row " << i;
    }
}

TEST(SourceRoundTrip, FullGameBuildsUnpacksAndRebuildsToIdenticalTables)
{
    // The game goes from source to tables to files (built1), back to tables and source (unpacked),
    // and forward again to files (built2). Each step uses only the result of the one before, so a
    // loss anywhere shows up in the final comparison.
    test::TempDir temp;
    const SourceReadResult first = ReadGameSourceFile(kData / "full_game.yaml");
    ASSERT_TRUE(first.Ok()) << FormatProblem("full_game.yaml", first.problems.front());
    std::string error;
    ASSERT_TRUE(WriteTableFiles(first.tables, temp / "built1", error)) << error;

    const LoadedTables loaded = LoadTableFiles(temp / "built1");
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.problems.empty());
    // Works from the tables loaded from disk and not from first.tables, so that the file format is
    // part of what is tested.
    const SourceText unpacked = WriteGameSource(loaded.tables);
    const std::filesystem::path source = WriteSource(unpacked, temp / "unpacked");

    const SourceReadResult second = ReadGameSourceFile(source);
    ASSERT_TRUE(second.Ok()) << FormatProblem("unpacked", second.problems.front()) << "\n" << unpacked.yaml;
    ASSERT_TRUE(WriteTableFiles(second.tables, temp / "built2", error)) << error;
    // Checks the files on disk, while the next line compares the tables as read from the two
    // sources. Either could differ without the other if writing files hid or caused a change.
    ExpectSameTableFiles(temp / "built1", temp / "built2");
    EXPECT_EQ(FirstTableDifference(first.tables, second.tables), "");

    // Unpacking the rebuilt tables gives the same source again.
    EXPECT_EQ(WriteGameSource(LoadTableFiles(temp / "built2").tables).yaml, unpacked.yaml);
}

TEST(SourceRoundTrip, WellBuiltProceduresComeBackAsTreesAndOthersAsRows)
{
    const SourceReadResult read = ReadGameSourceFile(kData / "full_game.yaml");
    ASSERT_TRUE(read.Ok());
    const std::string yaml = WriteGameSource(read.tables).yaml;
    // The searched text covers the first lines of the procedures section, so procedure 1 must come
    // first, and its title directly after its number.
    EXPECT_NE(yaml.find("procedures:\n  - GNum: 1\n    title: Three actions\n"), std::string::npos) << yaml;
    EXPECT_NE(yaml.find("  - GNum: 5\n    body: []\n"), std::string::npos);
    // 90 is not a tree (its condition has no IF); 91 has no header in Ph.
    EXPECT_NE(yaml.find("P:\n  - {GNum: 90, GSeq: 0, GType: 1}\n"), std::string::npos);
    // Only some fields are written: GFunc and GParent appear here but not in the row of 90.
    // Matching the line to its closing brace pins down which ones are left out.
    EXPECT_NE(yaml.find("  - {GNum: 91, GSeq: 0, GType: 5, GFunc: 25, GParent: -1}\n"), std::string::npos);
    // The header of 90 has to be kept as a row too, or its title would be lost, since a title
    // otherwise comes from the tree form. 91 has none to keep.
    EXPECT_NE(yaml.find("Ph:\n  - {GNum: 90, GText: A broken procedure kept as rows}\n"), std::string::npos);
}

TEST(SourceRoundTrip, FilledExitsAreLeftOutAndComeBack)
{
    const SourceReadResult read = ReadGameSource(
        "R:\n  - {RNum: 3}\n  - {RNum: 4}\nX:\n  - {RNum: 3, XNum: 2, XDest: 4, XType: 1}\n", {});
    ASSERT_TRUE(read.Ok());
    // Ten exits for each of the two rooms, one of them written and 19 filled in.
    EXPECT_EQ(read.tables.Get(TableId::X).Rows().size(), 20u);
    const std::string yaml = WriteGameSource(read.tables).yaml;
    EXPECT_NE(yaml.find("X:\n  - {RNum: 3, XNum: 2, XDest: 4, XType: 1}\n"), std::string::npos) << yaml;
    // A filled exit 1 would end in "XNum: 1}". The written row can't match by accident, because it
    // ends in "XType: 1}".
    EXPECT_EQ(yaml.find("XNum: 1}"), std::string::npos) << yaml;
    // Filling is what the reader does unless told otherwise, so the option is left out when it
    // applies.
    EXPECT_EQ(yaml.find("autofill_exits"), std::string::npos);
    // The 19 exits missing from the text have to come back on reading, with the same values and in
    // the same order, for the tables to match.
    EXPECT_EQ(FirstTableDifference(read.tables, ReadGameSource(yaml, {}).tables), "");
}

TEST(SourceRoundTrip, RoomsLackingExitsTurnTheFillingOff)
{
    // Room 3 has one exit of ten. Written without the option, the source would gain nine exits on
    // the next reading.
    const SourceReadResult read =
        ReadGameSource("autofill_exits: false\nR:\n  - {RNum: 3}\nX:\n  - {RNum: 3, XNum: 1}\n", {});
    ASSERT_TRUE(read.Ok());
    ASSERT_EQ(read.tables.Get(TableId::X).Rows().size(), 1u);
    const std::string yaml = WriteGameSource(read.tables).yaml;
    EXPECT_NE(yaml.find("autofill_exits: false\n"), std::string::npos);
    // This exit has nothing but its key and would pass for a filled one. With filling off it has
    // to be written, or it would vanish.
    EXPECT_NE(yaml.find("  - {RNum: 3, XNum: 1}\n"), std::string::npos);
    EXPECT_EQ(FirstTableDifference(read.tables, ReadGameSource(yaml, {}).tables), "");
}

TEST(SourceRoundTrip, GlobalsWithoutDescriptionsBecomeAMap)
{
    const SourceReadResult read = ReadGameSource("GV:\n  - {GVNum: -3, GVVal: 4}\n  - {GVNum: 2, GVVal: -9}\n", {});
    ASSERT_TRUE(read.Ok());
    const std::string yaml = WriteGameSource(read.tables).yaml;
    // The map has no place for a description, so it can be used only when there is none to lose.
    EXPECT_NE(yaml.find("GV:\n  -3: 4\n  2: -9\n"), std::string::npos) << yaml;
    EXPECT_EQ(FirstTableDifference(read.tables, ReadGameSource(yaml, {}).tables), "");
}

TEST(SourceRoundTrip, PicturesCanBeInline)
{
    const SourceReadResult read = ReadGameSourceFile(kData / "full_game.yaml");
    ASSERT_TRUE(read.Ok());
    SourceWriteOptions options;
    options.inlinePictures = true;
    // With pictures inside the YAML the text stands alone, which is why it can be read back from
    // memory, without a folder.
    const SourceText text = WriteGameSource(read.tables, options);
    EXPECT_TRUE(text.pictures.empty());
    EXPECT_EQ(FirstTableDifference(read.tables, ReadGameSource(text.yaml, {}).tables), "");
    const SourceText files = WriteGameSource(read.tables);
    // Without the option the same game gives two picture files, numbered from 1.
    ASSERT_EQ(files.pictures.size(), 2u);
    EXPECT_EQ(files.pictures[0].fileName, "game-picture-1.bmp");
}

// The bundled games and the full test game, unpacked with named codes, build back to the same tables.
TEST(SourceRoundTrip, NamedCodesComeBackToTheSameTables)
{
    // Three levels up from this test's folder is the root of the source tree.
    const std::filesystem::path games = std::filesystem::path(__FILE__).parent_path() / "../../../games";
    for (const std::filesystem::path& file :
         {games / "lamp.yaml", games / "tidewatch.yaml", kData / "full_game.yaml"}) {
        const SourceReadResult read = ReadGameSourceFile(file);
        ASSERT_TRUE(read.Ok()) << file;
        SourceWriteOptions options;
        // The named text is read back from memory below, so its pictures can't be in files of
        // their own.
        options.inlinePictures = true;
        options.namedCodes = true;
        const std::string yaml = WriteGameSource(read.tables, options).yaml;
        // Makes sure that names were used at all. Each of the three games must therefore contain a
        // show-message action.
        EXPECT_NE(yaml.find("{action: show-message, message: "), std::string::npos) << file;
        // Code 1 is show-message, so the numbered form must be gone. The comma keeps codes such as
        // 10 from matching.
        EXPECT_EQ(yaml.find("{action: 1,"), std::string::npos) << file;
        const SourceReadResult back = ReadGameSource(yaml, {});
        ASSERT_TRUE(back.Ok()) << file << ": " << FormatProblem("named", back.problems.front());
        EXPECT_EQ(FirstTableDifference(read.tables, back.tables), "") << file;
    }
}

// Named and numbered forms read to the same rows; a value in a parameter the code never reads keeps the list.
TEST(SourceRoundTrip, NamedFormsMeanTheNumberedOnes)
{
    struct Case {
        const char* numbered;
        const char* named;
    };
    // In the first case the zeros in second and fourth place are simply left out of the named
    // form, and reading puts them back. The second keeps p beside a name because of its 7. Action
    // 60 stays a number in both forms. In the last, the zero before -4 is dropped, and the
    // operator stays beside the named parameters.
    for (const Case& c : {
             Case{"{action: 4, p: [1, 0, 2, 0, 1, 1]}", "{action: set-property, set: 1, property: 2, item: 1, item-type: 1}"},
             Case{"{action: 1, p: [3, 7]}", "{action: show-message, p: [3, 7]}"},
             Case{"{action: 0}", "{action: no-action}"},
             Case{"{action: 60, p: [1]}", "{action: 60, p: [1]}"},
             Case{"{condition: {if: [{check: 5, p: [1, 2, 1, 0, -4], oper: or}, {check: 27}]}}",
                  "{condition: {if: [{check: global-variable, variable: 1, comparator: 2, source: 1, value: -4, oper: or}, "
                  "{check: choice-frequency}]}}"},
         }) {
        // Puts one statement into the smallest procedure that can hold it. Both forms go through
        // the same frame, so a difference can only come from the statement.
        const auto source = [](const char* statement) {
            return std::string("procedures:\n  - GNum: 1\n    title: One\n    body:\n      - ") + statement + "\n";
        };
        const SourceReadResult numbered = ReadGameSource(source(c.numbered), {});
        const SourceReadResult named = ReadGameSource(source(c.named), {});
        ASSERT_TRUE(numbered.Ok()) << c.numbered;
        ASSERT_TRUE(named.Ok()) << c.named << ": " << FormatProblem("named", named.problems.front());
        EXPECT_EQ(FirstTableDifference(numbered.tables, named.tables), "") << c.named;
        SourceWriteOptions options;
        options.namedCodes = true;
        // Written from the tables of the numbered form, so the names in the output can't have been
        // carried over from the input.
        const std::string yaml = WriteGameSource(numbered.tables, options).yaml;
        // Conditions are written over several lines; their checks as they are named here.
        const std::string line = std::string(c.named).starts_with("{condition")
            ? "            - {check: global-variable, variable: 1, comparator: 2, source: 1, value: -4, oper: or}\n"
            : std::string("      - ") + c.named + "\n";
        EXPECT_NE(yaml.find(line), std::string::npos) << c.named << "\n" << yaml;
    }
}

// Rows of one IF: checks with the given operators around a connective; a condition with a THEN and an ELSE.
std::string ConditionRows(int firstOper, int connectiveOper, int secondOper)
{
    // GSeq numbers the rows and GParent refers to such a number, so together they make the tree,
    // and GLevel repeats the depth. The first row has no parent, marked by -1.
    const auto row = [](int seq, int type, int level, int oper, int parent) {
        return "  - {GNum: 1, GSeq: " + std::to_string(seq) + ", GType: " + std::to_string(type) +
            ", GLevel: " + std::to_string(level) + ", GOper: " + std::to_string(oper) +
            ", GParent: " + std::to_string(parent) + "}\n";
    };
    // Row 0 is the condition. Its children are row 1 with the checks 2 and 4 around connective 3,
    // row 5 with action 6, and row 7 with action 8. The numbers passed as parents must be kept in
    // step when rows are added.
    return "Ph:\n  - {GNum: 1, GText: One}\nP:\n" + row(0, 1, 0, 0, -1) + row(1, 6, 1, 0, 0) +
        row(2, 3, 2, firstOper, 1) + row(3, 9, 2, connectiveOper, 1) + row(4, 3, 2, secondOper, 1) +
        row(5, 7, 1, 0, 0) + row(6, 5, 2, 0, 5) + row(7, 8, 1, 0, 0) + row(8, 5, 2, 0, 7);
}

// Connectives are only shown and checks carry operators of their own: any mix of them comes back as it was.
TEST(SourceRoundTrip, OperatorsAroundConnectivesComeBackExactly)
{
    struct Case {
        int first, connective, second;
        // Whether the writer is expected to use the tree form. Otherwise it has to fall back on
        // rows of Ph and P.
        bool tree;
    };
    // Any mix of 1 and 2 fits the tree form, even when the connective differs from the checks
    // beside it. A connective of 3, or a first check with 0 ahead of the connective, doesn't.
    for (const Case& c : {Case{1, 1, 1, true}, Case{2, 2, 2, true}, Case{1, 2, 1, true}, Case{2, 1, 2, true},
                          Case{2, 2, 1, true}, Case{1, 3, 1, false}, Case{0, 1, 1, false}}) {
        const SourceReadResult read = ReadGameSource(ConditionRows(c.first, c.connective, c.second), {});
        ASSERT_TRUE(read.Ok());
        const std::string yaml = WriteGameSource(read.tables).yaml;
        EXPECT_EQ(yaml.find("procedures:") != std::string::npos, c.tree) << yaml;
        const SourceReadResult back = ReadGameSource(yaml, {});
        ASSERT_TRUE(back.Ok()) << yaml;
        // Holds for both forms: a tree must not even out differing operators, and rows must bring
        // back values the tree has no way to express.
        EXPECT_EQ(FirstTableDifference(read.tables, back.tables), "") << yaml;
    }
}

// Texts that must survive being written as a source and read back, byte for byte.
TEST(SourceRoundTrip, MessageAndNameTextsComeBackExactly)
{
    // Chosen for what could go wrong in YAML: breaks and blanks at the edges, words that would be
    // read as numbers, truth values or null, characters with a meaning at the start of a text, and
    // bytes that are not UTF-8. The bare line feed must not come back as a carriage return and
    // line feed.
    const std::vector<std::string> texts = {
        "", "plain words", "\r\n\r\nTwo breaks first", "Ends with a break\r\n", "Ends with two\r\n\r\n",
        "  leading blanks\r\nsecond", "trailing blank ", "colon: inside", "# not a comment", "- dash",
        "12", "-7", "true", "null", "~", "[1, 2]", "{a: b}", "quote \" and back\\slash", "tab\there",
        "bare\nline feed", "bare\rcarriage return", "bell\x07", "Ünïcödé", "next\xC2\x85line", "\xff\xfe not UTF-8",
        "line\r\n  indented\r\n\r\n\r\nlast", "\r\n", "@at", "%percent", "!bang", "&amp", "*star", "|pipe", ">fold",
        "'single'", "yes", "No", "key: value\r\nnext: line", "Why?", "a ? b", "?start",
    };
    for (const std::string& text : texts) {
        // Filled directly and not through the reader, so the starting text hasn't already been
        // converted on the way in.
        GameTables tables;
        TableRow& message = tables.Get(TableId::M).AppendRow();
        message.values[0] = Value(1);
        message.values[1] = Value(text);
        TableRow& room = tables.Get(TableId::R).AppendRow();
        // Room 0 is one for which no exits are filled in. With another number, reading could add
        // exit rows that these tables lack.
        room.values[0] = Value(0);
        room.values[tables.Get(TableId::R).ColumnIndex("MName")] = Value(text);
        // CL has no fixed column types, so "12" or "true" written without quotes would come back
        // as a number and not as the text it was.
        TableRow& klass = tables.Get(TableId::CL).AppendRow();
        klass.values[0] = Value(1);
        klass.values[1] = Value(text);
        const std::string yaml = WriteGameSource(tables).yaml;
        const SourceReadResult read = ReadGameSource(yaml, {});
        ASSERT_TRUE(read.Ok()) << "text [" << text << "]\n" << yaml;
        EXPECT_EQ(FirstTableDifference(tables, read.tables), "") << "text [" << text << "]\n" << yaml;
    }
}

} // namespace
} // namespace zolv
