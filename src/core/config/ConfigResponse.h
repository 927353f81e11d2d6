#pragma once

#include "engine/json/JsonFields.h"

#include <string>
#include <string_view>

namespace QueloHospitalMobile::Core {

/// A configuration answer in the form of one record: the version and the texts of its parts,
/// the table texts with URL escapes ("%7B") as sent.
class ConfigResponse {
public:
    [[nodiscard]] const std::string& ConfigVersion() const { return configVersion; }
    [[nodiscard]] const std::string& Quests() const { return quests; }
    [[nodiscard]] std::string Checksums() const { return UnescapeDataString(checksums); }
    [[nodiscard]] std::string Prototypes() const { return UnescapeDataString(prototypes); }
    [[nodiscard]] std::string Constants() const { return UnescapeDataString(constants); }

    /// Every "%XX" of two hexadecimal digits as the byte it stands for; anything else, a "+"
    /// included, stays as written.
    [[nodiscard]] static std::string UnescapeDataString(std::string_view text);

    static void Describe(Engine::JsonFields<ConfigResponse>& f);

private:
    std::string configVersion;
    std::string checksums;
    std::string prototypes;
    std::string constants;
    std::string quests;
};

}  // namespace QueloHospitalMobile::Core
