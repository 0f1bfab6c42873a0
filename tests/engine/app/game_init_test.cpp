// game_init_test.cpp: game initialisation and the start-of-game sequence on small games.
#include "engine/app/game_init.h"
#include "engine/app/appearance.h"
#include "engine/app/program_start.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

class GameInitTest : public ::testing::Test {
protected:
    /** Writes the game into PData, starts the program and initialises the game. */
    void Start(const test::GameFixture& game)
    {
        // The game files have to be in PData before the database is verified, and verification
        // comes before InitialiseGame reads them.
        ASSERT_TRUE(game.Write(dir / "PData"));
        StartProgram(session);
        session.FinishPauseMs() = 0;
        ASSERT_TRUE(session.Db().VerifyDatabase());
        // The last argument is the first progress percentage; the later steps report 20, 30 and
        // 40.
        InitialiseGame(session, StatusBarId::Welcome, 10);
    }

    // Declared in this order because the session is built from the directory and the ports, and
    // must be destroyed before them.
    test::TempDir dir;
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
};

TEST_F(GameInitTest, ProgramStartCreatesTheFoldersAndGreetsTheUser)
{
    // No game is written beforehand, so this is a first run in an empty directory, which is why
    // the greeting speaks to first-time players.
    StartProgram(session);
    for (const char* folder : {"PData", "Saved Games", "Master Files"})
        EXPECT_TRUE(std::filesystem::is_directory(dir / folder)) << folder;
    EXPECT_EQ(session.Display().welcomeStatus.panels[0], "First-time players, hit 'New'");
    EXPECT_EQ(session.Display().welcomeStatus.percentage, -1);
    EXPECT_EQ(session.Db().Directory(), dir / "PData");
}

TEST_F(GameInitTest, ReadsThePlayersRoomAndTheMapParent)
{
    test::GameFixture game;
    // The person stands in room 8, whose MParent is 3, so the current room and the map parent
    // differ and cannot be mixed up unnoticed.
    game.Title("T").Level(1).Room({.RNum = 3}).Room({.RNum = 8, .MDrawType = 2, .MParent = 3}).Person(1, "You", 8);
    Start(game);
    EXPECT_EQ(session.World().currentRoom, 8);
    EXPECT_EQ(session.World().mapParent, 3);
    // Initialisation leaves the light undecided.
    EXPECT_EQ(session.World().litState, kLitUnknown);
}

TEST_F(GameInitTest, LevelTabsFollowTheLevelRows)
{
    test::GameFixture game = test::GameFixture::Basic();
    // Tab index n stands for level n + 1. Levels 2 and 5 are given 2 and show, level 3 is given 1
    // and stays hidden, and level 4 has no row at all.
    game.Level(2, 2).Level(3, 1).Level(5, 2);
    Start(game);
    EXPECT_EQ(session.Display().mapPage.levelTabVisible, (std::array<bool, 5>{true, true, false, false, true}));
}

// Codes 1 to 5 are kept as stored; the cases 6 and 7 must both come back as 5.
struct DefaultActionCase {
    int stored;
    int expected;
};

class DefaultActionTest : public GameInitTest, public ::testing::WithParamInterface<DefaultActionCase> {};

