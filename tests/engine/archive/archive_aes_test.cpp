// archive_aes_test.cpp: AES entries of every key size and kind expand as written, and every damage to one is refused.
#include "engine/archive/archive.h"
#include "engine/archive/winzip_aes.h"
#include "engine/common/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_maker.h"

#include <zip.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zolv {
namespace {

namespace fs = std::filesystem;

// Checks the key derivation against known answers, then expands AES archives, first intact and
// then damaged. TableLike makes repeatable data, WriteZip packs it under the password, and
// ExpandArchive writes it to PData, where it is compared with the original. For most damage cases
// the package is read back, changed at a place found through the header helpers, and written again
// before expanding. Each of these must give the listed error and leave the whole temporary folder
// unchanged.
const std::string kPassword = "table-pw";

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    // Room for two hex digits and the closing null that snprintf writes.
    char two[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(two, sizeof two, "%02x", byte);
        text += two;
    }
    return text;
}

TEST(WinZipAesTest, KeyDerivationGivesTheKnownAnswers)
{
    const struct {
        // The case with null bytes passes its lengths, 9 and 5, because a string built from the
        // bare literal would stop at the first null.
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        // Null where no known answer is given; that case is compared with a shorter derivation
        // instead.
        const char* expected;
    } cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
        // A key longer than SHA-1's block is hashed first.
        {std::string(70, 'k'), "salt", 3, 66, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.substr(0, 10) + " " + std::to_string(c.iterations));
        std::vector<std::uint8_t> out(c.length);
        Pbkdf2HmacSha1(c.password, reinterpret_cast<const std::uint8_t*>(c.salt.data()), c.salt.size(), c.iterations,
                       out.data(), out.size());
        if (c.expected) {
            EXPECT_EQ(Hex(out), c.expected);
        } else {
            // The first 20 bytes do not depend on how many follow.
            std::vector<std::uint8_t> first(20);
            // PBKDF2 builds its output from separate 20-byte blocks. The 66 bytes above take three
            // whole blocks and 6 bytes of a fourth, and the first block must equal what a request
            // for 20 bytes gives.
            Pbkdf2HmacSha1(c.password, reinterpret_cast<const std::uint8_t*>(c.salt.data()), c.salt.size(),
                           c.iterations, first.data(), first.size());
            EXPECT_EQ(Hex(std::vector<std::uint8_t>(out.begin(), out.begin() + 20)), Hex(first));
        }
    }
}

/** Data of the given size that deflates only somewhat, as table files do. */
std::string TableLike(std::size_t size, unsigned seed)
{
    std::string data(size, '\0');
    // Unsigned arithmetic wraps around by definition, so a seed gives the same bytes in each run.
    unsigned state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // About one byte in three comes from the generator and the others repeat seven letters.
        // Only bits from 16 up are used, because the low bits of such a generator repeat after
        // short periods.
        data[i] = (state >> 16) % 3 == 0 ? static_cast<char>(state >> 24) : static_cast<char>('a' + i % 7);
    }
    return data;
}

// Reads the low byte first, so the bytes 34 12 give 0x1234. The casts through unsigned char keep a
// byte of 0x80 or more from turning negative and setting the upper bits.
std::uint32_t Get16(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1]))
                                                       << 8;
}

std::uint32_t Get32(const std::string& bytes, std::size_t at)
{
    // The sum binds tighter than the shift, and the shift tighter than the "or", so only the upper
    // half moves by 16.
    return Get16(bytes, at) | Get16(bytes, at + 2) << 16;
}

/** Where the first entry's raw data (salt, verifier, encrypted data, code) lies in the archive's bytes. */
struct RawData {
    std::size_t begin = 0;
    std::size_t size = 0;
};

RawData FirstEntryData(const std::string& bytes)
{
    // A local header has 30 fixed bytes, with the name length at 26 and the extra field length at
    // 28, and the data follows both. The compressed size at 18 counts salt, verifier and code too.
    // This works only for an entry at the very start of the archive.
    const std::size_t begin = 30 + Get16(bytes, 26) + Get16(bytes, 28);
    return {begin, Get32(bytes, 18)};
}

