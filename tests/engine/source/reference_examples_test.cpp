// reference_examples_test.cpp: the example row of every code in the reference reads as the source it claims to be.
#include "engine/procedures/procedure_reference.h"
#include "engine/source/procedure_rows.h"
#include "engine/source/source_reader.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Turns the reference's own example for a check or action code into source text, reads that text
// and compares the resulting rows with the code and parameters it came from. Both catalogues go
// through this twice, once with numbers and once with names. A second test then looks for the same
// examples, in both spellings, on the generated reference page.
void ExpectExampleReads(const ProcedureCode& code, bool names)
{
    const std::string example = SourceExample(code, names);
    // A check cannot stand as a statement, so it is put into the IF of a condition; an action goes
    // into the body as it is.
    const std::string statement = code.action ? example : "{condition: {if: [" + example + "]}}";
    const SourceReadResult read = ReadGameSource("procedures:\n  - {GNum: 1, body: [" + statement + "]}\n", {});
    ASSERT_TRUE(read.Ok()) << example << ": " << FormatProblem("example", read.problems.front());
    const auto rows = GroupProcedureRows(read.tables.Get(TableId::P)).at(1).rows;
    const std::int64_t kind = static_cast<std::int64_t>(code.action ? RowKind::Action : RowKind::Check);
    bool found = false;
    for (const ProcedureRow& row : rows) {
        // Wrapping a check brings condition, IF, THEN and ELSE rows with it, and filler actions,
        // all of which are passed over here.
        if (row.gType != kind)
            continue;
        found = true;
        EXPECT_EQ(row.gFunc, code.code) << example;
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(row.gParm[i], code.example[i]) << example << " P" << i;
    }
    // Without this the test would pass when no row of the wanted kind came out at all.
    EXPECT_TRUE(found) << example;
}

TEST(ReferenceExamples, EveryExampleReadsBackAsItsRow)
{
    for (bool names : {false, true}) {
        for (const ProcedureCode& code : CheckCodes())
            ExpectExampleReads(code, names);
        for (const ProcedureCode& code : ActionCodes())
            ExpectExampleReads(code, names);
    }
}

TEST(ReferenceExamples, PageNamesEveryCodeWithItsExample)
{
    const std::string page = ProcedureReferencePage();
    for (const auto* codes : {&CheckCodes(), &ActionCodes()}) {
        for (const ProcedureCode& code : *codes) {
            // The newlines at both ends make the search match the whole heading line, not a part
            // of a longer one.
            const std::string heading = std::string("\n### ") + (code.action ? "action " : "check ") +
                std::to_string(code.code) + ": " + std::string(code.name) + "\n";
            EXPECT_NE(page.find(heading), std::string::npos) << heading;
            EXPECT_NE(page.find("Example: `" + SourceExample(code) + "`, by name: `" + SourceExample(code, true) + "`"),
                      std::string::npos)
                << heading;
        }
    }
}

} // namespace
} // namespace zolv
