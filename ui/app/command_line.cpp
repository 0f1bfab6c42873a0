// command_line.cpp: the program directory and the file named on the command line.
#include "ui/app/command_line.h"

namespace zolv::qt {

// Reads the arguments in one pass, then makes relative paths absolute against current. A later
// --dir replaces an earlier one.
std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, const std::filesystem::path& current)
{
    CommandLine result{current, std::nullopt};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--dir") {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            // The next argument is taken whatever it looks like, so "--dir -x" names the directory
            // "-x".
            result.programDir = std::filesystem::path(arguments[++i].toStdString());
            result.dirGiven = true;
        } else if (argument.startsWith("--dir=")) {
            result.programDir = std::filesystem::path(argument.mid(6).toStdString());
            result.dirGiven = true;
        } else if (argument.startsWith("-") || result.file) {
            return std::nullopt;
        } else {
            result.file = std::filesystem::path(argument.toStdString());
        }
    }
    // "--dir=" gives an empty path, which joining with current would otherwise hide.
    if (result.programDir.empty())
        return std::nullopt;
    if (result.programDir.is_relative())
        result.programDir = current / result.programDir;
    if (result.file && result.file->is_relative())
        result.file = current / *result.file;
    return result;
}

} // namespace zolv::qt
