#include "core/prototypes/Process.h"

#include "core/prototypes/EnumText.h"
#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

const ::Price& Process::Price() const {
    if (!cachedPrice) {
        cachedPrice.emplace(CurrencyFromName(currency), static_cast<float>(price));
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
