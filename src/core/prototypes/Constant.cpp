/*
 * Fills a constant's key and value from one table row, after the base class's Read.
 */
#include "core/prototypes/Constant.h"

#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

void Constant::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("key", key);
    reader.Field("value", value);
}

}  // namespace QueloHospitalMobile::Prototype
