#pragma once

#include <string>
#include <string_view>

namespace QueloHospitalMobile {

/// Fixed values compiled into the game.
struct GlobalConstants {
    static constexpr std::string_view FirstRoom = "general_medical_practice";
    static constexpr std::string_view FirstDisease = "barfritis";
    static constexpr std::string_view FirstMedicineQuality = "2";
    static constexpr int AdCounter = 10;
    static constexpr int CurrentMaxLevel = 170;
    static constexpr int GameId = 113;
    static constexpr std::string_view GameKey = "qhm";
    static constexpr double DoctorOfferCooldown = 18000.0;
    static constexpr std::string_view SecretAlgorithm = "SHA256";

    /// The access key of the configuration service: the setting "configServiceKey", empty when
    /// unset (the service is then off).
    [[nodiscard]] static std::string GameApiKey();
    /// The password of the saved game: the setting "savePassword" without its "^" markers, made
    /// once from the system's random source when the setting is missing.
    [[nodiscard]] static std::string SecretKey();
    /// The configuration version on the device: the preference "ConfigVersion", else "0.0.1".
    [[nodiscard]] static std::string ConfigVersion();

    /// The unique id of a floor's left or right room.
    [[nodiscard]] static constexpr int GenerateUniqueId(std::string_view side, int level) {
        return side == "left" ? 2 * level + 2 : 2 * level + 1;
    }
};

}  // namespace QueloHospitalMobile
