// program_dir.h: which folder a player started without --dir plays in.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zolv {

/**
 * True when dir already holds a player's files: INITIAL.ZLV, the settings file
 * ZPPos.dat (either in any letter case) or a PData folder.
 */
bool IsProgramDir(const std::filesystem::path& dir);

/**
 * The per-user program directory: $XDG_DATA_HOME/zolv, or ~/.local/share/zolv
 * when XDG_DATA_HOME is unset, empty or relative (relative values are ignored,
 * as the base-directory rules ask). None when neither it nor HOME is usable.
 * env reads one environment variable; none when it is unset.
 */
std::optional<std::filesystem::path> PerUserProgramDir(
    const std::function<std::optional<std::string>(const char*)>& env);

/**
 * Where the bundled master files are for a program at executable: the
 * installed share/zolv/games beside its bin folder, else the build tree's
 * games folder beside the program's folder. None when neither holds a *.ZLV.
 */
std::optional<std::filesystem::path> BundledGamesDir(const std::filesystem::path& executable);

/** The bundled game offered to a new user: TIDEWATCH.ZLV in gamesDir, or none. */
std::optional<std::filesystem::path> BundledGame(const std::filesystem::path& gamesDir);

/** The program directory a player starts in, and what that start must offer. */
struct ProgramDirChoice {
    std::filesystem::path dir;
    /** The per-user directory was taken because the current one is not a program directory. */
    bool perUser = false;
    /** A master file to offer for installation: set only in a per-user directory with no game installed. */
    std::optional<std::filesystem::path> offer;
    /** Why no directory could be chosen; empty when dir is set. */
    std::string error;
};

/**
 * The program directory without --dir: current when it is a program
 * directory, else the per-user one, created when missing, with the bundled
 * master files copied into its Master Files folder (never over a file of the
 * user's) and the bundled game offered while no game is installed there. The
 * help pages found in Help beside the bundled games' folder are copied into
 * its Help folder when missing there.
 * bundledGames may be none (a build without its games).
 */
ProgramDirChoice ChooseProgramDir(const std::filesystem::path& current,
                                  const std::function<std::optional<std::string>(const char*)>& env,
                                  const std::optional<std::filesystem::path>& bundledGames);

/** ChooseProgramDir with the process's environment and executable. */
ProgramDirChoice ChooseProgramDirForThisProcess(const std::filesystem::path& current);

} // namespace zolv
