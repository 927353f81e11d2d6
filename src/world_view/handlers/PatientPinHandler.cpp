/*
 * Drives the current pin over a patient from the events of the patient's processes. Those events
 * arrive through ListenTo and spawn or destroy the pin. A tap arrives in Click, which chooses by
 * the pin's type and collects from a process; the resulting collected events lead back here and
 * change the pin. Setup has to come before any of this, because customizing and collecting
 * dereference patientData. Separately, two after-tick events keep moving the handler relative to
 * the place stored in OnCreate.
 */
#include "world_view/handlers/PatientPinHandler.h"

#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "characters/scene/Patient.h"
#include "commerce/BoosterController.h"
#include "core/game/Game.h"
#include "core/input/CameraControl.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/EffectFactory.h"
#include "ui/EffectLayer.h"
#include "world_view/TimerPanel.h"
#include "world_view/pins/PinKinds.h"

#include <exception>
#include <string>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Processes::ActivityProcess;
using QueloHospitalMobile::Processes::ICollectable;
using QueloHospitalMobile::Processes::Observation;
using QueloHospitalMobile::Processes::Treatment;
using Effects = ::EffectFactory;
using Layer = QueloHospitalMobile::UI::EffectLayer;

constexpr const char* kDropSoftCurrency = "Prefabs/Effects/particle_DropSC";
constexpr const char* kDropExperience = "Prefabs/Effects/particle_DropXp";
constexpr const char* kDropTime = "Prefabs/Effects/particle_DropTime";
constexpr int kAdvertEvery = 10;

/// The handler's own rectangle (pins and effects are placed on it).
Engine::RectTransform* RectOf(const Engine::Component& component) {
    return component.GetSceneObject().GetComponent<Engine::RectTransform>();
}

// Stays silent when there is no SoundManager instance.
void Play(SoundManager::Sounds sound) {
    if (SoundManager* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(sound);
    }
}

bool BoostActive(Boosters::Boosts boost) {
    return Boosters::BoosterController::Instance().HasActive(boost);
}

bool TutorialRuns() {
    return Tutorial::Controller::Instance().IsActive();
}

/// The room record of the holder the patient is attached to, or none.
Data::HospitalDataRoom* HolderRoom(const NonPlayerCharacter::PatientData& record) {
    // The cast gives null both for a patient without a holder and for a holder of another kind, so
    // callers have to expect no room.
    auto* holder = dynamic_cast<NonPlayerCharacter::NPCHolderData*>(record.Holder());
    return holder != nullptr ? holder->Parent() : nullptr;
}

// Returns the count after adding one, so a key not stored yet gives 1. Without a save module
// nothing is counted and the result is 0, which stays below any positive threshold.
int Increase(const char* key) {
    auto* store = SaveHandler::Module();
    if (store == nullptr) {
        return 0;
    }
    const int value = store->Get<int>(key, 0) + 1;
    store->Set<int>(key, value);
    return value;
}

}  // namespace

Engine::Vector3 PatientPinHandler::CameraOffset::GetOffset(float y, float cameraY, float zoom) {
    // The span is the height range over which the offset changes: 11 at zoom 1, 28 at zoom 0.
    const float span =
        Engine::Mathf::Lerp(possibleDifferenceZoomedIn, possibleDifferenceZoomedOut, 1.0f - zoom);
    // t is 1 while the patient is at most 2 units below the camera, and falls to 0 one span
    // further down. At zoom 1, a patient 7.5 below gives -5.5 / 11 = -0.5, so t is 0.5, h is 1.75
    // * 1.75 = 3.0625 and the depth part is about 19.14. At 13 or more below, h reaches its
    // largest value, 3.5 * 1.75 = 6.125.
    const float t = Engine::Mathf::Clamp((y - cameraY + patientOffset) / span, -1.0f, 0.0f) + 1.0f;
    const float h = Engine::Mathf::Lerp(defaultYOffset, maximumYOffset, t) * 1.75f;
    return {0.0f, h, 6.25f * h};
}

void PatientPinHandler::OnCreate() {
    PinHandler::OnCreate();
    // Both ticks are heard so that the pin is also placed on the tutorial's tick. The callbacks
    // capture `this`, which is why the connections are kept in `ticks` and dropped in OnDestroy.
    ticks.push_back(Game::AfterTick.Add([this](float dt) { RefreshPosition(dt); }));
    ticks.push_back(Game::TutorialAfterTick.Add([this](float dt) { RefreshPosition(dt); }));
    // The resting place is taken once, before any refresh has moved the handler. Each refresh
    // subtracts its offset from this value and not from the current position, so offsets do not
    // add up over time.
    startPosition = GetTransform().LocalPosition();
    if (const auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>()) {
        startAnchored = rect->AnchoredPosition();
    }
}

