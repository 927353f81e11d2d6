#pragma once

#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvane::Modules::SaveLoad {

/// The save's password and salt: the settings "savePassword" (text) and "saveSalt" (the 8 bytes
/// as 16 hex digits). Never logged. The password may be written with the marker "^" at each end;
/// every "^" is left out of the password itself.
struct SaveSecrets {
    static constexpr const char* kPasswordSetting = "savePassword";
    static constexpr const char* kSaltSetting = "saveSalt";

    std::string password;
    AdvancedEncryption::SaveSalt salt{};

    /// Reads them from the settings. One that is unset is made from the system's random source
    /// and stored in the settings file (written with mode 0600). A "saveSalt" that is not 16 hex
    /// digits throws std::invalid_argument and changes nothing: a new salt would lock the player
    /// out of every save made with the old one.
    [[nodiscard]] static SaveSecrets FromSettings();
    /// Reads them without making or storing anything; none when either is missing or unusable.
    [[nodiscard]] static std::optional<SaveSecrets> ReadSettings();

    /// The password of a stored setting: the text without any "^".
    [[nodiscard]] static std::string WithoutMarkers(std::string_view stored);

    [[nodiscard]] static std::optional<AdvancedEncryption::SaveSalt> ParseSalt(
        std::string_view hex);
    [[nodiscard]] static std::string SaltText(const AdvancedEncryption::SaveSalt& salt);
};

}  // namespace Orvane::Modules::SaveLoad
