// files.h: small file-system helpers shared by the database, archive and package code.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolv {

/** ASCII upper case; game file names are compared this way. */
std::string ToUpper(std::string_view text);

/** Names (not paths) of the regular files directly in dir; empty when dir is missing. */
std::vector<std::string> ListFiles(const std::filesystem::path& dir);

/**
 * The path of the file in dir whose name equals name when both are upper-cased,
 * so "O.DAT" finds "o.dat" on a case-sensitive disk. Exact matches win.
 */
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& dir,
                                                    std::string_view name);

/**
 * Writes bytes to a temporary file beside target and renames it into place, so a
 * failed write never destroys the previous file. Returns false on any failure.
 */
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

/**
 * Whether path, with every symbolic link followed, names something strictly inside
 * dir (resolved the same way). False when either cannot be resolved.
 */
bool ResolvesInside(const std::filesystem::path& path, const std::filesystem::path& dir);

/** The whole file, or nothing when it cannot be read. */
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace zolv
