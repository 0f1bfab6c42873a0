// archive.cpp: zip packages through libzip, with name validation and expansion limits; entries expand on a few threads.
#include "engine/archive/archive.h"

#include "engine/archive/winzip_aes.h"
#include "engine/common/files.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include <time.h>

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

/** An entry chosen for expanding, as the archive was listed and stat'ed on the first handle. */
struct Chosen {
    zip_uint64_t index = 0;
    zip_uint64_t size = 0;
    zip_uint64_t compSize = 0;
    const std::string* name = nullptr;
    /** -1 when the archive does not say: libzip reads such an entry. */
    int compMethod = -1;
    zip_uint16_t encryptionMethod = ZIP_EM_NONE;
    /** The stored CRC, when the entry has one to check. */
    std::optional<zip_uint32_t> crc;
};

/** The key size of a WinZip AES method; 0 for any other. */
std::size_t AesKeySize(zip_uint16_t method)
{
    switch (method) {
    case ZIP_EM_AES_128:
        return 16;
    case ZIP_EM_AES_192:
        return 24;
    case ZIP_EM_AES_256:
        return 32;
    default:
        return 0;
    }
}

/** Reads exactly size raw bytes; false when the entry ends sooner or cannot be read. */
bool ReadRaw(zip_file_t* raw, std::uint8_t* into, std::size_t size)
{
    while (size > 0) {
        const zip_int64_t n = zip_fread(raw, into, size);
        if (n <= 0)
            return false;
        into += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

/**
 * Expands a WinZip AES entry, deflated or stored, from its raw bytes. libzip would do the same through
 * a cipher call per 16 bytes and a slower key derivation; here the cipher runs over many blocks at once.
 * The checks are libzip's: the password verifier, the authentication code, the inflated stream's end,
 * the size and (where the entry has one) the CRC; more bytes than declared stop it at once.
 */
ArchiveError ExpandAesEntry(zip_t* zip, const Chosen& entry, std::string_view password, const fs::path& file)
{
    // libzip holds a password only up to its first NUL, and none at all when that leaves it empty.
    password = password.substr(0, password.find('\0'));
    if (password.empty())
        return ArchiveError::WrongPassword;
    WinZipAesReader reader(AesKeySize(entry.encryptionMethod));
    const std::size_t framing = reader.HeaderSize() + WinZipAesReader::kCodeSize;
    if (entry.compSize < framing)
        return ArchiveError::ReadFailed;
    ZipFileHandle raw(zip_fopen_index(zip, entry.index, ZIP_FL_ENCRYPTED));
    if (!raw)
        return ArchiveError::ReadFailed;
    std::array<std::uint8_t, 16 + 2> header{};
    if (!ReadRaw(raw.get(), header.data(), reader.HeaderSize()))
        return ArchiveError::ReadFailed;
    if (!reader.Begin(password, header.data()))
        return ArchiveError::WrongPassword;

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return ArchiveError::WriteFailed;
    const bool deflated = entry.compMethod == ZIP_CM_DEFLATE;
    z_stream stream{};
    if (deflated && inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return ArchiveError::ReadFailed;
    struct InflateEnd {
        z_stream* stream;
        ~InflateEnd()
        {
            if (stream)
                inflateEnd(stream);
        }
    } inflateEnd{deflated ? &stream : nullptr};

    constexpr std::size_t kChunk = 64 * 1024;
    std::vector<std::uint8_t> input(kChunk);
    std::vector<std::uint8_t> output(deflated ? kChunk : 0);
    zip_uint64_t written = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    bool ended = !deflated;
    const auto emit = [&](const std::uint8_t* bytes, std::size_t n) {
        written += n;
        if (written > entry.size)
            return ArchiveError::TooLarge;
        crc = crc32_z(crc, bytes, n);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
        return out ? ArchiveError::None : ArchiveError::WriteFailed;
    };
    zip_uint64_t remaining = entry.compSize - framing;
    while (remaining > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<zip_uint64_t>(remaining, kChunk));
        if (!ReadRaw(raw.get(), input.data(), n))
            return ArchiveError::ReadFailed;
        remaining -= n;
        reader.Decrypt(input.data(), n);
        if (!deflated) {
            if (const ArchiveError error = emit(input.data(), n); error != ArchiveError::None)
                return error;
            continue;
        }
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(n);
        // Bytes after the end of the deflated stream are authenticated but not expanded, as libzip does.
        while (!ended && stream.avail_in > 0) {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            const int status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return ArchiveError::ReadFailed;
            if (const ArchiveError error = emit(output.data(), output.size() - stream.avail_out);
                error != ArchiveError::None)
                return error;
            ended = status == Z_STREAM_END;
            if (status == Z_BUF_ERROR && stream.avail_out != 0)
                break;
        }
    }
    // Output inflate still holds back once all the input is in.
    while (!ended) {
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        const int status = inflate(&stream, Z_FINISH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return ArchiveError::ReadFailed;
        const std::size_t produced = output.size() - stream.avail_out;
        if (const ArchiveError error = emit(output.data(), produced); error != ArchiveError::None)
            return error;
        ended = status == Z_STREAM_END;
        if (!ended && produced == 0)
            return ArchiveError::ReadFailed; // the stream stops short of its end
    }
    std::array<std::uint8_t, WinZipAesReader::kCodeSize> code{};
    if (!ReadRaw(raw.get(), code.data(), code.size()) || !reader.Authentic(code.data()))
        return ArchiveError::ReadFailed;
    if (written != entry.size || (entry.crc && *entry.crc != crc))
        return ArchiveError::ReadFailed;
    out.close();
    return out ? ArchiveError::None : ArchiveError::WriteFailed;
}

/** Expands one entry into file, the fast way where it knows the entry's kind, else through libzip. */
ArchiveError ExpandChosen(zip_t* zip, const Chosen& entry, std::string_view password, const fs::path& file)
{
    if (AesKeySize(entry.encryptionMethod) != 0 &&
        (entry.compMethod == ZIP_CM_DEFLATE || entry.compMethod == ZIP_CM_STORE))
        return ExpandAesEntry(zip, entry, password, file);
    return ExpandEntry(zip, entry.index, entry.size, file);
}

// Most of an entry's time goes to deriving its key and decrypting it, so entries are expanded on a few
// threads; each has its own handle on the archive, as a libzip handle must not be shared between threads.
constexpr unsigned kExpandThreads = 4;

/** The entries of one expand call, claimed one at a time by the threads that expand them. */
class ExpandJob {
public:
    ExpandJob(const fs::path& archive, const std::string& password, const fs::path& staging,
              std::vector<Chosen> entries)
        : m_archive(archive), m_password(password), m_staging(staging), m_entries(std::move(entries)),
          m_errors(m_entries.size(), ArchiveError::None)
    {
        // The largest first, so that no thread is left with a large entry at the end.
        m_order.resize(m_entries.size());
        for (std::size_t i = 0; i < m_order.size(); ++i)
            m_order[i] = i;
        std::stable_sort(m_order.begin(), m_order.end(),
                         [this](std::size_t a, std::size_t b) { return m_entries[a].compSize > m_entries[b].compSize; });
    }

    /** Expands entries through zip until none is left. */
    void Run(zip_t* zip)
    {
        for (;;) {
            const std::size_t claimed = m_next.fetch_add(1);
            if (claimed >= m_order.size())
                return;
            const std::size_t entry = m_order[claimed];
            // An entry after one that failed is not worth expanding: the first failure is the answer.
            if (entry > m_firstFailed.load())
                continue;
            const ArchiveError error = ExpandOne(zip, m_entries[entry]);
            if (error != ArchiveError::None) {
                m_errors[entry] = error;
                std::size_t first = m_firstFailed.load();
                while (entry < first && !m_firstFailed.compare_exchange_weak(first, entry)) {
                }
            }
        }
    }

    /** Another handle on the archive with the password set, or null when it cannot be had. */
    ZipHandle OpenAnother() const
    {
        int code = ZIP_ER_OK;
        ZipHandle zip(zip_open(m_archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
        if (zip && zip_set_default_password(zip.get(), m_password.c_str()) != 0)
            zip.reset();
        return zip;
    }

    /** The error of the first entry (in stored order) that failed, or None. */
    ArchiveError Result() const
    {
        const std::size_t first = m_firstFailed.load();
        return first < m_errors.size() ? m_errors[first] : ArchiveError::None;
    }

private:
    ArchiveError ExpandOne(zip_t* zip, const Chosen& entry) const
    {
        try {
            // A handle of its own reads the file again: it must still hold what the first handle checked.
            const char* name = zip_get_name(zip, entry.index, ZIP_FL_ENC_RAW);
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (!name || *entry.name != name || zip_stat_index(zip, entry.index, 0, &stat) != 0 ||
                stat.size != entry.size || stat.comp_size != entry.compSize)
                return ArchiveError::ReadFailed;
            return ExpandChosen(zip, entry, m_password, m_staging / *entry.name);
        } catch (const std::exception&) {
            return ArchiveError::ReadFailed;
        }
    }

    const fs::path& m_archive;
    const std::string& m_password;
    const fs::path& m_staging;
    std::vector<Chosen> m_entries;
    std::vector<std::size_t> m_order;
    /** Each entry's error; written only by the thread that claimed the entry, read after all joined. */
    std::vector<ArchiveError> m_errors;
    std::atomic<std::size_t> m_next{0};
    std::atomic<std::size_t> m_firstFailed{std::numeric_limits<std::size_t>::max()};
};

/**
 * Runs the job on the calling thread (with the first handle) and on up to kExpandThreads - 1 more,
 * each with a handle opened here: opening reads the entries' times through the C library's time
 * zone state, which is best left to one thread.
 */
ArchiveError RunExpandJob(ExpandJob& job, zip_t* zip, std::size_t entries)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>({kExpandThreads, cores, entries});
    std::vector<ZipHandle> handles;
    for (std::size_t i = 1; i < threads; ++i) {
        ZipHandle another = job.OpenAnother();
        if (!another)
            break; // the first handle reads whatever the others cannot
        handles.push_back(std::move(another));
    }
    std::vector<std::thread> helpers;
    for (ZipHandle& handle : handles) {
        try {
            helpers.emplace_back([&job, &handle] { job.Run(handle.get()); });
        } catch (const std::system_error&) {
            break; // fewer threads do the same work
        }
    }
    job.Run(zip);
    for (std::thread& helper : helpers)
        helper.join();
    return job.Result();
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
        Chosen entry;
        entry.index = i;
        entry.size = stat.size;
        entry.compSize = stat.comp_size;
        entry.name = &opened.names[i];
        if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0)
            entry.compMethod = stat.comp_method;
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0)
            entry.encryptionMethod = stat.encryption_method;
        if ((stat.valid & ZIP_STAT_CRC) != 0)
            entry.crc = stat.crc;
        chosen.push_back(entry);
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
    const std::size_t count = chosen.size();
    ExpandJob job(archive, secret, staging.Path(), chosen);
    if (const ArchiveError error = RunExpandJob(job, opened.zip.get(), count); error != ArchiveError::None)
        return error;

    std::vector<fs::path> placed;
    for (const Chosen& entry : chosen) {
        const std::string& name = *entry.name;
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

/**
 * Writes the files (all of them, or those of indices when given) into a new archive at path, each deflated
 * and AES-256 encrypted. On failure nothing is left at path.
 */
ArchiveError WriteArchive(const std::vector<fs::path>& files, const std::vector<std::size_t>& indices,
                          const fs::path& path, const std::string& secret)
{
    int code = ZIP_ER_OK;
    ZipHandle zip(zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!zip)
        return ArchiveError::WriteFailed;
    for (const std::size_t k : indices) {
        const fs::path& file = files[k];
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
        std::error_code ec;
        fs::remove(path, ec);
        return ArchiveError::WriteFailed;
    }
    zip.release();
    return ArchiveError::None;
}

// As with expanding, an entry's time goes mostly to its key and its encryption: up to this many parts of
// the archive are written side by side, each by its own libzip handle.
constexpr unsigned kCompressThreads = 4;
// libzip copies an encrypted entry as it is only from 20 bytes on (shorter ones are stored without their
// CRC, which the copy then lacks).
constexpr std::uintmax_t kSmallestCopied = 20;

/**
 * Writes the archive of the files at path. With several files and cores, the files are shared out (the
 * largest first, each to the part with least so far) and each part is written as an archive of its own
 * beside target on a thread of its own; the entries are then copied as they are, still deflated and
 * encrypted, into one archive in the order of files, which is the archive one thread would have written.
 * The parts are removed whatever happens; on failure nothing is left at path. None when there are too few
 * files or cores to share out.
 */
std::optional<ArchiveError> WriteInParts(const std::vector<fs::path>& files, const fs::path& path,
                                         const std::string& secret, const fs::path& target)
{
    std::vector<std::size_t> all(files.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    std::error_code ec;
    std::vector<std::uintmax_t> sizes(files.size());
    std::size_t copyable = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        sizes[i] = fs::file_size(files[i], ec);
        if (ec)
            return ArchiveError::WriteFailed;
        copyable += sizes[i] >= kSmallestCopied ? 1 : 0;
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t partCount = std::min<std::size_t>({kCompressThreads, cores, copyable});
    if (partCount <= 1)
        return std::nullopt;

    std::vector<std::size_t> bySize = all;
    std::stable_sort(bySize.begin(), bySize.end(), [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    std::vector<std::vector<std::size_t>> parts(partCount);
    std::vector<std::uintmax_t> load(partCount, 0);
    // Where each file's entry is: its part and its index there; files too small to copy are in no part.
    constexpr std::size_t kNoPart = std::numeric_limits<std::size_t>::max();
    std::vector<std::pair<std::size_t, zip_uint64_t>> place(files.size(), {kNoPart, 0});
    for (const std::size_t file : bySize) {
        if (sizes[file] < kSmallestCopied)
            continue;
        const std::size_t part =
            static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        place[file] = {part, parts[part].size()};
        parts[part].push_back(file);
        load[part] += sizes[file];
    }
    std::vector<fs::path> partPaths;
    while (partPaths.size() < partCount) {
        fs::path candidate = TemporaryPathBeside(target);
        if (candidate != path && std::find(partPaths.begin(), partPaths.end(), candidate) == partPaths.end())
            partPaths.push_back(std::move(candidate));
    }
    struct RemoveParts {
        const std::vector<fs::path>& paths;
        ~RemoveParts()
        {
            std::error_code ignored;
            for (const fs::path& part : paths)
                fs::remove(part, ignored);
        }
    } removeParts{partPaths};

    // The C library sets up its time zone state on its first use (libzip stamps each entry's time); set up
    // here, it is only read by the threads.
    tzset();
    std::vector<ArchiveError> errors(partCount, ArchiveError::None);
    {
        std::vector<std::thread> helpers;
        for (std::size_t part = 1; part < partCount; ++part) {
            try {
                helpers.emplace_back(
                    [&, part] { errors[part] = WriteArchive(files, parts[part], partPaths[part], secret); });
            } catch (const std::system_error&) {
                errors[part] = WriteArchive(files, parts[part], partPaths[part], secret);
            }
        }
        errors[0] = WriteArchive(files, parts[0], partPaths[0], secret);
        for (std::thread& helper : helpers)
            helper.join();
    }
    for (const ArchiveError error : errors) {
        if (error != ArchiveError::None)
            return error;
    }

    std::vector<ZipHandle> opened;
    for (const fs::path& part : partPaths) {
        int code = ZIP_ER_OK;
        opened.emplace_back(zip_open(part.c_str(), ZIP_RDONLY, &code));
        if (!opened.back())
            return ArchiveError::WriteFailed;
    }
    int code = ZIP_ER_OK;
    ZipHandle zip(zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!zip)
        return ArchiveError::WriteFailed;
    for (std::size_t file = 0; file < files.size(); ++file) {
        const auto [part, index] = place[file];
        // Encrypted data copied as it is: the entry keeps its salt, keys, code and CRC, and is not deflated
        // again. A file too small to copy is read and encrypted here.
        zip_source_t* source = part == kNoPart
                                   ? zip_source_file(zip.get(), files[file].c_str(), 0, -1)
                                   : zip_source_zip(zip.get(), opened[part].get(), index, ZIP_FL_ENCRYPTED, 0, 0);
        if (!source)
            return ArchiveError::WriteFailed;
        const zip_int64_t added = zip_file_add(zip.get(), files[file].filename().c_str(), source, 0);
        if (added < 0) {
            zip_source_free(source);
            return ArchiveError::WriteFailed;
        }
        const auto i = static_cast<zip_uint64_t>(added);
        // For a copy, the same method and no new password: libzip then writes the entry's bytes unchanged.
        if (zip_set_file_compression(zip.get(), i, ZIP_CM_DEFLATE, 1) != 0 ||
            zip_file_set_encryption(zip.get(), i, ZIP_EM_AES_256, part == kNoPart ? secret.c_str() : nullptr) != 0)
            return ArchiveError::WriteFailed;
    }
    if (zip_close(zip.get()) != 0) {
        zip.reset();
        fs::remove(path, ec);
        return ArchiveError::WriteFailed;
    }
    zip.release();
    return ArchiveError::None;
}

/** The archive written in parts, or, when anything keeps the parts from being written or joined, whole on one thread. */
ArchiveError CompressInParts(const std::vector<fs::path>& files, const fs::path& path, const std::string& secret,
                             const fs::path& target)
{
    const std::optional<ArchiveError> inParts = WriteInParts(files, path, secret, target);
    if (inParts == ArchiveError::None)
        return ArchiveError::None;
    // A save must not fail where one thread would have written it: the parts are only a way to be faster.
    std::error_code ec;
    if (inParts)
        fs::remove(path, ec);
    std::vector<std::size_t> all(files.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return WriteArchive(files, all, path, secret);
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
    const std::string secret(password);
    const ArchiveError error = CompressInParts(files, temp, secret, target);
    if (error != ArchiveError::None)
        return error;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return ArchiveError::WriteFailed;
    }
    return ArchiveError::None;
}

} // namespace zolv
