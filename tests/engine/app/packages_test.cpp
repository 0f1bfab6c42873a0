// packages_test.cpp: install, new, save, load and their failures on real files in a program directory.
#include "engine/app/packages.h"
#include "engine/app/engine_setup.h"
#include "engine/world/player_actions.h"
#include "engine/world/world_ops.h"
#include "engine/app/game_init.h"
#include "engine/app/program_start.h"
#include "engine/app/welcome.h"
#include "engine/common/files.h"
#include "tests/support/game_fixture.h"
#include "tests/support/package_maker.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_maker.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Installs, starts, saves, loads and continues a game on real files in a temporary program
// directory, then checks the files, the tables in memory, the status texts and the recorded
// messages. An install leaves INITIAL.ZLV and two title files in PData. A new game completes
// PData, and positions are packed from it and loaded back. The base fixture drives these steps
// with queued dialog answers, and tables of cases supply broken packages. A derived fixture
// connects the engine, so that real turns and game endings run too.
const std::string kFatal = "\rThis is a fatal error - please check your setup and re-install if necessary.";

// The smallest game these tests need: the player and a lamp in room 3, and room 4 to move to. Row
// (2, 99) of table C is present but empty, because a save writes its path there.
test::GameFixture Cave(const std::string& title = "Cave")
{
    test::GameFixture game;
    game.Title(title).Comment(2, 99, "").Level(1).Room({.RNum = 3, .MName = "Hall"}).Room({.RNum = 4, .MCol = 3})
        .Person(1, "You", 3).Object(1, "lamp", 3);
    return game;
}

class PackagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session is built after the ports, so its display can be handed to them only now.
        ports.display = &session.Display();
        // A counter stands in for the end of a turn, so a test can see how often the start of a
        // game reaches it. It must be set before a game is started.
        session.Hooks().endTurn = [this] { ++turnsEnded; };
        StartProgram(session);
        session.FinishPauseMs() = 0;
        session.UserSettings().Set(SettingPos::GettingStarted, 0);
    }

    fs::path MasterFile(const test::GameFixture& game, const std::string& name = "CAVE.ZLV")
    {
        const fs::path path = dir / "Master Files" / name;
        EXPECT_TRUE(test::MakePackage(game, path));
        return path;
    }

    // WelcomeInstall asks for a file, so the path is queued first. Callers outside this fixture's
    // own helpers use it to stop at the installed state, with no game running.
    void Install(const test::GameFixture& game)
    {
        ports.pathAnswers.push_back(MasterFile(game));
        WelcomeInstall(session);
        ASSERT_TRUE(fs::exists(dir / "INITIAL.ZLV"));
    }

    // Turns the getting started setting on, so a test can check that it stays quiet when the game
    // is over before play begins. The main window is left for the caller to check.
    void InstallAndStartExpectingNoGame(const test::GameFixture& game)
    {
        Install(game);
        session.UserSettings().Set(SettingPos::GettingStarted, 1);
        WelcomeNew(session);
    }

    // Leaves a running game whose player is in room 3, provided the game passed in says so. A
    // failed assertion ends this helper but not the test that called it.
    void InstallAndStart(const test::GameFixture& game = Cave())
    {
        Install(game);
        WelcomeNew(session);
        ASSERT_TRUE(session.Display().mainVisible);
    }

    // Reads the table in memory, not the file, so it shows unsaved moves. Person 1 must exist,
    // since the result is dereferenced without a check.
    int PlayerRoom() { return session.Db().Memory().mtPpl.Find(1)->PRm; }

    std::vector<std::string> Warnings() { return ports.Lines("warning"); }

    test::TempDir dir;
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
    int turnsEnded = 0;
};

TEST_F(PackagesTest, InstallLeavesTheTitleFilesAndEnablesNew)
{
    // The welcome screen is built once before the install to show that New is disabled while no
    // game is installed.
    BuildWelcome(session);
    EXPECT_FALSE(session.Display().welcome.newEnabled);
    Install(Cave());
    EXPECT_TRUE(ports.Lines("ask").empty()) << "a fresh installation asks nothing";
    std::vector<std::string> files;
    // Names are brought to upper case and sorted, so neither the case on disk nor the order of the
    // listing matters.
    for (const std::string& name : ListFiles(dir / "PData"))
        files.push_back(ToUpper(name));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"C.DAT", "MB.DAT"}));
    const WelcomeModel& w = session.Display().welcome;
    EXPECT_EQ(w.caption, "Welcome to Cave");
    EXPECT_EQ(session.Display().applicationTitle, "Cave");
    EXPECT_TRUE(w.newEnabled);
    EXPECT_FALSE(w.continueEnabled);
    EXPECT_EQ(session.Display().welcomeStatus.panels[0], "Game installed");
    EXPECT_EQ(ports.dialogRequests.back().title, "Select a master file to install");
    EXPECT_EQ(ports.dialogRequests.back().initialFolder, dir / "Master Files");
}

