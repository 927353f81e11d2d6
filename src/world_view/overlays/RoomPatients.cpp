/*
 * Writes a room's patient count against its places, such as "1/4". Creation finds the two texts
 * and hides the timer's parent object; Setup then binds the room, adjusts the layout for the lobby
 * or for a room on the left, and subscribes to the holder. From then on each change in the holder
 * runs RefreshCount, which counts the slots anew instead of keeping a running total.
 */
#include "world_view/overlays/RoomPatients.h"

#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/overlays/OverlayParts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Hospital::UI {

Engine::Text* RoomPatients::Count() const {
    return patientCount.Get();
}

void RoomPatients::OnCreate() {
    UIItem::OnCreate();
    patientCount =
        Engine::Ref<Engine::Text>(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
            this, "txt_PatientCount"));
    if (!patientCount) {
        Overlays::Missing(*this, "RoomPatients", "txt_PatientCount");
    }
    timer =
        Engine::Ref<Engine::Text>(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
            this, "txt_PatientTimer"));
    // The timer is switched through its parent object, so whatever else hangs there hides with it.
    // Only the lobby's Setup shows it again.
    if (auto* text = timer.Get(); text != nullptr && text->GetSceneObject().Parent() != nullptr) {
        patientTimer = Engine::Ref<Engine::SceneObject>(text->GetSceneObject().Parent());
        patientTimer->SetActive(false);
    }
}

void RoomPatients::Setup(HospitalRoom* value) {
    if (value == nullptr || !value->Data()) {
        return;
    }
    room = Engine::Ref<HospitalRoom>(value);
    const auto& data = *value->Data();
    // The lobby is tested first, so it is shifted but never turned, even on the left. With a
    // height of 20 the shift is 2 * 20 - 3 = 37 in x and 2 in y.
    if (data.IsLobby()) {
        if (auto* shown = patientTimer.Get()) {
            shown->SetActive(true);
        }
        // On its rectangle: the canvas's layout puts rectangles back where they are anchored.
        SetPosition(Position() + Engine::Vector2(2.0f * Height() - 3.0f, 2.0f));
    } else if (data.IsLeft()) {
        std::vector<Engine::Graphic*> graphics;
        GetSceneObject().GetComponentsInChildren(graphics);
        // The graphic on this object itself is added by hand, so that it turns along with those
        // below it.
        if (auto* own = GetComponent<Engine::Graphic>()) {
            graphics.push_back(own);
        }
        for (Engine::Graphic* graphic : graphics) {
            Overlays::TurnY(graphic->GetSceneObject(), 180.0f);
        }
    }
    // Subscribed before the first count; the field holds one connection, so binding another room
    // replaces it.
    holderChanged = value->Data()->Holder().HasChanged.Add([this] { RefreshCount(); });
    RefreshCount();
}

void RoomPatients::RefreshCount() {
    HospitalRoom* parent = room.Get();
    auto* text = patientCount.Get();
    if (parent == nullptr || !parent->Data() || text == nullptr) {
        return;
    }
    const auto& data = *parent->Data();
    const auto& slots = data.Holder().Slots();
    const int patients = slots.CountOfType<NonPlayerCharacter::PatientData>();
    const int doctors = slots.CountOfType<NonPlayerCharacter::DoctorData>();
    // Doctors use up places. A size of 2 with one doctor leaves 1 for patients. The lobby keeps a
    // place for a doctor even when none is there: a size of 5 gives 4 with no doctor or one, and 3
    // with two.
    const int size = data.Holder().MinSize();
    // No room shows fewer than no places.
    const int places = std::max(0, data.IsLobby() ? size - std::max(1, doctors) : size - doctors);
    text->SetText(std::to_string(patients) + "/" + std::to_string(places));
}

}  // namespace QueloHospitalMobile::Hospital::UI
