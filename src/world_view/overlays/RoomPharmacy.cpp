/*
 * Links a pharmacy room and its pharmacist to one widget and relays the shown state to the
 * pharmacist. Setup stores both references and turns the widget for a left room; after that
 * SetWork, SetIdle and Hide record the state here first and pass it on only if the pharmacist's
 * reference still resolves. State therefore answers even for a room without a pharmacist.
 */
#include "world_view/overlays/RoomPharmacy.h"

#include "characters/Pharmacist.h"
#include "engine/core/SceneObject.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/overlays/OverlayParts.h"

namespace QueloHospitalMobile::Hospital::UI {

void RoomPharmacy::Setup(HospitalRoom* value, NonPlayerCharacter::Pharmacist* npc) {
    if (value == nullptr) {
        return;
    }
    room = Engine::Ref<HospitalRoom>(value);
    // The room's pin handler finds the widget by its name, pharmacist or not.
    GetSceneObject().SetName(Overlays::WithoutClone(GetSceneObject().Name()));
    // Without a pharmacist the widget is still bound to the room and renamed, but it is not
    // turned, and later state calls change only the stored state.
    if (npc == nullptr) {
        return;
    }
    pharmacist = Engine::Ref<NonPlayerCharacter::Pharmacist>(npc);
    if (value->Data() && value->Data()->IsLeft()) {
        SetFlipped();
    }
}

HospitalRoom* RoomPharmacy::BoundRoom() const {
    return room.Get();
}

NonPlayerCharacter::Pharmacist* RoomPharmacy::BoundPharmacist() const {
    return pharmacist.Get();
}

void RoomPharmacy::SetFlipped() {
    Overlays::TurnY(GetSceneObject(), -180.0f);
}

void RoomPharmacy::SetWork() {
    state = States::Working;
    if (auto* npc = pharmacist.Get()) {
        npc->SetState(NonPlayerCharacter::Pharmacist::States::Work);
    }
}

void RoomPharmacy::SetIdle() {
    state = States::Idle;
    if (auto* npc = pharmacist.Get()) {
        npc->SetState(NonPlayerCharacter::Pharmacist::States::Idle);
    }
}

void RoomPharmacy::Hide() {
    state = States::Hidden;
    if (auto* npc = pharmacist.Get()) {
        npc->DisableCanvas();
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
