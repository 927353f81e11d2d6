/*
 * Fills a disease from one table row, after the base class's Read. Until then its numbers are zero
 * and its room name is empty.
 */
#include "core/prototypes/Disease.h"

#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

void Disease::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("room", room);
    reader.Field("unlockLevel", unlockLevel);
    reader.Field("baseReward", baseReward);
    reader.Field("xPReward", xPReward);
    reader.Field("treatmentTime", treatmentTime);
    reader.Field("patientIsFemale", patientIsFemale);
}

}  // namespace QueloHospitalMobile::Prototype
