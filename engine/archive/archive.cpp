// archive.cpp: zip packages through libzip, with name validation and expansion limits.
#include "engine/archive/archive.h"

#include "engine/common/files.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <set>
#include <system_error>

#ifndef ZOLV_TABLE_PASSWORD
#error "ZOLV_TABLE_PASSWORD must be defined by the build"
#endif

namespace zolv {

namespace fs = std::filesystem;

namespace {

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileClose>;

ArchiveError OpenError(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_MULTIDISK:
        return ArchiveError::NotAnArchive;
    case ZIP_ER_EXISTS: // two entries with the very same name
        return ArchiveError::InvalidEntryName;
    default:
        return ArchiveError::ReadFailed;
    }
}

ArchiveError EntryError(int code)
{
    switch (code) {
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        return ArchiveError::WrongPassword;
    default:
        return ArchiveError::ReadFailed;
    }
}

struct OpenedArchive {
    ZipHandle zip;
    ArchiveError error = ArchiveError::None;
    std::vector<std::string> names;
};

OpenedArchive OpenArchive(const fs::path& path)
{
    OpenedArchive result;
    int code = ZIP_ER_OK;
    // CHECKCONS makes libzip compare every local header with the central directory.
    result.zip.reset(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!result.zip) {
        result.error = OpenError(code);
        return result;
    }
    const zip_int64_t count = zip_get_num_entries(result.zip.get(), 0);
    if (count < 0) {
        result.error = ArchiveError::ReadFailed;
        return result;
    }
    if (count == 0) {
        result.error = ArchiveError::NoEntries;
        return result;
    }
    std::set<std::string> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(result.zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name || !IsPlainEntryName(name) || !seen.insert(ToUpper(name)).second) {
            result.error = ArchiveError::InvalidEntryName;
            result.names.clear();
            return result;
        }
        result.names.emplace_back(name);
    }
    return result;
}

bool WithinDeclaredLimits(const zip_stat_t& stat, const ExpandLimits& limits)
{
    if (stat.size > limits.maxTotalBytes)
        return false;
    if (stat.size <= limits.ratioFloorBytes)
        return true;
    return stat.comp_size > 0 && stat.size / stat.comp_size <= limits.maxRatio;
}

// Refusing more bytes than the header declared stops a lying header from filling the disk.
ArchiveError ExpandEntry(zip_t* zip, zip_uint64_t index, zip_uint64_t declaredSize, const fs::path& file)
{
    ZipFileHandle entry(zip_fopen_index(zip, index, 0));
    if (!entry)
        return EntryError(zip_error_code_zip(zip_get_error(zip)));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return ArchiveError::WriteFailed;
    std::vector<char> buffer(64 * 1024);
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (n < 0)
            return EntryError(zip_error_code_zip(zip_file_get_error(entry.get())));
        if (n == 0)
            break;
        written += static_cast<zip_uint64_t>(n);
        if (written > declaredSize)
            return ArchiveError::TooLarge;
        out.write(buffer.data(), static_cast<std::streamsize>(n));
        if (!out)
            return ArchiveError::WriteFailed;
    }
    out.close();
    return out ? ArchiveError::None : ArchiveError::WriteFailed;
}

