/*
 * Decides which pin hangs over a doctor and what a click on it does. Setup ties the handler to one
 * doctor's record and to the event raised when characters are attached to rooms, while ListenTo
 * adds the events of single processes. These events spawn or remove the pin. A click acts on the
 * doctor or a process, and for collected processes the pin goes away through the resulting event
 * and not in Click itself.
 */
#include "world_view/handlers/DoctorPinHandler.h"

#include "characters/Doctor.h"
#include "characters/doctors/DoctorData.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/EffectLayer.h"
#include "ui/InformationDialog.h"
#include "world_view/TimerPanel.h"
#include "world_view/pins/PinKinds.h"

namespace QueloHospitalMobile::Hospital::UI {

namespace {

using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Processes::ActivityProcess;
using QueloHospitalMobile::Processes::ICollectable;
using QueloHospitalMobile::Processes::Recovery;
using QueloHospitalMobile::Processes::Training;
using Layer = QueloHospitalMobile::UI::EffectLayer;

constexpr const char* kDropTime = "Prefabs/Effects/particle_DropTime";

/// The handler's own rectangle (pins and effects are placed on it).
Engine::RectTransform* RectOf(const Engine::Component& component) {
    return component.GetSceneObject().GetComponent<Engine::RectTransform>();
}

// Without a sound manager the sound is skipped, and the pin logic carries on.
void Play(SoundManager::Sounds sound) {
    if (SoundManager* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(sound);
    }
}

}  // namespace

// An owner that is not a doctor turns into null in the cast, and Setup then throws
// std::invalid_argument.
void DoctorPinHandler::Bind(Engine::Component& owner) {
    Setup(dynamic_cast<NonPlayerCharacter::Doctor*>(&owner));
}

void DoctorPinHandler::Setup(NonPlayerCharacter::Doctor* value) {
    if (value == nullptr) {
        throw std::invalid_argument("doctor");
    }
    // Binding the same doctor again changes nothing, so its subscriptions are not doubled.
    if (value == doctor) {
        return;
    }
    doctor = value;
    NonPlayerCharacter::DoctorData& record = value->Record();
    // Lets go of the previous doctor's record, whose events would otherwise still move this
    // handler's pins.
    recordConnections.clear();
    recordConnections.push_back(record.Exhausted.Add(
        [this](NonPlayerCharacter::DoctorData&) { SpawnPin(PinTypes::Break); }));
    recordConnections.push_back(record.RecoveryInvoked.Add(
        [this](NonPlayerCharacter::DoctorData&) { DestroyCurrentPin(); }));
    recordConnections.push_back(
        record.Recovered.Add([this](NonPlayerCharacter::DoctorData&) { DestroyCurrentPin(); }));
    recordConnections.push_back(record.AttachedToHolder.Add(
        [this](NonPlayerCharacter::NPCData& r) { OnAttachedToHolder(r); }));
    // This event belongs to all characters and not to one doctor, so a single subscription serves
    // every doctor bound later. OnAttachedToRoom compares against the current one.
    if (!isListening) {
        isListening = true;
        attached = NonPlayerCharacter::NPC::Attached.Add(
            [this](NonPlayerCharacter::NPC& npc) { OnAttachedToRoom(npc); });
    }
}

// Gives null while there is no doctor or the doctor has no data; HasData is asked before Data is
// touched.
NonPlayerCharacter::NPCData* DoctorPinHandler::Record() const {
    return doctor != nullptr && doctor->HasData() ? doctor->Data().get() : nullptr;
}

void DoctorPinHandler::OnDestroy() {
    PinHandler::OnDestroy();
    // The callbacks hold a bare this, so every subscription has to end before the handler is gone.
    attached = {};
    recordConnections.clear();
    events.Clear();
}

// Being attached to a holder leads to the same check as entering a room, provided the record is
// the one of the bound doctor.
void DoctorPinHandler::OnAttachedToHolder(NonPlayerCharacter::NPCData& record) {
    if (doctor != nullptr && doctor->HasData() && doctor->Data().get() == &record) {
        OnAttachedToRoom(*doctor);
    }
}

void DoctorPinHandler::OnAttachedToRoom(NonPlayerCharacter::NPC& character) {
    if (&character == doctor) {
        SpawnRequiredPin();
    }
}

// Offers a break to a doctor who needs recovery, is not waiting, and stands in a room that has
// data and is not itself a break room. If any of these fails, the current pin is left as it is.
void DoctorPinHandler::SpawnRequiredPin() {
    if (doctor == nullptr) {
        return;
    }
    HospitalRoom* room = doctor->CurrentRoom();
    if (room != nullptr && room->Data() != nullptr && !room->Data()->IsBreak() &&
        doctor->Record().NeedsRecovery() && !doctor->IsWaiting()) {
        SpawnPin(PinTypes::Break);
    }
}

void DoctorPinHandler::ListenTo(Process& process, bool listen) {
    events.Listen(
        process, listen,
        {[this](Process& p) { OnActivityEnded(p); }, [this](Process& p) { OnActivityCollected(p); },
         [this](ICollectable&) { DestroyCurrentPin(); }, [this](Process& p) { OnProcessStart(p); },
         [this](Process& p) { OnProcessEnd(p); }});
}

// Recovery is the one activity that gets a pin here, and a pin already showing is not replaced.
void DoctorPinHandler::OnActivityEnded(Process& process) {
    if (dynamic_cast<Recovery*>(&process) != nullptr && CurrentPin() == nullptr) {
        SpawnPin(PinTypes::Activity);
    }
}

// Removes the pin and sends recovery time effects from here to the timer panel. An enclosed pin
// stays, with no effects, because it stands for a collection of its own that is still to be
// clicked. Without a RecoveryTimer above this object, the pin is removed but no effects are made.
void DoctorPinHandler::OnActivityCollected(Process&) {
    Pin* pin = CurrentPin();
    if (dynamic_cast<EnclosedPin*>(pin) != nullptr) {
        return;
    }
    if (auto* activity = dynamic_cast<ActivityPin*>(pin)) {
        // Has to come before DestroyCurrentPin, while the pin can still be told.
        activity->FireCollected();
    }
    DestroyCurrentPin();
    auto* panel = ComponentExtensions::GetComponentInAnchestor<RecoveryTimer>(this);
    if (panel == nullptr) {
        return;
    }
    auto* destination = ComponentExtensions::GetComponentInAnchestor<Engine::RectTransform>(panel);
    if (Layer* layer = Layer::Instance()) {
        layer->Generate(3, Layer::EffectTypes::RecoveryTime, RectOf(*this), destination);
    }
}

void DoctorPinHandler::OnProcessStart(Process& process) {
    if (dynamic_cast<Training*>(&process) != nullptr) {
        DestroyCurrentPin();
    }
}

// A recovery that ends with something to collect gets the enclosed pin; other processes, and
// recoveries with nothing to collect, leave the pins alone.
void DoctorPinHandler::OnProcessEnd(Process& process) {
    if (auto* recovery = dynamic_cast<Recovery*>(&process);
        recovery != nullptr && recovery->CanBeCollected()) {
        SpawnPin(PinTypes::Enclosed);
    }
}

// Enclosed pins just get a sound, while activity and break pins set themselves up from this
// handler.
void DoctorPinHandler::CustomizeSpawnedPin(PinTypes kind) {
    Pin* pin = CurrentPin();
    switch (kind) {
        case PinTypes::Enclosed:
            Play(SoundManager::Sounds::EnclosedPinAppears);
            break;
        case PinTypes::Activity:
        case PinTypes::Break:
            if (pin != nullptr) {
                pin->Customize(static_cast<PinHandler&>(*this));
            }
            break;
        default:
            break;
    }
}

// The pin's type picks the action. For activity and enclosed pins, the first process that can be
// collected is taken and the search stops, so one click collects one process. If none qualifies,
// the click has no effect.
void DoctorPinHandler::Click() {
    Pin* pin = CurrentPin();
    if (pin == nullptr || doctor == nullptr) {
        return;
    }
    auto& processor = doctor->Record().Processor();
    switch (pin->Type()) {
        case PinTypes::Activity:
            for (const auto& process : processor) {
                // The shared pointer keeps the activity alive during CollectActivity, even if its
                // handlers drop it from the processor.
                auto activity = std::dynamic_pointer_cast<ActivityProcess>(process);
                if (activity != nullptr && activity->IsOpenEnd()) {
                    activity->CollectActivity(PinTypes::Activity);
                    const Engine::Template drop = PrefabResources::Instance().Get(kDropTime);
                    // By now the activity is collected, so a missing template costs just the
                    // visual effect.
                    if (drop.Valid()) {
                        Engine::Instantiate(drop, &doctor->GetSceneObject());
                    }
                    break;
                }
            }
            break;
        case PinTypes::Enclosed:
            for (const auto& process : processor) {
                auto* collectable = dynamic_cast<ICollectable*>(process.get());
                if (collectable != nullptr && collectable->CanBeCollected()) {
                    collectable->Collect();
                    break;
                }
            }
            break;
        case PinTypes::Break:
            SendToRest();
            break;
        default:
            break;
    }
}

// Needs a bound doctor, which Click has checked. A missing controller is treated like a missing
// break room: the message is shown and the pin stays, so the player can try again later.
void DoctorPinHandler::SendToRest() {
    HospitalController* controller = HospitalController::Instance();
    HospitalRoom* room =
        controller != nullptr ? controller->GetBreakRoomForDoctor(*doctor) : nullptr;
    if (room == nullptr) {
        if (auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance()
                               .Get<QueloHospitalMobile::UI::InformationDialog>()) {
            dialog->ShowMessage("message_doctorNoBreakRoom");
        }
        return;
    }
    // The doctor is placed in the break room before recovery starts, and the pin is removed once
    // both are done.
    doctor->AttachToRoom(room);
    doctor->Record().Recover();
    DestroyCurrentPin();
    Play(SoundManager::Sounds::BreakPinDisappears);
}

}  // namespace QueloHospitalMobile::Hospital::UI
