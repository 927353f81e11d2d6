/*
 * Drives the timer panels for treatment, observation and a doctor's rest. `Setup` binds a panel to
 * its room, whose focus events show or hide it, while `ListenTo` ties it to a running process,
 * whose events update the time and finally destroy the panel. The saved flag under `kDisablingKey`
 * is shared by the three: when it is set, a panel is hidden unless its room has the focus.
 * `Prepare` looks up the parts once and may be reached from `OnCreate` or `Setup` in either order.
 */
#include "world_view/widgets/TimerPanels.h"

#include "characters/Doctor.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/player/GameUtility.h"
#include "core/prototypes/Disease.h"
#include "core/resources/SpriteResources.h"
#include "core/sound/SoundManager.h"
#include "dialogs/TimeSkipDialog.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/ProcessListenersHolder.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "world_view/widgets/WidgetParts.h"

#include <cstdint>
#include <string>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Processes::Observation;
using QueloHospitalMobile::Processes::Recovery;
using QueloHospitalMobile::Processes::Treatment;
namespace Parts = WidgetParts;

/// The time left as the panels write it: whole seconds, shortened to hours.
std::string TimeLeft(const Process& process) {
    // The cast drops the fraction, so 59.9 seconds left are written as 59.
    return NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(process.Remaining()));
}

/// 0 at the start, 1 at the end.
float Progress(const Process& process) {
    // The share still left is turned round: with 30 of 120 seconds remaining, a share of 0.25
    // gives 0.75.
    return 1.0f - Parts::Share(process.Remaining(), static_cast<float>(process.Duration()));
}

/// The room's overlay object: the one that carries the room's listener holder.
Engine::SceneObject* OverlayOf(const Engine::Component& panel) {
    // The walk begins at the parent, so a holder on the panel itself does not count. Null when no
    // object above carries one.
    for (Engine::SceneObject* node = panel.GetSceneObject().Parent(); node != nullptr;
         node = node->Parent()) {
        if (node->GetComponent<QueloHospitalMobile::Processes::ProcessListenersHolder>() !=
            nullptr) {
            return node;
        }
    }
    return nullptr;
}

void SetActive(Engine::Component& component, bool active) {
    component.GetSceneObject().SetActive(active);
}

}  // namespace

// The treatment panel.

void TreatmentPanel::OnCreate() {
    ProcessListenerUserInterface::OnCreate();
    Prepare();
    // Hidden until the process starts or the room gets the focus.
    SetActive(*this, false);
}

void TreatmentPanel::Prepare() {
    if (prepared) {
        return;
    }
    prepared = true;
    bgSprite = Parts::Find<Engine::Image>(*this, "img_DiseaseBackground");
    iconSprite = Parts::Find<Engine::Image>(*this, "img_DiseaseIcon");
    treatmentTimer = Parts::Find<Engine::Text>(*this, "txt_TreatmentTime");
    bonusTimer = Parts::Find<Engine::Text>(*this, "txt_BonusTime");
    // The bonus label appears only for a while after time was cut; see `ShowBonusDuration`.
    if (bonusTimer != nullptr) {
        bonusTimer->GetSceneObject().SetActive(false);
    }
}

void TreatmentPanel::Setup(const NonPlayerCharacter::PatientData& patient, HospitalRoom& value) {
    Prepare();
    room = &value;
    // A failure in here is logged and goes no further, so one bad patient record does not stop the
    // caller.
    try {
        // The room's details give way to the timer.
        if (Engine::SceneObject* parent = GetSceneObject().Parent()) {
            for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
                Engine::SceneObject& child = parent->GetChild(i);
                // The details are a sibling of this panel, found by name among the parent's
                // children.
                if (child.Name() == "panel_RoomDetails") {
                    child.SetActive(false);
                    break;
                }
            }
        }
        const auto disease = patient.Disease();
        if (!disease) {
            // Leaves the block early: the details are hidden by now, but sprites, mirroring and
            // room handlers stay as they were before the call.
            throw std::runtime_error("the patient has no disease");
        }
        auto& sprites = SpriteResources::Instance();
        if (bgSprite != nullptr) {
            bgSprite->SetSprite(sprites.GetDiseaseBackground(patient.DiseaseQualityValue()));
        }
        if (iconSprite != nullptr) {
            iconSprite->SetSprite(sprites.GetDisease(disease->Id()));
        }
        // `flipped` remembers the turn already made, so a second `Setup` for the same left room
        // does not turn the texts back.
        if (room->Data() != nullptr && room->Data()->IsLeft() && !flipped) {
            Mirror();
        }
        // Dropped first, so that repeated calls do not pile up handlers.
        roomConnections.clear();
        roomConnections.push_back(
            room->Focused.Add([this](HospitalRoom&) { SetActive(*this, true); }));
        roomConnections.push_back(room->LostFocus.Add([this](HospitalRoom&) {
            // Losing the focus hides the panel only when the flag is set; otherwise it stays
            // visible all the time. The flag is read at each event, so a changed setting takes
            // effect without a new `Setup`.
            if (Parts::SavedFlag(kDisablingKey)) {
                SetActive(*this, false);
            }
        }));
        roomConnections.push_back(room->Swapped.Add([this](HospitalRoom& trigger) {
            if (&trigger != room || room->Data() == nullptr) {
                return;
            }
            // After a swap the turn is needed only if the side changed. A room that went from left
            // to right has `IsLeft` false and `flipped` true, so the parts turn back; from left to
            // left both are true and nothing moves.
            if (room->Data()->IsLeft() != flipped) {
                Mirror();
            }
        }));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[TreatmentPanel.Setup(") + e.what() + ")!]");
    }
}

