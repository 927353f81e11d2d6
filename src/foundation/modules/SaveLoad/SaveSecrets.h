#pragma once

#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvane::Modules::SaveLoad {

/// The settings hold no usable save key while a save exists: the game must not start, or it
/// would make a new key and no save of the player's would read again. The message names the
/// settings file and what is wrong; it never holds a value.
class SaveKeyException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
    /// What keeps the settings' key from being used ("the setting \"saveSalt\" is missing"), or
    /// an empty text when both are usable.
    [[nodiscard]] static std::string Problem();
    /// Before the game starts: when the key in the settings cannot be used and any of `copies`
    /// (the save's files) exists, throws SaveKeyException and changes no file. When no copy
    /// exists, an unusable value is replaced by a new one (with a warning), so FromSettings
    /// finds a usable key.
    static void CheckBeforeStart(std::span<const std::filesystem::path> copies);
    /// Reads them without making or storing anything; none when either is missing or unusable.
    [[nodiscard]] static std::optional<SaveSecrets> ReadSettings();

    /// The password of a stored setting: the text without any "^".
    [[nodiscard]] static std::string WithoutMarkers(std::string_view stored);

    [[nodiscard]] static std::optional<AdvancedEncryption::SaveSalt> ParseSalt(
        std::string_view hex);
    [[nodiscard]] static std::string SaltText(const AdvancedEncryption::SaveSalt& salt);
};

}  // namespace Orvane::Modules::SaveLoad
