// source_parts_test.cpp: a large source cut into parts read side by side reads exactly as when read whole: the
// same rows, values, places and problems, whatever the number of parts and however the source is written.
#include "engine/source/source_parts.h"
#include "engine/source/source_reader.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

using source::CutSource;
using source::SourcePart;

bool AnyList(std::string_view)
{
    return true;
}

// Where the parts begin: "line:key" for a part that goes on with key's rows, "line" for one at a key.
std::vector<std::string> Starts(const std::vector<SourcePart>& parts)
{
    std::vector<std::string> starts;
    for (const SourcePart& part : parts)
        starts.push_back(std::to_string(part.firstLine + 1) + (part.listOf.empty() ? "" : ":" + part.listOf));
    return starts;
}

TEST(SourceParts, CutsAtKeysAndRowsAndEndsARowPartAtTheNextKey)
{
    const std::string text = "# comment\n"
                             "R:\n  - {RNum: 3}\n  - {RNum: 4}\n  - {RNum: 5}\n"
                             "M:\n  - MsgNum: 1\n    MsgText: |\n      - not a row\n  - {MsgNum: 2}\n"
                             "X: []\n";
    const std::vector<SourcePart> parts = CutSource(text, 100, AnyList);
    EXPECT_EQ(Starts(parts),
              (std::vector<std::string>{"1", "4:R", "5:R", "6", "10:M", "11"}));
    std::string joined;
    for (const SourcePart& part : parts)
        joined += part.text;
    EXPECT_EQ(joined, text);

    // Lists that may not be cut stay whole; a part at a row still ends at the next key.
    EXPECT_EQ(Starts(CutSource(text, 100, [](std::string_view key) { return key == "R"; })),
              (std::vector<std::string>{"1", "4:R", "5:R", "6", "11"}));
    EXPECT_EQ(Starts(CutSource(text, 2, AnyList)), (std::vector<std::string>{"1", "10:M", "11"}));
}

