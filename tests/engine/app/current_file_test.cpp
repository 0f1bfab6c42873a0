// current_file_test.cpp: where Save writes: only the file the player chose, never a path the game data names.
#include "engine/app/game_init.h"
#include "engine/app/packages.h"
#include "engine/app/program_start.h"
#include "engine/app/welcome.h"
#include "engine/common/files.h"
#include "tests/support/game_fixture.h"
#include "tests/support/package_maker.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// The path goes into row (2, 99), the place where a game keeps the name of its own file. Two rooms
// exist so that a test can move person 1 from room 3 to room 4 and so change what a save writes.
test::GameFixture Cave(const std::string& storedPath = "")
{
    test::GameFixture game;
    game.Title("Cave").Comment(2, 99, storedPath).Level(1).Room({.RNum = 3}).Room({.RNum = 4, .MCol = 3})
        .Person(1, "You", 3);
    return game;
}

// Counts requests of kind Save alone, so a test that opened a file through a dialog beforehand can
// still expect 0.
int SaveDialogs(const test::RecordingPorts& ports)
{
    int count = 0;
    for (const FileDialogRequest& request : ports.dialogRequests)
        count += request.kind == FileDialogRequest::Kind::Save ? 1 : 0;
    return count;
}

/** A later run of the player in the same program directory. */
struct LaterRun {
    explicit LaterRun(const fs::path& dir) : session(dir, ports.AsPorts())
    {
        // The display belongs to the session, so it can be handed to the ports only here, once
        // both members exist, and before StartProgram begins to show things.
        ports.display = &session.Display();
        StartProgram(session);
        session.FinishPauseMs() = 0;
        session.UserSettings().Set(SettingPos::GettingStarted, 0);
    }
    // Must stay above session: members are built in declaration order, and the session's
    // initialiser calls ports.AsPorts().
    test::RecordingPorts ports;
    Session session;
};

// The victim file lies in a second temporary directory, outside the program's own. A test proves
// that nothing wrote to it by reading "precious" back at the end.
class CurrentFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ports.display = &session.Display();
        StartProgram(session);
        session.FinishPauseMs() = 0;
        // With 0 here the start of a game skips the getting started prompt, for which these tests
        // queue no answer.
        session.UserSettings().Set(SettingPos::GettingStarted, 0);
        test::WriteTextFile(victim, "precious");
    }

    // Brings a game into play the way a player does: a package in Master Files, then Install, then
    // New. Returns void because ASSERT_TRUE leaves a function with a plain return.
    void InstallAndNew(const test::GameFixture& game)
    {
        const fs::path master = dir / "Master Files" / "CAVE.ZLV";
        ASSERT_TRUE(test::MakePackage(game, master));
        // The answer must be queued before WelcomeInstall runs, since that is the call that asks
        // for a path.
        ports.pathAnswers.push_back(master);
        WelcomeInstall(session);
        WelcomeNew(session);
        ASSERT_TRUE(session.Display().mainVisible);
    }

    /** Writes text into row (2, 99) of the game in play, as a game's own procedures or files could. */
    void StoreInRowTwo(const std::string& text)
    {
        Table& comments = session.Db().Get(TableId::C);
        // Key fields and values pair up by position: CNum is 2 and CType is 99.
        auto row = comments.Find("CNum;CType", {2, 99});
        ASSERT_TRUE(row);
        row->Set("CText", text);
        ASSERT_TRUE(comments.Post(*row));
    }

    /** Leaves the program without saving, so PData keeps the game as it is for Continue. */
    void Quit()
    {
        ports.yesNoCancelAnswers = {Answer::No};
        ASSERT_TRUE(session.CloseMainWindow());
    }

    // Order matters: victim is built from outside, and session from dir and ports. Destruction
    // runs in reverse, so the session is gone before its ports and the directories.
    test::TempDir dir;
    test::TempDir outside;
    const fs::path victim = outside / "VICTIM.ZVG";
    test::RecordingPorts ports;
    Session session{dir.Path(), ports.AsPorts()};
};

// The parameter is a path relative to the program directory, except for the word "outside", which
// selects the victim file.
class MasterRowTest : public CurrentFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MasterRowTest, NewIsUntitledWhateverTheMasterFileNames)
{
    const std::string stored = std::string(GetParam()) == "outside"
        ? victim.string()
        : (dir / GetParam()).string();
    InstallAndNew(Cave(stored));
    // Both snapshots are taken after New, so the files that installing and starting create do not
    // count as changes made by Save.
    const auto initialBefore = ReadWholeFile(dir / "INITIAL.ZLV");
    const auto filesBefore = ListFiles(dir.Path());
    EXPECT_EQ(session.State().current.name, "Untitled");
    EXPECT_EQ(session.Display().mainCaption, "Cave - Untitled");

