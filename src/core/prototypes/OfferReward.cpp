#include "core/prototypes/OfferReward.h"

#include "core/prototypes/EnumText.h"
#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

::Currencies OfferReward::Currency() const {
    if (isDynamic) {
        throw OfferRewardException("Dynamic rewards don't have a attached currency! " + Id());
    }
    return CurrencyFromName(currency);
}

void OfferReward::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("isDynamic", isDynamic);
    reader.Field("amount", amount);
    reader.Field("currency", currency);
}

}  // namespace QueloHospitalMobile::Prototype
