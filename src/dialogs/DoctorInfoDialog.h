#pragma once

#include "ui/Dialog.h"

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::UI {

/// The information dialog of a treatment room's doctor ("dialog_DoctorInfo"). So far it only
/// remembers the room it was set up for; what it shows comes with the management dialogs.
class DoctorInfoDialog : public Dialog {
public:
    void Setup(Hospital::HospitalRoom* value) { room = value; }
    [[nodiscard]] Hospital::HospitalRoom* Room() const { return room; }

protected:
    void InitializeCustom() override {}

private:
    Hospital::HospitalRoom* room = nullptr;
};

}  // namespace QueloHospitalMobile::UI
