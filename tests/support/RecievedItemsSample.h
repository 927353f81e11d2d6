#pragma once

#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "commerce/purchases/RecievedItemsDialog.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "hospital/pharmacy/MedicineData.h"
#include "ui/DialogContainer.h"

#include <memory>

namespace QueloTest {

/// Opens the received-items dialog with what a first starter pack brings: the bonus doctor, the
/// coins and books, two stacks of the best medicine. False when the scene has no such dialog.
inline bool OpenRecievedItemsSample() {
    using QueloHospitalMobile::Prototype::Medicine;
    using QueloHospitalMobile::Prototype::MedicineQuality;
    auto* d = QueloHospitalMobile::UI::DialogContainer::Instance()
                  .Get<QueloHospitalMobile::UI::RecievedItemsDialog>();
    if (d == nullptr) {
        return false;
    }
    auto doctor = NonPlayerCharacter::NPCFactory::CreateDoctorData(
        NPCGenders::Female, NonPlayerCharacter::DoctorData::FirstGoSkin, true);
    for (auto& attribute : doctor->Attributes()) {
        attribute->Upgrade();
    }
    auto& data = QueloHospitalMobile::Prototype::Prototypes::Instance();
    auto best = data.Get<MedicineQuality>("3");
    QueloHospitalMobile::UI::RecievedItemsDialog::Medicines medicines;
    for (const char* id : {"med_general_medical_practice", "med_orthopedics"}) {
        medicines.push_back(std::make_shared<QueloHospitalMobile::Medicine::MedicineData>(
            0, data.Get<Medicine>(id), best, 12));
    }
    d->Setup({doctor}, {Price(Currencies::SoftCurrency, 1200.0f), Price(Currencies::Books, 4.0f)},
             medicines);
    d->Open();
    return true;
}

}  // namespace QueloTest
