/*
 * Encrypts and decrypts texts and files with OpenSSL under a key derived from a password. The work
 * ends up in Run, which gets key and IV from Derive and feeds its input through one cipher
 * context. Text calls add a random prefix, optionally compress, and wrap the result in Base64;
 * decryption undoes these steps in reverse. File calls hash the password in the same way but work
 * on raw bytes without prefix, compression or Base64. Derived keys sit in a cache shared by all
 * cryptors, guarded by a mutex and emptied on reset.
 */
#include "foundation/modules/Encryption/AESCryptor.h"

#include "engine/reset/ResetList.h"
#include "foundation/modules/Encryption/Base64.h"
#include "foundation/modules/Encryption/Compressor.h"
#include "foundation/modules/Encryption/Digests.h"
#include "foundation/modules/Encryption/EncryptionException.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <mutex>

namespace Orvane::Modules::AdvancedEncryption::Cryptors {

namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Only reinterprets the characters without copying, so the text must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        throw EncryptionException("Cannot open the file '" + filePath + "'");
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw EncryptionException("Cannot read the file '" + filePath + "'");
    }
    return bytes;
}

/// One key derivation (PBKDF2, the costly part of a call) per password and salt for the run: the
/// save encrypts with one password all run long, from the main thread and the save's writer.
struct DerivedKey {
    AESCryptor::Salt salt{};
    std::vector<std::uint8_t> passwordBytes;
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};

    DerivedKey() = default;
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;
    // When the vector grows, moving an entry copies its key and IV arrays; the destructor of the
    // moved-from entry then wipes the old ones.
    DerivedKey(DerivedKey&&) noexcept = default;
    DerivedKey& operator=(DerivedKey&&) noexcept = default;
    ~DerivedKey() {
        // OPENSSL_cleanse is used because a plain memset on a dying object may be optimized away.
        OPENSSL_cleanse(key.data(), key.size());
        OPENSSL_cleanse(iv.data(), iv.size());
        if (!passwordBytes.empty()) {
            OPENSSL_cleanse(passwordBytes.data(), passwordBytes.size());
        }
    }
};

// Hold the mutex for every access to entries, including reads, because another thread may be
// adding one and moving the storage.
struct DerivedKeys {
    std::mutex mutex;
    std::vector<DerivedKey> entries;
};

DerivedKeys& Keys() {
    static DerivedKeys keys;
    return keys;
}

// A torn-down game forgets its keys with everything else.
const Engine::JoinReset joined([] {
    DerivedKeys& keys = Keys();
    std::lock_guard lock(keys.mutex);
    keys.entries.clear();
});

}  // namespace

AESCryptor::AESCryptor(const Salt& salt) : salt(salt) {}

AESCryptor::~AESCryptor() = default;

std::array<std::uint8_t, 8> AESCryptor::GetRandomBytes() {
    std::array<std::uint8_t, 8> bytes{};
    // RAND_bytes reports success only with 1, so any other result is treated as failure and the
    // zeroed array is not returned.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw EncryptionException("The system's random source gave no bytes");
    }
    return bytes;
}

void AESCryptor::Derive(std::span<const std::uint8_t> passwordBytes,
                        std::array<std::uint8_t, 32>& key, std::array<std::uint8_t, 16>& iv) const {
    DerivedKeys& keys = Keys();
    // The lock is held through the derivation as well, so two threads asking for the same password
    // and salt derive once; the second waits and finds the entry.
    std::lock_guard lock(keys.mutex);
    const auto known = std::find_if(keys.entries.begin(), keys.entries.end(), [&](const auto& e) {
        // Salt and password must both match. The four-iterator form of std::equal also compares
        // lengths, so a password that merely begins with another one does not match it.
        return e.salt == salt && std::equal(e.passwordBytes.begin(), e.passwordBytes.end(),
                                            passwordBytes.begin(), passwordBytes.end());
    });
    if (known != keys.entries.end()) {
        key = known->key;
        iv = known->iv;
        return;
    }
    std::array<std::uint8_t, 48> derived{};
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(passwordBytes.data()),
                          static_cast<int>(passwordBytes.size()), salt.data(),
                          static_cast<int>(salt.size()), kIterations, EVP_sha1(),
                          static_cast<int>(derived.size()), derived.data()) != 1) {
        throw EncryptionException("Key derivation failed");
    }
    // The entry is added only after the derivation succeeded, so a failure leaves nothing in the
    // cache.
    DerivedKey& entry = keys.entries.emplace_back();
    entry.salt = salt;
    entry.passwordBytes.assign(passwordBytes.begin(), passwordBytes.end());
    std::copy_n(derived.begin(), 32, entry.key.begin());
    std::copy_n(derived.begin() + 32, 16, entry.iv.begin());
    OPENSSL_cleanse(derived.data(), derived.size());
    // Key and IV are handed out as copies, since the entry may move or be cleared once the lock is
    // released.
    key = entry.key;
    iv = entry.iv;
}

