#pragma once

#include <string>

namespace NonPlayerCharacter {

/// The pharmacist of a pharmacy room. So far the look a pharmacy's record keeps for her: one of
/// the skins "FemaleNurseOfficer_1" to "FemaleNurseOfficer_4".
class Pharmacist {
public:
    static constexpr const char* skinBaseName = "FemaleNurseOfficer_";
    static constexpr int possibleSkins = 4;

    /// "FemaleNurseOfficer_" followed by a number from 1 to 4 drawn by the shared generator.
    [[nodiscard]] static std::string PickSkinName();
};

}  // namespace NonPlayerCharacter
