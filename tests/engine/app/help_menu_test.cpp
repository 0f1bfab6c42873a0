// help_menu_test.cpp: the Help menu's entries, and which files a game may have opened as its help.
#include "engine/app/help_menu.h"
#include "engine/app/program_start.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Builds a real program directory and checks which names a game may hand to the desktop as its
// help, and how the Help menu entries react to the answer. One fixture lays out documents,
// executables, links and a folder beside the directory, and a table of names is resolved against
// that tree. A second fixture adds a session on the same directory. It writes the game's tables
// before the session starts, then reads the recording ports to see which documents were opened and
// which errors were logged.
constexpr const char* kGameHelpError = "error: Unable to locate or activate game-specific help";
constexpr const char* kTestingHelpError = "error: Unable to locate or activate ZOLV Testing help file";

// Adds the execute bits for owner and group. Without the add option the call would replace the
// permissions, and the file would lose its read and write bits.
void MakeExecutable(const fs::path& file)
{
    fs::permissions(file, fs::perms::owner_exec | fs::perms::group_exec, fs::perm_options::add);
}

/**
 * A program directory with documents, programs and links in it, and a folder
 * beside it that a game must not reach.
 */
class HelpFilesTest : public ::testing::Test {
protected:
    // Rebuilt for each test, so a test may add files or links of its own. The first call creates
    // Help as well as folder.html, a directory that a check of the extension alone would take for
    // a document.
    void SetUp() override
    {
        fs::create_directories(program / "Help" / "folder.html");
        // The last three names are expected to be refused: a picture, a page whose final extension
        // is .exe, and a name that is nothing but an extension.
        for (const char* name : {"Help/Game.html", "Help/notes.TXT", "Help/manual.pdf", "Help/page.HTM", "readme.txt",
                                 "Help/pic.png", "Help/page.html.exe", "Help/.html"})
            test::WriteTextFile(program / name, "document");
        // If a script were run, it would leave a file named ran in the directory it was started
        // from, and that is how a test can notice it.
        test::WriteTextFile(program / "game.sh", "#!/bin/sh\ntouch ran\n");
        MakeExecutable(program / "game.sh");
        test::WriteTextFile(program / "Help" / "run", "#!/bin/sh\ntouch ran\n");
        MakeExecutable(program / "Help" / "run");
        // The extension is that of a document but the file is executable, so the permissions have
        // to be looked at too.
        test::WriteTextFile(program / "Help" / "script.html", "#!/bin/sh\ntouch ran\n");
        MakeExecutable(program / "Help" / "script.html");
        test::WriteTextFile(outside / "out.html", "elsewhere");
        // The four links separate where a link is from where it leads: to a document outside, to a
        // document inside, to a whole folder outside, and to an executable behind a document's
        // name.
        fs::create_symlink(outside / "out.html", program / "Help" / "away.html");
        fs::create_symlink(program / "Help" / "Game.html", program / "Help" / "same.html");
        fs::create_symlink(outside, program / "Help" / "outside");
        fs::create_symlink(program / "game.sh", program / "Help" / "start.html");
    }

    // Must stay ahead of program and outside, which are built from it in declaration order.
    test::TempDir root;
    fs::path program = root / "program";
    fs::path outside = root / "elsewhere";
};

struct DocumentCase {
    const char* name;
    /** The file it stands for, from the program directory; empty when it must be refused. */
    const char* document;
};

class DocumentNameTest : public HelpFilesTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentNameTest, OnlyDocumentsInsideTheProgramDirectoryAreOffered)
{
    const auto found = DocumentInProgramDir(program, GetParam().name);
    if (std::string(GetParam().document).empty()) {
        // On failure the message shows the path that was wrongly accepted.
        EXPECT_FALSE(found) << found.value_or("").string();
    } else {
        ASSERT_TRUE(found);
        // The result is compared in canonical form, so a link has to come back as its target:
        // Help/same.html gives the path of Help/Game.html.
        EXPECT_EQ(*found, fs::canonical(program / GetParam().document));
    }
}

// Backslashes count as separators and case is ignored, so HELP\game.HTML finds Help/Game.html.
// Stepping up with two dots is accepted while the result stays inside, as in ./Help/../readme.txt,
// and refused once it leaves.
INSTANTIATE_TEST_SUITE_P(
    Names, DocumentNameTest,
    ::testing::Values(DocumentCase{"Help/Game.html", "Help/Game.html"},
                      DocumentCase{"Help\\Game.html", "Help/Game.html"},
                      DocumentCase{"HELP\\game.HTML", "Help/Game.html"},
                      DocumentCase{"Help/notes.TXT", "Help/notes.TXT"},
                      DocumentCase{"Help/manual.pdf", "Help/manual.pdf"},
                      DocumentCase{"Help/page.HTM", "Help/page.HTM"},
                      DocumentCase{"./Help/../readme.txt", "readme.txt"},
                      DocumentCase{"Help/same.html", "Help/Game.html"},
                      DocumentCase{"Help/away.html", ""},
                      DocumentCase{"Help/outside/out.html", ""},
                      DocumentCase{"../elsewhere/out.html", ""},
                      DocumentCase{"Help/../../elsewhere/out.html", ""},
                      DocumentCase{"..\\elsewhere\\out.html", ""},
                      DocumentCase{"Help/start.html", ""},
                      DocumentCase{"Help/script.html", ""},
                      DocumentCase{"game.sh", ""},
                      DocumentCase{"Help/run", ""},
                      DocumentCase{"Help/pic.png", ""},
                      DocumentCase{"Help/page.html.exe", ""},
                      DocumentCase{"Help/.html", ""},
                      DocumentCase{"Help/folder.html", ""},
                      DocumentCase{"Help/missing.html", ""},
                      DocumentCase{"Help", ""},
                      DocumentCase{"", ""},
                      DocumentCase{"/etc/hostname", ""},
                      DocumentCase{"C:\\Games\\Help.htm", ""}));

