/*
 * Reads one reward of an offer and converts its currency text on request. The text is not checked
 * while loading, so a bad one shows up in Currency().
 */
#include "core/prototypes/OfferReward.h"

#include "core/prototypes/RecordReader.h"
#include "foundation/StringExtension.h"

namespace QueloHospitalMobile::Prototype {

::Currencies OfferReward::Currency() const {
    if (isDynamic) {
        throw OfferRewardException("Dynamic rewards don't have a attached currency! " + Id());
    }
    return StringExtension::ToEnum<Currencies>(currency, false);
}

void OfferReward::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("isDynamic", isDynamic);
    reader.Field("amount", amount);
    reader.Field("currency", currency);
}

}  // namespace QueloHospitalMobile::Prototype
