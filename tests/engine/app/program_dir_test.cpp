// program_dir_test.cpp: the folder a player started without --dir plays in.
#include "engine/app/program_dir.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

namespace zolv {
namespace {

namespace fs = std::filesystem;

using Env = std::map<std::string, std::string>;

// Checks which folder is used when none is named: the current one if it already holds a player's
// files, otherwise a per-user one that is created and filled from the bundled games. The
// environment comes in through a lookup function, so tests supply a map in place of the real
// variables. Reader builds that function around its own copy of the map, so it stays valid after
// the argument is gone. It returns nullopt for an absent name but an empty string for a variable
// set to nothing, and callers have to handle both.
std::function<std::optional<std::string>(const char*)> Reader(const Env& env)
{
    return [env](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        if (it == env.end())
            return std::nullopt;
        return it->second;
    };
}

TEST(ProgramDirTest, APlayersFilesMakeAProgramDirectory)
{
    struct Case {
        const char* file;
        bool folder;
        bool expected;
    };
    // The two file names match in either case, and a PData folder is enough by itself. A Master
    // Files folder is not, so a folder holding only that does not count as one a player has used.
    const Case cases[] = {
        {"INITIAL.ZLV", false, true}, {"initial.zlv", false, true}, {"ZPPos.dat", false, true},
        {"zppos.DAT", false, true},   {"PData", true, true},        {"notes.txt", false, false},
        {"Master Files", true, false},
    };
    for (const Case& c : cases) {
        // A new folder for each case, as a marker left by an earlier one would make the later
        // cases pass or fail wrongly.
        test::TempDir dir;
        if (c.folder)
            fs::create_directories(dir / c.file);
        else
            test::WriteTextFile(dir / c.file, "x");
        EXPECT_EQ(IsProgramDir(dir.Path()), c.expected) << c.file;
    }
    test::TempDir empty;
    EXPECT_FALSE(IsProgramDir(empty.Path()));
}

TEST(ProgramDirTest, PerUserDirectoryFollowsTheBaseDirectoryRules)
{
    struct Case {
        Env env;
        std::optional<fs::path> expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path; empty or relative values are treated
    // as unset and HOME is used. HOME must be absolute as well, otherwise there is no per-user
    // directory at all.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/a"}}, fs::path("/data/zolv")},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}}, fs::path("/home/a/.local/share/zolv")},
        {{{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/a"}}, fs::path("/home/a/.local/share/zolv")},
        {{{"HOME", "/home/a"}}, fs::path("/home/a/.local/share/zolv")},
        {{{"HOME", "relative"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PerUserProgramDir(Reader(c.env)), c.expected);
}

// Sets up a bundle with two games, a file that is not a game, and a help page in a Help folder
// beside the games folder. The current and data folders start empty, so a test adds only what its
// case needs.
class ChooseProgramDirTest : public ::testing::Test {
protected:
    ChooseProgramDirTest()
    {
        test::WriteTextFile(games / "TIDEWATCH.ZLV", "tidewatch");
        test::WriteTextFile(games / "LAMP.ZLV", "lamp");
        test::WriteTextFile(games / "README", "not a game");
        test::WriteTextFile(bundle / "Help" / "Utils.html", "<p>testing</p>");
    }
    // The data folder stands in for the user's own, which keeps the tests out of the real home.
    // HOME differs from it, so a wrong fallback would show up as a path other than PerUser().
    Env UserEnv() const { return {{"XDG_DATA_HOME", data.Path().string()}, {"HOME", "/nowhere"}}; }
    fs::path PerUser() const { return data / "zolv"; }

    test::TempDir current;
    test::TempDir data;
    test::TempDir bundle;
    // Built from bundle, so it must stay declared after it: members are initialised in order of
    // declaration.
    fs::path games = bundle / "games";
};

TEST_F(ChooseProgramDirTest, ACurrentProgramDirectoryIsKept)
{
    // An empty file will do, since the name alone marks the folder.
    test::WriteTextFile(current / "ZPPos.dat", "");
    const ProgramDirChoice choice = ChooseProgramDir(current.Path(), Reader(UserEnv()), games);
    EXPECT_EQ(choice.dir, current.Path());
    EXPECT_FALSE(choice.perUser);
    EXPECT_FALSE(choice.offer);
    // Choosing the current directory must leave no per-user folder behind.
    EXPECT_FALSE(fs::exists(PerUser()));
}

TEST_F(ChooseProgramDirTest, FirstStartCreatesThePerUserDirectoryAndOffersTheBundledGame)
{
    const ProgramDirChoice choice = ChooseProgramDir(current.Path(), Reader(UserEnv()), games);
    EXPECT_TRUE(choice.error.empty());
    EXPECT_EQ(choice.dir, PerUser());
    EXPECT_TRUE(choice.perUser);
    EXPECT_TRUE(fs::exists(PerUser() / "Master Files" / "TIDEWATCH.ZLV"));
    EXPECT_TRUE(fs::exists(PerUser() / "Master Files" / "LAMP.ZLV"));
    // Only game files are copied out of the games folder.
    EXPECT_FALSE(fs::exists(PerUser() / "Master Files" / "README"));
    ASSERT_TRUE(choice.offer);
    // Both games are copied but only this one is offered, and the offer names the user's copy, not
    // the bundled file.
    EXPECT_EQ(*choice.offer, PerUser() / "Master Files" / "TIDEWATCH.ZLV");
    EXPECT_TRUE(fs::exists(PerUser() / "Help" / "Utils.html")) << "Testing Utilities opens it from there";
    // The current directory is left alone.
    EXPECT_TRUE(fs::is_empty(current.Path()));
}

TEST_F(ChooseProgramDirTest, LaterStartsKeepTheUsersFilesAndOfferNothingOnceAGameIsInstalled)
{
    // A first start, made only to fill the per-user directory; the lines below then change it as a
    // user might.
    ChooseProgramDir(current.Path(), Reader(UserEnv()), games);
    test::WriteTextFile(PerUser() / "Master Files" / "tidewatch.zlv", "the user's own copy");
    fs::remove(PerUser() / "Master Files" / "TIDEWATCH.ZLV");
    fs::remove(PerUser() / "Master Files" / "LAMP.ZLV");
    // This is what marks a game as installed, so the next start has nothing to offer.
    test::WriteTextFile(PerUser() / "INITIAL.ZLV", "installed");
    test::WriteTextFile(PerUser() / "Help" / "Utils.html", "the user's own page");

    const ProgramDirChoice choice = ChooseProgramDir(current.Path(), Reader(UserEnv()), games);
    EXPECT_EQ(choice.dir, PerUser());
    EXPECT_FALSE(choice.offer);
    // A master file the user removed is not brought back.
    EXPECT_FALSE(fs::exists(PerUser() / "Master Files" / "LAMP.ZLV"));
    EXPECT_FALSE(fs::exists(PerUser() / "Master Files" / "TIDEWATCH.ZLV"));
    std::ifstream page(PerUser() / "Help" / "Utils.html");
    // The first start had already copied the bundled page here, so this shows that a later start
    // does not copy over a changed one. The empty braces are the end-of-stream iterator.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(page), {}), "the user's own page");
}

TEST_F(ChooseProgramDirTest, WithoutBundledGamesNothingIsOffered)
{
    // Without bundled games the per-user directory is still chosen; only the offer is missing.
    const ProgramDirChoice choice = ChooseProgramDir(current.Path(), Reader(UserEnv()), std::nullopt);
    EXPECT_EQ(choice.dir, PerUser());
    EXPECT_FALSE(choice.offer);
}

TEST_F(ChooseProgramDirTest, NoHomeIsAnErrorNotACrash)
{
    const ProgramDirChoice choice = ChooseProgramDir(current.Path(), Reader({}), games);
    // Failure is reported by an empty dir together with a message, here one that names the option
    // the user can give instead.
    EXPECT_TRUE(choice.dir.empty());
    EXPECT_NE(choice.error.find("--dir"), std::string::npos);
}

TEST_F(ChooseProgramDirTest, AnUncreatableDirectoryIsAnError)
{
    // A plain file with the folder's name makes creating the directory fail.
    test::WriteTextFile(data / "zolv", "a file where the folder should be");
    const ProgramDirChoice choice = ChooseProgramDir(current.Path(), Reader(UserEnv()), games);
    EXPECT_TRUE(choice.dir.empty());
    EXPECT_NE(choice.error.find("cannot create"), std::string::npos);
}

TEST(BundledGamesDirTest, InstalledAndBuildTreeLayoutsAreFound)
{
    test::TempDir prefix;
    test::WriteTextFile(prefix / "share" / "zolv" / "games" / "TIDEWATCH.ZLV", "x");
    // The program file itself is never created, so the search goes by its path alone. Paths
    // compare as text, so a result still holding "bin/.." would not be equal.
    EXPECT_EQ(BundledGamesDir(prefix / "bin" / "zolv"), prefix / "share" / "zolv" / "games");

    test::TempDir build;
    test::WriteTextFile(build / "games" / "TIDEWATCH.ZLV", "x");
    // In a build tree the games folder is beside the program's own folder, with no share part
    // between.
    EXPECT_EQ(BundledGamesDir(build / "cli" / "zolv-play"), build / "games");

    test::TempDir bare;
    // A games folder with no game in it does not count as found.
    fs::create_directories(bare / "games");
    EXPECT_FALSE(BundledGamesDir(bare / "bin" / "zolv"));
}

} // namespace
} // namespace zolv
