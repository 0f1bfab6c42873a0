// zip_maker.cpp: archive builders for tests, through libzip or byte by byte.
#include "tests/support/zip_maker.h"

#include <zip.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>

namespace zolv::test {

namespace {

// Builds ZIP archives in two ways and summarises folder trees for comparison. WriteZip leaves
// compression and encryption to libzip, while RawZip lays out each header itself and stores the
// data as it is, ignoring the entry's compression and encryption settings. PatchDeclaredSizes
// edits bytes laid out like RawZip's so that the declared sizes can differ from the data, and
// WriteBytes puts them on disk. The small helpers read and write numbers low byte first, as the
// ZIP format demands.
std::uint32_t Crc32(const std::string& data)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void Put16(std::string& out, std::uint32_t v)
{
    // Low byte first: 0x1234 is written as 34 12. Higher bits are dropped.
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void Set32(std::string& bytes, std::size_t at, std::uint32_t v)
{
    std::string le;
    Put32(le, v);
    // Four bytes replace four, so everything after them keeps its offset.
    bytes.replace(at, 4, le);
}

std::uint32_t Get32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    // Starts at the highest byte: 2C 01 00 00 gives 300. The cast keeps bytes from 0x80 up from
    // being sign-extended over the higher bits.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint32_t Get16(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

} // namespace

bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries,
              const std::string& password)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipEntry& entry : entries) {
        // The last argument 0 means libzip neither copies nor frees the data, so the entries must
        // stay alive until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, 0) : -1;
        if (index < 0) {
            // A source that was not added still belongs to the caller; once added, it belongs to
            // the archive.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // The password matters only for entries marked encrypted, and method 0 selects AES-256 for
        // them.
        if (zip_set_file_compression(archive, i, entry.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0 ||
            (entry.encrypted &&
             zip_file_set_encryption(archive, i, entry.method != 0 ? entry.method : ZIP_EM_AES_256,
                                     password.c_str()) != 0)) {
            zip_discard(archive);
            return false;
        }
    }
    // The archive is written here. When that fails the handle stays open, so it has to be
    // discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return true;
}

std::string RawZip(const std::vector<ZipEntry>& entries)
{
    std::string out;
    std::string central;
    for (const ZipEntry& entry : entries) {
        // Taken before the header is appended, because the directory must point at its start. A
        // first entry with a 5-byte name and 10 bytes of data takes 30 + 5 + 10 bytes, so the
        // second starts at 45.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = Crc32(entry.data);
        const auto size = static_cast<std::uint32_t>(entry.data.size());
        const auto nameLength = static_cast<std::uint32_t>(entry.name.size());

        Put32(out, 0x04034b50);
        Put16(out, 20); // version needed
        Put16(out, 0);  // flags
        Put16(out, 0);  // stored
        Put16(out, 0);  // time
        Put16(out, 0x21); // date 1980-01-01
        Put32(out, crc);
        // Compressed and uncompressed size are equal, as the data is stored.
        Put32(out, size);
        Put32(out, size);
        Put16(out, nameLength);
        Put16(out, 0);
        out += entry.name;
        out += entry.data;

        // Directory records gather in their own string, since they must follow the last entry in
        // the file.
        Put32(central, 0x02014b50);
        Put16(central, 20); // made by
        Put16(central, 20); // version needed
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0x21);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, nameLength);
        Put16(central, 0); // extra
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, 0); // external attributes
        Put32(central, offset);
        central += entry.name;
    }
    const auto centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // The count appears twice: entries on this disk and entries in total.
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

void PatchDeclaredSizes(std::string& zipBytes, std::uint32_t size)
{
    // Archives here carry no comment, so the end record is the last 22 bytes.
    const std::size_t end = zipBytes.size() - 22;
    // In the end record the total count is at offset 10 and the start of the directory at 16.
    const std::uint32_t count = Get16(zipBytes, end + 10);
    std::size_t at = Get32(zipBytes, end + 16);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Only the uncompressed size changes, in the directory record and in the local header it
        // points to. The compressed size and the data stay, so entries can still be located.
        Set32(zipBytes, at + 24, size);
        const std::size_t local = Get32(zipBytes, at + 42);
        Set32(zipBytes, local + 22, size);
        // A directory record has 46 fixed bytes, then name, extra field and comment: with a 5-byte
        // name alone, the next one is 51 bytes on.
        at += 46 + Get16(zipBytes, at + 28) + Get16(zipBytes, at + 30) + Get16(zipBytes, at + 32);
    }
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> TreeContents(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Paths relative to the root let trees in different folders compare equal.
        const std::string relative = fs::relative(entry.path(), root).string();
        if (entry.is_directory()) {
            tree[relative] = "<dir>";
        } else {
            // Size and hash keep a failing comparison readable.
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
            // std::hash is only sure to repeat within one run of the program, so these values suit
            // comparisons inside a test, not stored expectations.
            tree[relative] = std::to_string(bytes.size()) + " bytes #" +
                             std::to_string(std::hash<std::string>{}(bytes));
        }
    }
    return tree;
}

} // namespace zolv::test
