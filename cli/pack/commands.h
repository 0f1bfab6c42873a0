// commands.h: the commands of zolv-pack: build, unpack, check and reference.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace zolv::pack {

// Exit statuses: clean, problems found, usage or file error.
enum class Status { Clean = 0, Problems = 1, Failure = 2 };

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

// Builds a master file (or a folder of table files) from a game source.
Status Build(const std::filesystem::path& source, const std::filesystem::path& target, bool force, Streams io);

// Writes the game source of a master file, a game position or a folder of table files; with names, the
// procedures name their check and action codes and parameters.
Status Unpack(const std::filesystem::path& input, const std::filesystem::path& target, bool inlinePictures,
              bool names, Streams io);

// Reports the problems of a game source, a master file, a game position or a folder of table files.
Status Check(const std::filesystem::path& input, Streams io);

// Writes the reference page of every check and action to a file, or to the output without one.
Status Reference(const std::optional<std::filesystem::path>& target, Streams io);

} // namespace zolv::pack
