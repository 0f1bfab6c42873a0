// archive_compress_test.cpp: compressing files into a package and replacing the old one safely.
#include "engine/archive/archive.h"
#include "engine/common/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_maker.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Packs files with CompressFiles and inspects the result through ListArchive, ExpandArchive and
// libzip itself. The fixture puts three source files into PData and an empty Saved Games folder
// beside it, so a listing of that folder shows the target and anything left next to it. The tests
// cover the entry format and order, the password, and the replacing of an older target. After a
// failure the whole temporary folder must be as it was before the call.
const std::string kPassword = "table-pw";

class ArchiveCompressTest : public ::testing::Test {
protected:
    ArchiveCompressTest()
    {
        // The length of 7 keeps the null byte and the text after it; the bare literal would end
        // after the first letter.
        test::WriteTextFile(PData() / "A.DAT", std::string("a\0table", 7));
        test::WriteTextFile(PData() / "vc.dat", std::string(100000, 'v'));
        // An empty source must still become an entry of its own.
        test::WriteTextFile(PData() / "EMPTY.DAT", "");
        fs::create_directory(Saved());
    }

    fs::path PData() const { return m_root / "PData"; }
    fs::path Saved() const { return m_root / "Saved Games"; }
    // The order and the letter case matter, since the package must list its names exactly like
    // this.
    std::vector<fs::path> Sources() const
    {
        return {PData() / "A.DAT", PData() / "vc.dat", PData() / "EMPTY.DAT"};
    }

    test::TempDir m_root;
};

TEST_F(ArchiveCompressTest, EntriesArePlainNamesDeflatedAndAesEncrypted)
{
    const fs::path target = Saved() / "Game 1.ZVG";
    ASSERT_EQ(CompressFiles(Sources(), target, kPassword), ArchiveError::None);

    int code = 0;
    zip_t* zip = zip_open(target.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(zip, nullptr);
    // Asserted first because the loop below counts on three entries.
    ASSERT_EQ(zip_get_num_entries(zip, 0), 3);
    for (zip_uint64_t i = 0; i < 3; ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(zip, i, 0, &stat), 0);
        EXPECT_EQ(stat.encryption_method, ZIP_EM_AES_256) << stat.name;
        EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE) << stat.name;
    }
    // Closes the archive without writing anything back to it.
    zip_discard(zip);

    const ArchiveListing listing = ListArchive(target);
    EXPECT_EQ(listing.error, ArchiveError::None);
    EXPECT_EQ(listing.names, (std::vector<std::string>{"A.DAT", "vc.dat", "EMPTY.DAT"}));
}

TEST_F(ArchiveCompressTest, ManyFilesOfEverySizeComeOutInTheirOrderReadableByLibzipItself)
{
    // More files than the parts written side by side, of sizes far apart, so the parts differ.
    std::vector<fs::path> files;
    std::vector<std::string> names;
    for (int i = 0; i < 13; ++i) {
        std::string data;
        // Sizes jump about: i = 0 gives an empty file, i = 1 gives 35864 bytes and i = 4 gives
        // 143452. Runs of one letter are broken by a changing byte at each 13th place, so the data
        // doesn't deflate to almost nothing.
        for (int k = 0; k < (i * 15485863) % 150000 + (i == 4 ? 0 : i); ++k)
            data.push_back(static_cast<char>(k % 13 == 0 ? k * 7 : 'a' + (k / 91 + i) % 26));
        // Names run from T20 down to T8, so a package sorted by name would not match the order of
        // the sources.
        names.push_back("T" + std::to_string(20 - i) + ".DAT");
        files.push_back(PData() / names.back());
        test::WriteTextFile(files.back(), data);
    }
    const fs::path target = Saved() / "MANY.ZVG";
    ASSERT_EQ(CompressFiles(files, target, kPassword), ArchiveError::None);
    EXPECT_EQ(ListFiles(Saved()), std::vector<std::string>{"MANY.ZVG"}) << "no part or temporary is left";
    EXPECT_EQ(ListArchive(target).names, names);

    int code = 0;
    // ZIP_CHECKCONS has libzip make stricter consistency checks on opening, so headers that
    // disagree with each other fail here.
    zip_t* zip = zip_open(target.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    ASSERT_NE(zip, nullptr);
    // Must come before the entries are opened, as they are encrypted.
    ASSERT_EQ(zip_set_default_password(zip, kPassword.c_str()), 0);
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(names[i]);
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(zip, i, 0, &stat), 0);
        EXPECT_EQ(stat.encryption_method, ZIP_EM_AES_256);
        EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
        const std::string expected = ReadWholeFile(files[i]).value();
        EXPECT_EQ(stat.size, expected.size());
        zip_file_t* entry = zip_fopen_index(zip, i, 0);
        ASSERT_NE(entry, nullptr);
        // One spare byte makes an entry that is longer than its source show up as a longer read.
        // It also keeps the buffer from being empty for the empty file.
        std::string read(expected.size() + 1, '\0');
        const zip_int64_t n = zip_fread(entry, read.data(), read.size());
        zip_fclose(entry);
        // A failed read gives -1, which must not reach resize as a huge size.
        ASSERT_GE(n, 0);
        read.resize(static_cast<std::size_t>(n));
        EXPECT_EQ(read, expected);
    }
    zip_discard(zip);

    fs::create_directory(m_root / "out");
    ASSERT_EQ(ExpandArchive(target, m_root / "out", kPassword), ArchiveError::None);
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadWholeFile(m_root / "out" / names[i]), ReadWholeFile(files[i])) << names[i];
    EXPECT_EQ(ListFiles(m_root / "out").size(), files.size());
}

