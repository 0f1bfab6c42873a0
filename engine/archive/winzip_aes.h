// winzip_aes.h: WinZip AES entries read from their raw bytes: key derivation, authentication, decryption.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace zolv {

/** The bytes of PBKDF2 with HMAC-SHA1 of password and salt, for length bytes (at most 66 here). */
void Pbkdf2HmacSha1(std::string_view password, const std::uint8_t* salt, std::size_t saltSize, int iterations,
                    std::uint8_t* out, std::size_t length);

/**
 * Decrypts the data of one WinZip AES entry (AES-128, -192 or -256 in counter
 * mode, authenticated by HMAC-SHA1) as its raw bytes arrive: the salt and the
 * password verifier first, then the encrypted data in pieces of any size,
 * then the 10-byte authentication code. Not for sharing between threads.
 */
class WinZipAesReader {
public:
    /** Key size 16, 24 or 32 bytes. */
    explicit WinZipAesReader(std::size_t keySize);
    ~WinZipAesReader();
    WinZipAesReader(const WinZipAesReader&) = delete;
    WinZipAesReader& operator=(const WinZipAesReader&) = delete;

    /** The salt and the password verifier: the bytes that open an entry's raw data. */
    std::size_t HeaderSize() const { return SaltSize() + kVerifierSize; }
    static constexpr std::size_t kCodeSize = 10;

    /**
     * Derives the keys from the password and the header; false when the
     * password does not give the entry's verifier (or the cipher cannot be set up).
     */
    bool Begin(std::string_view password, const std::uint8_t* header);
    /** Authenticates and decrypts the next size bytes of the encrypted data in place. */
    void Decrypt(std::uint8_t* data, std::size_t size);
    /** True when code is the authentication code of all the data decrypted. */
    bool Authentic(const std::uint8_t* code);

private:
    static constexpr std::size_t kVerifierSize = 2;
    /** Counter blocks encrypted at once: the cipher runs fastest on many blocks. */
    static constexpr std::size_t kBatchBlocks = 256;

    /** Half the key: 8, 12 or 16 bytes. */
    std::size_t SaltSize() const { return m_keySize / 2; }
    void NextKeyStream();

    std::size_t m_keySize;
    struct Cipher;
    std::unique_ptr<Cipher> m_cipher;
    std::uint64_t m_counter = 0;
    std::array<std::uint8_t, kBatchBlocks * 16> m_keyStream{};
    std::size_t m_keyStreamUsed = 0;
};

} // namespace zolv
