// settings_file_test.cpp: the 36 little-endian integers of ZPPos.dat.
#include "engine/app/settings_file.h"
#include "engine/common/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace zolv {
namespace {

// Checks how the settings file is read and written. Encode makes the bytes by hand, so the reader
// is held to the format and not just to whatever the writer produces. The tests go from missing,
// short and overlong files to things at the path that are no regular file. Throughout, a read
// gives either the file's first 36 values or the whole set of defaults, not a mixture of both.
std::string Encode(const std::vector<std::int32_t>& values)
{
    std::string bytes;
    for (std::int32_t value : values) {
        // Unsigned, so that shifting a negative value works on its plain bits: -5 becomes FFFFFFFB
        // and is stored as FB FF FF FF.
        const auto v = static_cast<std::uint32_t>(value);
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
    }
    return bytes;
}

TEST(SettingsFileTest, MissingFileGivesTheDefaults)
{
    test::TempDir dir;
    const Settings s = ReadSettingsFile(dir / "ZPPos.dat");
    EXPECT_EQ(s.Get(SettingPos::MainHeight), 480);
    EXPECT_EQ(s.Get(SettingPos::MainWidth), 640);
    EXPECT_EQ(s.Get(SettingPos::ConvWidth), 540);
    EXPECT_EQ(s.Get(SettingPos::ItemListWidth), 245);
    EXPECT_EQ(s.Get(SettingPos::LeftPanelWidth), 185);
    EXPECT_EQ(s.Get(SettingPos::GettingStarted), 1);
    EXPECT_EQ(s.Get(SettingPos::RightMouse), 2);
    EXPECT_EQ(s.Get(SettingPos::DefaultAction), 2);
    EXPECT_EQ(s.Get(SettingPos::ViewerHeight), 400);
    EXPECT_EQ(s.Get(SettingPos::ViewerWidth), 300);
}

TEST(SettingsFileTest, ReadsLittleEndianSignedIntegers)
{
    test::TempDir dir;
    std::vector<std::int32_t> values(kSettingsCount, 7);
    values[0] = 1000;
    values[2] = -5;
    // The last of the 36 places. Its four bytes all differ, so a wrong byte order would give
    // another number; it is stored as 78 56 34 12.
    values[35] = 0x12345678;
    test::WriteTextFile(dir / "ZPPos.dat", Encode(values));
    const Settings s = ReadSettingsFile(dir / "ZPPos.dat");
    EXPECT_EQ(s.Get(SettingPos::MainHeight), 1000);
    EXPECT_EQ(s.Get(SettingPos::MainTop), -5);
    EXPECT_EQ(s.Get(SettingPos::ViewerLeft), 0x12345678);
    // The filler 7 differs from the default of 2, which shows that the value came from the file.
    EXPECT_EQ(s.Get(SettingPos::DefaultAction), 7);
}

TEST(SettingsFileTest, AShortFileGivesAllDefaultsIncludingTheStoredPlaces)
{
    test::TempDir dir;
    // 35 values are 140 bytes, one value short of the full 144. None of the nines may come
    // through.
    test::WriteTextFile(dir / "ZPPos.dat", Encode(std::vector<std::int32_t>(35, 9)));
    const Settings s = ReadSettingsFile(dir / "ZPPos.dat");
    EXPECT_EQ(s.values, Settings::Defaults());
}

TEST(SettingsFileTest, WriteThenReadGivesTheSameValuesAndExactly144Bytes)
{
    test::TempDir dir;
    Settings s;
    // A negative place and a setting that differs from its default show that both sign and change
    // survive the round trip.
    s.Set(SettingPos::CompassLeft, -300);
    s.Set(SettingPos::GettingStarted, 0);
    ASSERT_TRUE(WriteSettingsFile(dir / "ZPPos.dat", s));
    EXPECT_EQ(ReadWholeFile(dir / "ZPPos.dat")->size(), 144u);
    EXPECT_EQ(ReadSettingsFile(dir / "ZPPos.dat").values, s.values);
}

TEST(SettingsFileTest, ALongerFileGivesItsFirst36Values)
{
    test::TempDir dir;
    std::vector<std::int32_t> values(kSettingsCount, 11);
    test::WriteTextFile(dir / "ZPPos.dat", Encode(values) + "rest");
    // Far more than the format holds; only its start is read.
    std::filesystem::resize_file(dir / "ZPPos.dat", 300u << 20);
    EXPECT_EQ(ReadSettingsFile(dir / "ZPPos.dat").Get(SettingPos::MainHeight), 11);
    EXPECT_EQ(ReadSettingsFile(dir / "ZPPos.dat").Get(SettingPos::ViewerLeft), 11);
}

TEST(SettingsFileTest, ALinkToASettingsFileIsFollowed)
{
    test::TempDir dir;
    test::WriteTextFile(dir / "saved.dat", Encode(std::vector<std::int32_t>(kSettingsCount, 5)));
    // Reading goes through a link to a good file. Writing is different: the cases below show a
    // link being replaced by a file of its own.
    std::filesystem::create_symlink(dir / "saved.dat", dir / "ZPPos.dat");
    EXPECT_EQ(ReadSettingsFile(dir / "ZPPos.dat").Get(SettingPos::DefaultAction), 5);
}

struct OddFileCase {
    const char* name;
    // Puts something other than a regular file at the path.
    std::function<void(const std::filesystem::path&)> make;
    // Whether closing can put the settings file in its place.
    bool replaceable;
};

class SettingsOddFileTest : public testing::TestWithParam<OddFileCase> {};

// None of these may stop, hang or exhaust the program: each reads as the defaults, and
// writing either replaces it or fails without harm.
TEST_P(SettingsOddFileTest, ReadsAsTheDefaultsAndWritingReplacesItOrFailsCleanly)
{
    test::TempDir dir;
    const std::filesystem::path path = dir / "ZPPos.dat";
    GetParam().make(path);
    // Read before anything is written, while the odd thing is still there. Opening a pipe that has
    // no writer would normally block, and /dev/zero has no end.
    EXPECT_EQ(ReadSettingsFile(path).values, Settings::Defaults());

    Settings s;
    s.Set(SettingPos::MainWidth, 777);
    EXPECT_EQ(WriteSettingsFile(path, s), GetParam().replaceable);
    if (GetParam().replaceable) {
        // symlink_status looks at the path itself. A plain check would follow a link and also pass
        // if the link had been kept and its target written.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_EQ(ReadSettingsFile(path).Get(SettingPos::MainWidth), 777);
    } else {
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
    // A failed write leaves no temporary behind.
    std::size_t entries = 0;
    // Counts each name but the settings file's. The dangling link points to "gone" in this same
    // folder, so a write that went through the link would be counted as well.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        entries += entry.path().filename() == "ZPPos.dat" ? 0 : 1;
    EXPECT_EQ(entries, 0u);
}

// Only the real folder is not replaceable: POSIX does not let a file be renamed over a folder,
// while a pipe or a link, even a link to a folder, gives way.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsOddFileTest,
    testing::Values(
        OddFileCase{"Folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, false},
        OddFileCase{"LinkToEndlessDevice",
                    [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, true},
        OddFileCase{"Pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true},
        OddFileCase{"LinkToFolder",
                    [](const std::filesystem::path& p) { std::filesystem::create_directory_symlink(p.parent_path(), p); },
                    true},
        OddFileCase{"DanglingLink",
                    [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.parent_path() / "gone", p); },
                    true}),
    [](const testing::TestParamInfo<OddFileCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zolv
