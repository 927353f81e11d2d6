#include "characters/NPCFactory.h"

#include "characters/data/DoctorData.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/Prototypes.h"
#include "foundation/StringExtension.h"

#include <utility>
#include <vector>

namespace NonPlayerCharacter {

std::shared_ptr<DoctorData> NPCFactory::CreateDoctorData(NPCGenders gender, std::string skin,
                                                         bool wasHardCurrencyOffer) {
    using QueloHospitalMobile::Prototype::DoctorAttribute;
    std::vector<Doctors::Attribute> attributes;
    for (const auto& record : QueloHospitalMobile::Prototype::Prototypes::Instance().All()) {
        if (record->Kind() != DoctorAttribute::kKind) {
            continue;
        }
        const auto& attribute = static_cast<const DoctorAttribute&>(*record);
        attributes.emplace_back(StringExtension::ToEnum<Doctors::Attributes>(attribute.Id(), false),
                                attribute.MaxUpgrades());
    }
    return std::make_shared<DoctorData>(gender, Doctors::AttributesData(std::move(attributes)),
                                        std::move(skin), wasHardCurrencyOffer);
}

}  // namespace NonPlayerCharacter
