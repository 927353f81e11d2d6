#pragma once

#include "engine/core/Ref.h"
#include "ui/Dialog.h"

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::UI {

/// The list of waiting patients that fit a room, opened by the room's add-patient button. So
/// far it remembers the room it was set up for; its rows come with the management dialogs.
class AssignPatientDialog : public Dialog {
public:
    void Setup(Hospital::HospitalRoom* value);
    [[nodiscard]] Hospital::HospitalRoom* Room() const;

protected:
    void InitializeCustom() override {}

private:
    Engine::Ref<Hospital::HospitalRoom> room;
};

}  // namespace QueloHospitalMobile::UI