void PatientPinHandler::OnDestroy() {
    PinHandler::OnDestroy();
    ticks.clear();
    events.Clear();
}

// An owner that is not a Patient is ignored and leaves the handler without a record.
void PatientPinHandler::Bind(Engine::Component& owner) {
    if (auto* patient = dynamic_cast<NonPlayerCharacter::Patient*>(&owner)) {
        Setup(&patient->Record());
    }
}

// Throws on a null record. The record is stored before SpawnPin because customizing the disease
// pin reads it. With a current process no pin is spawned here; the process events bring the later
// ones.
void PatientPinHandler::Setup(NonPlayerCharacter::PatientData* record) {
    if (record == nullptr) {
        throw std::invalid_argument("patientData");
    }
    patientData = record;
    if (record->Processor().Current() == nullptr) {
        SpawnPin(PinTypes::Disease);
    }
    ListenToNPCs();
}

NonPlayerCharacter::NPCData* PatientPinHandler::Record() const {
    return patientData;
}

void PatientPinHandler::ListenToNPCs() {
    listenToNPC = true;
}

void PatientPinHandler::SetClicking(bool) {}

// Searched anew at each call instead of being cached. It can be null, so callers check it before
// use.
NonPlayerCharacter::Patient* PatientPinHandler::Patient() const {
    return ComponentExtensions::GetComponentInPredecessors<NonPlayerCharacter::Patient>(this);
}

void PatientPinHandler::RefreshPosition(float) {
    const Engine::SceneObject* parent = GetSceneObject().Parent();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (parent == nullptr || camera == nullptr) {
        return;
    }
    const Events::CameraControl* control = Events::CameraControl::Instance();
    // Without a camera control the view counts as fully zoomed in.
    const float zoom = control != nullptr ? control->ZoomFactor() : 1.0f;
    Engine::Vector3 offset = CameraOffset::GetOffset(parent->GetTransform().Position().y,
                                                     camera->GetTransform().Position().y, zoom);
    // The offset is subtracted from the start position below, so taking the raise off it moves the
    // pin up. With an offset of 0 and a raise of 100, the pin stands 100 above its start.
    offset.y -= SeatRaise();
    Engine::Transform& transform = GetTransform();
    auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        transform.SetLocalPosition(startPosition - offset);
        return;
    }
    // On its canvas the offset moves the anchored position (and the transform with it), so it
    // keeps its place if the canvas is laid out anew; the depth is the transform's own.
    rect->SetAnchoredPosition(startAnchored - Engine::Vector2(offset.x, offset.y));
    // Read only after the anchored position is set, so that writing x and y back keeps the move
    // just made and replaces the depth alone.
    const Engine::Vector3 now = transform.LocalPosition();
    transform.SetLocalPosition({now.x, now.y, startPosition.z - offset.z});
}

float PatientPinHandler::SeatRaise() const {
    // A negative slot gets no raise. Among the others the odd ones are raised: seats 1 and 3 stand
    // higher, seats 0 and 2 do not.
    if (patientData == nullptr || patientData->Slot() < 0 || patientData->Slot() % 2 == 0) {
        return 0.0f;
    }
    const Data::HospitalDataRoom* room = HolderRoom(*patientData);
    return room != nullptr && room->IsLobby() ? lobbySeatRaise : 0.0f;
}

void PatientPinHandler::OnPatientAssign() {
    if (patientData == nullptr) {
        return;
    }
    Data::HospitalDataRoom* room = HolderRoom(*patientData);
    if (room != nullptr && room->IsTreatment()) {
        return;
    }
    NonPlayerCharacter::Patient* patient = Patient();
    // Assign mode is switched on before AssignStart is raised, so its listeners run with the mode
    // already requested.
    HospitalRoom::Assign::Enable(patient != nullptr ? patient->Data() : nullptr);
    if (patient != nullptr) {
        NonPlayerCharacter::NPC::AssignStart.Raise(*patient);
    }
}

