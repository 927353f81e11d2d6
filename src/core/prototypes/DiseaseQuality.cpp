/*
 * Fills one quality grade from its table row, after the base class's Read; the column spawnDefault
 * is what BaseObservationProbability() returns.
 */
#include "core/prototypes/DiseaseQuality.h"

#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

void DiseaseQuality::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("rewardModifier", rewardModifier);
    reader.Field("spawnInitial", spawnInitial);
    reader.Field("spawnDefault", spawnDefault);
    reader.Field("qualityValue", qualityValue);
}

}  // namespace QueloHospitalMobile::Prototype