TEST_F(PackagesTest, NewStartsTheInstalledGame)
{
    InstallAndStart();
    EXPECT_EQ(session.Display().mainCaption, "Cave - Untitled");
    EXPECT_EQ(session.State().current.name, "Untitled");
    EXPECT_EQ(PlayerRoom(), 3);
    // Starting a game counts as one ended turn, before the player has done anything.
    EXPECT_EQ(turnsEnded, 1);
    EXPECT_EQ(session.State().actionMode, 1);
    EXPECT_TRUE(session.Db().WorkingDirectoryComplete());
}

// The function writes a bad package to the path it is given, and the reason is the part of the
// warning that differs between cases.
struct MasterCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    std::string reason;
};

class BadMasterFileTest : public PackagesTest, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(BadMasterFileTest, IsRefusedAndNothingChanges)
{
    // A good game is installed first, so there is something an aborted install could damage.
    Install(Cave());
    const auto before = ReadWholeFile(dir / "INITIAL.ZLV");
    const fs::path bad = dir / "Master Files" / "BAD.ZLV";
    GetParam().make(bad);
    ports.pathAnswers.push_back(bad);
    // Drops the lines of the first install, so the warnings checked below come from the bad file.
    ports.log.clear();
    EXPECT_FALSE(InstallMasterFile(session));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"warning: Install aborted - " + GetParam().reason + " in\r" +
                                                    bad.string()}));
    EXPECT_EQ(session.Display().welcomeStatus.panels[0], "Install aborted");
    // The bytes are compared, because a file rewritten halfway would still exist.
    EXPECT_EQ(ReadWholeFile(dir / "INITIAL.ZLV"), before);
    EXPECT_EQ(ListFiles(dir / "PData").size(), 2u);
}

// Writes a full set of tables to a scratch folder, lets the caller alter it and packs the result.
// The folder goes away on return, so the package has to be finished by then. The assertions leave
// this function but not the test.
void FolderWithTables(const fs::path& package, const std::function<void(const fs::path&)>& change)
{
    test::TempDir tables;
    ASSERT_TRUE(Cave().Write(tables.Path()));
    change(tables.Path());
    ASSERT_TRUE(test::PackFolder(tables.Path(), package));
}

