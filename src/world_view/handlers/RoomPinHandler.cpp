/*
 * Decides which pin hangs over a hospital room and what a tap on it does. Setup ties the handler
 * to one room; from then on events of the room, of the processes passed to ListenTo and of dialogs
 * spawn or destroy the pin, and Click acts on the kind that is current. For a pharmacy, the starts
 * and ends of productions, the closing of its dialog and the finishing of its build all meet in
 * CheckPharmaProduction, which works the state out afresh instead of tracking changes. Connections
 * sit in three lists because they last for different times: per room, per handler and per process.
 */
#include "world_view/handlers/RoomPinHandler.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Upgrade.h"
#include "core/resources/SpriteResources.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/Production.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/HospitalRoom.h"
#include "hospital/scene/RoomCabinet.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/EffectFactory.h"
#include "ui/EffectLayer.h"
#include "ui/HelpDialog.h"
#include "ui/InformationDialog.h"
#include "world_view/RoomOverlays.h"
#include "world_view/TimerPanel.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/overlays/Room.h"
#include "world_view/overlays/RoomPharmacy.h"
#include "world_view/pins/PinKinds.h"

#include <stdexcept>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Processes::Production;
using QueloHospitalMobile::Processes::Treatment;
using Effects = ::EffectFactory;
using Layer = QueloHospitalMobile::UI::EffectLayer;

// The hook is static and outlives every handler, so the reset drops it; while it is empty,
// OnUpgradeInventory opens the inventory by name instead.
const Engine::JoinReset joined([] { RoomPinHandler::OpenInventoryToExpand = nullptr; });

/// The handler's own rectangle (pins and effects are placed on it).
Engine::RectTransform* RectOf(const Engine::Component& component) {
    return component.GetSceneObject().GetComponent<Engine::RectTransform>();
}

// Without a sound manager the sound is skipped, so callers need no check of their own.
void Play(SoundManager::Sounds sound) {
    if (SoundManager* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(sound);
    }
}

/// A star burst whose images, inactive ones included, all draw with the overlay material.
void OverlayStar(Engine::RectTransform* on, float scale) {
    Engine::SceneObject* star =
        Effects::Create(Effects::Types::Star, on, {scale, scale, scale}, {0.0f, 2.0f, 0.0f});
    if (star == nullptr) {
        return;
    }
    std::vector<Engine::Image*> images;
    star->GetComponentsInChildren(images, true);
    // The star's own image is added without looking whether the list already holds it, since
    // setting the same material twice changes nothing.
    if (auto* own = star->GetComponent<Engine::Image>()) {
        images.push_back(own);
    }
    const auto material = SpriteResources::Instance().GetOverlayShader();
    for (Engine::Image* image : images) {
        image->SetMaterial(material);
    }
}

}  // namespace

void RoomPinHandler::OnCreate() {
    PinHandler::OnCreate();
    // Comes after the base step, so the handler ends up shown whatever that step left behind.
    SetActive(true);
}

void RoomPinHandler::OnDestroy() {
    PinHandler::OnDestroy();
    // The wiggle's condition is constantly true, so the routine does not finish by itself and has
    // to be stopped by its handle.
    if (wiggleRoutine) {
        StopRoutine(wiggleRoutine);
        wiggleRoutine = {};
    }
    // The callbacks behind these connections capture this, so they are let go here and cannot run
    // on a destroyed handler.
    roomConnections.clear();
    staticConnections.clear();
    listening.clear();
}

void RoomPinHandler::Tick(float time) {
    PinHandler::Tick(time);
    // Drawn over the overlay's other widgets (with the holder that scales the pins, if any).
    GetSceneObject().SetAsLastSibling();
    Engine::SceneObject* parent = GetSceneObject().Parent();
    // A parent that carries Room is the overlay itself and keeps its place; moving it would
    // reorder the overlay among its own siblings.
    if (parent != nullptr && parent->GetComponent<Room>() == nullptr) {
        parent->SetAsLastSibling();
    }
}

// Falls back to the direct parent when no Room lies above. That parent may be null, so callers
// test the result.
Engine::SceneObject* RoomPinHandler::Overlay() const {
    if (auto* overlay = ComponentExtensions::GetComponentInPredecessors<Room>(this)) {
        return &overlay->GetSceneObject();
    }
    return GetSceneObject().Parent();
}

void RoomPinHandler::Bind(Engine::Component& owner) {
    // An owner of another type is passed over silently and the handler keeps the room it had.
    if (auto* bound = dynamic_cast<HospitalRoom*>(&owner)) {
        Setup(bound);
    }
}

