// archive_expand_test.cpp: expanding packages into a folder, and every way expanding must refuse.
#include "engine/archive/archive.h"
#include "engine/common/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Expands packages into PData and checks both the good results and the refusals. Packages come
// from WriteZip or RawZip, and some have their bytes changed afterwards. A good package must give
// back the written contents with nothing left over, while a refused one must give the listed error
// and leave the temporary folder as it was. ExpandArchive and ExpandArchiveFiles are held to the
// same errors. Entries expand on several threads, so some tests run a few rounds to let different
// timings show.
const std::string kPassword = "table-pw";

std::vector<std::string> SortedFiles(const fs::path& dir)
{
    // Sorting frees the tests from the order that ListFiles gives. It goes by byte value, so
    // Mb.Dat comes before c.dat.
    std::vector<std::string> names = ListFiles(dir);
    std::sort(names.begin(), names.end());
    return names;
}

class ArchiveExpandTest : public ::testing::Test {
protected:
    // The target folder has to exist, since expanding doesn't create it.
    ArchiveExpandTest() { fs::create_directory(PData()); }

    fs::path PData() const { return m_root / "PData"; }
    fs::path Package() const { return m_root / "game.zvg"; }

    test::TempDir m_root;
};

TEST_F(ArchiveExpandTest, ExpandsEncryptedAndPlainEntries)
{
    // Given by its length of 12 so that the null bytes at both ends are kept.
    const std::string binary("\0\1\2\xff sqlite\0", 12);
    // The two flags are encryption and deflation, in that order, and the four entries cover each
    // combination.
    ASSERT_TRUE(test::WriteZip(Package(),
                               {{"A.DAT", binary, true, true},
                                {"B.DAT", std::string(70000, 'b'), true, false},
                                {"C.DAT", "plain deflated", false, true},
                                {"D.DAT", "plain stored", false, false}},
                               kPassword));
    ASSERT_EQ(ExpandArchive(Package(), PData(), kPassword), ArchiveError::None);
    EXPECT_EQ(SortedFiles(PData()), (std::vector<std::string>{"A.DAT", "B.DAT", "C.DAT", "D.DAT"}));
    EXPECT_EQ(ReadWholeFile(PData() / "A.DAT").value(), binary);
    EXPECT_EQ(ReadWholeFile(PData() / "B.DAT").value(), std::string(70000, 'b'));
    EXPECT_EQ(ReadWholeFile(PData() / "C.DAT").value(), "plain deflated");
    EXPECT_EQ(ReadWholeFile(PData() / "D.DAT").value(), "plain stored");
    // No staging folder is left behind.
    EXPECT_EQ(test::TreeContents(PData()).size(), 4u);
}

TEST_F(ArchiveExpandTest, ReplacesFilesOfTheSameNameAndKeepsOthers)
{
    test::WriteTextFile(PData() / "A.DAT", "old a");
    // Not in the package, so it is lost if expanding clears the folder and doesn't replace file by
    // file.
    test::WriteTextFile(PData() / "KEEP.DAT", "kept");
    ASSERT_TRUE(test::WriteZip(Package(), {{"A.DAT", "new a"}}, kPassword));
    ASSERT_EQ(ExpandArchive(Package(), PData(), kPassword), ArchiveError::None);
    EXPECT_EQ(ReadWholeFile(PData() / "A.DAT").value(), "new a");
    EXPECT_EQ(ReadWholeFile(PData() / "KEEP.DAT").value(), "kept");
}

TEST_F(ArchiveExpandTest, ExpandsOnlyTheNamedFilesWhateverTheirCase)
{
    // C.DAT.OLD and XMB.DAT contain a wanted name without being equal to one, so they must stay
    // out.
    ASSERT_TRUE(test::WriteZip(Package(),
                               {{"c.dat", "title"}, {"Mb.Dat", "picture", false, true},
                                {"A.DAT", "a"}, {"C.DAT.OLD", "x"}, {"XMB.DAT", "x"}},
                               kPassword));
    // Names the package lacks, such as C.BLB, are no error.
    const std::vector<std::string> titleFiles = {"C.BLB", "C.DAT", "C.IDX", "MB.BLB", "MB.DAT", "MB.IDX"};
    ASSERT_EQ(ExpandArchiveFiles(Package(), PData(), titleFiles, kPassword), ArchiveError::None);
    // Files keep the letter case stored in the package, not the one asked for.
    EXPECT_EQ(SortedFiles(PData()), (std::vector<std::string>{"Mb.Dat", "c.dat"}));
    EXPECT_EQ(ReadWholeFile(PData() / "c.dat").value(), "title");
    EXPECT_EQ(ReadWholeFile(PData() / "Mb.Dat").value(), "picture");

    // Asking in lower case finds upper-case entries as well.
    ASSERT_EQ(ExpandArchiveFiles(Package(), PData(), {"a.dat"}, kPassword), ArchiveError::None);
    EXPECT_EQ(ReadWholeFile(PData() / "A.DAT").value(), "a");
}

