// example_game_test.cpp: the example game of docs/game-format.md reads and checks clean.
#include "engine/common/files.h"
#include "engine/source/source_checker.h"
#include "engine/source/source_reader.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Cuts the fenced YAML block marked example-game out of the format document, found relative to
// this source file, and fails once for each problem the checker reports, so that the documented
// example has to follow the reader and the checker.
TEST(ExampleGame, TheDocumentedGameChecksClean)
{
    const auto doc = ReadWholeFile(std::filesystem::path(__FILE__).parent_path() / "../../../docs/game-format.md");
    ASSERT_TRUE(doc);
    const std::string start = "```yaml example-game\n";
    const std::size_t begin = doc->find(start);
    ASSERT_NE(begin, std::string::npos);
    const std::size_t end = doc->find("\n```", begin + start.size());
    ASSERT_NE(end, std::string::npos);
    // The cut starts after the opening fence line and stops before the newline ahead of the
    // closing one, so neither fence reaches the reader.
    const SourceReadResult read = ReadGameSource(doc->substr(begin + start.size(), end - begin - start.size()), {});
    ASSERT_TRUE(read.Ok()) << FormatProblem("example", read.problems.front());
    for (const Problem& problem : CheckGame(read.tables))
        ADD_FAILURE() << FormatProblem("example", problem);
    EXPECT_EQ(read.tables.Get(TableId::X).Rows().size(), 20u);
}

} // namespace
} // namespace zolv