// The turn is added to the present rotation, not set outright: two turns of 180 degrees cancel
// out. Callers therefore check flipped first and update it afterwards.
void RoomPinHandler::Turn(float degrees) {
    Engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() *
                               Engine::Quaternion::Euler({0.0f, degrees, 0.0f}));
}

// May run again for another room: the former room's connections are dropped, while those to the
// dialog and cabinet events are made once and kept. A null room throws before anything has
// changed.
void RoomPinHandler::Setup(HospitalRoom* value) {
    if (value == nullptr) {
        throw std::invalid_argument("room");
    }
    room = value;
    roomConnections.clear();
    const auto& data = room->Data();
    if (data != nullptr && data->IsLeft() && !flipped) {
        Turn(180.0f);
        flipped = true;
    }
    if (data != nullptr) {
        // A room without data gets none of the build events, only the Swapped one below.
        roomConnections.push_back(
            data->BuildReady.Add([this](Data::HospitalDataRoom&) { OnBuildReady(); }));
        // A room finished some other way than by its pin's tap keeps no build-ready pin.
        roomConnections.push_back(data->BuildFinished.Add([this](Data::HospitalDataRoom&) {
            // Other kinds of pin are left alone, as the end of a build says nothing about them.
            if (Current() == PinTypes::BuildReady) {
                ClearBuildEffects();
                DestroyCurrentPin();
            }
        }));
    }
    roomConnections.push_back(room->Swapped.Add([this](HospitalRoom& r) { OnSwapped(r); }));
    // A production may have run out before the handler was bound, so the state is worked out at
    // once and not at the next event.
    if (data != nullptr && data->IsPharmacy() && data->Unlocked()) {
        CheckPharmaProduction();
    }
    // These events are not tied to the bound room. Adding them at every Setup would run each
    // handler several times for one event.
    if (!isListeningToPharmacyDialog) {
        isListeningToPharmacyDialog = true;
        staticConnections.push_back(QueloHospitalMobile::UI::Dialog::Closed.Add(
            [this](QueloHospitalMobile::UI::Dialog& dialog) { OnDialogClosed(dialog); }));
        staticConnections.push_back(CabinetMedicines::Opened.Add(
            [this](CabinetMedicines& cabinet) { OnCabinetOpened(cabinet); }));
        staticConnections.push_back(
            CabinetMedicines::Closed.Add([this](CabinetMedicines&) { OnCabinetClosed(); }));
    }
}

// Keeps the pins' direction in step with the side the room is on after a swap. A room that stays
// on its side needs no turn, because flipped already matches.
void RoomPinHandler::OnSwapped(HospitalRoom& swapped) {
    if (&swapped != room || room->Data() == nullptr) {
        return;
    }
    const bool left = room->Data()->IsLeft();
    if (left && !flipped) {
        Turn(180.0f);
        flipped = true;
    } else if (!left && flipped) {
        Turn(-180.0f);
        flipped = false;
    }
    // The cabinet pin is made anew once the turn is done, so it is set up for the room's new
    // place.
    if (Current() == PinTypes::CabinetReady) {
        DestroyCurrentPin();
        SpawnPin(PinTypes::CabinetReady);
    }
}

// Two separate reasons can hold taps off, and either is enough. They are kept as two flags so that
// the end of one does not lift the other: if a cabinet closes while SetClicking(false) is in
// force, taps stay off.
bool RoomPinHandler::CatchesTaps() const {
    return !assignHoldsOff && !cabinetHoldsOff;
}

void RoomPinHandler::RefreshCatching() {
    Engine::CanvasGroup& group = ClickGroup();
    // Only assign mode makes the group non-interactable. With another room's cabinet open it stays
    // interactable but lets raycasts through, so taps reach what lies behind it.
    group.SetInteractable(!assignHoldsOff);
    group.SetBlocksRaycasts(CatchesTaps());
}

void RoomPinHandler::SetClicking(bool enabled) {
    assignHoldsOff = !enabled;
    RefreshCatching();
}

void RoomPinHandler::OnCabinetOpened(CabinetMedicines& cabinet) {
    if (room == nullptr) {
        return;
    }
    // The event comes for any room's cabinet; walking up from the cabinet tells whose it is. The
    // room's own cabinet leaves its pins able to catch taps.
    const bool ours =
        ComponentExtensions::GetComponentInPredecessors<HospitalRoom>(&cabinet) == room;
    if (!ours) {
        cabinetHoldsOff = true;
        RefreshCatching();
    }
}