TEST_P(DefaultActionTest, ActionsBeyondUseComeBackAsUse)
{
    session.UserSettings().Set(SettingPos::DefaultAction, GetParam().stored);
    test::GameFixture game = test::GameFixture::Basic();
    ASSERT_TRUE(game.Write(dir / "PData"));
    // The value is put in the settings file as well as in memory, so that StartProgram finds the
    // same value if it loads the file.
    WriteSettingsFile(session.SettingsPath(), session.UserSettings());
    StartProgram(session);
    ASSERT_TRUE(session.Db().VerifyDatabase());
    InitialiseGame(session, StatusBarId::Main, 5);
    EXPECT_EQ(session.State().defaultAction, GetParam().expected);
    // The program state and the menu model each hold the code, and the two must agree after the
    // correction.
    EXPECT_EQ(session.Display().controls.defaultActionCode, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Stored, DefaultActionTest,
                         ::testing::Values(DefaultActionCase{1, 1}, DefaultActionCase{2, 2}, DefaultActionCase{5, 5},
                                           DefaultActionCase{6, 5}, DefaultActionCase{7, 5}));

TEST_F(GameInitTest, RightMouseModeChecksTheMenuAndEnablesSetDefault)
{
    // Stored value 1 selects CycleThrough: its menu entry is checked, the default action entry is
    // not, and setting a default is disabled.
    session.UserSettings().Set(SettingPos::RightMouse, 1);
    WriteSettingsFile(session.SettingsPath(), session.UserSettings());
    Start(test::GameFixture::Basic());
    const ControlsModel& c = session.Display().controls;
    EXPECT_TRUE(c.cycleThroughChecked);
    EXPECT_FALSE(c.defaultActionChecked);
    EXPECT_FALSE(c.setDefaultEnabled);
    EXPECT_EQ(session.State().rightMouse, RightMouseMode::CycleThrough);
}

// The arguments are mode, score, maximum and the text now shown. Mode 1 uses the maximum, mode 2
// ignores it and gives a percentage, mode 0 clears the text, and mode 3 leaves the old text
// standing.
TEST(ScoreTextTest, ModesGiveTheirTexts)
{
    EXPECT_EQ(ScoreText(1, 3, 10, "old"), "Score: 3 out of 10");
    EXPECT_EQ(ScoreText(2, 30, 0, "old"), "Score: 30%");
    EXPECT_EQ(ScoreText(0, 30, 0, "old"), "");
    EXPECT_EQ(ScoreText(3, 30, 0, "old"), "old");
}

TEST_F(GameInitTest, ScorePanelAndSwitchesFromGlobalVariables)
{
    test::GameFixture game = test::GameFixture::Basic();
    // Rows -9, -10 and -11 give the score mode, maximum and score: 1, 10 and 3 make "Score: 3 out
    // of 10". Row -1 is the turn counter and -3 the introduction procedure. Among the switches
    // only -2 holds 2, and its option stays off.
    game.GV(-9, 1).GV(-10, 10).GV(-11, 3).GV(-1, 4).GV(0, 1).GV(-2, 2).GV(-7, 1).GV(-8, 1).GV(-12, 1).GV(-3, 17);
    Start(game);
    const ProgramState& s = session.State();
    EXPECT_EQ(session.Display().mainStatus.panels[2], "Score: 3 out of 10");
    EXPECT_EQ(s.score, 3);
    EXPECT_EQ(s.turnCounter, 4);
    EXPECT_TRUE(s.options.throwDir);
    EXPECT_FALSE(s.options.lookDir) << "only 1 switches an option on";
    EXPECT_TRUE(s.options.flagNewChoices);
    EXPECT_TRUE(s.options.hintsMode);
    EXPECT_TRUE(s.options.mapUpdateMode);
    EXPECT_FALSE(s.options.testingMode);
    EXPECT_EQ(s.introProcedure, 17);
    EXPECT_TRUE(session.Display().controls.hintControlsVisible);
}

TEST_F(GameInitTest, ScoreIsZeroWithoutAScoreMode)
{
    test::GameFixture game = test::GameFixture::Basic();
    // Mode 0 wins over the stored score: the 7 is dropped, and both the state and the panel show
    // no score.
    game.GV(-9, 0).GV(-11, 7);
    Start(game);
    EXPECT_EQ(session.State().score, 0);
    EXPECT_EQ(session.Display().mainStatus.panels[2], "");
}

// Value 1 turns on testing mode and the testing help, 2 turns on the help alone, and 0 and -1 turn
// on neither.
struct TestingCase {
    int gv6;
    bool testingMode;
    bool testingHelp;
};

class TestingSwitchTest : public GameInitTest, public ::testing::WithParamInterface<TestingCase> {};

TEST_P(TestingSwitchTest, TestingHelpAndTestingModeAreSeparate)
{
    bool namesBuilt = false;
    // Set before Start, because initialisation is what calls the hook, and it does so only in
    // testing mode.
    session.Hooks().buildNameLists = [&] { namesBuilt = true; };
    test::GameFixture game = test::GameFixture::Basic();
    game.GV(-6, GetParam().gv6);
    Start(game);
    EXPECT_EQ(session.State().options.testingMode, GetParam().testingMode);
    EXPECT_EQ(session.Display().controls.itemListMenuVisible, GetParam().testingMode);
    EXPECT_EQ(namesBuilt, GetParam().testingMode);
    EXPECT_EQ(session.Display().controls.testingHelpVisible, GetParam().testingHelp);
}

INSTANTIATE_TEST_SUITE_P(GV6, TestingSwitchTest,
                         ::testing::Values(TestingCase{0, false, false}, TestingCase{1, true, true},
                                           TestingCase{2, false, true}, TestingCase{-1, false, false}));

TEST_F(GameInitTest, GameHelpEntryNeedsAHelpFile)
{
    Start(test::GameFixture::Basic());
    EXPECT_FALSE(session.Display().controls.gameHelpVisible);
}

TEST_F(GameInitTest, GameHelpEntryIsCaptionedWithTheTitle)
{
    test::GameFixture game = test::GameFixture::Basic();
    // Naming a help file in row (6, 99) is enough for the entry to appear; the test creates no
    // cave.hlp on disk.
    game.Comment(6, 99, "cave.hlp");
    Start(game);
    EXPECT_TRUE(session.Display().controls.gameHelpVisible);
    EXPECT_EQ(session.Display().controls.gameHelpCaption, "Test Game");
}

TEST_F(GameInitTest, GameHelpEntryWithoutATitle)
{
    test::GameFixture game;
    // This game is built without Title, so the caption falls back to a general text. Row (3, 99)
    // supplies the about text.
    game.Level(1).Room({.RNum = 3}).Person(1, "You", 3).Comment(6, 99, "cave.hlp").Comment(3, 99, "About it");
    Start(game);
    EXPECT_EQ(session.Display().controls.gameHelpCaption, "Help with the current game");
    EXPECT_EQ(session.State().aboutText, "About it");
}

TEST(CurrentGameTest, OnlyAStoredPositionInsideTheProgramDirectoryIsUsed)
{
    test::TempDir dir;
    test::WriteTextFile(dir / "Saved Games" / "CAVE.ZVG", "x");
    // The same file name also exists in the working copy, so the refusal of that path below is due
    // to its folder and not to a missing file.
    test::WriteTextFile(dir / "PData" / "CAVE.ZVG", "x");
    const auto found = StoredPositionFile((dir / "Saved Games" / "CAVE.ZVG").string(), dir.Path());
    ASSERT_TRUE(found);
    // Compared in canonical form because the result has links resolved, and the temporary
    // directory may itself be reached through one.
    EXPECT_EQ(*found, std::filesystem::canonical(dir / "Saved Games" / "CAVE.ZVG"));
    // The refused values cover an empty text, both spellings of untitled, a path from another
    // system, an absolute path elsewhere, a file in PData, and directories in place of a file.
    for (const std::string& stored : {std::string(), std::string("untitled"), std::string("Untitled"),
                                     std::string("C:\\ZOLV\\Saved Games\\CAVE.ZVG"),
                                     std::string("/home/p/games/Cave.ZVG"), (dir / "PData" / "CAVE.ZVG").string(),
                                     (dir / "Saved Games").string(), dir.Path().string()})
        EXPECT_FALSE(StoredPositionFile(stored, dir.Path())) << stored;
}

// The row names a position that exists and would pass StoredPositionFile, yet initialising a game
// must ignore it. Using the stored path is left to Continue.
TEST_F(GameInitTest, CurrentFileIsUntitledWhateverRowTwoSays)
{
    test::GameFixture game = test::GameFixture::Basic();
    game.Comment(2, 99, (dir / "Saved Games" / "CAVE.ZVG").string());
    test::WriteTextFile(dir / "Saved Games" / "CAVE.ZVG", "x");
    Start(game);
    EXPECT_EQ(session.State().current.name, "Untitled");
    EXPECT_EQ(session.State().current.directory, dir / "Saved Games");
}

TEST_F(GameInitTest, MissingRowTwoLeavesTheGameUntitled)
{
    // Set to true first, so that the last check proves initialisation clears it.
    session.State().current.modified = true;
    Start(test::GameFixture::Basic());
    EXPECT_EQ(session.State().current.name, "Untitled");
    EXPECT_EQ(session.State().current.directory, dir / "Saved Games");
    EXPECT_FALSE(session.State().current.modified);
}

TEST_F(GameInitTest, ProgressStepsAndMapHooksRunInOrder)
{
    std::vector<std::string> calls;
    session.Hooks().prepareMaps = [&] { calls.push_back("maps"); };
    session.Hooks().resetMapView = [&] { calls.push_back("view"); };
    // The recorder needs the display to be able to log status lines, so this must come before
    // Start.
    ports.display = &session.Display();
    Start(test::GameFixture::Basic());
    EXPECT_EQ(calls, (std::vector<std::string>{"maps", "view"}));
    const auto lines = ports.Lines("status: welcome");
    // Only the last four status lines are compared, since program start may report lines of its
    // own first. The subtraction needs at least four recorded lines.
    std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"status: welcome 10 Reading Data...", "status: welcome 20 Preparing DB...",
                                              "status: welcome 30 Rebuilding Maps...",
                                              "status: welcome 40 Initialising..."}));
}

