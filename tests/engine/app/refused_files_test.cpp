// refused_files_test.cpp: a master file or position that cannot be used leaves the installation and the game as they were.
#include "engine/app/file_menu.h"
#include "engine/app/packages.h"
#include "engine/app/program_start.h"
#include "engine/app/welcome.h"
#include "engine/archive/archive.h"
#include "engine/common/files.h"
#include "tests/support/game_fixture.h"
#include "tests/support/package_maker.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_maker.h"

#include <gtest/gtest.h>

#include <functional>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Makes package files that are each spoiled in a different way, offers them to install, quick
// install, open, load and load after a restart, and checks that a warning appears while the game
// in play goes on. BadFiles lists the cases, and each test runs once per case. SetUp installs and
// saves a good game, changes it in memory only, makes the bad file and then takes a snapshot of
// the folder, against which ExpectTheGameAsItWas compares. Answers to questions must be queued
// before the action that asks them.
test::GameFixture Cave(const std::string& title = "Cave")
{
    test::GameFixture game;
    game.Title(title).Comment(2, 99, "").Level(1).Room({.RNum = 3}).Room({.RNum = 4, .MCol = 3})
        .Person(1, "You", 3).Object(1, "lamp", 3);
    return game;
}

/** The game's table files, changed by change, packed under password. */
void PackChanged(const fs::path& package, const std::function<void(const fs::path&)>& change,
                 std::string_view password = DefaultTablePassword())
{
    test::TempDir tables;
    // The title differs from the installed Cave, so a package taken by mistake would show in the
    // window caption.
    ASSERT_TRUE(Cave("Other").Write(tables.Path()));
    // Runs after the good tables are written and before the folder is listed, so a file that it
    // replaces is packed in its changed form.
    change(tables.Path());
    std::vector<fs::path> files;
    for (const std::string& name : ListFiles(tables.Path()))
        files.push_back(tables / name);
    ASSERT_EQ(CompressFiles(files, package, password), ArchiveError::None);
}

// For the cases where the tables are good and only the package around them is spoiled.
void Unchanged(const fs::path&) {}

