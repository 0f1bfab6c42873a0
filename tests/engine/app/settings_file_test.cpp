// settings_file_test.cpp: the 36 little-endian integers of ZPPos.dat.
#include "engine/app/settings_file.h"
#include "engine/common/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

std::string Encode(const std::vector<std::int32_t>& values)
{
    std::string bytes;
    for (std::int32_t value : values) {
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
    values[35] = 0x12345678;
    test::WriteTextFile(dir / "ZPPos.dat", Encode(values));
    const Settings s = ReadSettingsFile(dir / "ZPPos.dat");
    EXPECT_EQ(s.Get(SettingPos::MainHeight), 1000);
    EXPECT_EQ(s.Get(SettingPos::MainTop), -5);
    EXPECT_EQ(s.Get(SettingPos::ViewerLeft), 0x12345678);
    EXPECT_EQ(s.Get(SettingPos::DefaultAction), 7);
}

TEST(SettingsFileTest, AShortFileGivesAllDefaultsIncludingTheStoredPlaces)
{
    test::TempDir dir;
    test::WriteTextFile(dir / "ZPPos.dat", Encode(std::vector<std::int32_t>(35, 9)));
    const Settings s = ReadSettingsFile(dir / "ZPPos.dat");
    EXPECT_EQ(s.values, Settings::Defaults());
}

TEST(SettingsFileTest, WriteThenReadGivesTheSameValuesAndExactly144Bytes)
{
    test::TempDir dir;
    Settings s;
    s.Set(SettingPos::CompassLeft, -300);
    s.Set(SettingPos::GettingStarted, 0);
    ASSERT_TRUE(WriteSettingsFile(dir / "ZPPos.dat", s));
    EXPECT_EQ(ReadWholeFile(dir / "ZPPos.dat")->size(), 144u);
    EXPECT_EQ(ReadSettingsFile(dir / "ZPPos.dat").values, s.values);
}

} // namespace
} // namespace zolv
