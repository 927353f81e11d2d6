/*
 * Reads a sale record and turns its trigger text into the enum value on request.
 */
#include "core/prototypes/Sale.h"

#include "core/prototypes/RecordReader.h"
#include "foundation/StringExtension.h"

namespace QueloHospitalMobile::Prototype {

Sale::Triggers Sale::Trigger() const {
    // Read only stores the text, so a misspelt trigger shows up here, at the first use, and not
    // while the table loads.
    return StringExtension::ToEnum<Triggers>(trigger, false);
}

void Sale::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("duration", duration);
    reader.Field("paymentOffersBase", paymentOffersBase);
    reader.Field("paymentOffersSale", paymentOffersSale);
    reader.Field("trigger", trigger);
    reader.Field("values", values);
    reader.Field("repeatable", repeatable);
}

}  // namespace QueloHospitalMobile::Prototype
