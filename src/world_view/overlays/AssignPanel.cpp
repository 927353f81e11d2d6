#include "world_view/overlays/AssignPanel.h"

#include "hospital/scene/HospitalRoom.h"

namespace QueloHospitalMobile::Hospital::UI {

void AssignPanel::AttachToRoom(HospitalRoom* value) {
    room = Engine::Ref<HospitalRoom>(value);
}

HospitalRoom* AssignPanel::Room() const {
    return room.Get();
}

}  // namespace QueloHospitalMobile::Hospital::UI
