/*
 * Declares the record of a room: plain fields that Read fills, getters over them, and a price
 * object derived on demand. The kind of a room is not a field here but the inherited type text,
 * which the kind tests compare with fixed words. All getters are const, so a record that was read
 * can be shared as const.
 */
#pragma once

#include "core/price/Price.h"
#include "core/prototypes/BasePrototype.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Prototype {

/// One room the player can build; several records of one id are its successive builds.
class Room : public BasePrototype, public IPrice, public IUnlockLevel {
public:
    static constexpr RecordKind kKind = RecordKind::Room;
    /// The room kinds the record itself recognises, in this order.
    static constexpr std::array<std::string_view, 4> Types = {"treatment", "pharmacy", "general",
                                                              "cantbebuild"};

    Room() : BasePrototype(kKind) {}

    // The leading :: is needed: inside the class the name Price means this method, not the price
    // type.
    [[nodiscard]] const ::Price& Price() const override;
    [[nodiscard]] int UnlockLevel() const override { return unlockLevel; }
    [[nodiscard]] int BuildDuration() const { return buildDuration; }
    [[nodiscard]] const std::vector<std::string>& PatientAge() const { return patientAge; }
    [[nodiscard]] const std::string& PatientAnimation() const { return patientAnimation; }
    [[nodiscard]] const std::string& DoctorAnimation() const { return doctorAnimation; }
    // The comparison is exact, letter case included, so "Treatment" satisfies none of these tests.
    // Each word repeats an entry of Types, and the two places have to change together.
    [[nodiscard]] bool IsTreatment() const { return Type() == "treatment"; }
    [[nodiscard]] bool IsPharmacy() const { return Type() == "pharmacy"; }
    [[nodiscard]] bool IsGeneral() const { return Type() == "general"; }
    [[nodiscard]] bool CantBeBuild() const { return Type() == "cantbebuild"; }

    [[nodiscard]] const char* ClassName() const override { return "Room"; }
    void Read(const RecordReader& reader) override;

protected:
    [[nodiscard]] const char* NamePrefix() const override { return "room_"; }

private:
    int unlockLevel = 0;
    int price = 0;
    std::string currency;
    int buildDuration = 0;
    std::vector<std::string> patientAge;
    std::string patientAnimation;
    std::string doctorAnimation;
    // Mutable so that the const Price() can fill it. The reference Price() returns points in here
    // and lives no longer than the record.
    mutable std::optional<::Price> cachedPrice;  // built on first use
};

}  // namespace QueloHospitalMobile::Prototype
