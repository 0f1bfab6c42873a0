// program_dir.cpp: which folder a player started without --dir plays in.
#include "engine/app/program_dir.h"

#include "engine/app/packages.h"
#include "engine/common/files.h"

#include <cstdlib>

namespace zolv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "ZPPos.dat";
constexpr const char* kBundledGame = "TIDEWATCH.ZLV";

// The error_code overload makes a missing or inaccessible path count as false instead of throwing.
bool IsDir(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The name is put in upper case before its extension is compared, so "game.zlv" counts too.
bool HoldsMasterFile(const fs::path& dir)
{
    for (const std::string& name : ListFiles(dir)) {
        if (fs::path(ToUpper(name)).extension() == ".ZLV")
            return true;
    }
    return false;
}

// Copies the bundled master files that the folder does not hold yet, in any letter case.
void CopyBundledGames(const fs::path& gamesDir, const fs::path& masterFiles)
{
    for (const std::string& name : ListFiles(gamesDir)) {
        // skip_existing compares names as the file system does; this search also stops
        // "TIDEWATCH.ZLV" from landing beside a "Tidewatch.zlv" where letter case matters.
        if (fs::path(ToUpper(name)).extension() != ".ZLV" || FindFileNoCase(masterFiles, name))
            continue;
        std::error_code ec;
        fs::copy_file(gamesDir / name, masterFiles / name, fs::copy_options::skip_existing, ec);
    }
}

// The help documents the program opens from its directory, beside the bundled games; the user's own stay.
void CopyHelpPages(const fs::path& from, const fs::path& to)
{
    const std::vector<std::string> pages = ListFiles(from);
    // Leaving here avoids creating an empty help folder when there is nothing to copy.
    if (pages.empty())
        return;
    std::error_code ec;
    fs::create_directories(to, ec);
    for (const std::string& name : pages) {
        if (!FindFileNoCase(to, name))
            fs::copy_file(from / name, to / name, fs::copy_options::skip_existing, ec);
    }
}

} // namespace

// One of the three marks is enough. The two files are found in any letter case, while PData is
// looked up exactly as spelled.
bool IsProgramDir(const fs::path& dir)
{
    return FindFileNoCase(dir, kInitialDatabase).has_value() || FindFileNoCase(dir, kSettingsFile).has_value() ||
           IsDir(dir / "PData");
}

// An unset, empty or relative value is passed over. XDG_DATA_HOME=/data gives /data/zolv; failing
// that, HOME=/home/user gives /home/user/.local/share/zolv.
std::optional<fs::path> PerUserProgramDir(const std::function<std::optional<std::string>(const char*)>& env)
{
    const std::optional<std::string> data = env("XDG_DATA_HOME");
    if (data && !data->empty() && fs::path(*data).is_absolute())
        return fs::path(*data) / "zolv";
    const std::optional<std::string> home = env("HOME");
    if (home && !home->empty() && fs::path(*home).is_absolute())
        return fs::path(*home) / ".local" / "share" / "zolv";
    return std::nullopt;
}

// For /usr/bin/player the candidates are /usr/share/zolv/games and then /usr/games. Requiring a
// master file passes over a folder of that name that belongs to something else.
std::optional<fs::path> BundledGamesDir(const fs::path& executable)
{
    const fs::path bin = executable.parent_path();
    for (const fs::path& candidate : {bin.parent_path() / "share" / "zolv" / "games", bin.parent_path() / "games"}) {
        if (HoldsMasterFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> BundledGame(const fs::path& gamesDir)
{
    return FindFileNoCase(gamesDir, kBundledGame);
}

ProgramDirChoice ChooseProgramDir(const fs::path& current,
                                  const std::function<std::optional<std::string>(const char*)>& env,
                                  const std::optional<fs::path>& bundledGames)
{
    ProgramDirChoice choice;
    // A current directory that already serves as a program directory wins, and returning here
    // means nothing is created or copied.
    if (IsProgramDir(current)) {
        choice.dir = current;
        return choice;
    }
    const std::optional<fs::path> perUser = PerUserProgramDir(env);
    if (!perUser) {
        choice.error = "no program directory: the current directory holds no game and HOME is not set "
                       "(name one with --dir)";
        return choice;
    }
    // This must be found out before create_directories, which makes the per-user folder itself on
    // the way to "Master Files"; afterwards it would always look old.
    const bool isNew = !IsDir(*perUser);
    std::error_code ec;
    fs::create_directories(*perUser / "Master Files", ec);
    if (ec) {
        choice.error = "cannot create the program directory " + perUser->string() + ": " + ec.message();
        return choice;
    }
    choice.dir = *perUser;
    choice.perUser = true;
    if (bundledGames) {
        // Only a new folder gets them: a master file the user removed later stays removed.
        if (isNew)
            CopyBundledGames(*bundledGames, *perUser / "Master Files");
        // Unlike the master files, the help pages are filled in on every start that reaches this
        // point, so a page missing from the folder comes back.
        CopyHelpPages(bundledGames->parent_path() / "Help", *perUser / "Help");
        // An offer is made only while no INITIAL.ZLV is there, that is, before a game has been
        // installed.
        if (!FindFileNoCase(*perUser, kInitialDatabase)) {
            // The copy in Master Files, so the game is installed from the folder the user sees.
            choice.offer = FindFileNoCase(*perUser / "Master Files", kBundledGame);
            // Reached when "Master Files" lacks the game, for instance because the user removed it
            // or the copy failed; offer stays empty if the bundle lacks it too.
            if (!choice.offer)
                choice.offer = BundledGame(*bundledGames);
        }
    }
    return choice;
}

// Supplies the real environment and executable to ChooseProgramDir, which takes both as arguments
// and so can run with others.
ProgramDirChoice ChooseProgramDirForThisProcess(const fs::path& current)
{
    const auto env = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        return std::string(value);
    };
    std::error_code ec;
    // On Linux this link leads to the running executable. If it cannot be read, the choice goes on
    // without bundled games.
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    return ChooseProgramDir(current, env, ec ? std::nullopt : BundledGamesDir(executable));
}

} // namespace zolv
