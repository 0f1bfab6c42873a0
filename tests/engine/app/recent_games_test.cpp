// recent_games_test.cpp: install, load and save remember the game; a recent file that is gone is dropped once.
#include "engine/app/recent_games.h"
#include "engine/app/named_file.h"
#include "engine/app/packages.h"
#include "engine/app/program_start.h"
#include "engine/app/view_menu.h"
#include "engine/app/welcome.h"
#include "tests/support/game_fixture.h"
#include "tests/support/package_maker.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Checks the list of recently used games from end to end. The fixture installs a small game
// through the welcome screen, then the tests save, open, zoom and drop entries and compare the
// session's preferences with what ReadPreferences finds on disk. Answers to the file dialogs are
// queued in ports.pathAnswers before the call that asks for them. Each test begins with
// InstallAndStart, which leaves the master file as the one remembered entry.
class RecentGamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The display belongs to the session, which is itself built from the ports, so the ports
        // can be told of it only now.
        ports.display = &session.Display();
        StartProgram(session);
        session.FinishPauseMs() = 0;
        session.UserSettings().Set(SettingPos::GettingStarted, 0);
    }

    // ASSERT_TRUE needs a void function. A failure in here returns from this helper alone; the
    // calling test's body carries on.
    void InstallAndStart()
    {
        test::GameFixture game;
        game.Title("Cave").Comment(2, 99, "").Level(1).Room({.RNum = 3, .MName = "Hall"}).Person(1, "You", 3);
        ASSERT_TRUE(test::MakePackage(game, master));
        ports.pathAnswers.push_back(master);
        WelcomeInstall(session);
        WelcomeNew(session);
        ASSERT_TRUE(session.Display().mainVisible);
    }

    // The session's file dialogs are the named-file ones, as in the front ends.
    Ports MakePorts()
    {
        // Ports is filled by position: the sixth place gets the named-file dialogs, the others are
        // taken over from the recording ports.
        const Ports p = ports.AsPorts();
        return Ports{p.dialogs, p.status, p.display, p.modal, p.application, namedDialogs, p.windows, p.places};
    }

    test::TempDir dir;
    test::RecordingPorts ports;
    NamedFileDialogs namedDialogs{ports};
    // Members are built in the order they are declared. The session uses dir, and MakePorts uses
    // ports and namedDialogs, so it has to stay below all three.
    Session session{dir.Path(), MakePorts()};
    fs::path master = dir / "Master Files" / "CAVE.ZLV";
};

TEST_F(RecentGamesTest, InstallSaveAndLoadAreRememberedWithTheTitleAndStored)
{
    InstallAndStart();
    ports.pathAnswers.push_back(dir / "Saved Games" / "first");
    ASSERT_TRUE(SaveAs(session));
    ports.pathAnswers.push_back(dir / "Saved Games" / "second");
    ASSERT_TRUE(SaveAs(session));
    ports.pathAnswers.push_back(dir / "Saved Games" / "first.ZVG");
    ASSERT_TRUE(OpenDialog(session, OpenMode::MainWindow).loaded);

    // Newest first and without duplicates: install, save first, save second, then open first gives
    // first, second, master, because opening a listed file moves it to the front. The saves were
    // named without an extension and are listed with .ZVG.
    const std::vector<RecentGame> expected = {
        {RecentKind::Position, dir / "Saved Games" / "first.ZVG", "Cave"},
        {RecentKind::Position, dir / "Saved Games" / "second.ZVG", "Cave"},
        {RecentKind::MasterFile, master, "Cave"},
    };
    EXPECT_EQ(session.Prefs().recent, expected);
    EXPECT_EQ(ReadPreferences(session.PreferencesPath()).recent, expected) << "stored at once";
    EXPECT_EQ(RecentGameCaption(expected[0]), "Cave (first.ZVG)");

    // The next run of the program lists them again.
    test::RecordingPorts nextPorts;
    Session next(dir.Path(), nextPorts.AsPorts());
    StartProgram(next);
    EXPECT_EQ(next.Prefs().recent, expected);
}

TEST_F(RecentGamesTest, AFileThatIsGoneIsDroppedWithOneMessage)
{
    InstallAndStart();
    ports.pathAnswers.push_back(dir / "Saved Games" / "gone");
    ASSERT_TRUE(SaveAs(session));
    fs::remove(dir / "Saved Games" / "gone.ZVG");
    ports.log.clear();

    EXPECT_FALSE(TakeRecentGame(session, 0));
    const auto messages = ports.Lines("information");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("gone.ZVG is no longer there"), std::string::npos);
    ASSERT_EQ(session.Prefs().recent.size(), 1u);
    EXPECT_EQ(session.Prefs().recent[0].kind, RecentKind::MasterFile);
    EXPECT_EQ(ReadPreferences(session.PreferencesPath()).recent.size(), 1u);
    EXPECT_TRUE(ports.Lines("error").empty());
    EXPECT_TRUE(ports.Lines("warning").empty());
    EXPECT_FALSE(TakeRecentGame(session, 5)) << "an index past the list does nothing";
}

TEST_F(RecentGamesTest, ARecentPositionLoadsAsFileOpenWould)
{
    InstallAndStart();
    ports.pathAnswers.push_back(dir / "Saved Games" / "keep");
    ASSERT_TRUE(SaveAs(session));
    session.State().current.modified = false;
    // Another name is put in so that the keep.ZVG expected below can come only from the load, not
    // from the save above.
    session.State().current.name = "Untitled";
    const auto path = TakeRecentGame(session, 0);
    ASSERT_TRUE(path);
    // TakeRecentGame only hands back the path; the loading is done here, through the same dialogs
    // object the session was built with.
    OpenNamedFile(session, namedDialogs, *path);
    EXPECT_EQ(session.State().current.name, "keep.ZVG");
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Project loaded");
}

TEST_F(RecentGamesTest, ViewPreferencesAreStoredAtOnceAndShowInTheLooks)
{
    InstallAndStart();
    session.Display().Group(DisplayGroup::Narration).size = 10;
    ZoomIn(session);
    ZoomIn(session);
    SetTheme(session, Theme::Dark);
    SetUseGameColours(session, false);
    const Preferences stored = ReadPreferences(session.PreferencesPath());
    EXPECT_EQ(stored.zoomPercent, 125);
    EXPECT_EQ(stored.theme, Theme::Dark);
    EXPECT_FALSE(stored.useGameColours);
    // Two steps in give 125 percent, and 10 at 125 percent is 12.5, shown as 13. The size stored
    // in the group stays 10, so the actual size shows 10 again, and one step out from there gives
    // 90 percent.
    EXPECT_EQ(ShownGroup(session, DisplayGroup::Narration).size, 13);
    ZoomActualSize(session);
    EXPECT_EQ(ShownGroup(session, DisplayGroup::Narration).size, 10);
    ZoomOut(session);
    EXPECT_EQ(session.Prefs().zoomPercent, 90);
}

} // namespace
} // namespace zolv