void PatientPinHandler::Click() {
    try {
        Pin* pin = CurrentPin();
        if (pin == nullptr) {
            return;
        }
        const PinTypes kind = pin->Type();
        // While an assignment is expected, only a disease pin gets through, and only with nothing
        // in the controller's buffer. Other taps are dropped, so they cannot collect anything
        // during that mode.
        if (HospitalRoom::Assign::Expected() &&
            (kind != PinTypes::Disease ||
             NonPlayerCharacter::NPCController::Instance().Buffer() != nullptr)) {
            return;
        }
        switch (kind) {
            case PinTypes::Disease:
                OnPatientAssign();
                break;
            case PinTypes::Activity:
            case PinTypes::Power:
            case PinTypes::Bonus:
                CollectActivity();
                break;
            case PinTypes::Enclosed:
                CollectProcess();
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        // Exceptions from the collecting paths end here as a warning, among them the one
        // CollectProcess throws when it finds nothing to collect.
        Engine::Log::Warning(std::string("PatientPinHandler.Click : exception(") + e.what() + ")");
    }
}

void PatientPinHandler::Drop(const char* effect) {
    NonPlayerCharacter::Patient* patient = Patient();
    if (patient == nullptr) {
        return;
    }
    // The effect becomes a child of the patient's object, not of the pin, so it does not depend on
    // the pin that the same tap may remove.
    const Engine::Template source = PrefabResources::Instance().Get(effect);
    if (source.Valid()) {
        Engine::Instantiate(source, &patient->GetSceneObject());
    }
}

void PatientPinHandler::CollectActivity() {
    Pin* pin = CurrentPin();
    if (auto* power = dynamic_cast<PowerPin*>(pin)) {
        power->OnClicked();
    }
    if (auto* bonus = dynamic_cast<BonusPin*>(pin)) {
        bonus->OnClicked();
        Drop(kDropSoftCurrency);
    }
    // The shared pointer keeps the process alive through CollectActivity, even if the processor
    // lets go of it meanwhile. The first running activity wins.
    std::shared_ptr<ActivityProcess> running;
    for (const auto& process : patientData->Processor()) {
        auto activity = std::dynamic_pointer_cast<ActivityProcess>(process);
        if (activity != nullptr && activity->IsRunning()) {
            running = activity;
            break;
        }
    }
    if (dynamic_cast<VideoPin*>(pin) != nullptr) {
        if (running != nullptr) {
            running->CollectActivity(PinTypes::Video);
        }
        Play(SoundManager::Sounds::ActivityOut);
        return;
    }
    if (running == nullptr) {
        return;
    }
    // The kind is read before collecting, because OnActivityCollected destroys the current pin. If
    // there is no pin, the collection counts as a plain activity.
    const PinTypes kind = pin != nullptr ? pin->Type() : PinTypes::Activity;
    if (kind == PinTypes::Activity && BoostActive(Boosters::Boosts::Time)) {
        Effects::Create(Effects::Types::StarSimple, RectOf(*this), {0.2f, 0.2f, 0.2f}, {});
    }
    running->CollectActivity(kind);
    Play(SoundManager::Sounds::ActivityOut);
    Drop(kDropTime);
}

void PatientPinHandler::CollectProcess() {
    ICollectable* collectable = nullptr;
    for (const auto& process : patientData->Processor()) {
        auto* candidate = dynamic_cast<ICollectable*>(process.get());
        if (candidate != nullptr && candidate->CanBeCollected()) {
            collectable = candidate;
            break;
        }
    }
    // Fallback for a treatment that has started and ended but does not report itself as
    // collectable: it is marked uncollected and then taken like the others, so the patient does
    // not stay stuck under the enclosed pin.
    if (collectable == nullptr) {
        for (const auto& treatment : patientData->Processor().OfType<Treatment>()) {
            if (treatment->HasStarted() && treatment->HasEnded()) {
                treatment->SetUncollected();
                collectable = treatment.get();
                break;
            }
        }
    }
    if (collectable == nullptr) {
        throw std::runtime_error("UNABLE TO FIND collectable PROCESS!");
    }
    if (dynamic_cast<Treatment*>(collectable) != nullptr) {
        if (BoostActive(Boosters::Boosts::Money)) {
            Effects::Create(Effects::Types::StarSimple, RectOf(*this), {0.2f, 0.2f, 0.2f}, {});
        }
        // A stored 8 becomes 9 and shows nothing; a stored 9 becomes 10 and asks the game for an
        // ad. Only treatments count, not observations.
        if (Increase("AdCounter") >= kAdvertEvery) {
            if (Game* game = Game::Current()) {
                game->ShowAds();
            }
        }
        Drop(kDropExperience);
    }
    // Effects are dropped before Collect because they hang on the patient's object, and collecting
    // a treatment sends the patient home.
    Drop(kDropSoftCurrency);
    collectable->Collect();
    Play(SoundManager::Sounds::EnclosedPinDisappears);
}

void PatientPinHandler::CustomizeSpawnedPin(PinTypes kind) {
    Pin* pin = CurrentPin();
    if (pin == nullptr) {
        return;
    }
    switch (kind) {
        case PinTypes::Disease:
            // A saved record naming a disease quality the static data lacks keeps the pin's
            // template look rather than losing its patient.
            try {
                // The cast selects the Customize overload that takes the record; the pins below
                // use the one that takes the handler.
                pin->Customize(static_cast<NonPlayerCharacter::NPCData&>(*patientData));
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string("[PatientPinHandler: the disease pin keeps its "
                                                 "template's look: ") +
                                     e.what() + "]");
            }
            break;
        case PinTypes::Activity:
        case PinTypes::Bonus:
            pin->Customize(static_cast<PinHandler&>(*this));
            break;
        case PinTypes::Power: {
            if (BoostActive(Boosters::Boosts::PowerPin)) {
                Effects::Create(Effects::Types::StarSimple, RectOf(*this), {0.2f, 0.2f, 0.2f}, {});
            }
            pin->Customize(static_cast<PinHandler&>(*this));
            auto& controller = NonPlayerCharacter::NPCController::Instance();
            // Introduces power pins on the first suitable patient: the tutorial has not been
            // played and no power pin patient is available yet. Swap mode is ended first. If
            // another tutorial is running, the patient still gets the name and only InvokeTutorial
            // is left out.
            if (!Tutorial::Controller::Instance().HasPlayed(Tutorial::Tutorials::PowerPin) &&
                !NonPlayerCharacter::NPCControllerExtension::IsPowerPinPatientAvailable(
                    controller)) {
                if (HospitalRoom::Swap::IsEnabled()) {
                    HospitalRoom::Swap::Disable();
                }
                if (NonPlayerCharacter::Patient* patient = Patient()) {
                    patient->GetSceneObject().SetName("PowerPinPatient");
                }
                if (!TutorialRuns()) {
                    Tutorial::TutorialChecker::InvokeTutorial();
                }
            }
            break;
        }
        case PinTypes::Enclosed:
            Play(SoundManager::Sounds::EnclosedPinAppears);
            break;
        default:
            break;
    }
}