// Toggles between the two states: -180 degrees on the way out and +180 on the way back add up to
// zero, so repeated swaps leave no rest.
void TreatmentPanel::Mirror() {
    // Left rooms are seen turned: the texts and the background turn back.
    const float degrees = flipped ? 180.0f : -180.0f;
    for (Engine::Component* part :
         std::initializer_list<Engine::Component*>{bgSprite, treatmentTimer, bonusTimer}) {
        if (part != nullptr) {
            Parts::Turn(part->GetTransform(), degrees);
        }
    }
    flipped = !flipped;
}

void TreatmentPanel::RefreshPanel() {
    // The state without focus: a set flag means hidden.
    SetActive(*this, !Parts::SavedFlag(kDisablingKey));
}

void TreatmentPanel::ShowRemaining(const Process& process) {
    if (treatmentTimer != nullptr) {
        treatmentTimer->SetText(TimeLeft(process));
    }
}

void TreatmentPanel::ListenTo(Process& process, bool listen) {
    if (!listen) {
        return;  // the connections kept for the process end with its attachment
    }
    // Handlers are stored through `Keep` under their process, so that `DetachFrom` can end them
    // together.
    Keep(process, process.Started.Add([this](Process& p) {
        RefreshPanel();
        if (SoundManager* sounds = SoundManager::TryInstance()) {
            sounds->InvokeSound(SoundManager::Sounds::ClockBar);
        }
        // The opening animation is optional: without an animator or that state, the panel simply
        // appears.
        if (auto* animator = GetSceneObject().GetComponent<Engine::Animator>();
            animator != nullptr && animator->HasState("TreatmentPanelOpen")) {
            animator->Play("TreatmentPanelOpen");
        }
        ShowRemaining(p);
    }));
    Keep(process, process.Refreshed.Add([this](Process& p) { ShowRemaining(p); }));
    Keep(process, process.Ended.Add([this](Process& p) {
        // Detached before the object is destroyed, so that no handler of the process is left
        // pointing at a panel that is gone.
        DetachFrom(p);
        Engine::Destroy(&GetSceneObject());
    }));
    Keep(process, process.TimeReduced.Add([this](Process& p, float bonus) {
        if (dynamic_cast<Treatment*>(&p) != nullptr) {
            ShowBonusDuration(bonus);
        }
    }));
    // Medicine is an event of treatments alone, hence the cast. The amount shown then comes from
    // the treatment's `SkipTime`, while `TimeReduced` brings its own amount along.
    if (auto* treatment = dynamic_cast<Treatment*>(&process)) {
        Keep(process, treatment->RecievedMedicine.Add([this](Process& p) {
            if (auto* given = dynamic_cast<Treatment*>(&p)) {
                ShowBonusDuration(given->SkipTime());
            }
        }));
    }
}

void TreatmentPanel::ShowBonusDuration(float bonusTime) {
    if (bonusTimer == nullptr) {
        return;
    }
    bonusTimer->GetSceneObject().SetActive(true);
    bonusTimer->SetText("- " +
                        NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(bonusTime)));
    // One hiding routine runs at a time. A second bonus during the display replaces the text but
    // does not extend it: the label still goes `bonusDisplayDuration` seconds after the first.
    if (!showBonusDuration && IsActiveAndEnabled()) {
        showBonusDuration = true;
        StartRoutine(HideBonusDuration());
    }
}

