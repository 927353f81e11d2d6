#pragma once

#include "core/price/Price.h"
#include "ui/Dialog.h"

#include <memory>
#include <vector>

namespace NonPlayerCharacter {
class DoctorData;
}

namespace QueloHospitalMobile::Medicine {
class MedicineData;
}

namespace QueloHospitalMobile::UI {

/// The dialog that lists what the player has just received: doctors, currencies, medicines.
///
/// For now it keeps the lists it was set up with; their item widgets come with the shop.
class RecievedItemsDialog : public Dialog {
public:
    using Doctors = std::vector<std::shared_ptr<NonPlayerCharacter::DoctorData>>;
    using Medicines = std::vector<std::shared_ptr<Medicine::MedicineData>>;

    /// Fills the panel "panel_RecievedItems" below the dialog with these items; UIException when
    /// the dialog has no such panel.
    void Setup(Doctors doctors, std::vector<Price> prices, Medicines medicines);

    [[nodiscard]] const Doctors& ShownDoctors() const { return doctors; }
    [[nodiscard]] const std::vector<Price>& ShownPrices() const { return prices; }
    [[nodiscard]] const Medicines& ShownMedicines() const { return medicines; }

protected:
    void InitializeCustom() override {}
    /// What was received is acknowledged with its own button.
    [[nodiscard]] bool ClosesOnBackdrop() const override { return false; }

private:
    Doctors doctors;
    std::vector<Price> prices;
    Medicines medicines;
};

}  // namespace QueloHospitalMobile::UI
