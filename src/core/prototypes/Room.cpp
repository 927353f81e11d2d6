/*
 * Fills a room record through the reader and builds its price from the stored number and currency
 * text when first asked.
 */
#include "core/prototypes/Room.h"

#include "core/prototypes/RecordReader.h"
#include "foundation/EnumExtension.h"
#include "foundation/StringExtension.h"

namespace QueloHospitalMobile::Prototype {

const ::Price& Room::Price() const {
    // The currency text is converted here rather than in Read, and a kept price is not rebuilt, so
    // Read has to run before the first call.
    if (!cachedPrice) {
        cachedPrice.emplace(StringExtension::ToEnum<Currencies>(currency, false),
                            static_cast<float>(price));
    }
    return *cachedPrice;
}

void Room::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("unlockLevel", unlockLevel);
    reader.Field("price", price);
    reader.Field("currency", currency);
    reader.Field("buildDuration", buildDuration);
    reader.Field("patientAge", patientAge);
    reader.Field("patientAnimation", patientAnimation);
    reader.Field("doctorAnimation", doctorAnimation);
}

}  // namespace QueloHospitalMobile::Prototype
