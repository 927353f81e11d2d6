/*
 * Reads the columns common to the static records and derives a lower-case id and a display-name
 * key from them.
 */
#include "core/prototypes/BasePrototype.h"

#include "core/prototypes/RecordReader.h"
#include "core/prototypes/TextCase.h"

namespace QueloHospitalMobile::Prototype {

std::string BasePrototype::ToString() const {
    return std::string(ClassName()) + "(" + Id() + ")";
}

const std::string& BasePrototype::Name() const {
    if (!name.empty()) {
        return name;
    }
    if (derivedName.empty()) {
        // With the prefix "room_", an id of "Lab" gives "room_lab"; Read must have set lowerId
        // first.
        derivedName = NamePrefix() + lowerId;
    }
    return derivedName;
}

void BasePrototype::Read(const RecordReader& reader) {
    reader.Field("id", id);
    reader.Field("type", type);
    reader.Field("name", name);
    lowerId = ToLowerAscii(id);
}

}  // namespace QueloHospitalMobile::Prototype
