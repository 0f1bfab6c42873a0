// arguments.h: zolv-play's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zolv::play {

struct Options {
    std::filesystem::path dir;
    // --dir was given; without it the per-user program directory may be chosen instead.
    bool dirGiven = false;
    // The --script arguments in order: files, or folders of scripts.
    std::vector<std::filesystem::path> scripts;
    // A master file to install first when no game is installed yet.
    std::filesystem::path install;
    // Where the session is recorded as a script; empty for none.
    std::filesystem::path record;
    // The random numbers' seed; none leaves them as the program seeds them.
    std::optional<std::uint32_t> seed;
    // No start-up screen and no echo of the script's lines.
    bool quiet = false;
};

// The options, or none for a command line that is not understood.
std::optional<Options> ParseArguments(int argc, char** argv);

inline constexpr const char* kUsage =
    "usage: zolv-play [--dir PROGRAM_DIR] [--script FILE|FOLDER]... [--seed N] [--record FILE] [--quiet]\n"
    "                 [--install MASTER_FILE]\n"
    "Plays the game installed in the program directory (default: the current one when it holds a game,\n"
    "else $XDG_DATA_HOME/zolv, that is ~/.local/share/zolv, where the bundled game is installed first).\n"
    "--script reads the commands from FILE and echoes them; '? TEXT' asserts that the output since the\n"
    "previous command contains TEXT, '?! TEXT' that it does not, '?~ REGEX' that it matches a regular\n"
    "expression, '?!~ REGEX' that it does not; the run stops with status 1 at the first failed assertion.\n"
    "Several --script options, or a FOLDER (its *.play files in name order), play each script on a fresh\n"
    "copy of the program directory, which itself stays as it was, then print each script's result and\n"
    "'N passed, N failed'; the status is 1 when any failed.\n"
    "--seed N fixes the random numbers. --record FILE writes the session as a script that plays it again.\n"
    "--quiet leaves out the start-up screen and the echo. --install installs a master file first when no\n"
    "game is installed yet. Type help in the player for its commands.\n";

} // namespace zolv::play