// A master file must hold exactly nineteen files with the expected names. Too few, too many and
// one wrong name give the same reason, while a file that cannot be read as an archive gives
// another.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMasterFileTest,
    ::testing::Values(
        MasterCase{"eighteen_files",
                   [](const fs::path& f) { FolderWithTables(f, [](const fs::path& d) { fs::remove(d / "CL.DAT"); }); },
                   "incorrect data found"},
        MasterCase{"twenty_files",
                   [](const fs::path& f) {
                       FolderWithTables(f, [](const fs::path& d) { test::WriteTextFile(d / "EXTRA.DAT", "x"); });
                   },
                   "incorrect data found"},
        MasterCase{"nineteen_with_a_stranger",
                   [](const fs::path& f) {
                       // The count is still nineteen after the rename, so this package can be
                       // caught only by looking at the names.
                       FolderWithTables(f, [](const fs::path& d) { fs::rename(d / "CL.DAT", d / "ZZ.DAT"); });
                   },
                   "incorrect data found"},
        MasterCase{"not_an_archive", [](const fs::path& f) { test::WriteTextFile(f, "plain text"); },
                   "invalid file format"},
        MasterCase{"truncated",
                   [](const fs::path& f) {
                       ASSERT_TRUE(test::MakePackage(Cave(), f));
                       // A zip archive keeps its directory at the end, so cutting off the second
                       // half removes it.
                       fs::resize_file(f, fs::file_size(f) / 2);
                   },
                   "invalid file format"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackagesTest, WrongFileTypesCannotBeInstalled)
{
    // Neither file is written by this test, so the refusal has to come from the name: the first
    // has the extension of a position, the second is the reserved name in lower case.
    for (const char* name : {"GAME.ZVG", "initial.zlv"}) {
        ports.pathAnswers.push_back(dir / "Master Files" / name);
        EXPECT_FALSE(InstallMasterFile(session));
    }
    EXPECT_EQ(ports.Lines("error"),
              (std::vector<std::string>{"error: Invalid File to Install", "error: Invalid File to Install"}));
}

TEST_F(PackagesTest, SaveAsThenLoadBackRestoresThePosition)
{
    InstallAndStart();
    // No extension is typed, so .ZVG is added to the file name, while the caption leaves it out.
    ports.pathAnswers.push_back(dir / "Saved Games" / "first");
    ASSERT_TRUE(SaveAs(session));
    EXPECT_TRUE(fs::exists(dir / "Saved Games" / "first.ZVG")) << "the name keeps the case typed";
    EXPECT_EQ(session.State().current.name, "first.ZVG");
    EXPECT_EQ(session.Display().mainCaption, "Cave - first");
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Project saved");

    // The player is moved after the save, so a load that did nothing would leave room 4 and fail
    // the check for room 3.
    session.Db().Memory().mtPpl.Edit(1)->PRm = 4;
    session.State().current.modified = true;
    ports.pathAnswers.push_back(dir / "Saved Games" / "first.ZVG");
    const OpenResult opened = OpenDialog(session, OpenMode::MainWindow);
    EXPECT_TRUE(opened.chosen && opened.loaded);
    EXPECT_EQ(PlayerRoom(), 3);
    EXPECT_FALSE(session.State().current.modified);
    EXPECT_EQ(session.State().current.name, "first.ZVG");
    EXPECT_EQ(session.State().current.directory, dir / "Saved Games");
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Project loaded");
}

TEST_F(PackagesTest, InstallAndLoadLeaveNoScratchFolder)
{
    InstallAndStart();
    ports.pathAnswers.push_back(dir / "Saved Games" / "again");
    ASSERT_TRUE(SaveAs(session));
    ports.pathAnswers.push_back(dir / "Saved Games" / "again.ZVG");
    ASSERT_TRUE(OpenDialog(session, OpenMode::MainWindow).loaded);
    // The second install runs over the loaded game, so the listing below covers what install, save
    // and load leave behind together.
    ports.pathAnswers.push_back(MasterFile(Cave("Other"), "OTHER.ZLV"));
    ASSERT_TRUE(InstallMasterFile(session));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    // The directory is listed in no fixed order. The expected list is written in sorted order, so
    // the name of the preferences file must sort after Saved Games.
    std::sort(names.begin(), names.end());
    // The preferences file holds the recent games of the install, save and load.
    EXPECT_EQ(names, (std::vector<std::string>{"INITIAL.ZLV", "Master Files", "PData", "Saved Games",
                                               kPreferencesFile}));
    EXPECT_EQ(ListFiles(dir / "PData").size(), 2u);
    EXPECT_EQ(test::TreeContents(dir / "PData").size(), 2u) << "nothing but the title files";
}

TEST_F(PackagesTest, SavedPositionRemembersItsPathInRowTwo)
{
    InstallAndStart();
    const fs::path target = dir / "Saved Games" / "KEEP.ZVG";
    ASSERT_TRUE(SavePosition(session, target, false));
    // The row is read back through the open table, so this shows the path in the running game and
    // not in the packed file.
    EXPECT_EQ(session.Db().Get(TableId::C).Lookup("CNum;CType", {2, 99}, "CText").AsText(), target.string());
    EXPECT_TRUE(session.Db().Get(TableId::GV).IsOpen()) << "the tables are open again after saving";
}

// The name as typed in the dialog and the file name it must lead to.
struct NameCase {
    std::string typed;
    std::string saved;
};

class SaveAsNameTest : public PackagesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SaveAsNameTest, NamesFollowTheRules)
{
    InstallAndStart();
    ports.pathAnswers.push_back(dir / "Saved Games" / GetParam().typed);
    ASSERT_TRUE(SaveAs(session));
    EXPECT_TRUE(fs::exists(dir / "Saved Games" / GetParam().saved));
    EXPECT_EQ(session.State().current.name, GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveAsNameTest,
    ::testing::Values(NameCase{"plain", "plain.ZVG"}, NameCase{"Mixed.zvg", "Mixed.zvg"},
                      NameCase{"notes.txt", "NOTES.TXT.ZVG"},
                      NameCase{std::string(200, 'a') + ".txt", std::string(200, 'A') + ".TXT.ZVG"}));

TEST_F(PackagesTest, LongNamesAreCutTo250CharactersBeforeTheExtension)
{
    // File systems take at most 255 bytes a name, so the cut is seen on the name, not on a file.
    InstallAndStart();
    // 251 letters and .t make 253 characters. The cut to 250 removes the last letter and the
    // foreign extension, and .ZVG then brings the name to 254.
    const std::string typed = std::string(251, 'b') + ".t";
    ports.pathAnswers.push_back(dir / "Saved Games" / typed);
    SaveAs(session);
    EXPECT_EQ(session.State().current.name, std::string(250, 'B') + ".ZVG");
}

TEST_F(PackagesTest, ReservedNamesAskAgain)
{
    InstallAndStart();
    ports.dialogRequests.clear();
    // Each of the three reserved names costs one error and another dialog, and the empty fourth
    // answer ends the asking: three errors, four dialogs. Case does not matter, and untitled is
    // reserved with and without the extension.
    ports.pathAnswers = {dir / "Saved Games" / "Initial.ZLV", dir / "Saved Games" / "UnTitled",
                         dir / "Saved Games" / "untitled.zvg", std::nullopt};
    EXPECT_FALSE(SaveAs(session));
    EXPECT_EQ(ports.Lines("error").size(), 3u);
    EXPECT_EQ(ports.Lines("error").front(), "error: Invalid File Name");
    EXPECT_EQ(ports.dialogRequests.size(), 4u);
    EXPECT_EQ(ListFiles(dir / "Saved Games").size(), 0u);
}

TEST_F(PackagesTest, OpeningAMasterFileAsAPositionIsRefused)
{
    InstallAndStart();
    // The install has put this file there, so it is refused for what it is and not because it is
    // missing. The result says not chosen, as if no file had been picked.
    ports.pathAnswers.push_back(dir / "INITIAL.ZLV");
    EXPECT_FALSE(OpenDialog(session, OpenMode::MainWindow).chosen);
    EXPECT_EQ(ports.Lines("error"), (std::vector<std::string>{"error: Invalid File to Open"}));
}

struct BadPositionCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    std::string reason;
};

