/*
 * Loads the save key from the settings, checks it and, where nothing would be lost, creates it.
 * CheckBeforeStart is meant to run before FromSettings: it turns the text from Problem into an
 * exception when a save exists, or replaces unusable values when none does. FromSettings then
 * reads each value or makes an unset one, while ReadSettings takes the same values without
 * writing. Salt text goes through ParseSalt and stored passwords through WithoutMarkers, so the
 * readers agree on what a setting means.
 */
#include "foundation/modules/SaveLoad/SaveSecrets.h"

#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/math/HexDigit.h"
#include "foundation/modules/Encryption/Digests.h"

#include <openssl/rand.h>

#include <array>

namespace Orvane::Modules::SaveLoad {

namespace {

template <std::size_t N>
std::array<std::uint8_t, N> RandomBytes() {
    std::array<std::uint8_t, N> bytes{};
    // RAND_bytes reports success only with 1. Throwing on anything else keeps the zero-filled
    // array from being returned as key material.
    if (RAND_bytes(bytes.data(), static_cast<int>(N)) != 1) {
        throw std::runtime_error("The system's random source gave no bytes");
    }
    return bytes;
}

}  // namespace

// Accepts exactly two digits per salt byte, with no prefix, spaces or shorter forms. A single bad
// digit rejects the whole text, so a partly filled salt is never returned.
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
        // The first digit of a pair is the high half: "27" gives 2 * 16 + 7 = 39.
        salt[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return salt;
}

std::string SaveSecrets::SaltText(const AdvancedEncryption::SaveSalt& salt) {
    return Crypto::Digests::ToHex(salt, false);
}

// Drops the marker wherever it stands, not just at the ends: "^ab^c^" becomes "abc".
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
    // A missing setting and one that is not a text end the same way here; Problem is what tells
    // them apart.
    if (!password || !saltText) {
        return std::nullopt;
    }
    const auto salt = ParseSalt(*saltText);
    if (!salt) {
        return std::nullopt;
    }
    return SaveSecrets{WithoutMarkers(*password), *salt};
}

// Reports only the first obstacle, looking at the password before the salt. Has separates an
// absent setting from one that is present but that Find cannot give as text.
std::string SaveSecrets::Problem() {
    auto quoted = [](const char* key) { return std::string("the setting \"") + key + "\""; };
    for (const char* key : {kPasswordSetting, kSaltSetting}) {
        if (!Engine::Settings::Has(key)) {
            return quoted(key) + " is missing";
        }
        if (!Engine::Settings::Find(key)) {
            return quoted(key) + " is not a text";
        }
    }
    // The loop has returned unless Find gave a text for both settings, so the dereference relies
    // on it having run first.
    if (!ParseSalt(*Engine::Settings::Find(kSaltSetting))) {
        return quoted(kSaltSetting) + " is not 16 hex digits";
    }
    return {};
}

void SaveSecrets::CheckBeforeStart(std::span<const std::filesystem::path> copies) {
    const std::string problem = Problem();
    if (problem.empty()) {
        return;
    }
    // One existing copy is enough to refuse the start, and this must come before the replacements
    // below, since a new key could not read that copy.
    for (const auto& copy : copies) {
        if (Engine::Files::Exists(copy)) {
            throw SaveKeyException(
                "the save " + copy.string() + " cannot be read: " + problem + " in " +
                Engine::Settings::File().string() + ". Put back the \"" + kPasswordSetting +
                "\" and \"" + kSaltSetting +
                "\" the save was made with (no file was changed), or move the save away to "
                "begin a new game.");
        }
    }
    // No save to lock out: a value that is set but cannot be used gives way to a new one. One
    // that is not set at all is made when the store first asks for it, as on any first start.
    const bool badPassword =
        Engine::Settings::Has(kPasswordSetting) && !Engine::Settings::Find(kPasswordSetting);
    const auto saltText = Engine::Settings::Find(kSaltSetting);
    const bool badSalt =
        Engine::Settings::Has(kSaltSetting) && (!saltText || !ParseSalt(*saltText));
    // Reached with a problem but nothing to replace when the settings are merely unset;
    // FromSettings fills those in.
    if (!badPassword && !badSalt) {
        return;
    }
    Engine::Log::Warning("There is no save yet and " + problem + " in " +
                         Engine::Settings::File().string() + "; a new save key is made.");
    if (badPassword) {
        // 16 random bytes become a password of 32 hex characters.
        Engine::Settings::SetString(kPasswordSetting,
                                    Crypto::Digests::ToHex(RandomBytes<16>(), false));
    }
    if (badSalt) {
        Engine::Settings::SetString(kSaltSetting, SaltText(RandomBytes<8>()));
    }
}

SaveSecrets SaveSecrets::FromSettings() {
    // Only a key that is not set at all is made here. One that is set but cannot be used is
    // refused and left as it is: a new key would lock the player out of every save made with
    // the old one.
    SaveSecrets secrets;
    if (Engine::Settings::Has(kSaltSetting)) {
        const auto saltText = Engine::Settings::Find(kSaltSetting);
        const auto salt = saltText ? ParseSalt(*saltText) : std::nullopt;
        if (!salt) {
            throw std::invalid_argument(std::string("The setting \"") + kSaltSetting + "\" in " +
                                        Engine::Settings::File().string() +
                                        " is not 16 hex digits; the saves cannot be read "
                                        "without the salt they were made with.");
        }
        secrets.salt = *salt;
    } else {
        secrets.salt = RandomBytes<8>();
        // Stored at once, because the next start must find the same salt to read what is saved
        // with this one.
        Engine::Settings::SetString(kSaltSetting, SaltText(secrets.salt));
    }
    if (Engine::Settings::Has(kPasswordSetting)) {
        const auto password = Engine::Settings::Find(kPasswordSetting);
        if (!password) {
            throw std::invalid_argument(std::string("The setting \"") + kPasswordSetting +
                                        "\" in " + Engine::Settings::File().string() +
                                        " is not a text; the saves cannot be read without the "
                                        "password they were made with.");
        }
        secrets.password = WithoutMarkers(*password);
    } else {
        secrets.password = Crypto::Digests::ToHex(RandomBytes<16>(), false);
        // Hex text holds no "^", so a later read through WithoutMarkers yields exactly the
        // password returned now.
        Engine::Settings::SetString(kPasswordSetting, secrets.password);
    }
    return secrets;
}

}  // namespace Orvane::Modules::SaveLoad
