#include "dialogs/AssignPatientDialog.h"

#include "hospital/scene/HospitalRoom.h"

namespace QueloHospitalMobile::UI {

void AssignPatientDialog::Setup(Hospital::HospitalRoom* value) {
    room = Engine::Ref<Hospital::HospitalRoom>(value);
}

Hospital::HospitalRoom* AssignPatientDialog::Room() const {
    return room.Get();
}

}  // namespace QueloHospitalMobile::UI