Engine::Routine TreatmentPanel::HideBonusDuration() {
    co_await Engine::WaitForSeconds{bonusDisplayDuration};
    if (bonusTimer != nullptr) {
        bonusTimer->GetSceneObject().SetActive(false);
    }
    // Cleared last, so that the next bonus starts a routine of its own.
    showBonusDuration = false;
}

void TreatmentPanel::OnDestroy() {
    ProcessListenerUserInterface::OnDestroy();
    roomConnections.clear();
}

// The observation panel.

void ObservationPanel::OnCreate() {
    ProcessListenerUserInterface::OnCreate();
    Prepare();
    SetActive(*this, false);
}

void ObservationPanel::Prepare() {
    if (prepared) {
        return;
    }
    prepared = true;
    diseaseBackground = Parts::Find<Engine::Image>(*this, "panel_Disease");
    diseaseIcon = Parts::Find<Engine::Image>(*this, "img_DiseaseIcon");
    timeText = Parts::Find<Engine::Text>(*this, "txt_Time");
    bar = Parts::Find<Engine::Slider>(*this, "Slider");
    // The event is static and reports the closing of any dialog; `OnClosed` picks out the one that
    // matters.
    closed = QueloHospitalMobile::UI::Dialog::Closed.Add(
        [this](QueloHospitalMobile::UI::Dialog& dialog) { OnClosed(dialog); });
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { Skip(); });
    } else {
        Parts::ReportMissing(*this, "Button");
    }
}

void ObservationPanel::Setup(const NonPlayerCharacter::PatientData& patient, HospitalRoom& value) {
    Prepare();
    room = &value;
    if (const auto disease = patient.Disease()) {
        int quality = 0;
        // Reading the quality can throw; the disease's icon is still shown then.
        try {
            quality = patient.DiseaseQualityValue();
        } catch (const std::exception&) {
            quality = 0;  // an unknown quality shows the unknown background
        }
        SetDisease(disease->Id(), quality);
    }
    // The panel moves into its patient's slot once: for slot 2 it looks for "panel_Slot2",
    // starting from the holder on the room's overlay. If that fails, `parented` stays false and
    // the next `Setup` tries again.
    if (!parented) {
        Engine::SceneObject* overlay = OverlayOf(*this);
        Engine::Transform* slot =
            overlay != nullptr
                ? ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                      overlay
                          ->GetComponent<QueloHospitalMobile::Processes::ProcessListenersHolder>(),
                      "panel_Slot" + std::to_string(patient.Slot()))
                : nullptr;
        if (slot == nullptr) {
            return;  // stays where it was made and follows no room events
        }
        GetSceneObject().SetParent(&slot->GetSceneObject(), false);
        parented = true;
    }
    if (room->Data() != nullptr && room->Data()->IsLeft() && !flipped) {
        Mirror();
    }
    // The room handlers are added once, however often `Setup` is called.
    if (!isListeningToFocus) {
        isListeningToFocus = true;
        roomConnections.push_back(
            room->Focused.Add([this](HospitalRoom&) { SetActive(*this, true); }));
        roomConnections.push_back(room->LostFocus.Add([this](HospitalRoom&) {
            if (Parts::SavedFlag(kDisablingKey)) {
                SetActive(*this, false);
            }
        }));
        roomConnections.push_back(room->Swapped.Add([this](HospitalRoom& trigger) {
            if (&trigger == room && room->Data() != nullptr && room->Data()->IsLeft() != flipped) {
                Mirror();
            }
        }));
    }
}

// Turns the panel as a whole, where the treatment panel turns single parts.
void ObservationPanel::Mirror() {
    Parts::Turn(GetTransform(), flipped ? 180.0f : -180.0f);
    flipped = !flipped;
}

void ObservationPanel::SetDisease(const std::string& identifier, int quality) {
    // Makes the method usable before `OnCreate` or `Setup` has looked up the images.
    Prepare();
    auto& sprites = SpriteResources::Instance();
    if (diseaseBackground != nullptr) {
        diseaseBackground->SetSprite(sprites.GetDiseaseBackground(quality));
    }
    if (diseaseIcon != nullptr) {
        diseaseIcon->SetSprite(sprites.GetDisease(identifier));
    }
}

