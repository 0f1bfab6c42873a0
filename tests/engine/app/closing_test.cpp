// closing_test.cpp: what the program writes when it ends: window places, mouse preferences, the Welcome screen's close.
#include "engine/app/action_modes.h"
#include "engine/app/engine_setup.h"
#include "engine/app/file_menu.h"
#include "engine/app/game_init.h"
#include "engine/app/packages.h"
#include "engine/app/program_start.h"
#include "engine/app/welcome.h"
#include "engine/world/player_actions.h"
#include "engine/world/turn_cycle.h"
#include "tests/support/game_fixture.h"
#include "tests/support/package_maker.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// The lamp starts in room 3 with the player. Tests that take it can then recognise a kept game by
// room 1, the inventory, and a fresh one by room 3.
test::GameFixture Cave()
{
    test::GameFixture game;
    game.Title("Cave").Comment(2, 99, "").Level(1).Room({.RNum = 3, .MName = "Hall"}).Room({.RNum = 4, .MCol = 3})
        .Person(1, "You", 3).Object(1, "lamp", 3);
    return game;
}

/** Cave, where examining the lamp ends the game. */
test::GameFixture CaveThatEnds()
{
    test::GameFixture game = Cave();
    // Verb 1 is the Examine task and object 1 has item type 1, so examining the lamp runs
    // procedure 20. Its first step is given message 9, its second ends the game.
    game.Message({.MsgNum = 9, .MsgText = "The lamp flares."})
        .Verb(1, 1, 1, 20)
        .Procedure(20, {{.GSeq = 0, .GType = 5, .GFunc = 1, .GParm = {9}}, {.GSeq = 1, .GType = 5, .GFunc = 32}});
    return game;
}

/** One run of the program on a program directory; several may follow each other on one directory. */
struct ProgramRun {
    explicit ProgramRun(const fs::path& dir) : session(dir, ports.AsPorts())
    {
        // The display belongs to the session, so the ports can be pointed at it only after the
        // session is built.
        ports.display = &session.Display();
        StartProgram(session);
        session.FinishPauseMs() = 0;
        session.UserSettings().Set(SettingPos::GettingStarted, 0);
        ConnectEngine(session);
        BuildWelcome(session);
    }

    // Must stay declared before session, which is built from these ports: members are initialised
    // in declaration order and destroyed in reverse, so the ports also outlive the session.
    test::RecordingPorts ports;
    Session session;
};

// One temporary directory serves a whole test, while run is replaced by Restart. What passes from
// one run to the next is therefore only what lies on disk; ports, queued answers and the log start
// empty in each run.
class ClosingTest : public ::testing::Test {
protected:
    void SetUp() override { run = std::make_unique<ProgramRun>(dir.Path()); }

    Session& S() { return run->session; }
    test::RecordingPorts& P() { return run->ports; }

    // Leaves a freshly started game on the main window. A failed ASSERT in here returns only from
    // this helper, not from the test that called it.
    void InstallAndStart(const test::GameFixture& game = Cave())
    {
        const fs::path master = dir / "Master Files" / "CAVE.ZLV";
        ASSERT_TRUE(test::MakePackage(game, master));
        // Answers are queued before the call that asks for them; this one is the package
        // WelcomeInstall is to install.
        P().pathAnswers.push_back(master);
        WelcomeInstall(S());
        WelcomeNew(S());
        ASSERT_TRUE(S().Display().mainVisible);
    }

    /** Starts the program again on the same directory, as the next run would. */
    void Restart() { run = std::make_unique<ProgramRun>(dir.Path()); }

    /** Where the lamp is after Continue in a new run: what the last run left in PData. */
    int LampRoomInTheNextRun()
    {
        // The new run is built before the old one is destroyed, so anything the old run should
        // hand on must have been written by its close, not by its destructor.
        Restart();
        EXPECT_TRUE(S().Display().welcome.continueEnabled);
        WelcomeContinue(S());
        const ObjRow* lamp = S().Db().Memory().mtObj.Find(1);
        // 1 means the lamp is carried and 3 that it is still in the Hall; -1 stands for a missing
        // row and matches no room.
        return lamp ? lamp->ORm : -1;
    }

    // Tells only that the file exists, so a test that must recognise a new write removes the file
    // first.
    bool SettingsWritten() { return fs::exists(S().SettingsPath()); }