std::vector<std::uint8_t> AESCryptor::Run(
    std::initializer_list<std::span<const std::uint8_t>> parts,
    std::span<const std::uint8_t> passwordBytes, bool encrypt) const {
    std::size_t size = 0;
    for (const auto part : parts) {
        size += part.size();
    }
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};
    Derive(passwordBytes, key, iv);

    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        OPENSSL_cleanse(key.data(), key.size());
        throw EncryptionException("Cipher set-up failed");
    }
    // The context has taken in the key during set-up, so the local copy can be wiped before any
    // data is processed.
    OPENSSL_cleanse(key.data(), key.size());
    // Padding makes cipher text at least one 16-byte block long, and always whole blocks: 32 bytes
    // pass, while 0 or 20 are refused here.
    if (!encrypt && (size == 0 || size % 16 != 0)) {
        throw EncryptionException("Cipher text of " + std::to_string(size) +
                                  " bytes is not a whole number of blocks");
    }

    // The spare 16 bytes make room for padding, which adds a whole block when the input already
    // fills its last one: 16 bytes of plain text become 32.
    std::vector<std::uint8_t> out(size + 16);
    int written = 0;
    std::size_t total = 0;
    // EVP lengths are int: feed large inputs in slices.
    constexpr std::size_t kSlice = 1 << 30;
    // The context carries an incomplete block over from one part to the next. Encrypting an 8-byte
    // prefix and a 20-byte text writes 0 bytes, then 16, and the final call writes the last 16, so
    // total ends at 32.
    for (const auto input : parts) {
        for (std::size_t offset = 0; offset < input.size(); offset += kSlice) {
            const std::size_t n = std::min(kSlice, input.size() - offset);
            if (EVP_CipherUpdate(ctx.get(), out.data() + total, &written, input.data() + offset,
                                 static_cast<int>(n)) != 1) {
                throw EncryptionException("Cipher failed");
            }
            total += static_cast<std::size_t>(written);
        }
    }
    // When encrypting, this writes the padded last block; when decrypting, it checks the padding
    // and strips it. The buffer is therefore cut to total afterwards.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) {
        throw EncryptionException(encrypt ? "Cipher failed"
                                          : "Padding is invalid: wrong password or damaged data");
    }
    total += static_cast<std::size_t>(written);
    out.resize(total);
    return out;
}

// The password bytes go to the derivation as given; hashing a textual password first is left to
// the text and file calls.
std::vector<std::uint8_t> AESCryptor::Encrypt(std::span<const std::uint8_t> bytesToBeEncrypted,
                                              std::span<const std::uint8_t> passwordBytes) const {
    return Run({bytesToBeEncrypted}, passwordBytes, true);
}

std::vector<std::uint8_t> AESCryptor::Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted,
                                              std::span<const std::uint8_t> passwordBytes) const {
    return Run({bytesToBeDecrypted}, passwordBytes, false);
}

std::string AESCryptor::EncryptString(std::string_view text, std::string_view password,
                                      bool compressText) const {
    const auto passwordBytes = Crypto::Digests::Sha256(password);
    const auto prefix = GetRandomBytes();
    if (compressText) {
        // Compression comes before encryption because cipher text hardly compresses. The prefix
        // stays outside the packed data, so DecryptString must drop it before unpacking.
        const auto packed = Utils::Compressor::Compress(AsBytes(text));
        return Utils::Base64::Encode(Run({prefix, packed}, passwordBytes, true));
    }
    // The prefix goes to the cipher ahead of the text, so the text is not copied behind it.
    return Utils::Base64::Encode(Run({prefix, AsBytes(text)}, passwordBytes, true));
}

std::string AESCryptor::DecryptString(std::string_view text, std::string_view password,
                                      bool decompressText) const {
    const auto passwordBytes = Crypto::Digests::Sha256(password);
    const auto decrypted = Decrypt(Utils::Base64::Decode(text), passwordBytes);
    // This check must precede the unsigned subtraction below, which would wrap round for fewer
    // than 8 bytes. Exactly 8 bytes give an empty rest.
    if (decrypted.size() < kPrefixLength) {
        throw EncryptionException("Decrypted data is shorter than its random prefix");
    }
    const std::span<const std::uint8_t> rest(decrypted.data() + kPrefixLength,
                                             decrypted.size() - kPrefixLength);
    // EncryptString does not record whether it compressed, so the caller has to pass the same
    // choice here.
    if (decompressText) {
        const auto unpacked = Utils::Compressor::Decompress(rest);
        return {unpacked.begin(), unpacked.end()};
    }
    return {rest.begin(), rest.end()};
}

std::vector<std::uint8_t> AESCryptor::EncryptFile(const std::string& filePath,
                                                  std::string_view password) const {
    // The whole file is held in memory, and the temporary vector lives until Encrypt returns. The
    // result is raw cipher bytes for DecryptFile; DecryptString expects Base64 and a prefix.
    return Encrypt(ReadWholeFile(filePath), Crypto::Digests::Sha256(password));
}

std::vector<std::uint8_t> AESCryptor::DecryptFile(const std::string& filePath,
                                                  std::string_view password) const {
    return Decrypt(ReadWholeFile(filePath), Crypto::Digests::Sha256(password));
}

}  // namespace Orvane::Modules::AdvancedEncryption::Cryptors