// All entries when wanted is null.
ArchiveError Expand(const fs::path& archive, const fs::path& targetDir,
                    const std::vector<std::string>* wanted, std::string_view password,
                    const ExpandLimits& limits)
{
    OpenedArchive opened = OpenArchive(archive);
    if (opened.error != ArchiveError::None)
        return opened.error;
    std::error_code ec;
    if (!fs::is_directory(targetDir, ec))
        return ArchiveError::WriteFailed;

    std::set<std::string> wantedUpper;
    if (wanted) {
        for (const std::string& name : *wanted)
            wantedUpper.insert(ToUpper(name));
    }

    struct Chosen {
        zip_uint64_t index;
        zip_uint64_t size;
    };
    std::vector<Chosen> chosen;
    zip_uint64_t declaredTotal = 0;
    for (std::size_t i = 0; i < opened.names.size(); ++i) {
        if (wanted && !wantedUpper.contains(ToUpper(opened.names[i])))
            continue;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(opened.zip.get(), i, 0, &stat) != 0 ||
            (stat.valid & (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE)) != (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE))
            return ArchiveError::ReadFailed;
        if (!WithinDeclaredLimits(stat, limits))
            return ArchiveError::TooLarge;
        // libzip leaks what it set up for an entry whose encryption it cannot undo, so such an entry is
        // refused before it is opened.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE &&
            zip_encryption_method_supported(stat.encryption_method, 0) == 0)
            return ArchiveError::ReadFailed;
        declaredTotal += stat.size;
        if (declaredTotal > limits.maxTotalBytes)
            return ArchiveError::TooLarge;
        chosen.push_back({i, stat.size});
    }
    if (chosen.empty())
        return ArchiveError::None;

    const std::string secret(password);
    if (zip_set_default_password(opened.zip.get(), secret.c_str()) != 0)
        return ArchiveError::ReadFailed;

    // Entries are expanded into a scratch folder and moved into place only when all of them succeeded.
    ScratchFolder staging(targetDir);
    if (staging.Path().empty())
        return ArchiveError::WriteFailed;
    for (const Chosen& entry : chosen) {
        const ArchiveError error = ExpandEntry(opened.zip.get(), entry.index, entry.size,
                                               staging.Path() / opened.names[entry.index]);
        if (error != ArchiveError::None)
            return error;
    }

    std::vector<fs::path> placed;
    for (const Chosen& entry : chosen) {
        const std::string& name = opened.names[entry.index];
        fs::rename(staging.Path() / name, targetDir / name, ec);
        if (ec) {
            for (const fs::path& file : placed)
                fs::remove(file, ec);
            return ArchiveError::WriteFailed;
        }
        placed.push_back(targetDir / name);
    }
    return ArchiveError::None;
}

} // namespace

std::string_view ArchiveErrorReason(ArchiveError error)
{
    switch (error) {
    case ArchiveError::None:
        return "";
    case ArchiveError::NotAnArchive:
    case ArchiveError::InvalidEntryName:
        return "invalid file format";
    case ArchiveError::NoEntries:
        return "no data found";
    default:
        return "unknown error occurred";
    }
}

std::string_view DefaultTablePassword()
{
    return ZOLV_TABLE_PASSWORD;
}

bool IsPlainEntryName(std::string_view name)
{
    if (name.empty() || name.size() > 255 || name.back() == '.')
        return false;
    for (const char c : name) {
        if (c <= ' ' || c > '~')
            return false;
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

ArchiveListing ListArchive(const fs::path& path)
{
    OpenedArchive opened = OpenArchive(path);
    return {opened.error, std::move(opened.names)};
}

ArchiveError ExpandArchive(const fs::path& archive, const fs::path& targetDir,
                           std::string_view password, const ExpandLimits& limits)
{
    return Expand(archive, targetDir, nullptr, password, limits);
}

ArchiveError ExpandArchiveFiles(const fs::path& archive, const fs::path& targetDir,
                                const std::vector<std::string>& names, std::string_view password,
                                const ExpandLimits& limits)
{
    return Expand(archive, targetDir, &names, password, limits);
}

ArchiveError CompressFiles(const std::vector<fs::path>& files, const fs::path& target,
                           std::string_view password)
{
    if (files.empty())
        return ArchiveError::NoEntries;
    std::set<std::string> seen;
    std::error_code ec;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        if (!IsPlainEntryName(name) || !seen.insert(ToUpper(name)).second)
            return ArchiveError::InvalidEntryName;
        if (!fs::is_regular_file(file, ec))
            return ArchiveError::WriteFailed;
    }

    const fs::path temp = TemporaryPathBeside(target);
    int code = ZIP_ER_OK;
    ZipHandle zip(zip_open(temp.c_str(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!zip)
        return ArchiveError::WriteFailed;
    const std::string secret(password);
    for (const fs::path& file : files) {
        zip_source_t* source = zip_source_file(zip.get(), file.c_str(), 0, -1);
        if (!source)
            return ArchiveError::WriteFailed;
        const zip_int64_t index = zip_file_add(zip.get(), file.filename().c_str(), source, 0);
        if (index < 0) {
            zip_source_free(source);
            return ArchiveError::WriteFailed;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // The fastest deflate level: table files repeat a lot, and higher levels spend
        // most of a save searching them for little gain in size.
        if (zip_set_file_compression(zip.get(), i, ZIP_CM_DEFLATE, 1) != 0 ||
            zip_file_set_encryption(zip.get(), i, ZIP_EM_AES_256, secret.c_str()) != 0)
            return ArchiveError::WriteFailed;
    }
    // zip_close writes through its own temporary file and removes it when it fails.
    if (zip_close(zip.get()) != 0) {
        fs::remove(temp, ec);
        return ArchiveError::WriteFailed;
    }
    zip.release();
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return ArchiveError::WriteFailed;
    }
    return ArchiveError::None;
}

} // namespace zolv