TEST_F(ArchiveCompressTest, RoundTripsOnlyUnderTheSamePassword)
{
    EXPECT_FALSE(DefaultTablePassword().empty());
    const fs::path target = Saved() / "G.ZVG";
    ASSERT_EQ(CompressFiles(Sources(), target, DefaultTablePassword()), ArchiveError::None);

    fs::create_directory(m_root / "wrong");
    // Counts as a wrong password only as long as kPassword differs from the default one.
    EXPECT_EQ(ExpandArchive(target, m_root / "wrong", kPassword), ArchiveError::WrongPassword);
    EXPECT_TRUE(ListFiles(m_root / "wrong").empty());

    fs::create_directory(m_root / "out");
    ASSERT_EQ(ExpandArchive(target, m_root / "out", DefaultTablePassword()), ArchiveError::None);
    // Comparing whole trees also catches a missing, extra or renamed file.
    EXPECT_EQ(test::TreeContents(m_root / "out"), test::TreeContents(PData()));
}

TEST_F(ArchiveCompressTest, ReplacesAnExistingTargetAndLeavesNoTemporary)
{
    const fs::path target = Saved() / "G.ZVG";
    // The old target isn't an archive, so it has to be replaced as a whole and can't be opened and
    // added to.
    test::WriteTextFile(target, "previous save");
    ASSERT_EQ(CompressFiles({PData() / "A.DAT"}, target, kPassword), ArchiveError::None);
    EXPECT_EQ(ListArchive(target).names, std::vector<std::string>{"A.DAT"});
    EXPECT_EQ(ListFiles(Saved()), std::vector<std::string>{"G.ZVG"});
}

// A failed compress keeps the previous save byte for byte and leaves no file behind.
TEST_F(ArchiveCompressTest, FailuresKeepThePreviousTarget)
{
    // These files lie in another folder, so their paths differ from those in PData and a clash can
    // come only from the bare file name.
    test::WriteTextFile(m_root / "other" / "A.DAT", "other a");
    test::WriteTextFile(m_root / "other" / "VC.DAT", "other vc");
    test::WriteTextFile(m_root / "other" / "a b.dat", "spaced");
    // A folder stands where a target file would go, and the one inside it would reveal any
    // clearing away.
    fs::create_directories(Saved() / "FOLDER.ZVG" / "inside");
    const fs::path target = Saved() / "G.ZVG";
    // Where one source is bad it is second in the list, so the failure has to be handled with a
    // good file ahead of it.
    const struct {
        const char* label;
        std::vector<fs::path> files;
        fs::path target;
        ArchiveError error;
    } cases[] = {
        {"missing source", {PData() / "A.DAT", PData() / "GONE.DAT"}, target, ArchiveError::WriteFailed},
        {"source is a folder", {PData() / "A.DAT", m_root / "other"}, target, ArchiveError::WriteFailed},
        {"duplicate name", {PData() / "A.DAT", m_root / "other" / "A.DAT"}, target, ArchiveError::InvalidEntryName},
        {"duplicate in other case", {PData() / "vc.dat", m_root / "other" / "VC.DAT"}, target, ArchiveError::InvalidEntryName},
        {"name not plain", {PData() / "A.DAT", m_root / "other" / "a b.dat"}, target, ArchiveError::InvalidEntryName},
        {"nothing to compress", {}, target, ArchiveError::NoEntries},
        {"target folder missing", Sources(), Saved() / "missing" / "G.ZVG", ArchiveError::WriteFailed},
        {"target is a folder", Sources(), Saved() / "FOLDER.ZVG", ArchiveError::WriteFailed},
    };
    test::WriteTextFile(target, "previous save");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Covers the sources, the old target and the folders around them, so both a changed save
        // and a leftover temporary would show.
        const auto before = test::TreeContents(m_root.Path());
        EXPECT_EQ(CompressFiles(c.files, c.target, kPassword), c.error);
        EXPECT_EQ(test::TreeContents(m_root.Path()), before);
    }
}

} // namespace
} // namespace zolv
