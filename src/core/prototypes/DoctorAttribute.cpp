/*
 * Fills an attribute's upgrade limit and its two float values from one table row, after the base
 * class's Read.
 */
#include "core/prototypes/DoctorAttribute.h"

#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

void DoctorAttribute::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("maxUpgrades", maxUpgrades);
    reader.Field("bonusValue", bonusValue);
    reader.Field("value", value);
}

}  // namespace QueloHospitalMobile::Prototype