void RoomPinHandler::OnCabinetClosed() {
    cabinetHoldsOff = false;
    RefreshCatching();
}

void RoomPinHandler::OnBuildReady() {
    SpawnPin(PinTypes::BuildReady);
}

void RoomPinHandler::CustomizeSpawnedPin(PinTypes kind) {
    Pin* pin = CurrentPin();
    switch (kind) {
        case PinTypes::BuildReady: {
            // One sparkle on each side of the pin, at x = -3 and x = 3. They are remembered in
            // effects so that ClearBuildEffects can remove them with the pin.
            for (const float x : {-3.0f, 3.0f}) {
                if (Engine::SceneObject* sparkle =
                        Effects::Create(Effects::Types::Sparkle, RectOf(*this), {0.1f, 0.1f, 0.1f},
                                        {x, -1.75f, 0.0f})) {
                    effects.emplace_back(sparkle);
                }
            }
            // Started only when no wiggle runs; overwriting the handle would leave the earlier
            // routine with nothing to stop it by.
            if (!wiggleRoutine && pin != nullptr) {
                wiggleRoutine = StartRoutine(Effects::WiggleWiggleWiggle(
                    Engine::Ref<Engine::Transform>(&pin->GetTransform()), [] { return true; }));
            }
            break;
        }
        case PinTypes::CabinetReady:
            if (pin != nullptr && room != nullptr) {
                pin->Customize(*room);
            }
            break;
        default:
            break;
    }
}

// Keeps one entry per call for a process, holding all its connections together, so that erasing
// the entry ends them all. The process pointer is only compared by address, never followed.
void RoomPinHandler::ListenTo(Process& process, bool listen) {
    if (!listen) {
        std::erase_if(listening, [&](const Listening& l) { return l.process == &process; });
        return;
    }
    Listening entry{&process, {}};
    if (auto* treatment = dynamic_cast<Treatment*>(&process)) {
        entry.connections.push_back(treatment->MedicineCooldownOver.Add(
            [this](Process& p) { OnMedicineCabinetCooldownOver(p); }));
        entry.connections.push_back(
            treatment->RecievedMedicine.Add([this](Process&) { OnRecievedMedicine(); }));
        // A treatment's end is heard by two handlers: OnTreatmentEnded, which also closes the
        // cabinet, and OnProcessEnd, which clears the current pin.
        entry.connections.push_back(treatment->Ended.Add([this](Process&) { OnTreatmentEnded(); }));
    }
    entry.connections.push_back(process.Started.Add([this](Process& p) { OnProcessStart(p); }));
    entry.connections.push_back(process.Ended.Add([this](Process& p) { OnProcessEnd(p); }));
    listening.push_back(std::move(entry));
}

void RoomPinHandler::OnProcessStart(Process& process) {
    if (dynamic_cast<Treatment*>(&process) != nullptr) {
        DestroyCurrentPin();
    } else if (dynamic_cast<Production*>(&process) != nullptr) {
        // Done apart from the check below, which returns early for a room that is no unlocked
        // pharmacy and would then leave the old pin standing.
        DestroyCurrentPin();
        CheckPharmaProduction();
    }
}

void RoomPinHandler::OnProcessEnd(Process& process) {
    if (dynamic_cast<Treatment*>(&process) != nullptr) {
        DestroyCurrentPin();
    } else if (dynamic_cast<Production*>(&process) != nullptr) {
        CheckPharmaProduction();
    }
}

CabinetMedicines* RoomPinHandler::Cabinet() const {
    return room != nullptr ? ComponentExtensions::GetComponentInAnchestor<CabinetMedicines>(room)
                           : nullptr;
}

void RoomPinHandler::OnTreatmentEnded() {
    for (auto* pin : ComponentExtensions::GetComponentsInAnchestors<CabinetPin>(this)) {
        // The current pin goes through DestroyCurrentPin so that the base class takes part in its
        // removal; a cabinet pin that is not current is destroyed directly.
        if (pin == CurrentPin()) {
            DestroyCurrentPin();
        } else {
            Engine::Destroy(&pin->GetSceneObject());
        }
        break;
    }
    Engine::SceneObject* overlay = Overlay();
    if (overlay == nullptr) {
        return;
    }
    auto* cabinet = ComponentExtensions::FirstBelow<CabinetMedicines>(*overlay, nullptr);
    if (cabinet != nullptr && cabinet->IsOpen()) {
        cabinet->Close();
    }
}

