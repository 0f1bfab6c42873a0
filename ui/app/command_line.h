// command_line.h: zolv [--dir PROGRAM_DIR] [FILE.ZLV|FILE.ZVG].
#pragma once

#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>

namespace zolv::qt {

struct CommandLine {
    /** The program directory: the current directory unless --dir names one. */
    std::filesystem::path programDir;
    /** A master file to install or a position to load once the Welcome screen shows. */
    std::optional<std::filesystem::path> file;
    /** --dir was given; without it the player may choose the per-user program directory instead. */
    bool dirGiven = false;
};

inline constexpr const char* kUsage =
    "usage: zolv [--dir PROGRAM_DIR] [FILE.ZLV|FILE.ZVG]\n"
    "Without --dir the program directory is the current one when it holds a game, else\n"
    "$XDG_DATA_HOME/zolv (~/.local/share/zolv).\n";

/** The arguments after the program's name (Qt's own already taken out); none for a wrong command line. */
std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, const std::filesystem::path& current);

} // namespace zolv::qt
