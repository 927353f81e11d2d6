/*
 * Reads a process record and builds its Price on first use, keeping it for later calls.
 */
#include "core/prototypes/Process.h"

#include "core/prototypes/RecordReader.h"
#include "foundation/EnumExtension.h"
#include "foundation/StringExtension.h"

namespace QueloHospitalMobile::Prototype {

const ::Price& Process::Price() const {
    if (!cachedPrice) {
        // The whole-number price becomes a float, which is exact up to 16,777,216. If the currency
        // conversion throws, nothing is cached.
        cachedPrice.emplace(StringExtension::ToEnum<Currencies>(currency, false),
                            static_cast<float>(price));
    }
    return *cachedPrice;
}

void Process::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("value", value);
    reader.Field("price", price);
    reader.Field("currency", currency);
    reader.Field("duration", duration);
}

}  // namespace QueloHospitalMobile::Prototype