void RoomPinHandler::OnMedicineCabinetCooldownOver(Process& process) {
    // A cooldown can run out when the treatment is no longer running; no pin is offered then.
    if (process.IsRunning()) {
        SpawnPin(PinTypes::CabinetReady);
    }
}

void RoomPinHandler::OnRecievedMedicine() {
    Pin* pin = CurrentPin();
    if (pin == nullptr) {
        return;
    }
    if (room != nullptr) {
        if (auto* panel = ComponentExtensions::GetComponentInAnchestor<TreatmentTimer>(room)) {
            if (Layer* layer = Layer::Instance()) {
                // The effect is given the pin's rectangle as its source, so it has to be generated
                // before the pin is destroyed below.
                layer->Generate(5, Layer::EffectTypes::TreatmentTime, RectOf(*pin), RectOf(*panel));
            }
        }
    }
    DestroyCurrentPin();
    if (CabinetMedicines* cabinet = Cabinet()) {
        cabinet->Close();
    }
}

void RoomPinHandler::OnDialogClosed(QueloHospitalMobile::UI::Dialog& dialog) {
    // The pharmacy dialog has no class of its own yet: it is known by its object's name.
    if (dialog.GetSceneObject().Name() == "dialog_Pharmacy") {
        CheckPharmaProduction();
    }
}

// Goes through the room's queue once, in order, then sets the pin and the pharmacist's widget from
// what it found. Say entry 0 has started and has no time left, and entries 1 and 2 wait: entry 0
// is set to its end, entry 1 is started because 1 - 1 equals lastEnded, and entry 2 is left alone.
// Entry 0 then counts as ready, so the pin shows.
void RoomPinHandler::CheckPharmaProduction() {
    if (room == nullptr || room->Data() == nullptr || !room->Data()->IsPharmacy() ||
        !room->Data()->Unlocked()) {
        return;
    }
    const auto productions =
        Medicine::Medicines::Instance().GetInProductionByRoom(room->Data()->Identifier());
    bool justEnded = false;
    // Zero is also a real position, so this value means something only once justEnded is true;
    // without that test entry 1 would start though nothing had ended.
    int lastEnded = 0;
    bool startedNext = false;
    bool anyRunning = false;
    bool anyReady = false;
    Production* running = nullptr;
    for (int i = 0; i < static_cast<int>(productions.size()); ++i) {
        Production* p = productions[static_cast<std::size_t>(i)]->Current().get();
        if (p == nullptr) {
            continue;
        }
        if (p->IsRunning()) {
            anyRunning = true;
            running = p;
        } else if (p->HasStarted() && p->Remaining() <= 0.0f) {
            p->SetToEnd();
            justEnded = true;
            lastEnded = i;
        } else if (i - 1 == lastEnded && !p->HasEnded() && justEnded && !startedNext) {
            p->SetToStart();
            startedNext = true;
        }
        // Tested apart from the branches above, so a production set to its end in this same pass
        // already counts as ready.
        if (p->HasEnded() || p->CanBeCollected()) {
            anyReady = true;
        }
    }
    // With several running, the last one found is attached to.
    if (running != nullptr) {
        AttachTo(*running);
    }
    DestroyCurrentPin();
    Engine::SceneObject* overlay = Overlay();
    RoomPharmacy* widget = overlay != nullptr
                               ? ComponentExtensions::FirstBelow<RoomPharmacy>(*overlay, nullptr)
                               : nullptr;
    // Ready medicines take precedence over the widget: with one production finished and another
    // running, the pin shows and the widget hides. Work or idle is shown only when there is
    // nothing to collect.
    if (anyReady) {
        SpawnPin(PinTypes::PharmaReady);
        Play(SoundManager::Sounds::OnRoomReady);
        if (widget != nullptr) {
            widget->Hide();
        }
    } else if (widget != nullptr) {
        if (anyRunning) {
            widget->SetWork();
        } else {
            widget->SetIdle();
        }
    }
}

