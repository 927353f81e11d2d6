#include "core/prototypes/Upgrade.h"

#include <stdexcept>

#include "core/prototypes/EnumText.h"
#include "core/prototypes/PrototypesException.h"
#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

Upgrade::Types Upgrade::ToType(std::string_view text) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (EqualsIgnoreCaseAscii(kTypeNames[i], text)) {
            return static_cast<Types>(i);
        }
    }
    const std::string lower = ToLowerAscii(text);
    if (lower == "slotcapacity") {
        return Types::Slot;
    }
    if (lower == "inventoryupgrade") {
        return Types::Inventory;
    }
    throw Exception::PrototypesException("Unable to find upgrade type! " + std::string(text));
}

const ::Price& Upgrade::Price() const {
    if (!cachedPrice) {
        cachedPrice.emplace(CurrencyFromName(currency), static_cast<float>(price));
    }
    return *cachedPrice;
}

void Upgrade::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("target", target);
    reader.Field("unlockLevel", unlockLevel);
    reader.Field("tier", tier);
    reader.Field("value", value);
    reader.Field("price", price);
    reader.Field("currency", currency);
}

}  // namespace QueloHospitalMobile::Prototype
