/*
 * Shows a short-lived icon bubble over a character. Create copies the template and hands the copy
 * to Setup, which places it, picks its icon and starts its lifetime; from then on OnUpdate drives
 * the scale and removes the bubble. The bubble keeps the character's record rather than the
 * character, and looks the character up again when it needs it.
 */
#include "world_view/handlers/NPCThoughtbubble.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/HospitalRoom.h"

#include <string>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

constexpr float kIconScale = 0.08f;
constexpr float kTrainingShare = 0.7f;

}  // namespace

NPCThoughtbubble* NPCThoughtbubble::Create(NonPlayerCharacter::NPC& character, Types type) {
    if (!character.HasData()) {
        return nullptr;
    }
    const Engine::Template source = PrefabResources::Instance().Get(kTemplate);
    if (!source.Valid()) {
        return nullptr;
    }
    Engine::SceneObject& copy = Engine::Instantiate(source, &character.GetSceneObject());
    auto* bubble = copy.GetComponentInChildren<NPCThoughtbubble>(true);
    if (bubble != nullptr) {
        bubble->Setup(character.Data().get(), type);
    }
    return bubble;
}

// The record and type are stored first because SetParent and SetAction find the character through
// `data`. The scale starts at zero with a target of one, which makes OnUpdate grow the bubble.
void NPCThoughtbubble::Setup(NonPlayerCharacter::NPCData* record, Types shown) {
    data = record;
    type = shown;
    SetParent();
    SetAction(shown);
    destinationScale = Engine::Vector3::One();
    GetTransform().SetLocalScale(Engine::Vector3::Zero());
    markedAsDestroyed = false;
    Start(shown == Types::Angry ? kAngrySeconds : cooldown);
}

NonPlayerCharacter::NPC* NPCThoughtbubble::Character() const {
    if (data == nullptr) {
        return nullptr;
    }
    // Records are matched by address, so an equal copy of a record would not be found. Null means
    // that no listed character holds this record now.
    for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (npc != nullptr && npc->HasData() && npc->Data().get() == data) {
            return npc;
        }
    }
    return nullptr;
}

void NPCThoughtbubble::SetParent() {
    NonPlayerCharacter::NPC* character = Character();
    if (character == nullptr) {
        return;
    }
    // The record's dynamic type picks the canvas: whatever is not a PatientData goes to the doctor
    // canvas.
    const bool patient = dynamic_cast<NonPlayerCharacter::PatientData*>(data) != nullptr;
    auto* canvas = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        character, patient ? "canvas_PatientUI" : "canvas_DoctorUI");
    if (canvas != nullptr) {
        GetSceneObject().SetParent(&canvas->GetSceneObject(), false);
    }
}

void NPCThoughtbubble::SetAction(Types shown) {
    float scale = kIconScale;
    SpriteResources::SpritePtr icon;
    auto& sprites = SpriteResources::Instance();
    switch (shown) {
        case Types::Room: {
            // A character with no room yet shows an empty bubble for its time.
            NonPlayerCharacter::NPC* character = Character();
            HospitalRoom* room = character != nullptr ? character->CurrentRoom() : nullptr;
            if (room != nullptr && room->Data() != nullptr) {
                icon = sprites.GetRoomIcon(room->Data()->RoomId());
            }
            break;
        }
        case Types::Training:
            icon = sprites.Get(Sprites::TrainingIcon);
            scale *= kTrainingShare;
            break;
        case Types::Idle:
            icon = sprites.GetRoomIcon("lobby");
            break;
        case Types::Angry:
            icon = sprites.Get(Sprites::AngryIcon);
            break;
    }
    auto* image =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this, "img_ActionIcon");
    if (image == nullptr) {
        return;
    }
    image->SetSprite(std::move(icon));
    image->GetTransform().SetLocalScale({scale, scale, scale});
}

void NPCThoughtbubble::Start(int seconds) {
    interval.emplace(static_cast<float>(seconds));
}

float NPCThoughtbubble::RemainingSeconds() const {
    return interval ? interval->RemainingSeconds() : 0.0f;
}

// Without an interval, as before Setup, this does nothing.
void NPCThoughtbubble::Refresh() {
    if (interval && interval->RemainingSeconds() <= 0.0f) {
        markedAsDestroyed = true;
        destinationScale = Engine::Vector3::Zero();
    }
}

void NPCThoughtbubble::OnUpdate() {
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 scale = transform.LocalScale();
    if (scale != destinationScale) {
        // Growing from 0 to 1 on three axes, the squared distance starts at 3 and shrinks by 0.8 *
        // 0.8 = 0.64 each frame. After six frames it is about 0.206, after seven about 0.132,
        // which is within kSnap, so the scale jumps from about 0.79 to 1.
        scale = Engine::Vector3::Lerp(scale, destinationScale, kEasing);
        if ((scale - destinationScale).SqrMagnitude() <= kSnap) {
            scale = destinationScale;
        }
        transform.SetLocalScale(scale);
    }
    // Refresh runs before the check below, so a bubble whose time is over is destroyed in this
    // same frame. The second condition covers a bubble that was never set up: its target is still
    // zero, so it goes once its scale is zero.
    Refresh();
    if (markedAsDestroyed || (destinationScale == Engine::Vector3::Zero() &&
                              transform.LocalScale() == destinationScale)) {
        Engine::Destroy(&GetSceneObject());
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
