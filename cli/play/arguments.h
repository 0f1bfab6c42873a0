// arguments.h: zolv-play's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zolv::play {

struct Options {
    std::filesystem::path dir;
    std::filesystem::path script;
    // A master file to install first when no game is installed yet.
    std::filesystem::path install;
    // No start-up screen and no echo of the script's lines.
    bool quiet = false;
};

// The options, or none for a command line that is not understood.
std::optional<Options> ParseArguments(int argc, char** argv);

inline constexpr const char* kUsage =
    "usage: zolv-play [--dir PROGRAM_DIR] [--script FILE] [--quiet] [--install MASTER_FILE]\n"
    "Plays the game installed in the program directory (default: the current one).\n"
    "--script reads the commands from FILE and echoes them; '? TEXT' asserts that the output since the\n"
    "previous command contains TEXT, '?! TEXT' that it does not; the run stops with status 1 at the first\n"
    "failed assertion. --quiet leaves out the start-up screen and the echo. --install installs a master\n"
    "file first when no game is installed yet. Type help in the player for its commands.\n";

} // namespace zolv::play