class BadPositionTest : public PackagesTest, public ::testing::WithParamInterface<BadPositionCase> {};

TEST_P(BadPositionTest, IsRefusedAndTheGameGoesOn)
{
    InstallAndStart();
    // The packages made for these cases put the player in room 3, so room 4 shows afterwards that
    // nothing was taken from them.
    session.Db().Memory().mtPpl.Edit(1)->PRm = 4;
    const fs::path bad = dir / "Saved Games" / "BAD.ZVG";
    GetParam().make(bad);
    ports.log.clear();
    // Called directly with the path, so no dialog or question stands between the bad file and the
    // loader.
    EXPECT_FALSE(LoadPosition(session, bad, StatusBarId::Main));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"warning: Load aborted - " + GetParam().reason + " in\r" +
                                                    bad.string()}));
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Load aborted");
    EXPECT_EQ(PlayerRoom(), 4) << "the game in memory is untouched";
    EXPECT_TRUE(session.Db().WorkingDirectoryComplete());
    EXPECT_TRUE(session.Db().Get(TableId::GV).IsOpen());
    // A bad position is only warned about, unlike a bad initial database, which ends the program.
    EXPECT_FALSE(ports.ended);
}

// The archive without entries can be read but has nothing in it, so its reason differs from that
// of the three others.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPositionTest,
    ::testing::Values(
        BadPositionCase{"not_an_archive", [](const fs::path& f) { test::WriteTextFile(f, "nope"); },
                        "invalid file format"},
        BadPositionCase{"truncated",
                        [](const fs::path& f) {
                            ASSERT_TRUE(test::MakePackage(Cave(), f));
                            // The end record of a plain zip archive takes 22 bytes, so cutting 30
                            // removes it and a piece of the directory before it. The loss is small
                            // but must still be noticed.
                            fs::resize_file(f, fs::file_size(f) - 30);
                        },
                        "invalid file format"},
        BadPositionCase{"traversal_entry",
                        [](const fs::path& f) {
                            // The first entry would land one folder above the one unpacked into.
                            // The ordinary entry beside it must not save the archive: one such
                            // name refuses the whole file.
                            test::WriteBytes(f, test::RawZip({{"../O.DAT", "x"}, {"C.DAT", "y"}}));
                        },
                        "invalid file format"},
        BadPositionCase{"empty_archive", [](const fs::path& f) { test::WriteBytes(f, test::RawZip({})); },
                        "no data found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackagesTest, MissingPositionIsReported)
{
    InstallAndStart();
    // Nothing is written at this path. The warning then names the file directly, without the line
    // break used for files that exist but cannot be read.
    const fs::path missing = dir / "Saved Games" / "GONE.ZVG";
    EXPECT_FALSE(LoadPosition(session, missing, StatusBarId::Main));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"warning: Load aborted - unable to locate file " + missing.string()}));
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Load aborted");
}