/** Flips bytes inside the stored data of the first entry; the headers stay intact. */
void DamageFirstEntry(const fs::path& package)
{
    std::string bytes = ReadWholeFile(package).value();
    // The cast keeps bytes above 127 from turning negative, which would upset the lengths put
    // together below.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // A zip entry starts with a 30-byte header, with the length of the name at 26 and of the extra
    // field at 28, both little-endian; the data follows those two. A 6-byte name and an 11-byte
    // extra field, for instance, put the data at 47.
    const std::size_t data = 30 + (at(26) | at(27) << 8) + (at(28) | at(29) << 8);
    // Past the 18 bytes of salt and password check of an AES entry.
    for (std::size_t i = data + 18; i < data + 26; ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
    // Inverting changes each of the eight bytes whatever it held, and the length stays the same.
    // The first entry must hold at least 26 bytes, or the loop would reach into what follows it.
    test::WriteBytes(package, bytes);
}

struct BadFileCase {
    // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    std::function<void(const fs::path& file)> make;
    /** What "Install aborted - " and "Load aborted - " are followed by; empty: the tables do not verify. */
    std::string reason;
};

// The first three cases hold tables that cannot be used and so have an empty reason; the last
// three start from good tables and spoil the package instead.
const std::vector<BadFileCase>& BadFiles()
{
    static const std::vector<BadFileCase> cases = {
        {"a_table_that_is_no_table",
         [](const fs::path& f) {
             PackChanged(f, [](const fs::path& d) { test::WriteTextFile(d / "GV.DAT", "not a table"); });
         },
         ""},
        {"a_table_without_its_fields",
         [](const fs::path& f) {
             // A.DAT is a sound table file but has another table's fields, so only a look at the
             // fields can tell that it does not belong under the name R.DAT.
             PackChanged(f, [](const fs::path& d) {
                 fs::copy_file(d / "A.DAT", d / "R.DAT", fs::copy_options::overwrite_existing);
             });
         },
         ""},
        {"plain_entries_of_junk",
         [](const fs::path& f) {
             // Each name the game needs is there, so the refusal cannot come from a missing entry.
             std::vector<test::ZipEntry> entries;
             for (std::string_view name : GameTableFileNames())
                 entries.push_back({std::string(name), "junk", false, false});
             test::WriteBytes(f, test::RawZip(entries));
         },
         ""},
        {"another_password",
         [](const fs::path& f) { PackChanged(f, Unchanged, "not the table password"); },
         "unknown error occurred"},
        {"damaged_entry_data",
         [](const fs::path& f) {
             PackChanged(f, Unchanged);
             DamageFirstEntry(f);
         },
         "unknown error occurred"},
        {"declares_less_than_it_holds",
         [](const fs::path& f) {
             PackChanged(f, Unchanged);
             std::string bytes = ReadWholeFile(f).value();
             test::PatchDeclaredSizes(bytes, 10);
             test::WriteBytes(f, bytes);
         },
         "unknown error occurred"},
    };
    return cases;
}

class RefusedFileTest : public ::testing::TestWithParam<BadFileCase> {
protected:
    void SetUp() override
    {
        ports.display = &session.Display();
        StartProgram(session);
        session.FinishPauseMs() = 0;
        session.UserSettings().Set(SettingPos::GettingStarted, 0);
        const fs::path master = dir / "Master Files" / "CAVE.ZLV";
        ASSERT_TRUE(test::MakePackage(Cave(), master));
        ports.pathAnswers.push_back(master);
        WelcomeInstall(session);
        WelcomeNew(session);
        ASSERT_TRUE(session.Display().mainVisible);
        ports.pathAnswers.push_back(dir / "Saved Games" / "mine");
        ASSERT_TRUE(SaveAs(session));
        // A game moved on since it was saved, that only the memory tables know.
        session.Db().Memory().mtPpl.Edit(1)->PRm = 4;
        session.State().current.modified = true;
        // Made as a position; the two install tests rename it to a master file first.
        bad = dir / "Saved Games" / "BAD.ZVG";
        GetParam().make(bad);
        // Taken after the bad file is made, because that file lies in the same folder and would
        // otherwise count as a change.
        before = test::TreeContents(dir.Path());
        ports.log.clear();
    }

    /** The game in play goes on exactly as it was, and nothing on disk changed. */
    void ExpectTheGameAsItWas()
    {
        EXPECT_EQ(test::TreeContents(dir.Path()), before) << "no file changed and no staging folder is left";
        // The saved game has person 1 in room 3, so a reload from disk would show here as 3.
        EXPECT_EQ(session.Db().Memory().mtPpl.Find(1)->PRm, 4);
        EXPECT_TRUE(session.State().current.modified);
        EXPECT_EQ(session.State().current.name, "mine.ZVG");
        EXPECT_EQ(session.Display().mainCaption, "Cave - mine");
        EXPECT_TRUE(session.Db().Get(TableId::GV).IsOpen()) << "the game's tables are open again";
        EXPECT_FALSE(ports.ended);
    }

    std::string LoadWarning() const
    {
        // Tables that do not verify give a fixed sentence that names no file. The other cases give
        // the reason and, after a carriage return, the path: "Load aborted - unknown error
        // occurred in" and then BAD.ZVG with its folder.
        if (GetParam().reason.empty())
            return "warning: Load aborted - unable to load Source Database into Current Database.";
        return "warning: Load aborted - " + GetParam().reason + " in\r" + bad.string();
    }

    test::TempDir dir;
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
    fs::path bad;
    std::map<std::string, std::string> before;
};

TEST_P(RefusedFileTest, InstallKeepsTheInstalledGameAndTheGameInPlay)
{
    const fs::path master = dir / "Master Files" / "BAD.ZLV";
    fs::rename(bad, master);
    // The rename changed the folder, so the snapshot from SetUp no longer fits and is taken again.
    before = test::TreeContents(dir.Path());
    // Set by hand, these two put the player back on the welcome screen with a game still in play.
    session.State().returnedFromGame = true;
    session.Display().welcomeVisible = true;
    ports.yesNoAnswers = {true};
    ports.pathAnswers.push_back(master);
    WelcomeInstall(session);
    // For tables that do not verify, install has its own words and does name the file, unlike the
    // load warning.
    const std::string reason = GetParam().reason.empty() ? "incorrect data found" : GetParam().reason;
    EXPECT_EQ(ports.Lines("warning"), (std::vector<std::string>{"warning: Install aborted - " + reason + " in\r" +
                                                                master.string()}));
    EXPECT_EQ(session.Display().welcomeStatus.panels[0], "Install aborted");
    ExpectTheGameAsItWas();
    WelcomeContinue(session);
    EXPECT_TRUE(session.Display().mainVisible);
    EXPECT_EQ(session.Db().Memory().mtPpl.Find(1)->PRm, 4) << "Continue resumes the game in play";
}

TEST_P(RefusedFileTest, QuickInstallKeepsTheInstalledGameAndTheGameInPlay)
{
    // No path is queued in this test: quick install finds the package by this name in Master
    // Files.
    const fs::path master = dir / "Master Files" / "QuickInstall.ZLV";
    fs::rename(bad, master);
    before = test::TreeContents(dir.Path());
    ports.yesNoAnswers = {true};
    QuickInstall(session);
    EXPECT_EQ(ports.Lines("warning").size(), 1u);
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Install aborted");
    EXPECT_TRUE(session.Display().mainVisible);
    ExpectTheGameAsItWas();
}

TEST_P(RefusedFileTest, OpenFromTheMainWindowKeepsTheGameInPlay)
{
    // No to the question about the changed game: saving it would alter mine.ZVG and so fail the
    // comparison of the folder.
    ports.yesNoCancelAnswers = {Answer::No};
    ports.pathAnswers.push_back(bad);
    MainWindowOpen(session);
    EXPECT_EQ(ports.Lines("warning"), (std::vector<std::string>{LoadWarning()}));
    EXPECT_EQ(session.Display().mainStatus.panels[0], "Load aborted");
    EXPECT_TRUE(session.Display().mainVisible);
    ExpectTheGameAsItWas();
}

TEST_P(RefusedFileTest, LoadFromTheWelcomeScreenKeepsTheGameInPlay)
{
    session.State().returnedFromGame = true;
    session.Display().welcomeVisible = true;
    session.Display().mainVisible = false;
    ports.pathAnswers.push_back(bad);
    WelcomeLoad(session);
    EXPECT_EQ(ports.Lines("warning"), (std::vector<std::string>{LoadWarning()}));
    EXPECT_EQ(session.Display().welcomeStatus.panels[0], "Load aborted");
    EXPECT_FALSE(session.Display().mainVisible);
    ExpectTheGameAsItWas();
    WelcomeContinue(session);
    EXPECT_TRUE(session.Display().mainVisible);
    EXPECT_EQ(session.Db().Memory().mtPpl.Find(1)->PRm, 4);
}

TEST_P(RefusedFileTest, LoadAfterARestartKeepsTheGameToContinue)
{
    ports.yesNoCancelAnswers = {Answer::No};
    // The first session must close before a second one works on the same folder. Although the
    // answer is No, the move to room 4 is kept in PData, as the last check of this test shows.
    ASSERT_TRUE(session.CloseMainWindow());
    // Separate ports, so that the warnings counted below are those of the restarted program alone.
    test::RecordingPorts later;
    Session restarted(dir.Path(), later.AsPorts());
    later.display = &restarted.Display();
    StartProgram(restarted);
    restarted.FinishPauseMs() = 0;
    BuildWelcome(restarted);
    // Taken after the start and the building of the welcome screen, so that only what the load
    // does is compared.
    const auto pdata = test::TreeContents(dir / "PData");
    later.pathAnswers.push_back(bad);
    WelcomeLoad(restarted);
    EXPECT_EQ(later.Lines("warning").size(), 1u);
    EXPECT_EQ(test::TreeContents(dir / "PData"), pdata);
    EXPECT_FALSE(restarted.Display().mainVisible) << "nothing was loaded, so nothing starts";
    // Built again so that continueEnabled tells the state after the refused load, not the one
    // before it.
    BuildWelcome(restarted);
    ASSERT_TRUE(restarted.Display().welcome.continueEnabled);
    WelcomeContinue(restarted);
    EXPECT_EQ(restarted.World().currentRoom, 4);
}

// Five tests with six cases each make 30 runs, with names that end in the case, such as
// another_password.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedFileTest, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zolv
