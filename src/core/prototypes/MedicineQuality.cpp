/*
 * Reads a medicine grade from its table record and turns its text id into a number on request.
 */
#include "core/prototypes/MedicineQuality.h"

#include "core/exceptions/PrototypesException.h"
#include "core/prototypes/RecordReader.h"

#include <charconv>

namespace QueloHospitalMobile::Prototype {

int MedicineQuality::Value() const {
    const std::string& id = Id();
    int value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    // from_chars stops at the first character that does not fit, so the end check is needed: "3"
    // gives 3, while "3a", " 3" and an empty id throw.
    if (error != std::errc{} || end != id.data() + id.size() || id.empty()) {
        throw Exception::PrototypesException("Medicine quality id is not a number: " + id);
    }
    return value;
}

void MedicineQuality::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("bonusTimeFactor", bonusTimeFactor);
    reader.Field("productionTimeModifier", productionTimeModifier);
    reader.Field("baseProductionPrice", baseProductionPrice);
    reader.Field("productionPriceCurrency", productionPriceCurrency);
    reader.Field("producible", producible);
}

}  // namespace QueloHospitalMobile::Prototype
