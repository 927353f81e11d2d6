/*
 * Reads a level's prices as plain whole numbers and turns each into a Price when it is first asked
 * for. The built Price is kept in the object and returned by reference from then on, so Read has
 * to run before the first price request: a later Read would not rebuild it.
 */
#include "core/prototypes/DoctorLevel.h"

#include "core/prototypes/RecordReader.h"

namespace QueloHospitalMobile::Prototype {

const ::Price& DoctorLevel::Required() const {
    if (!required) {
        required.emplace(Currencies::Books, static_cast<float>(trainingPrice));
    }
    return *required;
}

const ::Price& DoctorLevel::Books() const {
    if (!books) {
        books.emplace(Currencies::Books, static_cast<float>(retrainingPriceBooks));
    }
    return *books;
}

const ::Price& DoctorLevel::HardCurrency() const {
    if (!hardCurrency) {
        hardCurrency.emplace(Currencies::HardCurrency, static_cast<float>(retrainingPriceHC));
    }
    return *hardCurrency;
}

void DoctorLevel::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("level", level);
    reader.Field("trainingPrice", trainingPrice);
    reader.Field("retrainingPriceHC", retrainingPriceHC);
    reader.Field("retrainingPriceBooks", retrainingPriceBooks);
    reader.Field("trainingDuration", trainingDuration);
}

}  // namespace QueloHospitalMobile::Prototype