TEST(SourceParts, OnlyThePlainLayoutIsCut)
{
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> starts;
    } cases[] = {
        {"rows at the key's own indentation", "R:\n- {RNum: 3}\n- {RNum: 4}\nM: []\n", {"1", "4"}},
        {"rows after comments and blank lines", "R:\n\n  # rows\n  - {RNum: 3}\n  - {RNum: 4}\n", {"1", "5:R"}},
        {"a map under the key", "GV:\n  1: 0\n  2: 0\nM: []\n", {"1", "4"}},
        {"line ends CR LF", "R:\r\n  - {RNum: 3}\r\n  - {RNum: 4}\r\nM: []\r\n", {"1", "3:R", "4"}},
        {"a document marker", "---\nR:\n  - {RNum: 3}\n  - {RNum: 4}\n", {}},
        {"a directive", "%YAML 1.1\n---\nR:\n  - {RNum: 3}\n", {}},
        {"a flow map", "{R: [],\nM: []}\n", {}},
        {"a quoted key", "R: []\n\"M\": []\n", {}},
        {"a byte order mark", "\xEF\xBB\xBFR: []\nM: []\n", {}},
        {"a tab before a key", "R: []\n\tM: []\n", {}},
        {"a key without its colon", "R: []\nM\n", {}},
        {"one part", "R: []\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Starts(CutSource(c.text, 100, AnyList)), c.starts) << c.name;
}

// Every table, row, value and place of two reads alike, and their problems.
void ExpectSameRead(const SourceReadResult& whole, const SourceReadResult& parts)
{
    ASSERT_EQ(whole.problems.size(), parts.problems.size());
    for (std::size_t i = 0; i < whole.problems.size(); ++i)
        EXPECT_EQ(FormatProblem("s", whole.problems[i]), FormatProblem("s", parts.problems[i]));
    for (std::size_t t = 0; t < whole.tables.All().size(); ++t) {
        const TableData& a = whole.tables.All()[t];
        const TableData& b = parts.tables.All()[t];
        SCOPED_TRACE(a.Def().letters);
        ASSERT_EQ(a.Columns(), b.Columns());
        ASSERT_EQ(a.Rows().size(), b.Rows().size());
        for (std::size_t r = 0; r < a.Rows().size(); ++r) {
            const TableRow& x = a.Rows()[r];
            const TableRow& y = b.Rows()[r];
            ASSERT_EQ(x.values, y.values) << "row " << r;
            ASSERT_EQ(x.mark.line, y.mark.line) << "row " << r;
            ASSERT_EQ(x.mark.column, y.mark.column) << "row " << r;
            for (std::size_t c = 0; c < a.Columns().size(); ++c) {
                ASSERT_EQ(x.FieldMark(c).line, y.FieldMark(c).line) << "row " << r << " " << a.Columns()[c];
                ASSERT_EQ(x.FieldMark(c).column, y.FieldMark(c).column) << "row " << r << " " << a.Columns()[c];
            }
        }
    }
}

// A game source of every table and form, about 80 KB: flow and block rows, block texts, quoted texts over
// several lines, tree-form procedures, globals as a map, a free table.
std::string MixedSource()
{
    std::string s = "# A source for reading in parts.\nC:\n  - {CNum: 1, CType: 99, CText: Parts}\nR:\n";
    for (int i = 3; i < 300; ++i)
        s += "  - {RNum: " + std::to_string(i) + ", MLevel: 1, MCol: " + std::to_string(i % 40) +
            ", MRow: " + std::to_string(i / 40) + ", MName: Room " + std::to_string(i) + "}\n";
    s += "O:\n";
    for (int i = 1; i < 200; ++i)
        s += "  - ONum: " + std::to_string(i) + "\n    ODesc: \"thing " + std::to_string(i) + "\"\n    ORm: " +
            std::to_string(3 + i % 250) + "\n";
    s += "M:\n";
    for (int i = 1; i < 400; ++i) {
        s += "  - MsgNum: " + std::to_string(i) + "\n";
        switch (i % 4) {
        case 0:
            s += "    MsgText: |-\n      First line\n      - not a row\n\n      last line\n";
            break;
        case 1:
            s += "    MsgText: \"quoted over\n      two lines\"\n";
            break;
        case 2:
            s += "    MsgText: |+\n      kept\n\n";
            break;
        default:
            s += "    MsgText: plain " + std::to_string(i) + "\n";
            break;
        }
    }
    s += "procedures:\n";
    for (int g = 1; g < 150; ++g) {
        s += "  - GNum: " + std::to_string(g) + "\n    title: \"Procedure " + std::to_string(g) + "\"\n    body:\n" +
            "      - {action: 1, p: [" + std::to_string(g) + "]}\n"
            "      - condition:\n          if: [{check: 5, p: [1, 0, " + std::to_string(g) + "]}]\n"
            "          then:\n            - {action: 1, p: [2]}\n"
            "      - loop: {repeat: [{action: 7, p: [1, 1, 1, 0, 1]}], until: [{check: 5, p: [1, 4, 1, 0, 9]}]}\n";
    }
    s += "GV: {1: 0, 2: 5, -3: 1}\nI:\n";
    for (int i = 1; i < 100; ++i)
        s += "  - {INum: " + std::to_string(i) + ", IType: 1, Weight: " + std::to_string(i * 3) + "}\n";
    s += "Pp:\n  - {PNum: 1, PDesc: You, PRm: 3}\n";
    return s;
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string CrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Rows of R that would read as rows of X as well, after a line inside a text that looks like the key X.
std::string RoomsWithAKeyInsideAText()
{
    std::string s = "Pp:\n  - {PNum: 1, PRm: 3}\nR:\n  - {RNum: 3, MName: \"a\nX: fake\n  - {RNum: 1}\n  b\"}\n";
    for (int i = 4; i < 3000; ++i)
        s += "  - {RNum: " + std::to_string(i) + "}\n";
    return s;
}

// A body of a hundred statements repeated sixty times through an alias early in the procedures and as
// often late: twelve thousand repeats in all, more than a source may hold.
std::string RepeatsInTwoParts(const std::string& mixed)
{
    std::string body;
    for (int i = 0; i < 100; ++i)
        body += std::string(i ? ", " : "") + "{action: 1}";
    const auto group = [&](int first, const std::string& anchor) {
        std::string g = "  - {GNum: " + std::to_string(first) + ", body: &" + anchor + " [" + body + "]}\n";
        for (int i = 1; i <= 60; ++i)
            g += "  - {GNum: " + std::to_string(first + i) + ", body: *" + anchor + "}\n";
        return g;
    };
    return Replace(Replace(mixed, "  - GNum: 10\n", group(1000, "a") + "  - GNum: 10\n"), "  - GNum: 140\n",
                   group(2000, "b") + "  - GNum: 140\n");
}

TEST(SourceParts, ReadInPartsAsWhole)
{
    const std::string mixed = MixedSource();
    ASSERT_TRUE(ReadGameSourceInParts(mixed, {}, 1).Ok());
    ASSERT_GE(CutSource(mixed, 16, AnyList).size(), 16u);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"mixed", mixed},
        {"line ends CR LF", CrLf(mixed)},
        {"texts that need escaping",
         Replace(Replace(mixed, "thing 150\"", "th\xC3\xAFng\x01 150\""), "plain 391", "pl\xE2\x80\xA8" "ain\xFF 391")},
        {"a problem after texts that need escaping",
         Replace(Replace(mixed, "thing 150\"", "th\xC3\xAFng\x01 150\", OCUse: maybe"), "plain 391",
                 "pl\xE2\x80\xA8" "ain\xFF 391")},
        // Lines inside quoted texts that look like keys and rows: cut there, parts do not read.
        {"a key and a row inside a quoted text",
         Replace(mixed, "    MsgText: plain 199\n", "    MsgText: \"one\nR: fake\n  - {RNum: 7}\n  end\"\n")},
        {"rows after a key inside a quoted text", RoomsWithAKeyInsideAText()},
        {"aliases repeated in two parts, too often together", RepeatsInTwoParts(mixed)},
        {"a flow row over several lines", Replace(mixed, "  - {RNum: 150,", "  - {\n  RNum: 150,")},
        {"a problem in a late part", Replace(mixed, "  - {INum: 90, IType: 1", "  - {INum: 90, IType: x")},
        {"problems in several parts",
         Replace(Replace(mixed, "MName: Room 20}", "MNme: Room 20}"), "title: \"Procedure 140\"", "titel: x")},
        // A part's list ends there, and the rest of the part would be left unread.
        {"a line less indented than the rows",
         Replace(mixed, "      - {action: 1, p: [77]}\n", "      - {action: 1, p: [77]}\n x    - {action: 1}\n")},
        {"a syntax error late", Replace(mixed, "  - {PNum: 1, PDesc: You, PRm: 3}", "  - {PNum: 1, PDesc: You")},
        {"a key given twice far apart", mixed + "R:\n  - {RNum: 900}\n"},
        {"an alias of an anchor in another part",
         Replace(Replace(mixed, "CText: Parts}", "CText: &t Parts}"), "MsgText: plain 395", "MsgText: *t")},
        {"raw rows of P after the procedures", mixed + "P:\n  - {GNum: 900, GSeq: 0, GType: 1}\n"},
        {"exits not filled", mixed + "autofill_exits: false\n"},
        {"a second free table", mixed + "CL:\n  - {ClassNum: 1, Icon: 5}\n  - {ClassNum: 2, Name: two}\n"},
        {"a document after the first", mixed + "---\nR: []\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceReadResult whole = ReadGameSourceInParts(c.text, {}, 1);
        for (const std::size_t parts : {2, 3, 5, 8, 16, 40}) {
            SCOPED_TRACE(parts);
            ExpectSameRead(whole, ReadGameSourceInParts(c.text, {}, parts));
        }
    }
}

} // namespace
} // namespace zolv
