/*
 * Reads an upgrade record, recognises its kind from a type text and builds its price on first use.
 */
#include "core/prototypes/Upgrade.h"

#include "core/exceptions/PrototypesException.h"
#include "core/prototypes/RecordReader.h"
#include "core/prototypes/TextCase.h"
#include "foundation/EnumExtension.h"

#include <stdexcept>

namespace QueloHospitalMobile::Prototype {

Upgrade::Types Upgrade::ToType(std::string_view text) {
    // Lookup answers null for an unknown name instead of throwing, which leaves room for the
    // alternative spellings below.
    if (const Types* type = EnumExtension::Lookup<Types>(text, false)) {
        return *type;
    }
    // Data may also name the kinds by longer words: "SlotCapacity" is no enumerator name, becomes
    // "slotcapacity" and gives Slot.
    const std::string lower = ToLowerAscii(text);
    if (lower == "slotcapacity") {
        return Types::Slot;
    }
    if (lower == "inventoryupgrade") {
        return Types::Inventory;
    }
    // The message carries the text as it was passed in, not the lowered copy, so it can be
    // searched for in the data.
    throw Exception::PrototypesException("Unable to find upgrade type! " + std::string(text));
}

const ::Price& Upgrade::Price() const {
    // As the result is kept, the price and currency have to be read before the first call. A
    // currency that fails to convert leaves the cache empty, and the next call tries again.
    if (!cachedPrice) {
        cachedPrice.emplace(
            EnumExtension::FindEnumValue<Currencies>(typeid(Currencies), currency, false),
            static_cast<float>(price));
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
