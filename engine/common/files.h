// files.h: small file-system helpers shared by the database, archive and package code.
#pragma once

#include <filesystem>
#include <functional>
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

/** A fresh path beside target for writing it atomically: its name, ".tmp" and up to nine random digits. */
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target);

/**
 * The target's name when name is one that TemporaryPathBeside makes, also with
 * the "." and six letters or digits that the archive library adds to its own
 * temporary file; none otherwise.
 */
std::optional<std::string> TemporaryTargetName(std::string_view name);

/**
 * Removes the regular files of dir that are temporaries of a write killed
 * before it finished, of targets whose upper-case name isOurs accepts.
 */
void RemoveStaleTemporaries(const std::filesystem::path& dir,
                            const std::function<bool(const std::string& targetUpper)>& isOurs);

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

/** Our own scratch folders are named so, hidden; one that a killed run left is known at the next start. */
inline constexpr std::string_view kScratchFolderPrefix = ".zolv-staging-";

/** A fresh scratch folder inside parent, removed with everything in it when the object goes. */
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& parent);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /** Empty when no folder could be made. */
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/** Where PData waits while a loaded position takes its place: a scratch folder of programDir. */
std::filesystem::path PreviousPDataDir(const std::filesystem::path& programDir);

/**
 * What a killed run left in programDir: a PData that was being replaced is put
 * back when PData is missing, then every scratch folder is removed.
 */
void RemoveStaleScratchFolders(const std::filesystem::path& programDir);

/** The whole file, or nothing when it cannot be read. */
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace zolv
