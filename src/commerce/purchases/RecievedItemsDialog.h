#pragma once

#include "core/price/Price.h"
#include "engine/events/Connection.h"
#include "ui/Dialog.h"
#include "ui/base/UIItem.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace NonPlayerCharacter {
class DoctorData;
}

namespace QueloHospitalMobile::Medicine {
class MedicineData;
}

namespace QueloHospitalMobile::UI {

/// One row of the received-items dialog: a doctor (portrait, name, attributes), a currency
/// amount or a medicine stack. Its pictures catch no taps.
class RecievedItem : public UIItem {
public:
    /// Makes rows from the two row templates, each set up and without a parent.
    struct Factory {
        static constexpr const char* smallItemPath =
            "Prefabs/UI/Dialogs/RecievedItems/panel_RecievedItemSmall";
        static constexpr const char* wideItemPath =
            "Prefabs/UI/Dialogs/RecievedItems/panel_RecievedItemWide";
        /// None, with an error in the log, when the template is missing or carries no row.
        static RecievedItem* Create(const Price& price);
        static RecievedItem* Create(const std::shared_ptr<Medicine::MedicineData>& medicine);
        static RecievedItem* Create(const std::shared_ptr<NonPlayerCharacter::DoctorData>& doctor);
    };

    /// "Dr." and the name, the avatar and one property widget an attribute. The row keeps the
    /// record, which its property widgets read.
    void Setup(const std::shared_ptr<NonPlayerCharacter::DoctorData>& doctor);
    /// The currency's picture and the amount.
    void Setup(const Price& price);
    /// The medicine's picture at its own size, the available background below the best quality,
    /// the quality mark for qualities above 0, and the amount.
    void Setup(const std::shared_ptr<Medicine::MedicineData>& medicine);
    /// The amount rounded and grouped by three digits ("1 200").
    void SetAmount(float amount);

protected:
    void OnCreate() override;

private:
    std::shared_ptr<NonPlayerCharacter::DoctorData> doctor;
    std::shared_ptr<Medicine::MedicineData> medicine;
};

/// What the player has just received: a row a doctor, then a row a currency amount, then a row a
/// medicine stack. The dialog grants nothing; its callers have credited the items already. Rows
/// stay until the dialog closes, so two fillings before closing show both.
class RecievedItemsDialog : public Dialog {
public:
    using Doctors = std::vector<std::shared_ptr<NonPlayerCharacter::DoctorData>>;
    using Medicines = std::vector<std::shared_ptr<Medicine::MedicineData>>;

    /// Adds the rows under "panel_RecievedItems" (missing entries are skipped; an empty list
    /// adds nothing); the caller opens the dialog. std::invalid_argument "Unable to find items
    /// container panel!" when the dialog has no such panel, and then no row is added.
    void Setup(const Doctors& doctors, const std::vector<Price>& prices,
               const Medicines& medicines);
    void OnOk();

    /// The rows shown, in order, and what they show (every filling since the dialog last closed).
    [[nodiscard]] std::vector<RecievedItem*> Rows() const;
    [[nodiscard]] const Doctors& ShownDoctors() const { return shownDoctors; }
    [[nodiscard]] const std::vector<Price>& ShownPrices() const { return shownPrices; }
    [[nodiscard]] const Medicines& ShownMedicines() const { return shownMedicines; }

protected:
    void InitializeCustom() override;
    /// What was received is acknowledged with its own button.
    [[nodiscard]] bool ClosesOnBackdrop() const override { return false; }

private:
    [[nodiscard]] Engine::SceneObject* Container() const;
    void Add(RecievedItem* row, Engine::SceneObject& container);
    void Clear();

    Engine::Connection closed;
    Doctors shownDoctors;
    std::vector<Price> shownPrices;
    Medicines shownMedicines;
};

}  // namespace QueloHospitalMobile::UI