TEST_F(ArchiveExpandTest, SmallHighlyCompressibleFilesPassTheRatioLimit)
{
    // 512 KiB of zeros deflates far beyond 1000:1 but stays under the 1 MiB floor.
    ASSERT_TRUE(test::WriteZip(Package(), {{"Z.DAT", std::string(512 * 1024, '\0')}}, kPassword));
    ASSERT_EQ(ExpandArchive(Package(), PData(), kPassword), ArchiveError::None);
    EXPECT_EQ(fs::file_size(PData() / "Z.DAT"), 512u * 1024u);
}

TEST_F(ArchiveExpandTest, MissingTargetFolderIsNotCreated)
{
    ASSERT_TRUE(test::WriteZip(Package(), {{"A.DAT", "a"}}, kPassword));
    EXPECT_EQ(ExpandArchive(Package(), m_root / "missing", kPassword), ArchiveError::WriteFailed);
    EXPECT_FALSE(fs::exists(m_root / "missing"));
}

// Each case builds a package that expanding must refuse. The whole tree around
// the target folder must be exactly as before: nothing partly expanded, nothing
// written beside or above the target.
TEST_F(ArchiveExpandTest, RefusalsLeaveEverythingAsItWas)
{
    using Maker = std::function<void(const fs::path&)>;
    // Both makers copy their entries, because the functions they return run only in the loop
    // below, after these calls have ended.
    const auto raw = [](std::vector<test::ZipEntry> entries) {
        return [entries](const fs::path& path) { test::WriteBytes(path, test::RawZip(entries)); };
    };
    // ASSERT_TRUE leaves with a plain return, so the inner function must be one that returns
    // nothing.
    const auto zip = [](std::vector<test::ZipEntry> entries, std::string password = kPassword) {
        return [entries, password](const fs::path& path) { ASSERT_TRUE(test::WriteZip(path, entries, password)); };
    };
    const std::string zeros8M(8 << 20, '\0');
    // One entry of 2 MiB exceeds this 1 MiB alone. Two of 600 KiB, 614400 bytes each, stay below
    // it singly and exceed it only together, with 1228800.
    ExpandLimits smallTotal;
    smallTotal.maxTotalBytes = 1 << 20;
    // 8 MiB of zeros deflates by far more than 100 to 1 and is well above the floor under which
    // the ratio doesn't count.
    ExpandLimits lowRatio;
    lowRatio.maxRatio = 100;

    const struct {
        const char* label;
        Maker make;
        ExpandLimits limits;
        ArchiveError error;
    } cases[] = {
        {"parent traversal", raw({{"A.DAT", "a"}, {"../escaped", "x"}}), {}, ArchiveError::InvalidEntryName},
        {"backslash traversal", raw({{"A.DAT", "a"}, {"..\\escaped", "x"}}), {}, ArchiveError::InvalidEntryName},
        {"sub folder", raw({{"A.DAT", "a"}, {"sub/x", "x"}}), {}, ArchiveError::InvalidEntryName},
        {"absolute", raw({{"A.DAT", "a"}, {"/tmp/zolv-escaped", "x"}}), {}, ArchiveError::InvalidEntryName},
        {"duplicate", raw({{"A.DAT", "a"}, {"A.DAT", "b"}}), {}, ArchiveError::InvalidEntryName},
        {"duplicate in other case", raw({{"A.DAT", "a"}, {"a.dat", "b"}}), {}, ArchiveError::InvalidEntryName},
        {"not an archive", [](const fs::path& p) { test::WriteBytes(p, "plain text"); }, {}, ArchiveError::NotAnArchive},
        {"empty archive", raw({}), {}, ArchiveError::NoEntries},
        {"truncated",
         [&](const fs::path& p) {
             ASSERT_TRUE(test::WriteZip(p, {{"A.DAT", std::string(20000, 'q')}, {"B.DAT", "b"}}, kPassword));
             const std::string bytes = ReadWholeFile(p).value();
             // The central directory lies at the end of a zip file, so cutting off the second half
             // loses it and the rest no longer counts as an archive.
             test::WriteBytes(p, bytes.substr(0, bytes.size() / 2));
         },
         {}, ArchiveError::NotAnArchive},
        {"wrong password", zip({{"A.DAT", "a"}, {"B.DAT", "b"}}, "other"), {}, ArchiveError::WrongPassword},
        {"wrong password after a plain entry", zip({{"A.DAT", "a", false}, {"B.DAT", "b"}}, "other"), {},
         ArchiveError::WrongPassword},
        {"corrupted stored data",
         [](const fs::path& p) {
             std::string bytes = test::RawZip({{"A.DAT", "a"}, {"B.DAT", "some table data"}});
             // Changes one letter of plain stored data, so the headers still hold but the checksum
             // no longer fits.
             bytes[bytes.find("table")] = 'T';
             test::WriteBytes(p, bytes);
         },
         {}, ArchiveError::ReadFailed},
        {"unknown encryption",
         [](const fs::path& p) {
             // Flags of the second central header: encrypted, strong encryption (a method libzip lacks).
             std::string bytes = test::RawZip({{"A.DAT", "a"}, {"B.DAT", "b"}});
             // Searching on from 4 bytes past the first signature finds the second one.
             const std::size_t second = bytes.find("PK\1\2", bytes.find("PK\1\2") + 4);
             // This is the low byte of the flags: 0x41 sets bit 0 for encrypted and bit 6 for
             // strong encryption. The first entry stays readable, so the failure comes from the
             // second.
             bytes[second + 8] = 0x41;
             test::WriteBytes(p, bytes);
         },
         {}, ArchiveError::ReadFailed},
        {"corrupted encrypted data",
         [](const fs::path& p) {
             ASSERT_TRUE(test::WriteZip(p, {{"A.DAT", std::string(4000, 'e'), true, false}}, kPassword));
             std::string bytes = ReadWholeFile(p).value();
             // The entry is stored, so its data takes at least 4000 bytes and byte 1000 lies
             // inside it, well past the headers.
             bytes[1000] = static_cast<char>(bytes[1000] ^ 0x55);
             test::WriteBytes(p, bytes);
         },
         {}, ArchiveError::ReadFailed},
        {"over the total limit", zip({{"A.DAT", "a"}, {"Z.DAT", std::string(2 << 20, 'z')}}), smallTotal,
         ArchiveError::TooLarge},
        {"over the total limit together",
         zip({{"A.DAT", std::string(600 << 10, 'a')}, {"B.DAT", std::string(600 << 10, 'b')}}), smallTotal,
         ArchiveError::TooLarge},
        {"over the ratio limit", zip({{"A.DAT", "a"}, {"Z.DAT", zeros8M}}), lowRatio, ArchiveError::TooLarge},
        {"header lies about the size",
         [&](const fs::path& p) {
             ASSERT_TRUE(test::WriteZip(p, {{"Z.DAT", zeros8M, false, true}}, kPassword));
             std::string bytes = ReadWholeFile(p).value();
             // The declared 1000 bytes pass the limits while the data gives 8 MiB, so the refusal
             // has to come from counting the real output.
             test::PatchDeclaredSizes(bytes, 1000);
             test::WriteBytes(p, bytes);
         },
         {}, ArchiveError::TooLarge},
    };
    // A.DAT would reveal a partial replacement, and KEEP.DAT a folder that was cleared.
    test::WriteTextFile(PData() / "A.DAT", "old a");
    test::WriteTextFile(PData() / "KEEP.DAT", "kept");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.make(Package());
        const auto before = test::TreeContents(m_root.Path());
        EXPECT_EQ(ExpandArchive(Package(), PData(), kPassword, c.limits), c.error);
        // Names such as ../escaped aren't asked for here, yet the error must be the same, so the
        // names of unwanted entries have to be checked too.
        EXPECT_EQ(ExpandArchiveFiles(Package(), PData(), {"A.DAT", "B.DAT", "Z.DAT"}, kPassword, c.limits),
                  c.error);
        // An entry named ../escaped would land beside PData, so the comparison takes in the folder
        // above it.
        EXPECT_EQ(test::TreeContents(m_root.Path()), before);
        // The absolute name points outside the temporary folder, where the comparison of trees
        // can't see it.
        EXPECT_FALSE(fs::exists("/tmp/zolv-escaped"));
    }
}

