/*
 * Fills a Medicine from one table record: the base class reads its share first, then the four
 * medicine fields follow by name.
 */
#include "core/prototypes/Medicine.h"

#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

void Medicine::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("room", room);
    reader.Field("productionRoom", productionRoom);
    reader.Field("baseProductionTime", baseProductionTime);
    reader.Field("productionPriceModifier", productionPriceModifier);
}

}  // namespace QueloHospitalMobile::Prototype