void PatientPinHandler::ListenTo(Process& process, bool listen) {
    // Four of the five callbacks take a Process, so their order in this list decides which event
    // reaches which method. Keep it in step with the fields of the callback set.
    events.Listen(
        process, listen,
        {[this](Process& p) { OnActivityEnded(p); }, [this](Process& p) { OnActivityCollected(p); },
         [this](ICollectable& c) { OnCollectableProcessCollected(c); },
         [this](Process& p) { OnProcessStart(p); }, [this](Process& p) { OnProcessEnd(p); }});
}

// Only a treatment or an observation clears the pin; the start of another kind of process leaves
// it standing.
void PatientPinHandler::OnProcessStart(Process& process) {
    if (dynamic_cast<Treatment*>(&process) != nullptr ||
        dynamic_cast<Observation*>(&process) != nullptr) {
        DestroyCurrentPin();
    }
}

void PatientPinHandler::OnProcessEnd(Process& process) {
    if (auto* observation = dynamic_cast<Observation*>(&process)) {
        // An observation that ends with nothing to collect goes straight back to the disease pin,
        // so the patient can be assigned again.
        SpawnPin(observation->CanBeCollected() ? PinTypes::Enclosed : PinTypes::Disease);
    } else if (dynamic_cast<Treatment*>(&process) != nullptr) {
        SpawnPin(PinTypes::Enclosed);
    }
}

PinTypes PatientPinHandler::ChooseActivityPin(const Data::HospitalDataRoom& room, float r, float p,
                                              bool tutorial) {
    // Tested first, so in the special treatment room neither the roll nor the tutorial matters.
    // Below, the comparison is strict: with p at 0.25, a roll of 0.1 gives a power pin and a roll
    // of exactly 0.25 an activity pin.
    if (room.IsSpecialTreatment()) {
        return PinTypes::Bonus;
    }
    if (r < p && !tutorial && room.IsTreatment()) {
        return PinTypes::Power;
    }
    return PinTypes::Activity;
}

