/*
 * Reads a statistic record and converts its visibility text to the enum on each request, so an
 * unknown name fails there and not in Read.
 */
#include "core/prototypes/Statistic.h"

#include "core/prototypes/RecordReader.h"
#include "foundation/StringExtension.h"

namespace QueloHospitalMobile::Prototype {

Statistic::Visibilities Statistic::Visibility() const {
    return StringExtension::ToEnum<Visibilities>(visibility, false);
}

void Statistic::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("visibility", visibility);
}

}  // namespace QueloHospitalMobile::Prototype
