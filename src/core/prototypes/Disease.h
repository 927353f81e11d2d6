#pragma once

#include "core/prototypes/BasePrototype.h"

#include <string>

namespace QueloHospitalMobile::Prototype {

/// A disease patients arrive with; the room named by Room() cures it.
class Disease : public BasePrototype, public IUnlockLevel {
public:
    static constexpr RecordKind kKind = RecordKind::Disease;
    Disease() : BasePrototype(kKind) {}

    [[nodiscard]] const std::string& Room() const { return room; }
    [[nodiscard]] int UnlockLevel() const override { return unlockLevel; }
    [[nodiscard]] int BaseReward() const { return baseReward; }
    [[nodiscard]] int XPReward() const { return xPReward; }
    [[nodiscard]] int TreatmentTime() const { return treatmentTime; }
    /// Chance that a patient with this disease is female: even for every disease.
    [[nodiscard]] float IsFemale() const { return 0.5f; }

    [[nodiscard]] const char* ClassName() const override { return "Disease"; }
    void Read(const RecordReader& reader) override;

protected:
    [[nodiscard]] const char* NamePrefix() const override { return "dis_"; }

private:
    std::string room;
    int unlockLevel = 0;
    int baseReward = 0;
    int xPReward = 0;
    int treatmentTime = 0;
    float patientIsFemale = 0.0f;
};

}  // namespace QueloHospitalMobile::Prototype
