/*
 * Reads one login day's row and keeps the currency as raw text, which is mapped to the enum on
 * each call. An empty or unknown text does not fail but yields soft currency.
 */
#include "core/prototypes/DailyLoginReward.h"

#include "core/prototypes/RecordReader.h"
#include "core/prototypes/TextCase.h"

namespace QueloHospitalMobile::Prototype {

::Currencies DailyLoginReward::Currency() const {
    const std::string lower = ToLowerAscii(currency);
    if (lower == "hardcurrency") {
        return Currencies::HardCurrency;
    }
    if (lower == "books") {
        return Currencies::Books;
    }
    return Currencies::SoftCurrency;
}

void DailyLoginReward::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("day", day);
    reader.Field("currency", currency);
    reader.Field("value", value);
}

}  // namespace QueloHospitalMobile::Prototype
