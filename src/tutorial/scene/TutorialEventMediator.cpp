/*
 * Attaches a relay component to a scene object and feeds it from static events of characters, pins
 * and medicine widgets. CreateOn puts the component in place, OnCreate subscribes, and each
 * handler passes the object's address to Invoke, which picks the stored callbacks by exact
 * parameter type. Ending the tutorial, or a one-shot relay, leads to DestroySelf, which cuts the
 * subscriptions first.
 */
#include "tutorial/scene/TutorialEventMediator.h"

#include "characters/NPC.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "tutorial/Controller.h"
#include "world_view/Pin.h"
#include "world_view/pins/PinFactory.h"

namespace Tutorial {

TutorialEventMediator& TutorialEventMediator::CreateOn(Engine::SceneObject* object) {
    if (object == nullptr) {
        throw TutorialAnchorException("Given GameObject is null!");
    }
    Engine::Log::Info("[TutorialEventMediator > CreateOn(" + object->Name() + ")]");
    // The old relay drops its subscriptions at once, so an event is not answered by both the old
    // and the new one.
    if (auto* old = object->GetComponent<TutorialEventMediator>()) {
        old->DestroySelf();
    }
    return object->AddComponent<TutorialEventMediator>();
}

TutorialEventMediator& TutorialEventMediator::CreateOn(Engine::Component* component) {
    if (component == nullptr) {
        throw TutorialAnchorException("Given Component is null!");
    }
    return CreateOn(&component->GetSceneObject());
}

void TutorialEventMediator::OnCreate() {
    connections.push_back(Controller::Instance().Ended.Add([this] { DestroySelf(); }));
    // Matching is by the stored std::function<void(NPC*)> type. A bare lambda given to AddArg
    // keeps its own closure type and would not be called.
    connections.push_back(NonPlayerCharacter::NPC::Created.Add(
        [this](NonPlayerCharacter::NPC& npc) { Invoke<NonPlayerCharacter::NPC>(&npc); }));
    connections.push_back(NonPlayerCharacter::NPC::PathEnded.Add(
        [this](NonPlayerCharacter::NPC& npc) { Invoke<NonPlayerCharacter::NPC>(&npc); }));
    connections.push_back(QueloHospitalMobile::Hospital::UI::PinFactory::Created.Add(
        [this](QueloHospitalMobile::Hospital::UI::Pin& pin) {
            Invoke<QueloHospitalMobile::Hospital::UI::Pin>(&pin);
        }));
    connections.push_back(QueloHospitalMobile::UI::MedicineItem::Renamed.Add(
        [this](QueloHospitalMobile::UI::MedicineItem& item) {
            Invoke<QueloHospitalMobile::UI::MedicineItem>(&item);
        }));
}

void TutorialEventMediator::OnDestroy() {
    connections.clear();
}

// Can be reached from the runner's end and from a one-shot Invoke; the flag makes a second call do
// nothing.
void TutorialEventMediator::DestroySelf() {
    if (destroying) {
        return;
    }
    destroying = true;
    connections.clear();
    Engine::Destroy(this);
}

void TutorialEventMediator::Log(const std::string& arguments) const {
    Engine::Log::Info("Parameters (" + arguments + ") invoked " + GetSceneObject().Name() + " at " +
                      Engine::UtcText(Engine::Clock::UtcNow()));
}

}  // namespace Tutorial