TEST_F(ArchiveExpandTest, ManyEntriesOfEverySizeAndKindAllExpandIntact)
{
    // More entries than threads, of sizes that differ a lot, so the threads share them unevenly.
    std::vector<test::ZipEntry> entries;
    for (int i = 0; i < 23; ++i) {
        std::string data;
        // i = 0 gives an empty file, i = 7 gives 55440 bytes and i = 8 only 3360, so neighbours
        // differ widely.
        for (int k = 0; k < (i * 7919) % 60000 + i; ++k)
            data.push_back(static_cast<char>((k * (i + 3)) % 251));
        // The flags change with periods of 3 and 4, so all four combinations occur; entry 9, for
        // one, is plain and stored.
        entries.push_back({"T" + std::to_string(i) + ".DAT", data, i % 3 != 0, i % 4 != 1});
    }
    ASSERT_TRUE(test::WriteZip(Package(), entries, kPassword));
    // The later rounds expand over the files of the first, so replacing is covered as well, and
    // each round gives the threads another timing.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(ExpandArchive(Package(), PData(), kPassword), ArchiveError::None);
        ASSERT_EQ(test::TreeContents(PData()).size(), entries.size()) << "no staging folder left";
        for (const test::ZipEntry& entry : entries)
            EXPECT_EQ(ReadWholeFile(PData() / entry.name).value(), entry.data) << entry.name;
    }
}

