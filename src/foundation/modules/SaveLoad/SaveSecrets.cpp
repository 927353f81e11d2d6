#include "foundation/modules/SaveLoad/SaveSecrets.h"

#include "engine/io/Settings.h"
#include "engine/math/HexDigit.h"
#include "foundation/modules/Encryption/Digests.h"

#include <openssl/rand.h>

#include <array>

namespace Orvane::Modules::SaveLoad {

namespace {

template <std::size_t N>
std::array<std::uint8_t, N> RandomBytes() {
    std::array<std::uint8_t, N> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(N)) != 1) {
        throw std::runtime_error("The system's random source gave no bytes");
    }
    return bytes;
}

}  // namespace

std::optional<AdvancedEncryption::SaveSalt> SaveSecrets::ParseSalt(std::string_view hex) {
    AdvancedEncryption::SaveSalt salt{};
    if (hex.size() != salt.size() * 2) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < salt.size(); ++i) {
        const int high = Engine::HexDigitValue(hex[2 * i]);
        const int low = Engine::HexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        salt[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return salt;
}

std::string SaveSecrets::SaltText(const AdvancedEncryption::SaveSalt& salt) {
    return Crypto::Digests::ToHex(salt, false);
}

std::string SaveSecrets::WithoutMarkers(std::string_view stored) {
    std::string password;
    password.reserve(stored.size());
    for (const char c : stored) {
        if (c != '^') {
            password.push_back(c);
        }
    }
    return password;
}

std::optional<SaveSecrets> SaveSecrets::ReadSettings() {
    const auto password = Engine::Settings::Find(kPasswordSetting);
    const auto saltText = Engine::Settings::Find(kSaltSetting);
    if (!password || !saltText) {
        return std::nullopt;
    }
    const auto salt = ParseSalt(*saltText);
    if (!salt) {
        return std::nullopt;
    }
    return SaveSecrets{WithoutMarkers(*password), *salt};
}

SaveSecrets SaveSecrets::FromSettings() {
    SaveSecrets secrets;
    if (const auto saltText = Engine::Settings::Find(kSaltSetting)) {
        const auto salt = ParseSalt(*saltText);
        if (!salt) {
            throw std::invalid_argument(std::string("The setting \"") + kSaltSetting + "\" in " +
                                        Engine::Settings::File().string() +
                                        " is not 16 hex digits; the saves cannot be read "
                                        "without the salt they were made with.");
        }
        secrets.salt = *salt;
    } else {
        secrets.salt = RandomBytes<8>();
        Engine::Settings::SetString(kSaltSetting, SaltText(secrets.salt));
    }
    if (const auto password = Engine::Settings::Find(kPasswordSetting)) {
        secrets.password = WithoutMarkers(*password);
    } else {
        secrets.password = Crypto::Digests::ToHex(RandomBytes<16>(), false);
        Engine::Settings::SetString(kPasswordSetting, secrets.password);
    }
    return secrets;
}

}  // namespace Orvane::Modules::SaveLoad
