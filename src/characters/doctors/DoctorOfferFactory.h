#pragma once

#include <memory>
#include <string>

namespace NonPlayerCharacter {
class DoctorData;
}

namespace NonPlayerCharacter::Doctors {

/// The doctors that the shop's offers hold until they are bought.
class DoctorOfferFactory {
public:
    DoctorOfferFactory() = delete;

    /// A plain doctor with full stamina.
    [[nodiscard]] static std::shared_ptr<DoctorData> CreateBase();
    /// One attribute level and one specialisation in a treatment room open at `playerLevel`.
    [[nodiscard]] static std::shared_ptr<DoctorData> CreateIntermediate(int playerLevel);
    /// Bought for hard currency: one attribute level, one specialisation and either one more
    /// level of a random property (4 in 6) or a second specialisation.
    [[nodiscard]] static std::shared_ptr<DoctorData> CreateSpecialOffer(int playerLevel);
    /// Specialised in `room`. The very first offer for "general_medical_practice" is the
    /// female doctor "FemaleDoc_12" and sets the saved flag "CreatedFirstDoctorOffer".
    [[nodiscard]] static std::shared_ptr<DoctorData> CreateForRoom(const std::string& room);
};

}  // namespace NonPlayerCharacter::Doctors
