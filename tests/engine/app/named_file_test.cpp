// named_file_test.cpp: a master file or position named on the command line or dropped onto a window.
#include "engine/app/named_file.h"
#include "engine/app/engine_setup.h"
#include "engine/app/file_menu.h"
#include "engine/app/packages.h"
#include "engine/app/program_start.h"
#include "engine/app/welcome.h"
#include "engine/world/turn_cycle.h"
#include "tests/support/game_fixture.h"
#include "tests/support/package_maker.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Opens master files and positions by name, as from a command line or a drop, and checks that they
// take the same route as the menus without showing a file dialog. The fixture puts a
// NamedFileDialogs between the session and the recording ports. Opening a file presets its path
// there, and the next open dialog gets that path instead of asking the player. The small game
// built here is packed as a master file, installed and started before the tests that need a
// running game.
test::GameFixture Cave(const std::string& title)
{
    test::GameFixture game;
    game.Title(title).Comment(2, 99, "").Level(1).Room({.RNum = 3, .MName = "Hall"}).Room({.RNum = 4, .MCol = 3})
        .Person(1, "You", 3).Object(1, "lamp", 3);
    return game;
}

struct KindCase {
    const char* name;
    NamedFileKind kind;
};

class NamedFileKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(NamedFileKindTest, GoesByTheExtensionInAnyCase)
{
    // The path need not exist, because the kind is decided by the name alone; the space in the
    // folder must not matter.
    EXPECT_EQ(KindOfNamedFile(fs::path("/some where") / GetParam().name), GetParam().kind);
}

// The last extension counts, so a.zvg.txt is not a position, and ZVG without a dot has no
// extension at all.
INSTANTIATE_TEST_SUITE_P(Names, NamedFileKindTest,
                         ::testing::Values(KindCase{"CAVE.ZLV", NamedFileKind::MasterFile},
                                           KindCase{"cave.zlv", NamedFileKind::MasterFile},
                                           KindCase{"Saved.Zvg", NamedFileKind::Position},
                                           KindCase{"a.zvg.txt", NamedFileKind::Other},
                                           KindCase{"ZVG", NamedFileKind::Other},
                                           KindCase{"cave.zl", NamedFileKind::Other}));

class NamedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConnectEngine(session);
        StartProgram(session);
        session.FinishPauseMs() = 0;
        session.UserSettings().Set(SettingPos::GettingStarted, 0);
        BuildWelcome(session);
    }

    // Copies the recording ports but puts named in the place of the file dialogs, so the session's
    // own dialogs can receive a preset path. The values are given by position and must follow the
    // order Ports expects.
    Ports MakePorts()
    {
        const Ports p = ports.AsPorts();
        return Ports{p.dialogs, p.status, p.display, p.modal, p.application, named, p.windows, p.places};
    }

    fs::path MasterFile(const std::string& title, const std::string& name)
    {
        const fs::path path = dir / "Master Files" / name;
        // A fatal assertion cannot be used in a function that returns a value, so a failed packing
        // is reported and the test goes on.
        EXPECT_TRUE(test::MakePackage(Cave(title), path));
        return path;
    }

    // Installs through the named file route and then starts a new game, which leaves the main
    // window showing.
    void StartGame()
    {
        OpenNamedFile(session, named, MasterFile("Cave", "CAVE.ZLV"));
        WelcomeNew(session);
        ASSERT_TRUE(session.Display().mainVisible);
    }

    test::TempDir dir;
    test::RecordingPorts ports;
    // It wraps ports and is handed to session by MakePorts, so the three must be declared in this
    // order.
    NamedFileDialogs named{ports};
    Session session{dir.Path(), MakePorts()};
};

TEST_F(NamedFileTest, PresetAnswersOnlyTheNextOpenDialog)
{
    named.Preset("/x/first.ZVG");
    FileDialogRequest save;
    save.kind = FileDialogRequest::Kind::Save;
    // The first answer goes to the save dialog and the second to the last open dialog. The open
    // dialog between them is served by the preset and does not reach the recording port, hence two
    // recorded requests.
    ports.pathAnswers = {fs::path("/x/asked.ZVG"), std::nullopt};
    EXPECT_EQ(named.AskForPath(save), fs::path("/x/asked.ZVG")) << "a save dialog still asks the player";
    EXPECT_EQ(named.AskForPath(FileDialogRequest{}), fs::path("/x/first.ZVG"));
    EXPECT_EQ(named.AskForPath(FileDialogRequest{}), std::nullopt) << "the preset answers once";
    EXPECT_EQ(ports.dialogRequests.size(), 2u);
}

TEST_F(NamedFileTest, MasterFileOnTheWelcomeScreenIsInstalledWithoutAsking)
{
    OpenNamedFile(session, named, MasterFile("Cave", "CAVE.ZLV"));
    EXPECT_TRUE(ports.dialogRequests.empty()) << "no file dialog is shown";
    EXPECT_TRUE(ports.Lines("ask").empty()) << "a fresh installation asks nothing";
    EXPECT_EQ(session.Display().welcome.caption, "Welcome to Cave");
    EXPECT_TRUE(session.Display().welcome.newEnabled);
}

