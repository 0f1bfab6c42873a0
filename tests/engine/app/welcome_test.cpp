// welcome_test.cpp: the Welcome screen's caption, picture, size and buttons.
#include "engine/app/welcome.h"
#include "engine/app/builtin_splash.h"
#include "engine/app/program_start.h"
#include "tests/support/game_fixture.h"
#include "tests/support/package_maker.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Checks the Welcome model that BuildWelcome leaves in session.Display() for different title
// tables and files on disk. Build keeps a fixed order: StartProgram runs first, then the tables
// are written into PData, then BuildWelcome reads them, so whatever a test needs on disk must be
// there before that last step. The session is made from the temporary folder and the recording
// ports, so both are declared before it and outlive it.
class WelcomeTest : public ::testing::Test {
protected:
    void Build(const test::GameFixture& titleTables)
    {
        StartProgram(session);
        ASSERT_TRUE(titleTables.Write(dir / "PData"));
        BuildWelcome(session);
    }

    test::TempDir dir;
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
};

struct SplashCase {
    int width;
    int height;
    int windowWidth;
    int windowHeight;
};

class SplashSizeTest : public WelcomeTest, public ::testing::WithParamInterface<SplashCase> {};

// The window is the picture plus 10 wide and 89 high, but at least 350 wide: 600 x 300 gives 610 x
// 389. Width 340 is the last one the minimum covers, and 341 gives 351.
TEST_P(SplashSizeTest, WindowFitsThePictureButIsAtLeast350Wide)
{
    test::GameFixture game;
    game.Title("Cave").Picture(1, test::PngHeader(GetParam().width, GetParam().height));
    Build(game);
    const WelcomeModel& w = session.Display().welcome;
    EXPECT_FALSE(w.builtInSplash);
    EXPECT_EQ(w.windowWidth, GetParam().windowWidth);
    EXPECT_EQ(w.windowHeight, GetParam().windowHeight);
    // The division drops the remainder, so widths 350 and 351 both give 171 and put the buttons at
    // 21, 96, 171 and 246.
    const int x = (GetParam().windowWidth - 8) / 2;
    EXPECT_EQ(w.statusPanelWidth, x);
    EXPECT_EQ(w.buttonLeft, (std::array<int, 4>{x - 150, x - 75, x, x + 75}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplashSizeTest,
                         ::testing::Values(SplashCase{200, 100, 350, 189}, SplashCase{600, 300, 610, 389},
                                           SplashCase{340, 50, 350, 139}, SplashCase{341, 50, 351, 139}));

TEST_F(WelcomeTest, TitleGivesCaptionAndApplicationTitle)
{
    test::GameFixture game;
    game.Title("The Cave");
    Build(game);
    EXPECT_EQ(session.Display().welcome.caption, "Welcome to The Cave");
    EXPECT_EQ(session.Display().applicationTitle, "The Cave");
    EXPECT_TRUE(session.Display().welcome.builtInSplash) << "no picture row";
}

TEST_F(WelcomeTest, EmptyTitleGivesTheGenericTexts)
{
    test::GameFixture game;
    game.Title("");
    Build(game);
    EXPECT_EQ(session.Display().welcome.caption, "Welcome to the game!");
    EXPECT_EQ(session.Display().applicationTitle, "Another great ZOLV adventure!");
}

TEST_F(WelcomeTest, MissingTitleRowLeavesTheTextsAsTheyWere)
{
    // Set before Build, so that a title written without a title row would show.
    session.Display().applicationTitle = "Before";
    Build(test::GameFixture());
    EXPECT_EQ(session.Display().applicationTitle, "Before");
    EXPECT_EQ(session.Display().welcome.caption, "Welcome to [Game Name]");
}

TEST_F(WelcomeTest, EmptyPictureShowsTheBuiltInOne)
{
    test::GameFixture game;
    // Picture 2 has a size, yet the empty picture 1 must lead to the built-in one; using picture 2
    // would make the window 510 wide.
    game.Title("Cave").Picture(2, test::PngHeader(500, 500)).Picture(1, {});
    Build(game);
    const WelcomeModel& w = session.Display().welcome;
    EXPECT_TRUE(w.builtInSplash);
    EXPECT_EQ(w.splash, BuiltInSplash());
    EXPECT_EQ(w.pictureWidth, 320);
    EXPECT_EQ(w.windowWidth, 350);
}

TEST_F(WelcomeTest, WithoutTitleFilesTheScreenIsGeneric)
{
    StartProgram(session);
    BuildWelcome(session);
    const WelcomeModel& w = session.Display().welcome;
    EXPECT_EQ(w.caption, "Welcome to the game!");
    EXPECT_TRUE(w.builtInSplash);
    EXPECT_TRUE(w.installEnabled && w.loadEnabled);
    // The negated "or" holds just when both buttons are off.
    EXPECT_FALSE(w.newEnabled || w.continueEnabled);
    EXPECT_FALSE(session.Db().Get(TableId::C).IsOpen());
}

TEST_F(WelcomeTest, ButtonsFollowTheFilesPresent)
{
    StartProgram(session);
    ASSERT_TRUE(test::GameFixture::Basic().Write(dir / "PData"));
    // One letter is enough, as the New button depends on the file being found and not on what it
    // holds.
    test::WriteTextFile(dir / "initial.zlv", "x");
    BuildWelcome(session);
    EXPECT_TRUE(session.Display().welcome.newEnabled) << "found whatever its letter case";
    EXPECT_TRUE(session.Display().welcome.continueEnabled);
    // BuildWelcome must not leave these tables open behind it.
    EXPECT_FALSE(session.Db().Get(TableId::C).IsOpen());
    EXPECT_FALSE(session.Db().Get(TableId::Mb).IsOpen());
}

} // namespace
} // namespace zolv
