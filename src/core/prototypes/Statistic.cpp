#include "core/prototypes/Statistic.h"

#include "core/prototypes/EnumText.h"
#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

Statistic::Visibilities Statistic::Visibility() const {
    return ParseEnumName<Visibilities>(visibility, kVisibilityNames,
                                       "QueloHospitalMobile.Prototype.Statistic.Visibilities");
}

void Statistic::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("visibility", visibility);
}

}  // namespace QueloHospitalMobile::Prototype
