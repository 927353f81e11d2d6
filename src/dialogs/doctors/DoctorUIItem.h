#pragma once

#include "commerce/offers/IOffer.h"
#include "engine/core/Ref.h"
#include "ui/VerticalList.h"
#include "ui/base/UIItem.h"

#include <memory>

namespace NonPlayerCharacter {
class DoctorData;
class NPCData;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::UI {

/// One doctor of the doctors dialog ("Prefabs/UI/Dialogs/Doctor/panel_DoctorItem"), or a doctor on
/// offer with its price and buy button ("…/panel_DoctorOffer"). The top part shows name and
/// level, the middle part ("panel_Middle") the specialisations, the bottom part ("panel_Bottom")
/// the row's action; the best choice for the room the dialog was opened for carries the mark
/// "img_BestChoice".
class DoctorUIItem : public UIItem, public IRealHeightRow {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Doctor/panel_DoctorItem";
    static constexpr const char* kOfferTemplate = "Prefabs/UI/Dialogs/Doctor/panel_DoctorOffer";

    /// Fills the row for a doctor of the hospital.
    void Setup(const std::shared_ptr<NonPlayerCharacter::NPCData>& data);
    /// Fills the row for the doctor of an offer, with the offer's price and buy button;
    /// std::invalid_argument "Given offer doesn't contain a doctor! " when it holds none.
    void Setup(const Offers::OfferPtr& offer);
    void SetBestChoice(bool active);
    [[nodiscard]] bool IsBestChoice() const { return bestChoice; }
    /// Hides the middle part.
    void FoldIn();
    /// Opens the middle part (or closes it when open) and folds every other row in.
    void FoldOut();
    void SetContentVisible(bool middle, bool bottom);
    [[nodiscard]] bool MiddleVisible() const;
    [[nodiscard]] bool BottomVisible() const;
    [[nodiscard]] const std::shared_ptr<NonPlayerCharacter::DoctorData>& Data() const {
        return data;
    }
    [[nodiscard]] const Offers::OfferPtr& Offer() const { return offer; }
    [[nodiscard]] float GetRealHeight() const override;

    /// The offer row's buy button. Opened for a room whose doctor place was tapped, the doctor
    /// is hired into that room at once: the hire is charged first, and a doctor that could not
    /// be paid goes again. Otherwise the bought doctor waits to be placed in assign mode, which
    /// pays for it once it is placed. Too little currency opens the not-enough prompt.
    void Buy();
    /// The doctor row's assign button: assign mode starts for the doctor.
    void Assign();

protected:
    void OnCreate() override;

private:
    void ShowDoctor();
    [[nodiscard]] bool HireIntoSelectedRoom();
    void StartAssignModeForBoughtDoctor();

    std::shared_ptr<NonPlayerCharacter::DoctorData> data;
    Offers::OfferPtr offer;
    bool bestChoice = false;
};

/// The caption between groups of doctor rows ("Prefabs/UI/Dialogs/Doctor/panel_CategorySeperator",
/// its text "txt_DoctorCategory").
class CategorySeperatorPanel : public UIItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Doctor/panel_CategorySeperator";
};

}  // namespace QueloHospitalMobile::UI
