#pragma once

#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Encryption/IAdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/SaveValue.h"

#include <memory>
#include <stdexcept>
#include <string>

/// A read-only look into a save text, for comparing the local game with the cloud's. A local text
/// is encrypted, a cloud text plain. A text that does not decrypt or is not a whole save throws.
class SaveGameData {
public:
    static constexpr const char* hashAlgorithm = "SHA256";

    SaveGameData(
        const std::string& str, bool fromCloud,
        std::shared_ptr<Orvane::Modules::AdvancedEncryption::IAdvancedEncryptionModule> cryptor,
        std::string password);

    /// The value under `key` (hashed); a missing key stores and returns `fallback`.
    template <class T>
    [[nodiscard]] T Get(const std::string& key, const T& fallback) {
        using namespace Orvane::Modules::SaveLoad;
        if constexpr (!kIsSaveType<T>) {
            throw std::runtime_error("Type is not supported! " + std::string(SaveTypeName<T>()));
        } else {
            const auto hashed = hasher.CreateHashFromString(key, hashAlgorithm);
            const auto [it, added] = values.try_emplace(hashed, fallback);
            if (const T* typed = std::get_if<T>(&it->second)) {
                return *typed;
            }
            throw std::runtime_error("Value with key = '" + hashed + "' is not of type '" +
                                     std::string(SaveTypeName<T>()) + "'!");
        }
    }

    [[nodiscard]] bool UsesKeyHashing() const { return true; }

private:
    Orvane::Modules::SaveLoad::SaveTable values;
    Orvane::Modules::ChecksumChecker::ChecksumCheckerModule hasher;
};