TEST_F(GameInitTest, MenusAndPagesAreReset)
{
    // Each field is first given a value other than the expected one, so a reset that was skipped
    // would show up.
    DisplayModel& d = session.Display();
    d.mainPageShown = false;
    d.controls.zoomIndex = 4;
    d.mapPage.compassWindowVisible = true;
    d.mapPage.lockDown = true;
    Start(test::GameFixture::Basic());
    EXPECT_TRUE(d.mainPageShown);
    EXPECT_EQ(d.controls.zoomIndex, kZoomX4);
    EXPECT_FALSE(d.mapPage.compassWindowVisible);
    EXPECT_FALSE(d.mapPage.lockDown);
    EXPECT_EQ(d.mapPage.roomDescWindowTag, 1);
    EXPECT_TRUE(d.controls.actionMenuVisible);
    EXPECT_FALSE(d.controls.mapViewMenuVisible);
    EXPECT_FALSE(d.controls.zoomPanelVisible);
}

TEST_F(GameInitTest, AppearanceFromTheGroupRows)
{
    test::GameFixture game = test::GameFixture::Basic();
    // A row's number and text are separate settings. For the environment group, -21 gives charset
    // 1 and colour 255, -25 gives size 12 and the font name, -5 the style letters and -12 the
    // background.
    game.GV(-21, 1, "255").GV(-25, 12, "Arial").GV(-5, 0, "BU").GV(-12, 0, "16777215");
    // These rows belong to the description group. A text that is no number leaves the colour at
    // the window text default.
    game.GV(-23, 0, "not a colour").GV(-7, 0, "bius");
    Start(game);
    const Appearance& env = session.Display().Group(DisplayGroup::Environment);
    EXPECT_EQ(env.charset, 1);
    EXPECT_EQ(env.fontColour, Colour::Rgb(255));
    EXPECT_EQ(env.size, 12);
    EXPECT_EQ(env.fontName, "Arial");
    EXPECT_TRUE(env.bold);
    EXPECT_TRUE(env.underline);
    EXPECT_FALSE(env.italic);
    EXPECT_FALSE(env.strikeOut);
    EXPECT_EQ(env.background, Colour::Rgb(16777215));
    const Appearance& desc = session.Display().Group(DisplayGroup::Description);
    EXPECT_EQ(desc.fontColour, Colour::System(SystemColour::WindowText));
    EXPECT_FALSE(desc.bold || desc.italic || desc.underline || desc.strikeOut) << "lower case has no effect";
}