TEST_F(NamedFileTest, PositionOnTheWelcomeScreenIsLoadedAndStarted)
{
    StartGame();
    // SaveAs asks for its path through the ordinary dialog, so the answer is queued before the
    // call.
    ports.pathAnswers.push_back(dir / "Saved Games" / "kept.ZVG");
    ASSERT_TRUE(SaveAs(session));
    ShowWelcomeScreen(session);
    OpenNamedFile(session, named, dir / "Saved Games" / "kept.ZVG");
    EXPECT_TRUE(session.Display().mainVisible);
    EXPECT_EQ(session.State().current.name, "kept.ZVG");
}

TEST_F(NamedFileTest, PositionOnTheMainWindowAsksToSaveFirst)
{
    StartGame();
    ports.pathAnswers.push_back(dir / "Saved Games" / "kept.ZVG");
    ASSERT_TRUE(SaveAs(session));
    session.State().current.modified = true;
    // Counted after SaveAs has asked for its path, so that later dialogs can be told apart from
    // that one.
    const std::size_t requests = ports.dialogRequests.size();

    // Cancel stops the opening before its dialog is reached, which leaves the preset path untaken.
    ports.yesNoCancelAnswers = {Answer::Cancel};
    OpenNamedFile(session, named, dir / "Saved Games" / "kept.ZVG");
    EXPECT_EQ(ports.Lines("ask3").size(), 1u);
    EXPECT_TRUE(session.State().current.modified) << "Cancel leaves the game as it was";
    // An empty answer means the player closes the dialog. If the path from the cancelled opening
    // were still preset, this open would take it and no new request would be recorded.
    ports.pathAnswers.push_back(std::nullopt);
    ports.yesNoCancelAnswers = {Answer::No};
    MainWindowOpen(session);
    EXPECT_EQ(ports.dialogRequests.size(), requests + 1) << "the untaken answer was forgotten";

    // With No the changes are dropped and the position is loaded. The caption shows its name
    // without the extension.
    ports.yesNoCancelAnswers = {Answer::No};
    OpenNamedFile(session, named, dir / "Saved Games" / "kept.ZVG");
    EXPECT_FALSE(session.State().current.modified);
    EXPECT_EQ(session.Display().mainCaption, "Cave - kept");
}

struct PlayingInstallCase {
    const char* name;
    bool yes;
    bool welcomeShows;
};

class InstallWhilePlayingTest : public NamedFileTest, public ::testing::WithParamInterface<PlayingInstallCase> {};

TEST_P(InstallWhilePlayingTest, AsksAndGoesBackToTheGameWhenNothingWasInstalled)
{
    StartGame();
    // The second title differs from the first, so the welcome caption tells which game is
    // installed at the end.
    const fs::path other = MasterFile("Other", "OTHER.ZLV");
    ports.yesNoAnswers = {GetParam().yes};
    OpenNamedFile(session, named, other);
    ASSERT_EQ(ports.Lines("ask").size(), 1u);
    EXPECT_EQ(ports.Lines("ask").front(), "ask: Install will overwrite current database.  Do you wish to continue?");
    EXPECT_EQ(session.Display().welcomeVisible, GetParam().welcomeShows);
    // Just one of the two windows may show: the welcome screen after an install, the main window
    // after No.
    EXPECT_EQ(session.Display().mainVisible, !GetParam().welcomeShows);
    EXPECT_EQ(session.Display().welcome.caption, GetParam().yes ? "Welcome to Other" : "Welcome to Cave");
}

INSTANTIATE_TEST_SUITE_P(Answers, InstallWhilePlayingTest,
                         ::testing::Values(PlayingInstallCase{"Yes", true, true},
                                           PlayingInstallCase{"No", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NamedFileTest, OtherFilesAreRefused)
{
    test::WriteTextFile(dir / "notes.txt", "x");
    OpenNamedFile(session, named, dir / "notes.txt");
    EXPECT_EQ(ports.Lines("error"), (std::vector<std::string>{"error: Invalid File to Open"}));
    EXPECT_TRUE(ports.dialogRequests.empty());
}

TEST_F(NamedFileTest, TheInstalledMasterFileItselfIsRefused)
{
    StartGame();
    ShowWelcomeScreen(session);
    // Yes is ready in case the overwrite question comes up, so the refusal cannot be put down to
    // the player's answer.
    ports.yesNoAnswers = {true};
    OpenNamedFile(session, named, dir / "INITIAL.ZLV");
    EXPECT_EQ(ports.Lines("error"), (std::vector<std::string>{"error: Invalid File to Install"}));
    EXPECT_TRUE(session.Db().WorkingDirectoryComplete()) << "the game's data is untouched";
}

} // namespace
} // namespace zolv
