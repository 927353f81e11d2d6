/*
 * Drives the pharmacy dialog's animated machine and the shelves that carry it. A shelf creates its
 * machine inactive; ShowMachine places it over a slot, activates it and starts the Appear
 * sequence, then hides the machines of other shelves under the same parent. The animations run as
 * a queue on track 0, and the skeleton's Started and Completed events switch the producing sound
 * and deactivate the object after "vanish". Play and Add both call Hook first, which attaches
 * those listeners once the skeleton has data.
 */
#include "dialogs/pharmacy/MedShelf.h"

#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "dialogs/pharmacy/Children.h"
#include "dialogs/pharmacy/ProdSlot.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <string>
#include <vector>

namespace QueloHospitalMobile::UI {

namespace {

constexpr const char* kWork = "work";
constexpr const char* kVanish = "vanish";

}  // namespace

// The machine.

void Pharmachine::OnCreate() {
    UIItem::OnCreate();
    isMoving = false;
    Hook();
}

Engine::SkeletonAnimation* Pharmachine::Animation() {
    if (skeleton.Get() == nullptr) {
        skeleton = GetSceneObject().GetComponent<Engine::SkeletonAnimation>();
        if (auto* found = skeleton.Get()) {
            found->Initialize(false);  // reads the skeleton file on first use
        }
    }
    return skeleton.Get();
}

void Pharmachine::Hook() {
    auto* animation = Animation();
    // Without data the call leaves hooked false, and the next Play or Add tries again. Once
    // hooked, later calls must stop here, or each event would reach its handler twice.
    if (hooked || animation == nullptr || animation->Data() == nullptr) {
        return;
    }
    hooked = true;
    auto& state = animation->AnimationState();
    Listen(state.Completed,
           [this](const Engine::SkeletonTrackEntry& entry) { OnCompleted(entry); });
    Listen(state.Started, [this](const Engine::SkeletonTrackEntry& entry) { OnStarted(entry); });
}

void Pharmachine::OnCompleted(const Engine::SkeletonTrackEntry& entry) {
    // "off" completes before "vanish" and must leave the object active for the animation queued
    // behind it.
    if (entry.Name() == kVanish) {
        GetSceneObject().SetActive(false);
    }
}

void Pharmachine::OnStarted(const Engine::SkeletonTrackEntry& entry) {
    auto* sound = SoundManager::TryInstance();
    if (sound == nullptr) {
        return;
    }
    // The sound follows the track: "work" starts it unless it is already playing, and the start of
    // another animation, such as "off", stops it.
    if (entry.Name() == kWork) {
        if (!sound->IsPlaying(SoundManager::Sounds::PharmacyProducing)) {
            sound->InvokeSound(SoundManager::Sounds::PharmacyProducing, 0.0f, true);
        }
    } else {
        sound->StopSound(SoundManager::Sounds::PharmacyProducing);
    }
}

void Pharmachine::Play(std::string_view name, bool loop) {
    Hook();
    auto* animation = Animation();
    if (animation == nullptr || !animation->HasAnimation(name)) {
        Engine::Log::Warning("PharmaMachine: no animation \"" + std::string(name) + "\"");
        return;
    }
    animation->SetAnimation(0, name, loop);
}

void Pharmachine::Add(std::string_view name, bool loop, float delay) {
    Hook();
    auto* animation = Animation();
    if (animation == nullptr || !animation->HasAnimation(name)) {
        Engine::Log::Warning("PharmaMachine: no animation \"" + std::string(name) + "\"");
        return;
    }
    animation->AddAnimation(0, name, loop, delay);
}

void Pharmachine::Appear() {
    // Play comes first because it replaces the current animation; the two Add calls then queue
    // behind "appear". Only "work" loops, so it goes on until another Play.
    Play("appear", false);
    Add("on", false, 0.0f);
    Add(kWork, true, 0.2f);
}

void Pharmachine::Disappear() {
    Play("off", false);
    Add(kVanish, false, 0.0f);
}

// The shelf.

void MedShelf::OnCreate() {
    UIItem::OnCreate();
    auto prefab = PrefabResources::Instance().Get(Pharmachine::kTemplate);
    // Without a template the machine reference stays null, and the methods that use it test for
    // that.
    if (!prefab.Valid()) {
        return;
    }
    auto& made = Engine::Instantiate(prefab, &GetSceneObject());
    made.SetName("PharmaMachine");
    made.SetParent(&GetSceneObject(), false);
    made.SetAsLastSibling();
    made.SetActive(false);
    machine = &made;
}

void MedShelf::SetLocked(bool isLocked, int unlockedAt) {
    auto* panel = Pharmacy::ObjectBelow(*this, "panel_Locked");
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(isLocked);
    // Call this after the slots are made: CreateProductionSlot appends each new slot, which would
    // then come after this panel.
    panel->SetAsLastSibling();
    if (auto* text = Pharmacy::ObjectBelow(*this, "txt_UnlockAt")) {
        Pharmacy::SetTranslated(*text, "message_ItemIsLocked", {std::to_string(unlockedAt)});
    }
}

ProdSlot* MedShelf::CreateProductionSlot(const Engine::Template& slotTemplate) {
    if (!slotTemplate.Valid()) {
        return nullptr;
    }
    auto& made = Engine::Instantiate(slotTemplate, &GetSceneObject());
    made.SetParent(&GetSceneObject(), false);
    made.SetAsLastSibling();
    // A machine still directly under the shelf goes last again, so the new slot ends up just
    // before it. Once SetPosition has put it under a slot, the shelf's child order no longer
    // concerns it.
    if (machine.Get() != nullptr && machine->Parent() == &GetSceneObject()) {
        machine->SetAsLastSibling();
    }
    return made.GetComponent<ProdSlot>();
}

void MedShelf::SetPosition(Engine::SceneObject& slot) {
    auto* made = machine.Get();
    if (made == nullptr) {
        return;
    }
    const Engine::Vector3 current = made->GetTransform().Position();
    if ((current - lastPosition).SqrMagnitude() < 0.00001f * 0.00001f) {
        return;
    }
    lastPosition = slot.GetTransform().Position();
    made->SetParent(&slot, false);
    made->SetAsLastSibling();
}

void MedShelf::ShowMachine(Engine::SceneObject& slot, int index) {
    slotIndex = index;
    SetPosition(slot);
    if (auto* made = machine.Get()) {
        made->SetActive(true);
        if (auto* component = made->GetComponent<Pharmachine>()) {
            component->Appear();
        }
    }
    auto* parent = GetSceneObject().Parent();
    if (parent == nullptr) {
        return;
    }
    std::vector<Pharmachine*> machines;
    parent->GetComponentsInChildren(machines, true);
    for (auto* other : machines) {
        // This shelf's own machine has just been shown and must be left out, or the loop would
        // hide it again.
        if (&other->GetSceneObject() == machine.Get()) {
            continue;
        }
        // The machine may stand over a slot: its shelf is the nearest one above it.
        if (auto* shelf = other->GetSceneObject().GetComponentInParent<MedShelf>();
            shelf != nullptr && shelf != this) {
            shelf->HideMachine();
        }
    }
}

void MedShelf::HideMachine() {
    if (auto* made = machine.Get()) {
        made->SetActive(false);
        if (auto* component = made->GetComponent<Pharmachine>()) {
            component->Disappear();
        }
    }
}

}  // namespace QueloHospitalMobile::UI
