// zip_maker.h: builds well-formed and hostile zip archives, and snapshots folders, for archive tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zolv::test {

struct ZipEntry {
    std::string name;
    std::string data;
    bool encrypted = true; // AES under the password given to WriteZip
    bool deflated = true;  // otherwise stored
    /** libzip's encryption method of an encrypted entry (ZIP_EM_AES_128, ...); 0 for AES-256. */
    std::uint16_t method = 0;
};

/** Writes an archive through libzip; returns false when libzip refuses it. */
bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries,
              const std::string& password);

/**
 * The bytes of an archive of stored, unencrypted entries whose names are written
 * exactly as given (NUL, "..", duplicates...), which libzip will not write itself.
 */
std::string RawZip(const std::vector<ZipEntry>& entries);

/** Sets the declared uncompressed size of every entry, in both local and central headers. */
void PatchDeclaredSizes(std::string& zipBytes, std::uint32_t size);

/** Writes bytes to a file, replacing it. */
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

/** Every file and folder under root by relative path, with each file's size and content hash ("<dir>" for folders). */
std::map<std::string, std::string> TreeContents(const std::filesystem::path& root);

} // namespace zolv::test
