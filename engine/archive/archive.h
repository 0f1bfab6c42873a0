// archive.h: game packages as zip archives of table files: list, expand, compress.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zolv {

/** What went wrong in an archive call; None on success. */
enum class ArchiveError {
    None,
    NotAnArchive,     /**< not a zip archive, or its directory is damaged */
    ReadFailed,       /**< cannot open or read the file, bad data, CRC or authentication error */
    NoEntries,        /**< the archive (or the list to compress) holds no files */
    InvalidEntryName, /**< an entry name that is not a plain file name, or a duplicate */
    WrongPassword,    /**< an encrypted entry does not open with the password */
    TooLarge,         /**< expanding would pass the size or compression ratio limit */
    WriteFailed,      /**< cannot write the target (missing folder, missing source, disk full) */
};

/**
 * The reason text shown after "Load aborted - " or "Install aborted - ":
 * NotAnArchive and InvalidEntryName give "invalid file format", NoEntries gives
 * "no data found", every other error "unknown error occurred", None an empty text.
 */
std::string_view ArchiveErrorReason(ArchiveError error);

/** The table password the build was configured with. Never log or show it. */
std::string_view DefaultTablePassword();

/**
 * Whether name may be an entry of a package: a plain file name of 1 to 255
 * printable ASCII characters without a space or any of / \ : * ? " < > |, not
 * ending in '.' (so not "." or ".."). Spaces are refused because libzip reports
 * a NUL inside a stored name as a space.
 */
bool IsPlainEntryName(std::string_view name);

/** The entry names of an archive in stored order, or the error that stopped the listing. */
struct ArchiveListing {
    ArchiveError error = ArchiveError::None;
    std::vector<std::string> names;
};

/**
 * Lists the entries of the archive at path. Any entry name that fails
 * IsPlainEntryName, or two names equal in upper case, make the whole archive
 * InvalidEntryName; an archive without entries gives NoEntries.
 */
ArchiveListing ListArchive(const std::filesystem::path& path);

/** Bounds on what one expand call may write. */
struct ExpandLimits {
    std::uint64_t maxTotalBytes = std::uint64_t{1} << 30;
    /** An entry may expand to at most this many times its stored size... */
    std::uint64_t maxRatio = 1000;
    /** ...unless it expands to no more than this many bytes. */
    std::uint64_t ratioFloorBytes = std::uint64_t{1} << 20;
};

/**
 * Expands every entry of the archive into targetDir, which must exist, replacing
 * files of the same name. Encrypted entries are opened with password, plain
 * entries are read as they are. The archive is validated as ListArchive does
 * before anything is written; the declared sizes are checked against limits
 * first and the bytes really produced are counted while expanding. On any error
 * targetDir is left as it was, except that when the final move into place fails
 * the files already moved by this call are removed.
 */
ArchiveError ExpandArchive(const std::filesystem::path& archive,
                           const std::filesystem::path& targetDir, std::string_view password,
                           const ExpandLimits& limits = {});

/**
 * As ExpandArchive, but only the entries whose names equal one of names when both
 * are upper-cased; names the archive lacks are skipped without error.
 */
ArchiveError ExpandArchiveFiles(const std::filesystem::path& archive,
                                const std::filesystem::path& targetDir,
                                const std::vector<std::string>& names, std::string_view password,
                                const ExpandLimits& limits = {});

/**
 * Compresses the files into one archive at target: each entry named by the
 * file's plain name, deflated and AES-256 encrypted under password. The archive
 * is written beside target and renamed into place, so on any error an existing
 * target is untouched and no temporary file remains. Names that fail
 * IsPlainEntryName or repeat in upper case give InvalidEntryName, an empty list
 * NoEntries, a missing source file or an unwritable target WriteFailed.
 */
ArchiveError CompressFiles(const std::vector<std::filesystem::path>& files,
                           const std::filesystem::path& target, std::string_view password);

} // namespace zolv