// Switches to the finished look: the observed mark and the filled image replace the disease and
// the time. The parts are looked up by name at each call, and a missing one is skipped.
void ObservationPanel::SetObserved() {
    for (const char* shown : {"panel_Observed", "img_Filled"}) {
        if (Engine::SceneObject* part = Parts::FindObject(*this, shown)) {
            part->SetActive(true);
        }
    }
    for (const char* hidden : {"panel_Disease", "txt_Time"}) {
        if (Engine::SceneObject* part = Parts::FindObject(*this, hidden)) {
            part->SetActive(false);
        }
    }
}

void ObservationPanel::RefreshPanel() {
    SetActive(*this, !Parts::SavedFlag(kDisablingKey));
}

void ObservationPanel::ShowProgress() {
    // Null before a process was attached, or when the attached one is no Observation.
    if (process == nullptr) {
        return;
    }
    if (timeText != nullptr) {
        timeText->SetText(TimeLeft(*process));
    }
    if (bar != nullptr) {
        bar->SetValue(Progress(*process));
    }
}

void ObservationPanel::ListenTo(Process& value, bool listen) {
    // Kept as an Observation because `ShowProgress` and `Skip` work on it outside the event
    // handlers. For a process of another kind it becomes null, and both then do nothing.
    process = dynamic_cast<Observation*>(&value);
    if (!listen) {
        return;
    }
    Keep(value, value.Started.Add([this](Process&) {
        RefreshPanel();
        ShowProgress();
    }));
    Keep(value, value.Refreshed.Add([this](Process&) { ShowProgress(); }));
    Keep(value, value.Ended.Add([this](Process& p) {
        DetachFrom(p);
        Engine::Destroy(&GetSceneObject());
    }));
    Keep(value, value.TimeReduced.Add([](Process&, float) {}));
    // Collecting the result only hides the panel; destroying it is left to `Ended`.
    if (auto* collectable = dynamic_cast<QueloHospitalMobile::Processes::ICollectable*>(&value)) {
        Keep(value,
             collectable->Collected.Add([this](QueloHospitalMobile::Processes::ICollectable&) {
                 SetActive(*this, false);
             }));
    }
}

// Offers to buy off the remaining time. The price is worked out from the time left at the tap,
// whereas the dialog gets a function to ask for the current time.
void ObservationPanel::Skip() {
    auto* dialog = dynamic_cast<QueloHospitalMobile::UI::TimeSkipDialog*>(
        QueloHospitalMobile::UI::DialogContainer::Instance().Get("dialog_TimeSkip"));
    if (dialog == nullptr || process == nullptr) {
        return;
    }
    bought = dialog->BoughtTimeSkip.Add([this] { OnSkipped(); });
    // The dialog may keep its function longer than the process lives, so the function holds a weak
    // pointer and not the panel. Once the process is gone or no longer running, it answers 0.
    const std::weak_ptr<Orvane::Modules::Processes::Process> timer = process->shared_from_this();
    dialog->Setup(
        QueloHospitalMobile::UI::TimeSkipDialog::Types::Observation,
        GameUtility::GetPriceForRemainingTime(process->Remaining(),
                                              GameUtility::SkipTimeModifier::SkipTimeObservation),
        [timer]() -> float {
            const auto running = timer.lock();
            return running != nullptr && running->IsRunning() ? running->Remaining() : 0.0f;
        },
        GameUtility::SkipTimeModifier::SkipTimeObservation);
    // Marks the dialog as opened for this panel, which `OnClosed` checks before it lets go of the
    // purchase event.
    isListeningToDialog = true;
}

void ObservationPanel::OnSkipped() {
    if (process != nullptr) {
        // The rest is read at the moment of purchase. If the dialog came up with 90 seconds left
        // and the purchase follows 20 seconds later, 70 are skipped.
        process->Skip(process->Remaining());
    }
}

void ObservationPanel::OnClosed(QueloHospitalMobile::UI::Dialog& trigger) {
    // Panels of other rooms hear the same closing, so only the one that asked reacts. The purchase
    // handler must go here, or a skip bought later for another timer would also end this
    // observation.
    if (isListeningToDialog &&
        dynamic_cast<QueloHospitalMobile::UI::TimeSkipDialog*>(&trigger) != nullptr) {
        bought.Disconnect();
        isListeningToDialog = false;
    }
}

void ObservationPanel::OnDestroy() {
    ProcessListenerUserInterface::OnDestroy();
    roomConnections.clear();
    // `Closed` is static and outlives the panel, and its handler holds `this`. The purchase
    // handler goes too, in case the panel ends while the dialog is still open.
    closed.Disconnect();
    bought.Disconnect();
}