// Entries expand side by side, largest first, yet the error given is always the one of the first
// entry in stored order that fails, whichever failure is met first.
TEST_F(ArchiveExpandTest, TheFirstFailingEntryInStoredOrderGivesTheError)
{
    const std::string big(200000, 'w');
    // Plain entries whose stored bytes are damaged fail their check; encrypted ones under another
    // password fail on it.
    const auto make = [&](const std::vector<test::ZipEntry>& entries, const std::string& damaged) {
        // Packed under a password other than the one used for expanding, so each encrypted entry
        // is bound to fail.
        ASSERT_TRUE(test::WriteZip(Package(), entries, "other"));
        std::string bytes = ReadWholeFile(Package()).value();
        // The marker can be found only in an entry that is neither encrypted nor deflated, which
        // is why the damaged entries have both flags off.
        const std::size_t at = bytes.find(damaged);
        ASSERT_NE(at, std::string::npos);
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        test::WriteBytes(Package(), bytes);
    };
    // In the first case the damaged A.DAT is the smallest and so starts last, yet its ReadFailed
    // must win over the WrongPassword of the larger ones. In the second, the damaged D.DAT is the
    // largest with 200013 bytes and starts first, but the one-byte A.DAT precedes it in stored
    // order, so WrongPassword must win.
    const struct {
        const char* label;
        std::vector<test::ZipEntry> entries;
        std::string damaged;
        ArchiveError error;
    } cases[] = {
        {"small damaged entry first, large ones under another password after it",
         {{"A.DAT", "damaged-plain", false, false}, {"B.DAT", big}, {"C.DAT", big}, {"D.DAT", big}, {"E.DAT", big},
          {"F.DAT", big}},
         "damaged-plain", ArchiveError::ReadFailed},
        {"small entry under another password first, a large damaged one last",
         {{"A.DAT", "a"}, {"B.DAT", big, false, false}, {"C.DAT", big, false, false},
          {"D.DAT", big + "damaged-plain", false, false}},
         "damaged-plain", ArchiveError::WrongPassword},
    };
    test::WriteTextFile(PData() / "A.DAT", "old a");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        make(c.entries, c.damaged);
        const auto before = test::TreeContents(m_root.Path());
        // Repeated because thread timing can change which failure is met first.
        for (int round = 0; round < 5; ++round) {
            EXPECT_EQ(ExpandArchive(Package(), PData(), kPassword), c.error);
            // A.DAT and D.DAT both fail in each case and for different reasons, so the choice
            // between two errors remains when only some files are asked for.
            EXPECT_EQ(ExpandArchiveFiles(Package(), PData(), {"A.DAT", "D.DAT"}, kPassword), c.error);
        }
        EXPECT_EQ(test::TreeContents(m_root.Path()), before);
    }
}

TEST_F(ArchiveExpandTest, HeaderThatLiesIsCaughtUnderTheTotalLimit)
{
    // The declared sizes pass, but the real bytes would exceed the limit; the
    // expansion stops at the declared size instead of filling the disk.
    ExpandLimits limits;
    // The declared 2048 bytes fit under this limit, while the real data is 1 MiB.
    limits.maxTotalBytes = 4096;
    std::vector<test::ZipEntry> entries = {{"Z.DAT", std::string(1 << 20, 'z'), false, true}};
    ASSERT_TRUE(test::WriteZip(Package(), entries, kPassword));
    std::string bytes = ReadWholeFile(Package()).value();
    test::PatchDeclaredSizes(bytes, 2048);
    test::WriteBytes(Package(), bytes);
    EXPECT_EQ(ExpandArchive(Package(), PData(), kPassword, limits), ArchiveError::TooLarge);
    // Neither a partly written Z.DAT nor a staging folder may remain.
    EXPECT_TRUE(test::TreeContents(PData()).empty());
}

} // namespace
} // namespace zolv