/** Sets a 32-bit field of the first local header and of the first central header, at their own offsets. */
void PatchBothHeaders(std::string& bytes, std::size_t localAt, std::size_t centralAt, std::uint32_t value)
{
    // Central headers come after the entries' data, so the first such signature is the first
    // entry's, provided the data before it doesn't hold the same four bytes.
    const std::size_t central = bytes.find("PK\1\2");
    for (const std::size_t at : {localAt, central + centralAt}) {
        // Zip fields are little-endian, so the lowest byte is written first.
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

class ArchiveAesTest : public ::testing::Test {
protected:
    // Expanding needs a target folder that already exists.
    ArchiveAesTest() { fs::create_directory(PData()); }

    fs::path PData() const { return m_root / "PData"; }
    fs::path Package() const { return m_root / "game.zvg"; }

    test::TempDir m_root;
};

TEST_F(ArchiveAesTest, EntriesOfEveryKeySizeAndKindExpandAsWritten)
{
    std::vector<test::ZipEntry> entries;
    int n = 0;
    for (const zip_uint16_t method : {ZIP_EM_AES_128, ZIP_EM_AES_192, ZIP_EM_AES_256}) {
        for (const bool deflated : {true, false}) {
            // Sizes around the cipher's 16-byte blocks, its batches of 4 KB and the 64 KB pieces read at once.
            for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 4095u, 4096u, 4097u, 65536u, 65553u, 300001u}) {
                // The counter gives each of the 3 x 2 x 11 = 66 entries its own name and its own
                // seed, so contents swapped between entries would show.
                entries.push_back({"E" + std::to_string(n) + ".DAT", TableLike(size, static_cast<unsigned>(n)), true,
                                   deflated, method});
                ++n;
            }
        }
    }
    ASSERT_TRUE(test::WriteZip(Package(), entries, kPassword));
    ASSERT_EQ(ExpandArchive(Package(), PData(), kPassword), ArchiveError::None);
    for (const test::ZipEntry& entry : entries)
        EXPECT_EQ(ReadWholeFile(PData() / entry.name).value(), entry.data) << entry.name;
    // Counts the whole tree, so a leftover staging folder or stray file fails here too.
    EXPECT_EQ(test::TreeContents(PData()).size(), entries.size());
}

// Each case damages a one-entry archive that otherwise expands; the tree around the target stays as it was.
TEST_F(ArchiveAesTest, EveryDamageToAnEntryIsRefused)
{
    const std::string data = TableLike(20000, 7);
    using Damage = std::function<void(std::string&)>;
    // Counts back from the entry's last raw byte. The authentication code takes the last 10 bytes,
    // so 0 hits the code and 10 hits the last byte of encrypted data. The inner function copies
    // the offset because it runs after this call has ended.
    const auto flip = [](std::size_t fromEnd) {
        return [fromEnd](std::string& bytes) {
            const RawData raw = FirstEntryData(bytes);
            char& byte = bytes[raw.begin + raw.size - 1 - fromEnd];
            byte = static_cast<char>(byte ^ 0x01);
        };
    };
    // The last two cases change only the declared size. With 20001 the data ends one byte short,
    // which is a read failure; with 19999 it would run past the declared size, which counts as too
    // large.
    const struct {
        const char* label;
        zip_uint16_t method;
        bool deflated;
        // Null where the package stays intact and only the password is wrong.
        Damage damage;
        std::string password;
        ArchiveError error;
    } cases[] = {
        {"another password", ZIP_EM_AES_256, true, nullptr, "other", ArchiveError::WrongPassword},
        {"another password, 128-bit key", ZIP_EM_AES_128, false, nullptr, "other", ArchiveError::WrongPassword},
        {"no password", ZIP_EM_AES_256, true, nullptr, "", ArchiveError::WrongPassword},
        {"the verifier", ZIP_EM_AES_192, true,
         [](std::string& bytes) {
             const RawData raw = FirstEntryData(bytes);
             // With a 192-bit key the salt takes 12 bytes, so offset 12 is the first verifier
             // byte. A changed verifier can't be told from a wrong password, hence the expected
             // error.
             bytes[raw.begin + 12] = static_cast<char>(bytes[raw.begin + 12] ^ 0x10);
         },
         kPassword, ArchiveError::WrongPassword},
        {"the authentication code", ZIP_EM_AES_256, true, flip(0), kPassword, ArchiveError::ReadFailed},
        {"stored data", ZIP_EM_AES_256, false, flip(5000), kPassword, ArchiveError::ReadFailed},
        {"deflated data", ZIP_EM_AES_128, true, flip(3000), kPassword, ArchiveError::ReadFailed},
        {"the last data byte", ZIP_EM_AES_256, false, flip(10), kPassword, ArchiveError::ReadFailed},
        {"the CRC", ZIP_EM_AES_256, true,
         [&](std::string& bytes) { PatchBothHeaders(bytes, 14, 16, Get32(bytes, 14) ^ 0x00010000u); }, kPassword,
         ArchiveError::ReadFailed},
        {"a size larger than the data", ZIP_EM_AES_256, true,
         [&](std::string& bytes) { test::PatchDeclaredSizes(bytes, static_cast<std::uint32_t>(data.size() + 1)); },
         kPassword, ArchiveError::ReadFailed},
        {"a size smaller than the data", ZIP_EM_AES_256, false,
         [&](std::string& bytes) { test::PatchDeclaredSizes(bytes, static_cast<std::uint32_t>(data.size() - 1)); },
         kPassword, ArchiveError::TooLarge},
    };
    // An older file of the same name would reveal a refused expansion that had already replaced
    // it.
    test::WriteTextFile(PData() / "A.DAT", "old a");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(test::WriteZip(Package(), {{"A.DAT", data, true, c.deflated, c.method}}, kPassword));
        if (c.damage) {
            std::string bytes = ReadWholeFile(Package()).value();
            c.damage(bytes);
            test::WriteBytes(Package(), bytes);
        }
        // Taken after the damaged package is written, so that any difference comes from
        // ExpandArchive.
        const auto before = test::TreeContents(m_root.Path());
        EXPECT_EQ(ExpandArchive(Package(), PData(), c.password), c.error);
        EXPECT_EQ(test::TreeContents(m_root.Path()), before);
    }
}

} // namespace
} // namespace zolv
