#pragma once

#include "core/price/Price.h"
#include "engine/core/Ref.h"
#include "ui/Dialog.h"
#include "ui/base/UIItem.h"

#include <memory>
#include <vector>

namespace NonPlayerCharacter {
class DoctorData;
}
namespace QueloHospitalMobile::Medicine {
class MedicineData;
}

namespace QueloHospitalMobile::UI {

class VerticalList;

/// A plain row of a list, without data or behaviour of its own.
class RegularItem : public UIItem {};

/// A one-time gift that makes good hired doctors missing from the hospital: for each doctor the
/// statistics count as hired who is not there, a level-7 doctor and 10 books, and medicines for
/// the treatment rooms. It lists the gift and grants it on "btn_Collect".
class CompensationGiftDialog : public Dialog {
public:
    static constexpr const char* kEntitledKey = "IsCompensationEntitled";
    static constexpr const char* kReceivedKey = "RecievedCompensation";
    static constexpr const char* kDoctorTemplate =
        "Prefabs/UI/Dialogs/Items/item_DoctorCompensation";
    static constexpr const char* kBookTemplate = "Prefabs/UI/Dialogs/Items/item_BookCompensation";
    static constexpr const char* kMedicineTemplate =
        "Prefabs/UI/Dialogs/Items/item_MedicineCompensation";

    /// "IsCompensationEntitled", first derived (the training tutorial played) when not saved.
    [[nodiscard]] static bool CheckForCompensation();

    /// Outside a tutorial: computes and lists the gift, then opens.
    void OnFaccadeChanged();
    /// Computes both parts of the gift afresh and lists it.
    void Setup();
    void CalculateDoctorRewards();
    void CalculateMedicineRewards();
    void OnClickedCollect();

    [[nodiscard]] const std::vector<std::shared_ptr<NonPlayerCharacter::DoctorData>>&
    DoctorRewards() const {
        return doctorRewards;
    }
    [[nodiscard]] const std::vector<::Price>& PriceRewards() const { return priceRewards; }
    [[nodiscard]] const std::vector<std::shared_ptr<Medicine::MedicineData>>& MedicineRewards()
        const {
        return medicineRewards;
    }

protected:
    void InitializeCustom() override;
    void OnDestroy() override;

private:
    void StopListening();

    bool isListening = false;
    bool entitled = false;
    Engine::Ref<VerticalList> list;
    std::vector<std::shared_ptr<NonPlayerCharacter::DoctorData>> doctorRewards;
    std::vector<::Price> priceRewards;
    std::vector<std::shared_ptr<Medicine::MedicineData>> medicineRewards;
};

}  // namespace QueloHospitalMobile::UI