// These are the values a group has when the game's rows give nothing usable; groups differ in
// colours.
TEST(AppearanceTest, DefaultsOfTheGroups)
{
    EXPECT_EQ(DefaultAppearance(DisplayGroup::Environment).fontColour, Colour::Rgb(128));
    EXPECT_EQ(DefaultAppearance(DisplayGroup::Inventory).fontColour, Colour::Rgb(8388608));
    EXPECT_EQ(DefaultAppearance(DisplayGroup::Narration).background, Colour::System(SystemColour::Window));
    EXPECT_EQ(DefaultAppearance(DisplayGroup::Pages).background, Colour::System(SystemColour::ButtonFace));
    EXPECT_EQ(DefaultAppearance(DisplayGroup::Description).fontName, "MS Sans Serif");
    EXPECT_EQ(DefaultAppearance(DisplayGroup::Description).size, 8);
}

TEST_F(GameInitTest, StylesDoNotCarryOverToTheNextGame)
{
    test::GameFixture bold = test::GameFixture::Basic();
    bold.GV(-5, 0, "B");
    Start(bold);
    ASSERT_TRUE(session.Display().Group(DisplayGroup::Environment).bold);
    // The first game is disconnected before Start writes the second one into the same PData
    // folder. The session stays the same, so a style left over in its display would be seen.
    session.Db().Disconnect();
    Start(test::GameFixture::Basic());
    EXPECT_FALSE(session.Display().Group(DisplayGroup::Environment).bold);
}

