// files_test.cpp: case-insensitive lookup and atomic writes.
#include "engine/common/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(FilesTest, FindsFilesWhateverTheirLetterCase)
{
    test::TempDir dir;
    test::WriteTextFile(dir / "o.dat", "x");
    test::WriteTextFile(dir / "Pp.DAT", "x");
    auto found = FindFileNoCase(dir.Path(), "O.DAT");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "o.dat");
    EXPECT_TRUE(FindFileNoCase(dir.Path(), "PP.DAT"));
    EXPECT_FALSE(FindFileNoCase(dir.Path(), "S.DAT"));
}

TEST(FilesTest, ListsOnlyRegularFiles)
{
    test::TempDir dir;
    test::WriteTextFile(dir / "A.DAT", "x");
    std::filesystem::create_directory(dir / "SUB");
    EXPECT_EQ(ListFiles(dir.Path()), std::vector<std::string>{"A.DAT"});
    EXPECT_TRUE(ListFiles(dir / "missing").empty());
}

TEST(FilesTest, AtomicWriteReplacesAndLeavesNoTemporary)
{
    test::TempDir dir;
    test::WriteTextFile(dir / "f.bin", "old");
    ASSERT_TRUE(WriteFileAtomically(dir / "f.bin", "new"));
    EXPECT_EQ(ReadWholeFile(dir / "f.bin").value(), "new");
    EXPECT_EQ(ListFiles(dir.Path()).size(), 1u);
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "f.bin", "x"));
}

} // namespace
} // namespace zolv