// The rest panel.

void RecoveryPanel::OnCreate() {
    ProcessListenerUserInterface::OnCreate();
    // Unlike the other two panels, this one is not hidden here; `Setup` decides on that through
    // `RefreshPanel`.
    Prepare();
}

void RecoveryPanel::Prepare() {
    if (prepared) {
        return;
    }
    prepared = true;
    processTimer = Parts::Find<Engine::Text>(*this, "txt_RecoveryTime");
    slider = Parts::Find<Engine::Slider>(*this, "slider_RecoveryState");
    // The click mask is optional: without it the panel shows the rest but takes no taps.
    if (auto* mask = Parts::Find<Engine::Button>(*this, "panel_ClickMask")) {
        mask->onClick.AddListener(*this, [this] { OnClicked(); });
    }
}

void RecoveryPanel::Setup(HospitalRoom& value) {
    Prepare();
    room = &value;
    // Guards the two room handlers against being added again; the visibility below is refreshed at
    // each call.
    if (!isListening) {
        isListening = true;
        roomConnections.push_back(
            room->Focused.Add([this](HospitalRoom& trigger) { Focused(trigger); }));
        roomConnections.push_back(room->LostFocus.Add([this](HospitalRoom&) {
            if (Parts::SavedFlag(kDisablingKey)) {
                SetActive(*this, false);
            }
        }));
    }
    // Done at binding because the handler for `Started` only writes the numbers and does not touch
    // the visibility.
    RefreshPanel();
}

// A failure to show the panel stays inside this handler and is logged with both the room that
// raised the event and the one the panel is bound to.
void RecoveryPanel::Focused(HospitalRoom& trigger) {
    try {
        SetActive(*this, true);
    } catch (const std::exception& e) {
        const std::string own = room != nullptr ? room->GetSceneObject().Name() : "null";
        Engine::Log::Error("[RecoveryPanel.Focused(Failed for " + trigger.GetSceneObject().Name() +
                           " by room(" + own + "))]");
        Engine::Log::Error(std::string("[RecoveryPanel.Focused(") + e.what() + ") on Room(" +
                           trigger.GetSceneObject().Name() + ")]");
    }
}

void RecoveryPanel::RefreshPanel() {
    SetActive(*this, !Parts::SavedFlag(kDisablingKey));
}

void RecoveryPanel::ShowRemaining(const Process& process) {
    if (slider != nullptr) {
        slider->SetValue(Progress(process));
    }
    if (processTimer != nullptr) {
        processTimer->SetText(TimeLeft(process));
    }
}

void RecoveryPanel::ListenTo(Process& process, bool listen) {
    if (!listen) {
        return;
    }
    // Shared by `Started` and `Refreshed`. Processes other than a Recovery are ignored, so they
    // cannot overwrite the doctor's rest time.
    const auto show = [this](Process& p) {
        if (dynamic_cast<Recovery*>(&p) != nullptr) {
            ShowRemaining(p);
        }
    };
    Keep(process, process.Started.Add(show));
    Keep(process, process.Refreshed.Add(show));
    Keep(process, process.TimeReduced.Add([](Process&, float) {}));
    Keep(process, process.Ended.Add([this](Process& p) {
        // The end of another kind of process leaves the panel in place.
        if (dynamic_cast<Recovery*>(&p) != nullptr) {
            DetachFrom(p);
            Engine::Destroy(&GetSceneObject());
        }
    }));
}

void RecoveryPanel::OnClicked() {
    // The panel hangs below its doctor's object, so the doctor is found by going up from here. One
    // without data is refused, because the identifier below is read from it.
    auto* doctor =
        ComponentExtensions::GetComponentInPredecessors<NonPlayerCharacter::Doctor>(this);
    if (doctor == nullptr || !doctor->HasData()) {
        return;
    }
    auto* dialog = dynamic_cast<QueloHospitalMobile::UI::DoctorsDialog*>(
        QueloHospitalMobile::UI::DialogContainer::Instance().Get("dialog_Doctors"));
    if (dialog == nullptr) {
        return;
    }
    // The tab and the doctor are chosen before opening, so the dialog already has its Break tab
    // set for this doctor when it opens.
    dialog->SetActiveTab(DoctorTabTypes::Break, "", doctor->Data()->Identifier());
    dialog->Open();
}

void RecoveryPanel::OnDestroy() {
    ProcessListenerUserInterface::OnDestroy();
    roomConnections.clear();
}

}  // namespace QueloHospitalMobile::Hospital::UI