TEST_F(HelpFilesTest, AnAbsoluteNameIsRefusedEvenInsideTheProgramDirectory)
{
    // The table accepts this same file by a relative name, so here the absolute form is what gets
    // it refused.
    EXPECT_FALSE(DocumentInProgramDir(program, (program / "readme.txt").string()));
}

TEST_F(HelpFilesTest, AProgramDirectoryGivenByALinkIsFollowed)
{
    fs::create_symlink(program, root / "link");
    const auto found = DocumentInProgramDir(root / "link", "Help/Game.html");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, fs::canonical(program / "Help" / "Game.html"));
}

/** A session on the program directory whose game names its help in row (6, 99) of table C. */
class HelpMenuTest : public HelpFilesTest {
protected:
    // The tables have to be in PData before StartProgram runs. Table C is then opened because the
    // help row is looked up there. A failed assertion leaves this helper but not the calling test.
    void Start(const test::GameFixture& game)
    {
        ASSERT_TRUE(game.Write(program / "PData"));
        StartProgram(session);
        ASSERT_TRUE(session.Db().OpenTable(TableId::C));
    }

    void StartNamingHelp(const std::string& name)
    {
        test::GameFixture game = test::GameFixture::Basic();
        Start(game.Comment(6, 99, name));
    }

    // Declared before session, whose initialiser takes its ports from here.
    test::RecordingPorts ports;
    Session session{program, ports.AsPorts()};
};

TEST_F(HelpMenuTest, GameHelpOpensTheDocumentTheGameNames)
{
    StartNamingHelp("Help\\Game.html");
    HelpGameHelp(session);
    EXPECT_EQ(ports.openedDocuments, (std::vector<fs::path>{fs::canonical(program / "Help" / "Game.html")}));
    EXPECT_TRUE(ports.Lines("error").empty());
}

TEST_F(HelpMenuTest, AProgramNamedAsGameHelpIsNeverOpened)
{
    for (const char* name : {"game.sh", "Help/start.html", "Help/script.html", "Help/run", "Help/away.html"}) {
        StartNamingHelp(name);
        // Starting the session may have logged lines, and the comparison below covers the whole
        // log.
        ports.log.clear();
        HelpGameHelp(session);
        EXPECT_EQ(ports.log, (std::vector<std::string>{kGameHelpError})) << name;
        // The next round writes PData and opens table C again, so the connection is dropped first.
        session.Db().Disconnect();
    }
    EXPECT_TRUE(ports.openedDocuments.empty());
    // A script could have run in the program directory or in the test's own current directory, so
    // both are searched.
    EXPECT_FALSE(fs::exists(program / "ran"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "ran"));
}

TEST_F(HelpMenuTest, GameHelpTheDesktopCannotOpenGivesTheError)
{
    StartNamingHelp("readme.txt");
    // The port records the request and then answers that it failed, so one opened document and one
    // error are both expected.
    ports.openDocumentAnswers = {false};
    HelpGameHelp(session);
    EXPECT_EQ(ports.openedDocuments.size(), 1u);
    EXPECT_EQ(ports.Lines("error"), (std::vector<std::string>{kGameHelpError}));
}

TEST_F(HelpMenuTest, WithoutAHelpRowNothingHappens)
{
    Start(test::GameFixture::Basic());
    // With the log emptied first, the test shows that a missing help row is passed over without
    // even an error.
    ports.log.clear();
    HelpGameHelp(session);
    EXPECT_TRUE(ports.log.empty());
    EXPECT_TRUE(ports.openedDocuments.empty());
}

TEST_F(HelpMenuTest, TestingUtilitiesOpenTheirHelpPage)
{
    Start(test::GameFixture::Basic());
    HelpTestingUtilities(session);
    EXPECT_EQ(ports.Lines("error"), (std::vector<std::string>{kTestingHelpError})) << "no help page installed yet";
    EXPECT_TRUE(ports.openedDocuments.empty());

    ports.log.clear();
    // The page now exists with an upper case extension, and the path handed to the desktop must
    // carry the name as it is on disk.
    test::WriteTextFile(program / "Help" / "utils.HTML", "testing tools");
    HelpTestingUtilities(session);
    EXPECT_TRUE(ports.Lines("error").empty());
    EXPECT_EQ(ports.openedDocuments, (std::vector<fs::path>{fs::canonical(program / "Help" / "utils.HTML")}));

    // The log is not cleared here. The step before left no error in it, so the single error found
    // belongs to this call.
    ports.openDocumentAnswers = {false};
    HelpTestingUtilities(session);
    EXPECT_EQ(ports.Lines("error"), (std::vector<std::string>{kTestingHelpError}));
}

TEST_F(HelpMenuTest, GettingStartedOpensTheApplicationHelpAtItsTopic)
{
    Start(test::GameFixture::Basic());
    ports.log.clear();
    HelpGettingStarted(session);
    EXPECT_EQ(ports.log, (std::vector<std::string>{"help 1"}));
}

} // namespace
} // namespace zolv
