// program_start_test.cpp: what program start clears away after a run that was killed.
#include "engine/app/program_start.h"
#include "engine/common/files.h"
#include "tests/support/recording_ports.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_maker.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Checks the clean-up that StartProgram does in a program directory after a run was killed. Each
// test lays out leftovers on disk, calls Start, and then looks at what is gone, kept or put back.
// Names alone do not decide: the place of an entry and whether it is a file, folder or link count
// too, so that a player's own files survive.
class ProgramStartTest : public ::testing::Test {
protected:
    // The session and its ports live only for this call, so the tests look at the disk after both
    // are gone. The ports come first because they must outlive the session that uses them.
    void Start()
    {
        test::RecordingPorts ports;
        Session session(dir.Path(), ports.AsPorts());
        StartProgram(session);
    }

    test::TempDir dir;
    test::TempDir outside;
};

TEST_F(ProgramStartTest, RemovesTheScratchFoldersOfAKilledRun)
{
    // With PData present the "previous" folder below is only a leftover and may go. Without PData
    // it would be the sole copy of the game, as the next test shows.
    test::WriteTextFile(dir / "PData" / "C.DAT", "game in play");
    test::WriteTextFile(dir / ".zolv-staging-123" / "C.DAT", "half expanded");
    test::WriteTextFile(dir / ".zolv-staging-123" / ".zolv-staging-9" / "P.DAT", "nested");
    test::WriteTextFile(dir / ".zolv-staging-previous-PData" / "C.DAT", "replaced already");
    // Not ours: another name, a plain file, a link, a folder elsewhere.
    test::WriteTextFile(dir / ".zolv-mine" / "notes.txt", "kept");
    test::WriteTextFile(dir / ".zolv-staging-file", "kept");
    test::WriteTextFile(outside / "data.txt", "kept");
    // The link has the prefix of a scratch folder, but neither it nor the folder it points to may
    // be touched.
    fs::create_directory_symlink(outside.Path(), dir / ".zolv-staging-link");
    // Scratch folders are cleared only directly in the program directory, so the same prefix one
    // level down is kept.
    test::WriteTextFile(dir / "Saved Games" / ".zolv-staging-1" / "x", "kept");
    Start();
    const auto tree = test::TreeContents(dir.Path());
    for (const char* gone : {".zolv-staging-123", ".zolv-staging-previous-PData"})
        EXPECT_FALSE(tree.contains(gone)) << gone;
    for (const char* kept : {".zolv-mine/notes.txt", ".zolv-staging-file", "Saved Games/.zolv-staging-1/x"})
        EXPECT_TRUE(tree.contains(kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(dir / ".zolv-staging-link"));
    EXPECT_EQ(ReadWholeFile(dir / "PData" / "C.DAT"), "game in play");
    EXPECT_EQ(ReadWholeFile(outside / "data.txt"), "kept");
}

TEST_F(ProgramStartTest, PutsBackTheWorkingCopyThatALoadWasReplacing)
{
    // No PData here: the run died after the working copy was moved aside and before the new one
    // took its place. The two texts differ, so the check on C.DAT tells which folder became PData.
    test::WriteTextFile(dir / ".zolv-staging-previous-PData" / "C.DAT", "game in play");
    test::WriteTextFile(dir / ".zolv-staging-77" / "C.DAT", "position being loaded");
    Start();
    EXPECT_EQ(ReadWholeFile(dir / "PData" / "C.DAT"), "game in play");
    EXPECT_FALSE(fs::exists(dir / ".zolv-staging-previous-PData"));
    EXPECT_FALSE(fs::exists(dir / ".zolv-staging-77"));
}

TEST_F(ProgramStartTest, RemovesTheTemporariesOfKilledSaves)
{
    // A temporary is the full name of a save followed by .tmp and digits, with or without a
    // further suffix. Position files count in Saved Games, in either case; INITIAL.ZLV and
    // ZPPos.dat count in the program directory itself.
    const std::vector<std::string> ours = {"Saved Games/GAME.ZVG.tmp123456", "Saved Games/GAME.ZVG.tmp123456.aB3dE9",
                                           "Saved Games/old.zvg.tmp9", "INITIAL.ZLV.tmp42", "ZPPos.dat.tmp7"};
    // Each name misses one condition: the wrong extension, no digits or letters after .tmp, or a
    // folder where that kind of file is not cleared, such as Sub, Master Files or PData.
    const std::vector<std::string> others = {
        "Saved Games/GAME.ZVG", "Saved Games/notes.txt.tmp12", "Saved Games/GAME.ZVG.tmp",
        "Saved Games/GAME.ZVG.tmpabc", "Saved Games/Sub/GAME.ZVG.tmp1", "Master Files/GAME.ZLV.tmp1",
        "GAME.ZVG.tmp5", "OTHER.txt.tmp1", "PData/C.DAT.tmp3"};
    for (const auto& name : ours)
        test::WriteTextFile(dir / name, "part of a save");
    for (const auto& name : others)
        test::WriteTextFile(dir / name, "kept");
    // The name fits, but a folder is not a temporary file. This makes only the last folder of the
    // path, so it has to follow the loops that create Saved Games.
    fs::create_directory(dir / "Saved Games" / "FOLDER.ZVG.tmp1");
    Start();
    for (const auto& name : ours)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : others)
        EXPECT_EQ(ReadWholeFile(dir / name), "kept") << name;
    EXPECT_TRUE(fs::is_directory(dir / "Saved Games" / "FOLDER.ZVG.tmp1"));
}

} // namespace
} // namespace zolv
