// archive_list_test.cpp: listing packages, refusing files that are no archive or carry hostile names.
#include "engine/archive/archive.h"
#include "engine/common/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_maker.h"

#include <gtest/gtest.h>

#include <random>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Several errors share one text: NotAnArchive and InvalidEntryName read the same, as do the last
// four. A caller that must tell them apart has to compare the enum value, not the text.
TEST(ArchiveListTest, ReasonTextsPerError)
{
    const struct {
        ArchiveError error;
        std::string_view reason;
    } cases[] = {
        {ArchiveError::None, ""},
        {ArchiveError::NotAnArchive, "invalid file format"},
        {ArchiveError::InvalidEntryName, "invalid file format"},
        {ArchiveError::NoEntries, "no data found"},
        {ArchiveError::ReadFailed, "unknown error occurred"},
        {ArchiveError::WrongPassword, "unknown error occurred"},
        {ArchiveError::TooLarge, "unknown error occurred"},
        {ArchiveError::WriteFailed, "unknown error occurred"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArchiveErrorReason(c.error), c.reason) << static_cast<int>(c.error);
}

// Dots are fine inside or in front of a name, as in "a..b" and ".hidden", but a name that is only
// dots or ends in one fails. A space, a control character, a separator or a byte above ASCII also
// fails. The length limit lies between 255, which passes, and 256, which does not.
TEST(ArchiveListTest, PlainEntryNames)
{
    // The name is a std::string and not a char pointer because one case holds a NUL byte; its
    // explicit length of 3 keeps the "b" behind it.
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"A.DAT", true},          {"vc.dat", true},     {"C.BLB", true},
        {".hidden", true},        {"a..b", true},       {std::string(255, 'X'), true},
        {"", false},              {".", false},         {"..", false},
        {"../x", false},          {"..\\x", false},     {"a/b", false},
        {"/abs", false},          {"\\abs", false},     {"C:X", false},
        {"dir/", false},          {"A.DAT.", false},    {"a b", false},
        {std::string("a\0b", 3), false},                {"tab\there", false},
        {"x?", false},            {"x*", false},        {"\"q\"", false},
        {"<x>", false},           {"x|y", false},       {"\xC3\x89.DAT", false},
        {std::string(256, 'X'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainEntryName(c.name), c.plain) << c.name;
}

// The archives are written with a password while ListArchive gets none, so names must be readable
// without it.
TEST(ArchiveListTest, ListsEveryEntryExactlyInStoredOrder)
{
    test::TempDir dir;
    for (int count : {1, 18, 19, 20}) {
        std::vector<test::ZipEntry> entries;
        std::vector<std::string> expected;
        // Counting down stores T20, T19 and so on to T1, an order that neither sorting by text nor
        // by number gives, so a listing that sorts its names fails here.
        for (int i = count; i > 0; --i) {
            const std::string name = "T" + std::to_string(i) + ".DAT";
            // The two flags follow different divisors, so from six entries on all four
            // combinations occur: 1 gives false/true, 2 true/true, 3 false/false and 6 true/false.
            entries.push_back({name, "data " + name, i % 2 == 0, i % 3 != 0});
            expected.push_back(name);
        }
        const fs::path archive = dir / ("pkg" + std::to_string(count) + ".zlv");
        ASSERT_TRUE(test::WriteZip(archive, entries, "pw"));
        const ArchiveListing listing = ListArchive(archive);
        EXPECT_EQ(listing.error, ArchiveError::None) << count;
        EXPECT_EQ(listing.names, expected) << count;
    }
}

TEST(ArchiveListTest, RefusesFilesThatAreNoUsableArchive)
{
    test::TempDir dir;
    // The fixed seed yields the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    // A real archive is needed as raw material for the two shortened cases. A zip keeps its end
    // record at the very end, so losing even one byte damages it.
    ASSERT_TRUE(test::WriteZip(dir / "valid.zlv", {{"A.DAT", std::string(5000, 'a')}, {"B.DAT", "b"}}, "pw"));
    const std::string valid = ReadWholeFile(dir / "valid.zlv").value();
    // The name must equal the label "folder" plus the extension added in the loop, or that case
    // would test a missing file instead of a directory.
    fs::create_directory(dir / "folder.zvg");

    // Cases with write set to false put nothing on disk. A file of zero bytes is no archive,
    // whereas a well-formed archive without entries gets its own error, NoEntries.
    const struct {
        const char* label;
        std::string bytes;
        bool write;
        ArchiveError error;
    } cases[] = {
        {"random bytes", noise, true, ArchiveError::NotAnArchive},
        {"text", "Just a note, nothing packed here.\r\n", true, ArchiveError::NotAnArchive},
        {"zero bytes", "", true, ArchiveError::NotAnArchive},
        {"first half of an archive", valid.substr(0, valid.size() / 2), true, ArchiveError::NotAnArchive},
        {"archive without its last byte", valid.substr(0, valid.size() - 1), true, ArchiveError::NotAnArchive},
        {"empty archive", test::RawZip({}), true, ArchiveError::NoEntries},
        {"missing", "", false, ArchiveError::ReadFailed},
        {"folder", "", false, ArchiveError::ReadFailed},
    };
    for (const auto& c : cases) {
        // The label doubles as the file name, so labels must be unique and valid in a path.
        const fs::path path = dir / (std::string(c.label) + ".zvg");
        if (c.write)
            test::WriteBytes(path, c.bytes);
        const ArchiveListing listing = ListArchive(path);
        EXPECT_EQ(listing.error, c.error) << c.label;
        EXPECT_TRUE(listing.names.empty()) << c.label;
    }
}

TEST(ArchiveListTest, RefusesHostileEntryNames)
{
    test::TempDir dir;
    // One bad name is enough to refuse the package, even behind a good one. Names must also be
    // unique regardless of letter case, hence "A.DAT" with "a.dat". The explicit lengths keep what
    // follows a NUL: "B.DAT", the NUL and "../x" make 5 + 1 + 4 = 10 bytes.
    const std::vector<std::vector<std::string>> cases = {
        {"A.DAT", "../x"},
        {"A.DAT", "a/b"},
        {"A.DAT", "/abs"},
        {"A.DAT", "..\\x"},
        {"A.DAT", ".."},
        {"A.DAT", "."},
        {"A.DAT", ""},
        {"A.DAT", std::string("B.DAT\0../x", 10)},
        {"A.DAT", std::string("x\0", 2)},
        {"A.DAT", "SUB/"},
        {"A.DAT", "C:X.DAT"},
        {"A.DAT", "B.DAT", "A.DAT"},
        {"A.DAT", "B.DAT", "a.dat"},
        {"Vc.Dat", "vC.dAT"},
    };
    for (const std::vector<std::string>& names : cases) {
        std::vector<test::ZipEntry> entries;
        std::string label;
        for (const std::string& name : names) {
            entries.push_back({name, "x", false, false});
            // The brackets make an empty name visible in the failure message, as "[]".
            label += "[" + name + "]";
        }
        const fs::path archive = dir / "hostile.zvg";
        test::WriteBytes(archive, test::RawZip(entries));
        const ArchiveListing listing = ListArchive(archive);
        EXPECT_EQ(listing.error, ArchiveError::InvalidEntryName) << label;
        // No partial result is handed out: the good name read before the bad one must not appear
        // either.
        EXPECT_TRUE(listing.names.empty()) << label;
        EXPECT_EQ(ArchiveErrorReason(listing.error), "invalid file format");
    }
}

TEST(ArchiveListTest, RefusesHostileNamesWrittenByLibzipToo)
{
    test::TempDir dir;
    for (const char* name : {"../x", "a/b", "/abs"}) {
        // The file is written over in each round, so a failed write has to stop the test;
        // otherwise the previous round's archive would be listed.
        ASSERT_TRUE(test::WriteZip(dir / "hostile.zvg", {{"A.DAT", "a"}, {name, "x"}}, "pw")) << name;
        EXPECT_EQ(ListArchive(dir / "hostile.zvg").error, ArchiveError::InvalidEntryName) << name;
    }
}

} // namespace
} // namespace zolv
