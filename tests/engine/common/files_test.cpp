// files_test.cpp: case-insensitive lookup, whole reads and atomic writes.
#include "engine/common/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// The search ignores case in both directions, and the result carries the spelling found on disk,
// "o.dat", not the one asked for.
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
    // A missing folder gives an empty list, so callers cannot tell it from an empty folder.
    EXPECT_TRUE(ListFiles(dir / "missing").empty());
}

TEST(FilesTest, AtomicWriteReplacesAndLeavesNoTemporary)
{
    test::TempDir dir;
    test::WriteTextFile(dir / "f.bin", "old");
    ASSERT_TRUE(WriteFileAtomically(dir / "f.bin", "new"));
    EXPECT_EQ(ReadWholeFile(dir / "f.bin").value(), "new");
    // Exactly one file may remain: a leftover temporary would raise the count to 2.
    EXPECT_EQ(ListFiles(dir.Path()).size(), 1u);
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "f.bin", "x"));
}

TEST(FilesTest, ReadsWholeFilesOfEverySizeByteForByte)
{
    test::TempDir dir;
    // The sizes sit just below, at and just above 65536, and the last one spans four such blocks
    // plus 37857 bytes.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{300001}}) {
        std::string bytes(size, '\0');
        // Without the i / 7 term the pattern would repeat every 256 bytes, and a block of 65536
        // read twice or swapped would go unnoticed. For i = 7 the sum is 917 + 1 = 918, stored as
        // 150.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
        test::WriteTextFile(dir / "f.bin", bytes);
        // The result is an optional, so size 0 must give an empty string and not the empty
        // optional that a missing file gives.
        EXPECT_EQ(ReadWholeFile(dir / "f.bin"), bytes) << size;
    }
    EXPECT_FALSE(ReadWholeFile(dir / "missing.bin"));
}

TEST(FilesTest, TemporaryNamesAreKnownAgain)
{
    const std::filesystem::path target = "/prog/Saved Games/Game.ZVG";
    const std::filesystem::path temp = TemporaryPathBeside(target);
    EXPECT_EQ(temp.parent_path(), target.parent_path());
    // Two calls for the same target must differ, so that two writers do not share a temporary.
    EXPECT_NE(temp, TemporaryPathBeside(target));
    EXPECT_EQ(TemporaryTargetName(temp.filename().string()), "Game.ZVG");
    // The archive library writes through a temporary of its own: six characters more.
    EXPECT_EQ(TemporaryTargetName(temp.filename().string() + ".aB3dE9"), "Game.ZVG");
    // Near misses that must not be taken for temporaries: no digits after ".tmp", a letter there,
    // an extra suffix of eight characters or with a hyphen, no target name in front, and eleven
    // digits.
    for (const char* other : {"Game.ZVG", "Game.ZVG.tmp", "Game.ZVG.tmpx1", "Game.ZVG.tmp12.long1234", "Game.ZVG.tmp1.a-b3d9",
                              ".tmp12", "Game.ZVG.tmp12345678901"})
        EXPECT_FALSE(TemporaryTargetName(other)) << other;
}

} // namespace
} // namespace zolv
