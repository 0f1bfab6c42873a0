// winzip_aes.cpp: WinZip AES decryption on OpenSSL: the block cipher through EVP, SHA-1 through its own calls.
//
// SHA-1's own calls are deprecated in OpenSSL 3 in favour of EVP, but cost a fraction of EVP's per call, and
// deriving an entry's keys takes 4,000 of them on 20-byte messages.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "engine/archive/winzip_aes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>

namespace zolv {

namespace {

// HMAC pads or hashes its key to exactly this many bytes, the input block size of SHA-1.
constexpr std::size_t kShaBlock = 64;
constexpr std::size_t kShaSize = SHA_DIGEST_LENGTH;
constexpr int kIterations = 1000;

/** HMAC-SHA1 with the key's padded states kept, so that each message costs only its own blocks. */
class HmacSha1 {
public:
    // Hashes the two padded keys once and keeps the resulting states. Each pad fills one whole
    // SHA-1 block, so a later message starts from a copied state and skips two block computations.
    // It must run before the first Update, and it also discards any message in progress.
    void SetKey(const std::uint8_t* key, std::size_t size)
    {
        std::array<std::uint8_t, kShaBlock> block{};
        // A key over 64 bytes is replaced by its 20-byte hash. Either way the rest of the block
        // stays zero, as HMAC requires.
        if (size > kShaBlock)
            SHA1(key, size, block.data());
        else
            std::copy_n(key, size, block.begin());
        std::array<std::uint8_t, kShaBlock> inner;
        std::array<std::uint8_t, kShaBlock> outer;
        for (std::size_t i = 0; i < kShaBlock; ++i) {
            inner[i] = static_cast<std::uint8_t>(block[i] ^ 0x36);
            outer[i] = static_cast<std::uint8_t>(block[i] ^ 0x5C);
        }
        SHA1_Init(&m_innerStart);
        SHA1_Update(&m_innerStart, inner.data(), inner.size());
        SHA1_Init(&m_outerStart);
        SHA1_Update(&m_outerStart, outer.data(), outer.size());
        OPENSSL_cleanse(block.data(), block.size());
        OPENSSL_cleanse(inner.data(), inner.size());
        OPENSSL_cleanse(outer.data(), outer.size());
        Restart();
    }
    void Restart() { m_inner = m_innerStart; }
    void Update(const std::uint8_t* data, std::size_t size) { SHA1_Update(&m_inner, data, size); }
    /** The code of what was given since the last restart; the next message starts afresh. */
    void Final(std::uint8_t* code)
    {
        // The inner digest passes through the caller's buffer before the outer hash replaces it,
        // so code needs room for all 20 bytes even if fewer are used.
        SHA1_Final(code, &m_inner);
        SHA_CTX outer = m_outerStart;
        SHA1_Update(&outer, code, kShaSize);
        SHA1_Final(code, &outer);
        Restart();
    }
    ~HmacSha1()
    {
        OPENSSL_cleanse(&m_innerStart, sizeof m_innerStart);
        OPENSSL_cleanse(&m_outerStart, sizeof m_outerStart);
        OPENSSL_cleanse(&m_inner, sizeof m_inner);
    }

private:
    SHA_CTX m_innerStart{};
    SHA_CTX m_outerStart{};
    SHA_CTX m_inner{};
};

// Takes the key size in bytes; null for an unsupported size is what makes Begin fail.
const EVP_CIPHER* EcbCipher(std::size_t keySize)
{
    switch (keySize) {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        return nullptr;
    }
}

} // namespace

// Fills out in pieces of up to 20 bytes, each the XOR of a chain of HMACs keyed by the password. A
// length of 66 takes four rounds, giving 20, 20, 20 and 6 bytes; a length of zero writes nothing.
void Pbkdf2HmacSha1(std::string_view password, const std::uint8_t* salt, std::size_t saltSize, int iterations,
                    std::uint8_t* out, std::size_t length)
{
    HmacSha1 hmac;
    hmac.SetKey(reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
    for (std::uint32_t block = 1; length > 0; ++block) {
        // The block number is big-endian and counts from 1, unlike the little-endian counter of
        // the cipher.
        const std::uint8_t index[4] = {static_cast<std::uint8_t>(block >> 24), static_cast<std::uint8_t>(block >> 16),
                                       static_cast<std::uint8_t>(block >> 8), static_cast<std::uint8_t>(block)};
        std::array<std::uint8_t, kShaSize> u;
        hmac.Update(salt, saltSize);
        hmac.Update(index, sizeof index);
        hmac.Final(u.data());
        std::array<std::uint8_t, kShaSize> sum = u;
        // Starts at 1 because the HMAC over salt and index was the first iteration. Using u as
        // both input and output works since Update absorbs it before Final overwrites it.
        for (int i = 1; i < iterations; ++i) {
            hmac.Update(u.data(), u.size());
            hmac.Final(u.data());
            for (std::size_t k = 0; k < kShaSize; ++k)
                sum[k] ^= u[k];
        }
        const std::size_t take = std::min(length, kShaSize);
        std::copy_n(sum.begin(), take, out);
        out += take;
        length -= take;
        OPENSSL_cleanse(u.data(), u.size());
        OPENSSL_cleanse(sum.data(), sum.size());
    }
}

struct WinZipAesReader::Cipher {
    ~Cipher() { EVP_CIPHER_CTX_free(context); }
    // May be null if the allocation fails; Begin checks for that before using it.
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    HmacSha1 mac;
};

// Accepts any key size; an unsupported one shows up only when Begin returns false.
WinZipAesReader::WinZipAesReader(std::size_t keySize) : m_keySize(keySize), m_cipher(std::make_unique<Cipher>()) {}

WinZipAesReader::~WinZipAesReader()
{
    OPENSSL_cleanse(m_keyStream.data(), m_keyStream.size());
}

// Expects header to hold the salt followed by the password verifier. False can mean a wrong
// password, an unsupported key size or a cipher setup failure. The verifier is short enough for a
// wrong password to match by chance, so true does not replace the check in Authentic.
bool WinZipAesReader::Begin(std::string_view password, const std::uint8_t* header)
{
    const EVP_CIPHER* cipher = EcbCipher(m_keySize);
    if (cipher == nullptr || m_cipher->context == nullptr)
        return false;
    // The cipher key, the authentication key and the verifier, in that order.
    std::array<std::uint8_t, 2 * 32 + kVerifierSize> keys{};
    // With a 32-byte key, bytes 0 to 31 are the cipher key, 32 to 63 the authentication key, and
    // the verifier starts at 64.
    const std::size_t length = 2 * m_keySize + kVerifierSize;
    Pbkdf2HmacSha1(password, header, SaltSize(), kIterations, keys.data(), length);
    const bool verified = std::memcmp(keys.data() + 2 * m_keySize, header + SaltSize(), kVerifierSize) == 0;
    bool ready = false;
    if (verified) {
        // Set up for encryption although the reader decrypts: counter mode encrypts counters and
        // XORs the result with the data, the same in both directions.
        ready = EVP_EncryptInit_ex(m_cipher->context, cipher, nullptr, keys.data(), nullptr) == 1 &&
                EVP_CIPHER_CTX_set_padding(m_cipher->context, 0) == 1;
        m_cipher->mac.SetKey(keys.data() + m_keySize, m_keySize);
    }
    OPENSSL_cleanse(keys.data(), keys.size());
    m_counter = 0;
    // Marks the buffer as used up, so the first Decrypt generates key stream from counter 1 and
    // nothing is left over from an earlier entry.
    m_keyStreamUsed = m_keyStream.size();
    return verified && ready;
}

void WinZipAesReader::NextKeyStream()
{
    // Counter mode with a little-endian block counter from 1: the key stream is the counters encrypted.
    for (std::size_t block = 0; block < kBatchBlocks; ++block) {
        std::uint64_t counter = ++m_counter;
        std::uint8_t* bytes = m_keyStream.data() + block * 16;
        for (std::size_t i = 0; i < 8; ++i, counter >>= 8)
            bytes[i] = static_cast<std::uint8_t>(counter);
        // The previous batch was encrypted in place, so the upper half of each block still holds
        // old key stream and must be zeroed again.
        std::fill_n(bytes + 8, 8, std::uint8_t{0});
    }
    int written = 0;
    EVP_EncryptUpdate(m_cipher->context, m_keyStream.data(), &written, m_keyStream.data(),
                      static_cast<int>(m_keyStream.size()));
    m_keyStreamUsed = 0;
}

// Works in place on pieces of any size, which must come in stored order. Unused key stream carries
// over: two calls of 10 bytes use its bytes 0 to 9, then 10 to 19.
void WinZipAesReader::Decrypt(std::uint8_t* data, std::size_t size)
{
    // The authentication code covers the encrypted bytes, so they must be hashed before the XOR
    // below changes them.
    m_cipher->mac.Update(data, size);
    while (size > 0) {
        if (m_keyStreamUsed == m_keyStream.size())
            NextKeyStream();
        const std::size_t take = std::min(size, m_keyStream.size() - m_keyStreamUsed);
        const std::uint8_t* key = m_keyStream.data() + m_keyStreamUsed;
        for (std::size_t i = 0; i < take; ++i)
            data[i] ^= key[i];
        data += take;
        size -= take;
        m_keyStreamUsed += take;
    }
}

// Call once, after all of the entry's data has gone through Decrypt: Final restarts the HMAC, so a
// second call would compare against the code of an empty message. Only the first kCodeSize bytes
// of the digest count.
bool WinZipAesReader::Authentic(const std::uint8_t* code)
{
    std::array<std::uint8_t, kShaSize> full;
    m_cipher->mac.Final(full.data());
    return CRYPTO_memcmp(full.data(), code, kCodeSize) == 0;
}

} // namespace zolv