void PatientPinHandler::OnActivityEnded(Process& process) {
    // A pin still waiting for its tap is kept, so cooldowns do not replace it.
    if (CurrentPin() != nullptr) {
        return;
    }
    // If the process itself is over as well, there is no time left to shorten, and the pin offers
    // collecting instead.
    if (!process.IsRunning()) {
        SpawnPin(PinTypes::Enclosed);
        return;
    }
    const float r = Engine::Random::Value();
    try {
        const auto& constants = Prototype::Constants::Instance();
        float p = constants.Get("PowerPinProbability");
        if (BoostActive(Boosters::Boosts::PowerPin)) {
            // The boost adds to the chance and does not multiply it: 0.2 with an impact of 0.1
            // would let rolls below 0.3 through.
            p += constants.Get("PowerPinBoostImpact");
        }
        Data::HospitalDataRoom* room = patientData != nullptr ? HolderRoom(*patientData) : nullptr;
        if (room == nullptr) {
            // A patient without a holder room gets no pin this time; the catch below turns the
            // exception into a warning.
            throw std::runtime_error("no holder");
        }
        SpawnPin(ChooseActivityPin(*room, r, p, TutorialRuns()));
    } catch (const std::exception& e) {
        Engine::Log::Warning(
            std::string("[PatientPinHandler.OnActivityEnded unable to read PatientData.Holder (") +
            e.what() + ")]");
    }
}

void PatientPinHandler::OnActivityCollected(Process&) {
    Pin* pin = CurrentPin();
    // The enclosed pin stands for the finished process and has to stay until that is collected, so
    // a late activity event must not remove it.
    if (dynamic_cast<EnclosedPin*>(pin) != nullptr) {
        return;
    }
    if (auto* activity = dynamic_cast<ActivityPin*>(pin)) {
        // Fired while the pin still exists; the next step destroys it.
        activity->FireCollected();
    }
    DestroyCurrentPin();
    Engine::RectTransform* destination = nullptr;
    try {
        NonPlayerCharacter::Patient* patient = Patient();
        HospitalRoom* room = patient != nullptr ? patient->CurrentRoom() : nullptr;
        if (room != nullptr && room->Data() != nullptr) {
            if (room->Data()->IsTreatment()) {
                if (auto* panel =
                        ComponentExtensions::GetComponentInAnchestor<TreatmentTimer>(room)) {
                    destination =
                        ComponentExtensions::GetComponentInAnchestor<Engine::RectTransform>(panel);
                }
            } else if (room->Data()->IsObservation()) {
                // The slot number picks the target panel, so slot 2 looks for "panel_Slot2" and
                // then for "panel_Disease" from there.
                const std::string slot = "panel_Slot" + std::to_string(patientData->Slot());
                if (auto* slotObject =
                        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                            room, slot)) {
                    destination =
                        ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
                            slotObject, "panel_Disease");
                }
            }
        }
    } catch (const std::exception&) {
        return;  // no flight
    }
    if (Layer* layer = Layer::Instance()) {
        // The flight starts from the handler's own rectangle, which outlives the destroyed pin.
        // The destination stays null when the patient has no room or no matching panel was found.
        layer->Generate(3, Layer::EffectTypes::TreatmentTime, RectOf(*this), destination);
    }
}

void PatientPinHandler::OnCollectableProcessCollected(ICollectable& collectable) {
    if (dynamic_cast<Treatment*>(&collectable) != nullptr) {
        DestroyCurrentPin();
        if (Layer* layer = Layer::Instance()) {
            layer->Generate(5, "softcurrency", RectOf(*this));
            // The cast cuts off any fraction of the constant, so 7.9 would send 7 experience
            // icons.
            layer->Generate(
                static_cast<int>(Prototype::Constants::Instance().Get("CollectedTreatment")),
                Layer::EffectTypes::Experience, RectOf(*this));
        }
    } else if (dynamic_cast<Observation*>(&collectable) != nullptr) {
        // After its observation the patient still needs a treatment, so the disease pin returns
        // and can start assign mode again.
        DestroyCurrentPin();
        SpawnPin(PinTypes::Disease);
    }
    // Saving comes last, and for every kind of collectable, not just the two handled above.
    if (auto* store = SaveHandler::Module()) {
        store->Save("OnCollectableProcessCollected");
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