void RoomPinHandler::CollectMedicines() {
    Game* game = Game::Current();
    if (room == nullptr || room->Data() == nullptr || game == nullptr) {
        return;
    }
    const auto upgrade = Prototype::PrototypesExtension::GetInventoryUpgradeForLevel(
        Prototype::Prototypes::Instance(), game->Player().InventoryLevel());
    // Without an upgrade entry the capacity is 0, so any production with a positive amount is
    // refused as too much.
    const int capacity = upgrade != nullptr ? upgrade->Capacity() : 0;
    auto& stock = Medicine::Medicines::Instance();
    const auto productions = stock.GetInProductionByRoom(room->Data()->Identifier());
    Production* running = nullptr;
    for (const auto& entry : productions) {
        Production* p = entry->Current().get();
        if (p != nullptr && p->CanBeCollected()) {
            // A whole production fits or none of it does. With a capacity of 20 and 18 in stock,
            // an amount of 2 is taken (20 < 20 is false) and an amount of 3 is refused (20 < 21).
            // The stock is asked for anew at each entry.
            if (capacity < stock.CollectedCount() + entry->Amount()) {
                if (auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance()
                                       .Get<QueloHospitalMobile::UI::InformationDialog>()) {
                    dialog->SetMessage("message_inventoryFull");
                    dialog->SetAction([this] { OnUpgradeInventory(); });
                    dialog->DisableCurrency();
                    dialog->SetCommand("btn_InventoryFullExpand");
                    dialog->Open();
                }
                // Leaves before the pin is destroyed, so it can be tapped again once there is
                // space. Productions collected earlier in the loop stay collected.
                return;
            }
            p->Collect();
            if (Layer* layer = Layer::Instance()) {
                layer->Generate(entry->Amount(), entry->MedicineId(), RectOf(*this));
                layer->Generate(
                    static_cast<int>(Prototype::Constants::Instance().Get("CollectedMedicine")),
                    Layer::EffectTypes::Experience, RectOf(*this));
            }
            OverlayStar(RectOf(*this), 0.15f);
        } else if (p != nullptr && p->IsRunning()) {
            running = p;
        }
        if (running != nullptr) {
            CheckPharmaProduction();
        }
    }
    DestroyCurrentPin();
}

void RoomPinHandler::OnUpgradeInventory() {
    if (OpenInventoryToExpand) {
        OpenInventoryToExpand();
        return;
    }
    (void)QueloHospitalMobile::UI::DialogContainer::Instance().OpenNamed("dialog_Inventory");
}

void RoomPinHandler::Click() {
    // Taps do nothing while rooms are being swapped, whatever pin is showing.
    if (HospitalRoom::Swap::IsEnabled() || CurrentPin() == nullptr) {
        return;
    }
    switch (Current()) {
        case PinTypes::CabinetReady:
            if (room != nullptr) {
                if (auto* cabinet =
                        ComponentExtensions::GetComponentInAnchestor<RoomCabinet>(room)) {
                    // The tap is handed to the room's cabinet; the pin is not removed here.
                    cabinet->Click();
                }
            }
            break;
        case PinTypes::PharmaReady:
            CollectMedicines();
            Play(SoundManager::Sounds::EnclosedPinDisappears);
            break;
        case PinTypes::BuildReady:
            FinishBuild();
            break;
        default:
            break;
    }
}

void RoomPinHandler::ClearBuildEffects() {
    if (wiggleRoutine) {
        StopRoutine(wiggleRoutine);
        wiggleRoutine = {};
    }
    for (auto& effect : effects) {
        // A sparkle may already be gone by itself; its reference is then empty and is passed over.
        if (effect) {
            Engine::Destroy(effect.Get());
        }
    }
    effects.clear();
}

void RoomPinHandler::FinishBuild() {
    // The wiggle moves the pin's transform, so it is stopped before the pin is destroyed further
    // down.
    ClearBuildEffects();
    auto* owner = ComponentExtensions::GetComponentInPredecessors<HospitalRoom>(this);
    if (owner != nullptr && owner->Data() != nullptr) {
        owner->Data()->SetBuildFinished();
    }
    DestroyCurrentPin();
    if (auto* overlay = ComponentExtensions::GetComponentInPredecessors<Room>(this)) {
        OverlayStar(RectOf(*overlay), 0.2f);
    }
    // Tested again only here, so that the pin goes and the star shows even when the room or its
    // data is absent.
    if (owner == nullptr || owner->Data() == nullptr) {
        return;
    }
    const auto& data = *owner->Data();
    auto* help = QueloHospitalMobile::UI::DialogContainer::Instance()
                     .Get<QueloHospitalMobile::UI::HelpDialog>();
    if (data.IsPharmacy()) {
        CheckPharmaProduction();
    } else if (data.IsSpecialTreatment() && help != nullptr) {
        help->Show("SpecialTreatment", true);
    } else if (data.IsObservation() && help != nullptr) {
        help->Show("Observation", true);
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