// Replaces the session's hooks with recorders that share one list, so a test can check which steps
// ran and in which order.
class StartOfGameTest : public GameInitTest {
protected:
    void SetUp() override
    {
        session.Hooks().runIntroduction = [this](int n) { calls.push_back("intro " + std::to_string(n)); };
        session.Hooks().refreshDisplay = [this] {
            // The flags are read at the moment the hook runs: "refresh all" is logged only if all
            // four are set by then.
            const RefreshFlags& f = session.World().refresh;
            calls.push_back(f.description && f.environment && f.inventory && f.compass ? "refresh all" : "refresh");
        };
        session.Hooks().endTurn = [this] { calls.push_back("end turn"); };
    }

    std::vector<std::string> calls;
};

TEST_F(StartOfGameTest, RunsTheIntroductionOnlyBeforeTheFirstTurn)
{
    test::GameFixture game = test::GameFixture::Basic();
    // Procedure 12 is the introduction and the turn counter is 0, so it runs first, before the
    // refresh and the end of the turn.
    game.GV(-3, 12).GV(-1, 0);
    Start(game);
    session.UserSettings().Set(SettingPos::GettingStarted, 0);
    // Old text is planted to show that the sequence empties the narration.
    session.Display().screen.narrationText = "old";
    RunStartOfGameSequence(session);
    EXPECT_EQ(calls, (std::vector<std::string>{"intro 12", "refresh all", "end turn"}));
    EXPECT_FALSE(session.Display().welcomeVisible);
    EXPECT_TRUE(session.Display().mainVisible);
    EXPECT_EQ(session.Display().screen.narrationText, "");
}

TEST_F(StartOfGameTest, ContinuedGameSkipsTheIntroduction)
{
    test::GameFixture game = test::GameFixture::Basic();
    // The same introduction is present, but turn 5 marks a game already under way, so the
    // procedure is not run.
    game.GV(-3, 12).GV(-1, 5);
    Start(game);
    session.UserSettings().Set(SettingPos::GettingStarted, 0);
    RunStartOfGameSequence(session);
    EXPECT_EQ(calls, (std::vector<std::string>{"refresh all", "end turn"}));
    EXPECT_TRUE(ports.Lines("getting started").empty());
}

TEST_F(StartOfGameTest, GettingStartedPromptUntilTheUserDeclines)
{
    Start(test::GameFixture::Basic());
    // The first answer opens the help and keeps the setting at 1. The second declines and turns it
    // to 0, so the third run asks nothing, which gives two prompts in all.
    ports.gettingStartedAnswers = {{.showNow = true, .dontAskAgain = false}, {.showNow = false, .dontAskAgain = true}};
    RunStartOfGameSequence(session);
    EXPECT_EQ(ports.Lines("help"), (std::vector<std::string>{"help 1"}));
    EXPECT_EQ(session.UserSettings().Get(SettingPos::GettingStarted), 1);
    RunStartOfGameSequence(session);
    EXPECT_EQ(session.UserSettings().Get(SettingPos::GettingStarted), 0);
    RunStartOfGameSequence(session);
    EXPECT_EQ(ports.Lines("getting started").size(), 2u);
}

TEST_F(GameInitTest, FatalErrorShowsTheMessageAndClosesOnce)
{
    Start(test::GameFixture::Basic());
    // This and the next line change a setting and a position in memory only, so finding them on
    // disk later proves that the fatal error path saved them.
    session.UserSettings().Set(SettingPos::MainWidth, 999);
    session.Db().Memory().mtPpl.Edit(1)->PRm = 4;
    session.FatalError("broken");
    // The second call must do nothing: just the first message is logged.
    session.FatalError("again");
    EXPECT_EQ(ports.Lines("error"), (std::vector<std::string>{"error: broken"}));
    EXPECT_TRUE(ports.ended);
    EXPECT_EQ(ReadSettingsFile(session.SettingsPath()).Get(SettingPos::MainWidth), 999);
    // A separate database object reads PData afresh, so the room number 4 comes from the files and
    // not from the session's memory.
    GameDatabase check(dir / "PData");
    ASSERT_TRUE(check.VerifyDatabase());
    ASSERT_TRUE(check.LoadMemoryTables());
    EXPECT_EQ(check.Memory().mtPpl.Find(1)->PRm, 4) << "positions were written back";
}

} // namespace
} // namespace zolv
