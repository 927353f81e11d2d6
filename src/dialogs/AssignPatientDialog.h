#pragma once

#include "engine/core/Ref.h"
#include "ui/Dialog.h"
#include "ui/VerticalList.h"

#include <vector>

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::UI {

class PatientItem;

/// The list of the patients that may be moved into one room, best paying first, opened by the
/// room's add-patient button; each row's button moves its patient there at once. "txt_Empty"
/// shows when nobody qualifies.
class AssignPatientDialog : public Dialog {
public:
    /// Fills the list for the room.
    void Setup(Hospital::HospitalRoom* value);
    void Clear();
    [[nodiscard]] Hospital::HospitalRoom* Room() const;
    /// The rows of the last fill, in list order.
    [[nodiscard]] std::vector<PatientItem*> Rows() const;

protected:
    /// Finds the list (the VerticalList of "panel_ListContainer").
    void InitializeCustom() override;

private:
    Engine::Ref<Hospital::HospitalRoom> room;
    Engine::Ref<VerticalList> items;
    std::vector<Engine::Ref<PatientItem>> rows;
};

}  // namespace QueloHospitalMobile::UI