    // The only queued path was spent on the installation, so this dialog gets no file name and the
    // save must report false.
    EXPECT_FALSE(SaveFromMenu(session)) << "the Save As dialog is cancelled";
    EXPECT_EQ(SaveDialogs(ports), 1) << "Save asks for a name, as for any game never saved";
    EXPECT_EQ(ReadWholeFile(victim), "precious");
    EXPECT_EQ(ReadWholeFile(dir / "INITIAL.ZLV"), initialBefore);
    EXPECT_EQ(ListFiles(dir.Path()), filesBefore) << "nothing written under the stored name";
    EXPECT_TRUE(ListFiles(dir / "Saved Games").empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, MasterRowTest,
                         ::testing::Values("outside", "INITIAL.ZLV", "ZPPos.dat", "Saved Games/OWN.ZVG"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "Saved Games/OWN.ZVG" becomes "Saved_Games_OWN_ZVG".
                             std::string name = info.param;
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

struct SharedPlace {
    const char* name;
    bool inSavedGames;
};

class SharedPositionTest : public CurrentFileTest, public ::testing::WithParamInterface<SharedPlace> {};

// The opened package carries the path of another position, mysave.ZVG, in row (2, 99). Save must
// go to the file picked in the dialog and leave the one named by the row alone.
TEST_P(SharedPositionTest, SavingALoadedPositionWritesTheOpenedFile)
{
    InstallAndNew(Cave());
    const fs::path own = dir / "Saved Games" / "mysave.ZVG";
    ASSERT_TRUE(SavePosition(session, own, false));
    const auto ownBefore = ReadWholeFile(own);

    const fs::path folder = GetParam().inSavedGames ? dir / "Saved Games" : outside.Path();
    const fs::path shared = folder / "shared.ZVG";
    ASSERT_TRUE(test::MakePackage(Cave(own.string()), shared));
    const auto sharedBefore = ReadWholeFile(shared);
    ports.pathAnswers.push_back(shared);
    ASSERT_TRUE(OpenDialog(session, OpenMode::MainWindow).loaded);
    // The name keeps its extension, while the caption below drops it.
    EXPECT_EQ(session.State().current.name, "shared.ZVG");
    EXPECT_EQ(session.State().current.directory, folder);
    EXPECT_EQ(session.Display().mainCaption, "Cave - shared");

    // Counted after the open and compared after the save: an equal count means the file was
    // overwritten in place.
    const std::size_t filesBefore = ListFiles(folder).size();
    ASSERT_TRUE(SaveFromMenu(session));
    EXPECT_EQ(SaveDialogs(ports), 0);
    EXPECT_EQ(ReadWholeFile(own), ownBefore) << "the player's own position is untouched";
    EXPECT_NE(ReadWholeFile(shared), sharedBefore) << "the opened file was saved";
    EXPECT_EQ(ListFiles(folder).size(), filesBefore) << "no file under another name";
    // The row now holds the path of shared.ZVG in place of the path of mysave.ZVG that the package
    // came with.
    EXPECT_EQ(session.Db().Get(TableId::C).Lookup("CNum;CType", {2, 99}, "CText").AsText(), shared.string());
}

INSTANTIATE_TEST_SUITE_P(Places, SharedPositionTest,
                         ::testing::Values(SharedPlace{"saved_games", true}, SharedPlace{"elsewhere", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoredCase {
    const char* name;
    /** The stored path; "{dir}" stands for the program directory, "{out}" for the outside folder. */
    std::string stored;
    /** The file Continue makes current; empty for "Untitled". */
    std::string kept;
};

// Replaces each token wherever it occurs: with dir "/tmp/a", "{dir}/INITIAL.ZLV" becomes
// "/tmp/a/INITIAL.ZLV". The search restarts at the front after each replacement, so a directory
// path must not itself contain the token or the loop would not end.
std::string Expand(std::string text, const fs::path& dir, const fs::path& out)
{
    for (const auto& [key, value] : {std::pair{std::string("{dir}"), dir.string()}, {"{out}", out.string()}}) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key))
            text.replace(at, key.size(), value);
    }
    return text;
}

class ContinueStoredPathTest : public CurrentFileTest, public ::testing::WithParamInterface<StoredCase> {};

// One session saves, plants the stored path in the working copy and quits; a second session on the
// same directory then continues that game and saves it.
TEST_P(ContinueStoredPathTest, UsesOnlyAPositionInsideTheProgramDirectory)
{
    InstallAndNew(Cave());
    ASSERT_TRUE(SavePosition(session, dir / "Saved Games" / "KEEP.ZVG", false));
    ASSERT_TRUE(SavePosition(session, dir / "Saved Games" / "keep.zvg", false));
    // The link's own path looks like a good position in Saved Games, but it leads to the victim.
    // The folder and the PData file below also have the right extension and must be refused for
    // other reasons.
    fs::create_symlink(victim, dir / "Saved Games" / "LINK.ZVG");
    fs::create_directory(dir / "Saved Games" / "FOLDER.ZVG");
    test::WriteTextFile(dir / "PData" / "INNER.ZVG", "x");
    // Comes after the saves above, so that the planted path is what the working copy holds when
    // the program closes.
    StoreInRowTwo(Expand(GetParam().stored, dir.Path(), outside.Path()));
    Quit();

    LaterRun later(dir.Path());
    BuildWelcome(later.session);
    ASSERT_TRUE(later.session.Display().welcome.continueEnabled);
    WelcomeContinue(later.session);
    ASSERT_TRUE(later.session.Display().mainVisible);
    const CurrentGame& current = later.session.State().current;
    const std::string& kept = GetParam().kept;
    if (kept.empty()) {
        EXPECT_EQ(current.name, "Untitled");
        EXPECT_EQ(later.session.Display().mainCaption, "Cave - Untitled");
        EXPECT_FALSE(SaveFromMenu(later.session));
        EXPECT_EQ(SaveDialogs(later.ports), 1);
    } else {
        EXPECT_EQ(current.name, kept);
        // Both sides are resolved first, because a stored path may reach the folder by way of
        // "PData/..".
        EXPECT_EQ(fs::weakly_canonical(current.directory), fs::weakly_canonical(dir / "Saved Games"));
        const auto before = ReadWholeFile(dir / "Saved Games" / kept);
        // Moves the person from room 3 to room 4, so that the saved bytes have a reason to differ.
        later.session.Db().Memory().mtPpl.Edit(1)->PRm = 4;
        EXPECT_TRUE(SaveFromMenu(later.session));
        EXPECT_EQ(SaveDialogs(later.ports), 0) << "a good stored path is saved to without asking";
        EXPECT_NE(ReadWholeFile(dir / "Saved Games" / kept), before);
    }
    EXPECT_EQ(ReadWholeFile(victim), "precious");
    // A save that replaced the link with a plain file would leave the victim intact, so the link
    // is checked separately.
    EXPECT_TRUE(fs::is_symlink(dir / "Saved Games" / "LINK.ZVG"));
}

// An empty third value means the path is refused and the game becomes "Untitled". The relative
// path is refused although it names a position that exists under the program directory.
INSTANTIATE_TEST_SUITE_P(
    Paths, ContinueStoredPathTest,
    ::testing::Values(StoredCase{"in_saved_games", "{dir}/Saved Games/KEEP.ZVG", "KEEP.ZVG"},
                      StoredCase{"lower_case_extension", "{dir}/Saved Games/keep.zvg", "keep.zvg"},
                      StoredCase{"through_a_dot_dot_inside", "{dir}/PData/../Saved Games/KEEP.ZVG", "KEEP.ZVG"},
                      StoredCase{"outside", "{out}/VICTIM.ZVG", ""},
                      StoredCase{"link_to_outside", "{dir}/Saved Games/LINK.ZVG", ""},
                      StoredCase{"dot_dot_to_outside", "{dir}/Saved Games/../../../{out}/VICTIM.ZVG", ""},
                      StoredCase{"not_a_position", "{dir}/INITIAL.ZLV", ""},
                      StoredCase{"missing", "{dir}/Saved Games/GONE.ZVG", ""},
                      StoredCase{"a_folder", "{dir}/Saved Games/FOLDER.ZVG", ""},
                      StoredCase{"inside_the_working_copy", "{dir}/PData/INNER.ZVG", ""},
                      StoredCase{"relative", "Saved Games/KEEP.ZVG", ""},
                      StoredCase{"other_system", "C:\\ZOLV\\Saved Games\\KEEP.ZVG", ""},
                      StoredCase{"untitled", "Untitled", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrentFileTest, ContinueOfTheGameInMemoryKeepsTheFileThePlayerChose)
{
    InstallAndNew(Cave());
    // A file outside the program directory is fine here, because the player picks it in the Save
    // As dialog.
    const fs::path chosen = outside / "mine.ZVG";
    ports.pathAnswers.push_back(chosen);
    ASSERT_TRUE(SaveAs(session));
    StoreInRowTwo(victim.string());
    // These two lines imitate a return to the welcome window with the game still loaded, so
    // Continue must keep the current file and not consult row (2, 99).
    session.State().returnedFromGame = true;
    session.Display().welcomeVisible = true;
    WelcomeContinue(session);
    EXPECT_EQ(session.State().current.name, "mine.ZVG");
    EXPECT_EQ(session.State().current.directory, outside.Path());
    ASSERT_TRUE(SaveFromMenu(session));
    EXPECT_EQ(ReadWholeFile(victim), "precious");
}

} // namespace
} // namespace zolv
