#pragma once

#include "core/prototypes/BasePrototype.h"

namespace QueloHospitalMobile::Prototype {

/// A grade of a patient's disease: its reward factor and its spawn weight.
class DiseaseQuality : public BasePrototype {
public:
    static constexpr RecordKind kKind = RecordKind::DiseaseQuality;
    DiseaseQuality() : BasePrototype(kKind) {}

    [[nodiscard]] float RewardModifier() const { return rewardModifier; }
    [[nodiscard]] float SpawnInitial() const { return spawnInitial; }
    /// The weight of this quality when a new patient's quality is drawn.
    [[nodiscard]] float BaseObservationProbability() const { return spawnDefault; }
    [[nodiscard]] int QualityValue() const { return qualityValue; }

    [[nodiscard]] const char* ClassName() const override { return "DiseaseQuality"; }
    void Read(const RecordReader& reader) override;

private:
    float rewardModifier = 0.0f;
    float spawnInitial = 0.0f;
    float spawnDefault = 0.0f;
    int qualityValue = 0;
};

}  // namespace QueloHospitalMobile::Prototype