    // Declared before run, so the directory is deleted only after the session using it is gone.
    test::TempDir dir;
    std::unique_ptr<ProgramRun> run;
};

// Every way the program ends writes the places the front end gives at that moment.
struct EndingCase {
    // Also becomes the last part of the test's name, so it may hold only characters a test name
    // allows.
    const char* name;
    // False leaves the program on the Welcome screen with no game in memory.
    bool startGame;
    std::function<void(Session&, test::RecordingPorts&)> end;
};

class WindowPlacesTest : public ClosingTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(WindowPlacesTest, AreAskedForJustBeforeTheSettingsAreWritten)
{
    if (GetParam().startGame)
        InstallAndStart(CaveThatEnds());
    // With an old file left in place, writtenBeforeAsked would be true whatever the order of the
    // steps.
    fs::remove(S().SettingsPath());
    int asked = 0;
    // Starts as true so that the check below also fails when the callback is never called.
    bool writtenBeforeAsked = true;
    P().onStoreWindowPlaces = [&](Settings& settings) {
        ++asked;
        writtenBeforeAsked = SettingsWritten();
        // The three values are read back from the file afterwards, which shows that changes made
        // inside the callback still reach it. The negative one stands for a window partly left of
        // the screen's origin.
        settings.Set(SettingPos::MainWidth, 777);
        settings.Set(SettingPos::LeftPanelWidth, 211);
        settings.Set(SettingPos::ViewerLeft, -40);
    };
    GetParam().end(S(), P());
    ASSERT_TRUE(P().ended);
    // A second request would mean that an ending ran the closing steps twice, for instance once
    // for the game and once for the window.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(writtenBeforeAsked);
    const Settings written = ReadSettingsFile(S().SettingsPath());
    EXPECT_EQ(written.Get(SettingPos::MainWidth), 777);
    EXPECT_EQ(written.Get(SettingPos::LeftPanelWidth), 211);
    EXPECT_EQ(written.Get(SettingPos::ViewerLeft), -40);
    const auto& log = P().log;
    // If the first line is missing, find gives log.end(), which is not less than anything in the
    // log, so the comparison fails then too.
    EXPECT_LT(std::find(log.begin(), log.end(), "store window places"), std::find(log.begin(), log.end(), "end program"));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, WindowPlacesTest,
    ::testing::Values(
        EndingCase{"CloseBox", true, [](Session& s, test::RecordingPorts&) { s.CloseMainWindow(); }},
        EndingCase{"FatalError", true, [](Session& s, test::RecordingPorts&) { s.FatalError("Broken"); }},
        EndingCase{"GameOverExit", true,
                   [](Session& s, test::RecordingPorts& p) {
                       // False leaves the program after the end of the game; true would lead back
                       // to the Welcome screen, as a later test uses it.
                       p.gameOverAnswers = {false};
                       ExamineItem(s, 1, ItemType::Object);
                   }},
        EndingCase{"WelcomeWithGame", true,
                   [](Session& s, test::RecordingPorts&) {
                       // The game stays in memory behind the Welcome screen. It has had no action
                       // yet, so it is unmodified and no answer needs to be queued for the close.
                       ShowWelcomeScreen(s);
                       CloseWelcome(s);
                   }},
        EndingCase{"WelcomeWithoutGame", false, [](Session& s, test::RecordingPorts&) { CloseWelcome(s); }}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(ClosingTest, WelcomeCloseBeforeAnyGameKeepsTheLastGameAndAsksNothing)
{
    InstallAndStart();
    TakeItem(S(), 1, ItemType::Object);
    // No declines a saved-game file only; the working files still keep the carried lamp, which the
    // next run shows.
    P().yesNoCancelAnswers = {Answer::No};
    ASSERT_TRUE(S().CloseMainWindow());

    // This run has not continued the game, so its memory tables are empty while the directory
    // holds a complete one. Its ports are new too, so the question answered above is not in the
    // log checked below.
    Restart();
    ASSERT_TRUE(S().Display().welcome.continueEnabled);
    EXPECT_TRUE(CloseWelcome(S()));
    EXPECT_TRUE(P().ended);
    EXPECT_TRUE(P().Lines("ask").empty());
    EXPECT_TRUE(SettingsWritten());
    EXPECT_EQ(LampRoomInTheNextRun(), 1) << "the empty memory tables of a run without a game are not written back";
}

TEST_F(ClosingTest, AFatalErrorBeforeAnyGameKeepsTheLastGame)
{
    InstallAndStart();
    TakeItem(S(), 1, ItemType::Object);
    P().yesNoCancelAnswers = {Answer::No};
    ASSERT_TRUE(S().CloseMainWindow());

    Restart();
    // Takes away a file that starting a new game needs, so WelcomeNew ends in the fatal error
    // before any game is in memory.
    fs::remove(dir / "INITIAL.ZLV");
    WelcomeNew(S());
    ASSERT_EQ(P().Lines("error").size(), 1u);
    EXPECT_TRUE(P().ended);
    // Were the empty tables written back on this way out, the lamp would be missing (-1) or the
    // game could not be continued.
    EXPECT_EQ(LampRoomInTheNextRun(), 1);
}

TEST_F(ClosingTest, WelcomeCloseWithAModifiedGameAsksAndCancelKeepsItRunning)
{
    InstallAndStart();
    // Taking the lamp is an action, and AfterAction marks the game as modified; without it the
    // close would ask nothing.
    TakeItem(S(), 1, ItemType::Object);
    ShowWelcomeScreen(S());
    // Removed so that its absence after the cancel proves the close stopped before writing
    // settings.
    fs::remove(S().SettingsPath());
    P().yesNoCancelAnswers = {Answer::Cancel};
    EXPECT_FALSE(CloseWelcome(S()));
    EXPECT_EQ(P().Lines("ask3"), (std::vector<std::string>{"ask3: Current game is not saved.  Save now?"}));
    EXPECT_FALSE(P().ended);
    EXPECT_FALSE(S().Ending());
    EXPECT_FALSE(SettingsWritten());
    EXPECT_TRUE(S().Display().welcomeVisible);
    // Cancel must not clear the mark, or the next close would drop the changes without asking.
    EXPECT_TRUE(S().State().current.modified);

    WelcomeContinue(S());
    EXPECT_TRUE(S().Display().mainVisible) << "the game resumes after the cancelled close";
    // Continue after a cancelled close shows the same game, with the lamp still in room 1.
    EXPECT_EQ(S().Db().Memory().mtObj.Find(1)->ORm, 1);
}

TEST_F(ClosingTest, WelcomeCloseWithAModifiedGameNotSavedWritesTheGameBack)
{
    InstallAndStart();
    TakeItem(S(), 1, ItemType::Object);
    ShowWelcomeScreen(S());
    // No refuses the saved-game file, yet the close goes on and writes the tables to the working
    // directory, from which the next run continues.
    P().yesNoCancelAnswers = {Answer::No};
    EXPECT_TRUE(CloseWelcome(S()));
    EXPECT_TRUE(P().ended);
    EXPECT_TRUE(SettingsWritten());
    EXPECT_EQ(LampRoomInTheNextRun(), 1) << "the carried lamp survives the close";
}

TEST_F(ClosingTest, WelcomeCloseWithAModifiedGameSavedOnYes)
{
    InstallAndStart();
    TakeItem(S(), 1, ItemType::Object);
    ShowWelcomeScreen(S());
    P().yesNoCancelAnswers = {Answer::Yes};
    // Given without an extension; the file checked below has .ZVG added to it.
    P().pathAnswers.push_back(dir / "Saved Games" / "closing");
    EXPECT_TRUE(CloseWelcome(S()));
    EXPECT_TRUE(P().ended);
    EXPECT_TRUE(fs::exists(dir / "Saved Games" / "closing.ZVG"));
}

TEST_F(ClosingTest, WelcomeCloseWithAnUnmodifiedGameAsksNothingAndWritesTheGameBack)
{
    InstallAndStart();
    TakeItem(S(), 1, ItemType::Object);
    P().pathAnswers.push_back(dir / "Saved Games" / "kept");
    // Saving after the lamp was taken leaves the game unmodified, which is why the close has no
    // question to ask. The lamp's room then shows that an unmodified game is written back all the
    // same.
    ASSERT_TRUE(SaveAs(S()));
    ShowWelcomeScreen(S());
    EXPECT_TRUE(CloseWelcome(S()));
    EXPECT_TRUE(P().Lines("ask").empty());
    EXPECT_TRUE(P().ended);
    EXPECT_EQ(LampRoomInTheNextRun(), 1);
}

TEST_F(ClosingTest, WelcomeCloseAfterAGameEndedAsksNothing)
{
    InstallAndStart(CaveThatEnds());
    // True chooses the Welcome screen. ReturnToWelcome clears the modified mark and closes the
    // database there, so the later close finds no game to ask about.
    P().gameOverAnswers = {true};
    ExamineItem(S(), 1, ItemType::Object);
    ASSERT_TRUE(S().Display().welcomeVisible);
    EXPECT_TRUE(CloseWelcome(S()));
    EXPECT_TRUE(P().Lines("ask").empty());
    EXPECT_TRUE(P().ended);
    EXPECT_TRUE(SettingsWritten());
}

TEST_F(ClosingTest, WelcomeCloseAfterInstallOverAGameAsksNothing)
{
    InstallAndStart();
    TakeItem(S(), 1, ItemType::Object);
    ShowWelcomeScreen(S());
    // Agrees to install over the game that is still in memory and modified.
    P().yesNoAnswers = {true};
    P().pathAnswers.push_back(dir / "Master Files" / "CAVE.ZLV");
    WelcomeInstall(S());
    // After the install there is no game to continue, although the modified one was never saved or
    // closed.
    ASSERT_FALSE(S().Display().welcome.continueEnabled);
    EXPECT_TRUE(CloseWelcome(S()));
    EXPECT_TRUE(P().Lines("ask3").empty()) << "the game in memory was overwritten with the player's consent";
    EXPECT_TRUE(P().ended);
}

// Mouse preferences chosen during a game are the ones the next game of the run starts with.
struct NextGameCase {
    const char* name;
    // Gets the program directory as well, because the cases that load need the path of the saved
    // game.
    std::function<void(Session&, test::RecordingPorts&, const fs::path&)> start;
};

class MousePreferencesTest : public ClosingTest, public ::testing::WithParamInterface<NextGameCase> {};

TEST_P(MousePreferencesTest, AreKeptByTheNextGameOfTheRun)
{
    InstallAndStart();
    // The game is saved before the preferences are chosen, so opening this file cannot be what
    // brings them into the next game.
    P().pathAnswers.push_back(dir / "Saved Games" / "start");
    ASSERT_TRUE(SaveAs(S()));
    SetRightMouseMode(S(), RightMouseMode::CycleThrough);
    SetDefaultAction(S(), kModeTalk);
    GetParam().start(S(), P(), dir.Path());
    ASSERT_TRUE(S().Display().mainVisible);
    EXPECT_EQ(S().State().rightMouse, RightMouseMode::CycleThrough);
    EXPECT_TRUE(S().Display().controls.cycleThroughChecked);
    // Setting a default action makes sense only while the right button performs it, so cycling
    // disables the entry; the chosen action is still remembered.
    EXPECT_FALSE(S().Display().controls.setDefaultEnabled);
    EXPECT_EQ(S().State().defaultAction, kModeTalk);
    EXPECT_EQ(S().Display().controls.defaultActionCode, kModeTalk);

    // Changed once more in the second game, so the file must receive the latest mode together with
    // the action chosen in the first game.
    SetRightMouseMode(S(), RightMouseMode::DefaultAction);
    ASSERT_TRUE(S().CloseMainWindow());
    const Settings written = ReadSettingsFile(S().SettingsPath());
    EXPECT_EQ(written.Get(SettingPos::RightMouse), kRightMouseDefaultAction);
    EXPECT_EQ(written.Get(SettingPos::DefaultAction), kModeTalk);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, MousePreferencesTest,
    ::testing::Values(NextGameCase{"MenuNew", [](Session& s, test::RecordingPorts& p, const fs::path&) {
                                       // Agrees to the yes-or-no question of the menu's New; the
                                       // Welcome screen's New below needs no such answer.
                                       p.yesNoAnswers = {true};
                                       MainWindowNew(s);
                                   }},
                      NextGameCase{"MenuOpen", [](Session& s, test::RecordingPorts& p, const fs::path& dir) {
                                       p.pathAnswers.push_back(dir / "Saved Games" / "start.ZVG");
                                       MainWindowOpen(s);
                                   }},
                      NextGameCase{"WelcomeNew", [](Session& s, test::RecordingPorts&, const fs::path&) {
                                       ShowWelcomeScreen(s);
                                       WelcomeNew(s);
                                   }},
                      NextGameCase{"WelcomeLoad", [](Session& s, test::RecordingPorts& p, const fs::path& dir) {
                                       ShowWelcomeScreen(s);
                                       p.pathAnswers.push_back(dir / "Saved Games" / "start.ZVG");
                                       WelcomeLoad(s);
                                   }}),
    [](const ::testing::TestParamInfo<NextGameCase>& info) { return std::string(info.param.name); });

TEST_F(ClosingTest, MousePreferencesAreNotTouchedByARunWithoutAGame)
{
    Settings stored;
    stored.Set(SettingPos::RightMouse, kRightMouseCycle);
    stored.Set(SettingPos::DefaultAction, 4);
    // Written before Restart, because the new run has to find these values when it starts.
    ASSERT_TRUE(WriteSettingsFile(S().SettingsPath(), stored));
    Restart();
    // No game has set the mouse state in this run, so closing must pass on the stored values
    // instead of writing a default over them.
    CloseWelcome(S());
    const Settings written = ReadSettingsFile(S().SettingsPath());
    EXPECT_EQ(written.Get(SettingPos::RightMouse), kRightMouseCycle);
    EXPECT_EQ(written.Get(SettingPos::DefaultAction), 4);
}

// Stored values that no menu entry gives still start a game in a state the menus can show.
struct StoredMouseCase {
    // The first two fields are what the file holds, the last two what the started game must make
    // of them.
    std::int32_t rightMouse;
    std::int32_t defaultAction;
    RightMouseMode mode;
    int action;
};

class StoredMouseValuesTest : public ClosingTest, public ::testing::WithParamInterface<StoredMouseCase> {};

TEST_P(StoredMouseValuesTest, AreReadIntoTheRangeTheMenusOffer)
{
    Settings stored;
    stored.Set(SettingPos::RightMouse, GetParam().rightMouse);
    stored.Set(SettingPos::DefaultAction, GetParam().defaultAction);
    ASSERT_TRUE(WriteSettingsFile(S().SettingsPath(), stored));
    Restart();
    // The values are checked in a started game, since the state and the menus take them over
    // there.
    InstallAndStart();
    const ControlsModel& controls = S().Display().controls;
    const bool cycle = GetParam().mode == RightMouseMode::CycleThrough;
    EXPECT_EQ(S().State().rightMouse, GetParam().mode);
    EXPECT_EQ(controls.cycleThroughChecked, cycle);
    EXPECT_EQ(controls.defaultActionChecked, !cycle) << "exactly one of the two entries is checked";
    EXPECT_EQ(controls.setDefaultEnabled, !cycle);
    EXPECT_EQ(S().State().defaultAction, GetParam().action);
    EXPECT_EQ(controls.defaultActionCode, GetParam().action);

    ASSERT_TRUE(S().CloseMainWindow());
    const Settings written = ReadSettingsFile(S().SettingsPath());
    // The close writes the corrected values, not the stored ones: a file holding 0 and 6 ends up
    // with the default-action mode and action 5.
    EXPECT_EQ(written.Get(SettingPos::RightMouse), cycle ? kRightMouseCycle : kRightMouseDefaultAction);
    EXPECT_EQ(written.Get(SettingPos::DefaultAction), GetParam().action);
}

// Only a stored 1 selects cycling; every other mode here gives the default action. Actions are
// held to 1 to 5, so 7 becomes 5 and -3 becomes 1. The INT_MIN and INT_MAX rows cover the ends of
// the range, where arithmetic on the raw number could overflow.
INSTANTIATE_TEST_SUITE_P(
    Stored, StoredMouseValuesTest,
    ::testing::Values(StoredMouseCase{1, 2, RightMouseMode::CycleThrough, 2},
                      StoredMouseCase{2, 1, RightMouseMode::DefaultAction, 1},
                      StoredMouseCase{3, 5, RightMouseMode::DefaultAction, 5},
                      StoredMouseCase{0, 6, RightMouseMode::DefaultAction, 5},
                      StoredMouseCase{-1, 7, RightMouseMode::DefaultAction, 5},
                      StoredMouseCase{INT_MAX, 0, RightMouseMode::DefaultAction, 1},
                      StoredMouseCase{INT_MIN, -3, RightMouseMode::DefaultAction, 1},
                      StoredMouseCase{1, INT_MIN, RightMouseMode::CycleThrough, 1},
                      StoredMouseCase{2, INT_MAX, RightMouseMode::DefaultAction, 5}));

} // namespace
} // namespace zolv