TEST_F(PackagesTest, PositionWhoseTablesDoNotOpenIsRefusedAndTheGameGoesOn)
{
    InstallAndStart();
    session.Db().Memory().mtPpl.Edit(1)->PRm = 4;
    const fs::path broken = dir / "Saved Games" / "BROKEN.ZVG";
    // This package unpacks and has the expected file names, and fails only when its tables are
    // opened. The game in play therefore has to survive a later stage of loading than with an
    // unreadable archive.
    FolderWithTables(broken, [](const fs::path& d) { test::WriteTextFile(d / "GV.DAT", "not a table"); });
    EXPECT_FALSE(LoadPosition(session, broken, StatusBarId::Main));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"warning: Load aborted - unable to load Source Database into "
                                                    "Current Database."}));
    EXPECT_EQ(PlayerRoom(), 4);
    EXPECT_EQ(session.Display().mainCaption, "Cave - Untitled");
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Load aborted");
}

// The function damages or removes INITIAL.ZLV, and the message is the error text without the
// shared closing sentence.
struct FatalCase {
    const char* name;
    std::function<void(const fs::path& initial)> breakIt;
    std::string message;
};

class BrokenInitialDatabaseTest : public PackagesTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(BrokenInitialDatabaseTest, IsAFatalError)
{
    InstallAndStart();
    // The damage is done after the game has started, because the start itself needs a sound
    // initial database.
    GetParam().breakIt(dir / "INITIAL.ZLV");
    RestoreInitialPosition(session);
    EXPECT_EQ(ports.Lines("error"), (std::vector<std::string>{"error: " + GetParam().message + kFatal}));
    EXPECT_TRUE(ports.ended);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenInitialDatabaseTest,
    ::testing::Values(FatalCase{"missing", [](const fs::path& f) { fs::remove(f); },
                                "Load aborted - unable to locate Initial Database."},
                      FatalCase{"not_an_archive", [](const fs::path& f) { test::WriteTextFile(f, "junk"); },
                                "Load aborted - invalid file format in Initial Database."},
                      FatalCase{"tables_do_not_open",
                                [](const fs::path& f) {
                                    // The file names are complete and one table is empty, so the
                                    // archive passes and its content fails.
                                    FolderWithTables(f, [](const fs::path& d) { test::WriteTextFile(d / "R.DAT", ""); });
                                },
                                "Load aborted - invalid content of Initial Database."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackagesTest, SaveIntoAVanishedFolderWritesNothing)
{
    InstallAndStart();
    // The folder is not created here, and the last check makes sure the save does not create it
    // either.
    const fs::path target = dir / "gone" / "X.ZVG";
    EXPECT_FALSE(SavePosition(session, target, true));
    EXPECT_EQ(ports.Lines("error"), (std::vector<std::string>{"error: Invalid path - unable to save file\r'" +
                                                              target.string() + "'"}));
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST_F(PackagesTest, AFailedSaveKeepsThePreviousFileAndTheGame)
{
    InstallAndStart();
    const fs::path target = dir / "Saved Games" / "KEEP.ZVG";
    // A first save that works gives the later one a previous file to keep and puts the path in row
    // (2, 99).
    ASSERT_TRUE(SavePosition(session, target, false));
    const auto before = ReadWholeFile(target);
    // Room 4 is not in the saved file, so the check at the end shows that the failed save did not
    // fall back to the old position.
    session.Db().Memory().mtPpl.Edit(1)->PRm = 4;
    session.State().current.modified = true;
    // A file in PData whose name cannot be packed makes the archive fail.
    test::WriteTextFile(dir / "PData" / "bad name.txt", "x");
    ports.log.clear();
    EXPECT_FALSE(SavePosition(session, target, true));
    ASSERT_EQ(ports.Lines("error").size(), 1u);
    // Searching backwards from position 0 tests whether the text starts with this. What follows
    // the path is the cause, which is left open.
    EXPECT_EQ(ports.Lines("error")[0].rfind("error: Unable to save file\r'" + target.string() + "'\r", 0), 0u);
    EXPECT_EQ(ReadWholeFile(target), before);
    EXPECT_EQ(PlayerRoom(), 4);
    // The changes are still not on disk, so the game must go on counting as modified; otherwise a
    // later question about saving would be skipped.
    EXPECT_TRUE(session.State().current.modified);
    EXPECT_TRUE(session.Db().Get(TableId::GV).IsOpen());
    EXPECT_EQ(session.Db().Get(TableId::C).Lookup("CNum;CType", {2, 99}, "CText").AsText(), target.string());
}

TEST_F(PackagesTest, SaveWithoutRowTwoStillWritesAndContinueShowsUntitled)
{
    // Unlike the usual game, this one has no row (2, 99), so a save has nowhere to note its path
    // and must not add a row for it.
    test::GameFixture game;
    game.Title("Cave").Level(1).Room({.RNum = 3}).Person(1, "You", 3);
    InstallAndStart(game);
    const fs::path target = dir / "Saved Games" / "NOROW.ZVG";
    ASSERT_TRUE(SavePosition(session, target, true));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(session.Db().Get(TableId::C).Find("CNum;CType", {2, 99}));
    ASSERT_TRUE(session.CloseMainWindow());

    test::RecordingPorts later;
    // A second session on the same directory plays the part of the next program run. It has ports
    // of its own, so its messages are not mixed with those of the first.
    Session restarted(dir.Path(), later.AsPorts());
    StartProgram(restarted);
    restarted.FinishPauseMs() = 0;
    BuildWelcome(restarted);
    ASSERT_TRUE(restarted.Display().welcome.continueEnabled);
    WelcomeContinue(restarted);
    // The name of the position comes from the missing row, so after a restart the game is untitled
    // although it was saved.
    EXPECT_EQ(restarted.Display().mainCaption, "Cave - Untitled");
}

TEST_F(PackagesTest, AskToSave)
{
    InstallAndStart();
    EXPECT_TRUE(AskToSave(session));
    EXPECT_TRUE(ports.Lines("ask").empty()) << "an unmodified game asks nothing";
    session.State().current.modified = true;
    // The answers are used in order: Cancel stops the caller, No lets it go on without saving, Yes
    // saves first. No leaves the game modified, or the third call would not ask.
    ports.yesNoCancelAnswers = {Answer::Cancel, Answer::No, Answer::Yes};
    EXPECT_FALSE(AskToSave(session));
    EXPECT_TRUE(AskToSave(session));
    // The game has no file yet, so Yes leads to the save dialog, which needs a path in the queue.
    ports.pathAnswers.push_back(dir / "Saved Games" / "asked");
    EXPECT_TRUE(AskToSave(session));
    EXPECT_TRUE(fs::exists(dir / "Saved Games" / "asked.ZVG"));
    EXPECT_EQ(ports.Lines("ask3").front(), "ask3: Current game is not saved.  Save now?");
}

TEST_F(PackagesTest, ContinueAfterARestartResumesWhereTheLastRunStopped)
{
    InstallAndStart();
    session.Db().Memory().mtPpl.Edit(1)->PRm = 4;
    // No declines a saved position, yet the move to room 4 has to survive, because closing leaves
    // the current state in PData for Continue.
    ports.yesNoCancelAnswers = {Answer::No};
    session.State().current.modified = true;
    ASSERT_TRUE(session.CloseMainWindow());
    EXPECT_TRUE(ports.ended);

    test::RecordingPorts later;
    Session restarted(dir.Path(), later.AsPorts());
    StartProgram(restarted);
    restarted.FinishPauseMs() = 0;
    int turns = 0;
    restarted.Hooks().endTurn = [&] { ++turns; };
    BuildWelcome(restarted);
    EXPECT_TRUE(restarted.Display().welcome.continueEnabled);
    WelcomeContinue(restarted);
    EXPECT_EQ(restarted.Db().Memory().mtPpl.Find(1)->PRm, 4);
    // The current room is kept apart from the tables, so it is checked separately to see that
    // continuing has set it from the player's row.
    EXPECT_EQ(restarted.World().currentRoom, 4);
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(restarted.Display().mainVisible);
}

TEST_F(PackagesTest, ContinueOnDamagedDataIsRefused)
{
    InstallAndStart();
    ASSERT_TRUE(session.CloseMainWindow());
    // The window is closed first, so the damage hits the files the closing left behind. The file
    // is still present, and its content is what fails.
    test::WriteTextFile(dir / "PData" / "P.DAT", "damaged");
    test::RecordingPorts later;
    Session restarted(dir.Path(), later.AsPorts());
    StartProgram(restarted);
    restarted.FinishPauseMs() = 0;
    WelcomeContinue(restarted);
    EXPECT_EQ(later.Lines("warning").size(), 1u);
    EXPECT_FALSE(restarted.Display().mainVisible);
    EXPECT_EQ(restarted.Display().welcomeStatus.panels[0], "Continue aborted");
}

TEST_F(PackagesTest, WelcomeLoadStartsOnlyALoadedGame)
{
    Install(Cave());
    // The junk file has the right extension, so it passes the check of the name and fails while
    // loading. The message then belongs on the welcome screen's status bar.
    test::WriteTextFile(dir / "Saved Games" / "JUNK.ZVG", "junk");
    ports.pathAnswers.push_back(dir / "Saved Games" / "JUNK.ZVG");
    WelcomeLoad(session);
    EXPECT_FALSE(session.Display().mainVisible);
    EXPECT_EQ(session.Display().welcomeStatus.panels[0], "Load aborted");
}

TEST_F(PackagesTest, InstallOverARunningGameAsksFirst)
{
    InstallAndStart();
    // Set by hand to stand for a welcome screen reached from a running game. Together with the
    // modified flag it selects the question that mentions the unsaved game.
    session.State().returnedFromGame = true;
    session.State().current.modified = true;
    ports.yesNoAnswers = {false};
    WelcomeInstall(session);
    EXPECT_EQ(ports.Lines("ask:"), (std::vector<std::string>{"ask: Current game is not saved and install will "
                                                             "overwrite.  Do you wish to continue?"}));
    EXPECT_TRUE(session.Db().WorkingDirectoryComplete()) << "No changes nothing";
}

TEST_F(PackagesTest, QuickInstall)
{
    InstallAndStart();
    // The first call finds no file and must stop before asking, which is why a single question is
    // expected after the second call.
    QuickInstall(session);
    EXPECT_EQ(ports.Lines("error"), (std::vector<std::string>{"error: Unable to locate Master File QuickInstall.ZLV"}));
    // The package has to have this very name in Master Files, because a quick install shows no
    // dialog to choose another.
    MasterFile(Cave("Other"), "QuickInstall.ZLV");
    ports.yesNoAnswers = {true};
    QuickInstall(session);
    EXPECT_EQ(ports.Lines("ask:"), (std::vector<std::string>{"ask: Quick Install will overwrite current database.  Do "
                                                             "you wish to continue?"}));
    EXPECT_FALSE(session.Display().mainVisible);
    EXPECT_TRUE(session.Display().welcomeVisible);
    EXPECT_EQ(session.Display().welcome.caption, "Welcome to Other");
    // The result is written to the main window's status bar, although the welcome screen is
    // showing by then.
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Game installed");
}

TEST_F(PackagesTest, ClearingKeepsTheTitleFilesWhenAsked)
{
    InstallAndStart();
    // The tables are closed before their files are deleted.
    session.CloseDatabase();
    // True keeps the two title files, and false in the second call removes those as well.
    ASSERT_TRUE(ClearWorkingDirectory(session, true));
    EXPECT_EQ(ListFiles(dir / "PData").size(), 2u);
    ASSERT_TRUE(ClearWorkingDirectory(session, false));
    EXPECT_TRUE(ListFiles(dir / "PData").empty());
}

TEST_F(PackagesTest, FatalErrorOffersToSaveAModifiedGame)
{
    InstallAndStart();
    session.State().current.modified = true;
    // Cancel can only decline the save here. The question is asked once and the program ends all
    // the same.
    ports.yesNoCancelAnswers = {Answer::Cancel};
    session.FatalError("Broken");
    EXPECT_EQ(ports.Lines("ask3").size(), 1u);
    EXPECT_TRUE(ports.ended) << "a fatal error cannot be cancelled";
}

TEST(GameOverTest, RestartGoesBackToTheWelcomeScreen)
{
    EXPECT_EQ(GameOverEndState(true), GameEndState::BackToWelcome);
    EXPECT_EQ(GameOverEndState(false), GameEndState::QuitAndClear);
}

/** A game whose lamp, when examined, narrates and ends the game. */
test::GameFixture GameThatEnds()
{
    test::GameFixture game = Cave();
    // The number 20 ties the verb to the procedure, and 9 ties its first step to the message. The
    // steps run by GSeq, so the text is shown before the game ends.
    game.Message({.MsgNum = 9, .MsgText = "The lamp flares and the cave falls silent."})
        .Verb(1, 1, 1, 20)
        .Procedure(20, {{.GSeq = 0, .GType = 5, .GFunc = 1, .GParm = {9}},
                        {.GSeq = 1, .GType = 5, .GFunc = 32}});
    return game;
}

// Connects the engine on top of the base fixture, so actions play real turns and an ending reaches
// the code that clears the game.
class PlayedGameTest : public PackagesTest {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so it has to be called here; without it the
        // session would not be started.
        PackagesTest::SetUp();
        ConnectEngine(session);
    }

    std::vector<std::string> PDataFiles()
    {
        std::vector<std::string> files;
        for (const std::string& name : ListFiles(dir / "PData"))
            files.push_back(ToUpper(name));
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(PlayedGameTest, PlayATurnSaveModifyLoadBack)
{
    InstallAndStart();
    // Taking the lamp changes its ORm from 3 to 1, which is the value the load must bring back.
    TakeItem(session, 1, ItemType::Object);
    EXPECT_TRUE(session.State().current.modified) << "a turn was played";
    ASSERT_EQ(session.Db().Memory().mtObj.Find(1)->ORm, 1);
    ports.pathAnswers.push_back(dir / "Saved Games" / "turn1");
    ASSERT_TRUE(SaveAs(session));
    EXPECT_FALSE(session.State().current.modified);
    // Both the lamp and the player are changed after the save, so the load has to restore an
    // object as well as a person.
    DropItem(session, 1, ItemType::Object);
    MoveItem(session, 1, ItemType::Person, 4);
    ASSERT_EQ(session.World().currentRoom, 4);
    // Stands for a player who gives up the changes. The question comes before the load, as it
    // would when opening from the window.
    ports.yesNoCancelAnswers = {Answer::No};
    ASSERT_TRUE(AskToSave(session));
    ports.pathAnswers.push_back(dir / "Saved Games" / "turn1.ZVG");
    ASSERT_TRUE(OpenDialog(session, OpenMode::MainWindow).loaded);
    EXPECT_EQ(session.World().currentRoom, 3);
    EXPECT_EQ(session.Db().Memory().mtObj.Find(1)->ORm, 1) << "the lamp is carried again";
    EXPECT_EQ(session.Display().mainCaption, "Cave - turn1");
}

TEST_F(PlayedGameTest, GameOverWithRestartGoesBackToTheWelcomeScreen)
{
    InstallAndStart(GameThatEnds());
    // True is the answer for a restart, queued because the ending asks during the turn that
    // examines the lamp.
    ports.gameOverAnswers = {true};
    ExamineItem(session, 1, ItemType::Object);
    EXPECT_TRUE(session.Display().welcomeVisible);
    EXPECT_FALSE(session.Display().mainVisible);
    EXPECT_EQ(PDataFiles(), (std::vector<std::string>{"C.DAT", "MB.DAT"}));
    EXPECT_FALSE(session.State().current.modified);
    EXPECT_FALSE(ports.ended);
    // Built again after the ending to see the buttons: the played game is gone, so Continue is
    // off, while the installed game can still be started.
    BuildWelcome(session);
    EXPECT_FALSE(session.Display().welcome.continueEnabled);
    EXPECT_TRUE(session.Display().welcome.newEnabled);
    WelcomeNew(session);
    EXPECT_TRUE(session.Display().mainVisible) << "a new game starts after the restart";
}

TEST_F(PlayedGameTest, GameOverWithExitClearsToTheTitleFilesAndEnds)
{
    InstallAndStart(GameThatEnds());
    // False means leaving the program. PData is cleared to the title files as with a restart, so
    // the ended game cannot be continued later.
    ports.gameOverAnswers = {false};
    ExamineItem(session, 1, ItemType::Object);
    EXPECT_TRUE(ports.ended);
    EXPECT_EQ(PDataFiles(), (std::vector<std::string>{"C.DAT", "MB.DAT"}));
    EXPECT_TRUE(ports.Lines("ask3").empty()) << "an ended game is not offered for saving";
}

TEST_F(PlayedGameTest, AnIntroductionThatEndsTheGameLeavesTheMainWindowHidden)
{
    test::GameFixture game = GameThatEnds();
    // Points row -3 at procedure 20, the one that ends the game, so the ending comes during the
    // start and not through a player's action.
    game.GV(-3, 20);
    ports.gameOverAnswers = {true};
    InstallAndStartExpectingNoGame(game);
    EXPECT_FALSE(session.Display().mainVisible);
    EXPECT_TRUE(session.Display().welcomeVisible);
    // The helper has turned this setting on, so the silence is due to the game being over.
    EXPECT_TRUE(ports.Lines("getting started").empty());
}

} // namespace
} // namespace zolv
