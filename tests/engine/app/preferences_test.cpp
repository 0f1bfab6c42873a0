// preferences_test.cpp: our preferences file, the zoom steps and the looks the preferences give.
#include "engine/app/preferences.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Checks how preferences are written, read back and applied. The file tests write text into a
// fresh temporary folder and compare what ReadPreferences returns, either whole or field by field.
// Lines that cannot be used cost only their own setting, so a file with nothing usable in it
// equals a default Preferences. The remaining tests work in memory on the zoom steps, on the look
// made from a game's Appearance, and on the recent list, which AddRecentGame keeps newest first.
TEST(PreferencesTest, WrittenPreferencesReadBackTheSame)
{
    test::TempDir dir;
    Preferences written;
    written.theme = Theme::Dark;
    written.useGameColours = false;
    written.zoomPercent = 150;
    AddRecentGame(written, RecentKind::MasterFile, "/games/CAVE.ZLV", "The Cave");
    // The title holds an equals sign, which also parts key from value in the file, so the reader
    // must split a line at the first one only. The path holds spaces, which must survive too.
    AddRecentGame(written, RecentKind::Position, "/home/p/Saved Games/a b.ZVG", "Title with = and | signs");
    ASSERT_TRUE(WritePreferences(dir / kPreferencesFile, written));
    EXPECT_EQ(ReadPreferences(dir / kPreferencesFile), written);
}

TEST(PreferencesTest, MissingOrBrokenFilesGiveTheDefaults)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text must leave every field at its default. The recent entries fail for different
    // reasons: a path that is not absolute, a kind that is not known, and a line without the tabs
    // that part kind, path and title.
    const Case cases[] = {
        {"empty", ""},
        {"binary", std::string("\0\xff\xfe theme\0=dark\x01", 16)},
        {"unknown keys", "colour=red\nfont=huge\n"},
        {"values out of range", "theme=purple\nuse-game-colours=maybe\nzoom=5000\nzoom=-3\nzoom=12x\n"},
        {"no equals", "theme dark\nzoom 150\n"},
        {"bad recent entries", "recent=master\trelative/CAVE.ZLV\tCave\nrecent=film\t/a.ZLV\tA\nrecent=no tabs\n"},
    };
    test::TempDir dir;
    EXPECT_EQ(ReadPreferences(dir / "missing.ini"), Preferences{});
    for (const Case& c : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read.
        std::ofstream(dir / c.name, std::ios::binary) << c.text;
        EXPECT_EQ(ReadPreferences(dir / c.name), Preferences{}) << c.name;
    }
}

TEST(PreferencesTest, ReadableLinesAreKeptBesideBrokenOnes)
{
    test::TempDir dir;
    // Lines end in CR LF here, so the reader has to drop the CR: "light\r" would match no theme.
    // The zoom of 7 is out of range and falls back without spoiling the lines around it.
    std::ofstream(dir / "p.ini", std::ios::binary)
        << "# comment\r\ntheme=light\r\ngarbage\r\nzoom=7\r\nuse-game-colours=no\r\n"
           "recent=position\t/s/A.ZVG\tA\r\nrecent=position\t/s/A.ZVG\tA again\r\n";
    const Preferences read = ReadPreferences(dir / "p.ini");
    EXPECT_EQ(read.theme, Theme::Light);
    EXPECT_EQ(read.zoomPercent, kActualSize);
    EXPECT_FALSE(read.useGameColours);
    ASSERT_EQ(read.recent.size(), 1u) << "a path is listed once";
    // For a path listed twice in the file the first line wins, which is the newer one as the list
    // runs newest first.
    EXPECT_EQ(read.recent[0].title, "A");
}

TEST(PreferencesTest, ZoomMovesBetweenStepsAndStopsAtTheEnds)
{
    struct Case {
        int from, in, out;
    };
    // A value between steps goes to the nearest step in the asked direction: 105 gives 110 or 100.
    // At an end the value stays, as 300 does when zooming in. Below the lowest step both
    // directions give 50, so zooming out from 10 raises it.
    const Case cases[] = {{100, 110, 90}, {50, 67, 50}, {300, 300, 250}, {105, 110, 100}, {10, 50, 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomedIn(c.from), c.in) << c.from;
        EXPECT_EQ(ZoomedOut(c.from), c.out) << c.from;
    }
}

TEST(PreferencesTest, ShownLooksScaleTheTextAndMayDropTheGamesColours)
{
    Appearance game;
    game.size = 10;
    game.fontColour = Colour::Rgb(0x0000ff);
    game.background = Colour::Rgb(0x202020);
    game.bold = true;

    Preferences preferences;
    EXPECT_EQ(ShownAppearance(game, preferences), game) << "nothing changes by default";

    preferences.zoomPercent = 150;
    Appearance shown = ShownAppearance(game, preferences);
    // 10 points at 150 percent is 15; colours and bold pass through unscaled.
    EXPECT_EQ(shown.size, 15);
    EXPECT_EQ(shown.fontColour, game.fontColour);
    EXPECT_TRUE(shown.bold);

    preferences.zoomPercent = 50;
    // Half of one point would round down to nothing without the lower limit.
    game.size = 1;
    EXPECT_EQ(ShownAppearance(game, preferences).size, 1) << "never below one point";

    preferences.zoomPercent = kActualSize;
    preferences.useGameColours = false;
    shown = ShownAppearance(game, preferences);
    EXPECT_EQ(shown.fontColour, Colour::System(SystemColour::WindowText));
    EXPECT_EQ(shown.background, Colour::System(SystemColour::Window));
}

TEST(PreferencesTest, RecentGamesAreNewestFirstOnceEachAndAtMostTen)
{
    Preferences preferences;
    // Twelve adds, 0 to 11, overflow the list by two. The oldest, 0 and 1, fall off the end, which
    // leaves 11 in front and 2 at the back.
    for (int i = 0; i < 12; ++i)
        AddRecentGame(preferences, RecentKind::Position, "/s/" + std::to_string(i) + ".ZVG", "");
    ASSERT_EQ(preferences.recent.size(), kRecentGamesMax);
    EXPECT_EQ(preferences.recent.front().path, "/s/11.ZVG");
    EXPECT_EQ(preferences.recent.back().path, "/s/2.ZVG");

    // Path 5 is still listed, so adding it again moves it to the front with its new title and
    // pushes no other entry out.
    AddRecentGame(preferences, RecentKind::Position, "/s/5.ZVG", "again");
    EXPECT_EQ(preferences.recent.size(), kRecentGamesMax);
    EXPECT_EQ(preferences.recent.front().title, "again");
    EXPECT_EQ(std::count_if(preferences.recent.begin(), preferences.recent.end(),
                            [](const RecentGame& g) { return g.path == "/s/5.ZVG"; }),
              1);

    EXPECT_TRUE(RemoveRecentGame(preferences, "/s/5.ZVG"));
    // The second removal finds nothing, and the result tells the caller so.
    EXPECT_FALSE(RemoveRecentGame(preferences, "/s/5.ZVG"));
}

} // namespace
} // namespace zolv
