/*
 * Builds fresh character records: the requested kind selects the record class, and the doctor
 * branch goes through a second method that gathers attributes from the static data. Each call
 * returns a new record under shared ownership. A kind without a record ends in an exception, so
 * callers get a record or a throw, not null.
 */
#include "characters/NPCFactory.h"

#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/Prototypes.h"

#include <utility>
#include <vector>

namespace NonPlayerCharacter {

std::shared_ptr<DoctorData> NPCFactory::CreateDoctorData(NPCGenders gender, std::string skin,
                                                         bool wasHardCurrencyOffer) {
    using QueloHospitalMobile::Prototype::DoctorAttribute;
    std::vector<Doctors::AttributePtr> attributes;
    for (const auto& record : QueloHospitalMobile::Prototype::Prototypes::Instance().All()) {
        // The kind is compared before the cast because static_pointer_cast checks nothing itself;
        // records of other kinds are skipped.
        if (record->Kind() == DoctorAttribute::kKind) {
            attributes.push_back(std::make_shared<Doctors::Attribute>(
                std::static_pointer_cast<DoctorAttribute>(record)));
        }
    }
    return std::make_shared<DoctorData>(gender, std::move(attributes),
                                        std::vector<Doctors::SpecificationPtr>{}, std::move(skin),
                                        wasHardCurrencyOffer);
}

std::shared_ptr<NPCData> NPCFactory::CreateData(
    NPCTypes type, NPCGenders gender, NPCAge age,
    std::shared_ptr<QueloHospitalMobile::Prototype::Disease> disease) {
    switch (type) {
        case NPCTypes::Patient:
            return std::make_shared<PatientData>(gender, age, std::move(disease));
        case NPCTypes::Nurse:
            return std::make_shared<NurseData>(gender);
        case NPCTypes::Doctor:
            return CreateDoctorData(gender, std::string(), false);
        case NPCTypes::Guide:
            break;
    }
    // Reached by the guide and by a value outside the enum, as the switch has no default.
    throw NPCFactoryException("No record for characters of type '" + std::string(EnumName(type)) +
                              "'!");
}

}  // namespace NonPlayerCharacter
