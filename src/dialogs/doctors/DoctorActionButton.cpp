/*
 * Runs a doctor row's button as a small state machine. Setup swaps the layout prefab inside the
 * button for the wanted state, and a click reaches Perform, which hands over to the handler of
 * that state. The handlers take the doctor and its data from the parent item, so that has to be
 * set before a click can do its work. Starting a training and skipping time both check the price,
 * charge it, and only then touch the doctor or the process. The button picks no next state itself;
 * it waits for another Setup.
 */
#include "dialogs/doctors/DoctorActionButton.h"

#include "characters/Doctor.h"
#include "characters/doctors/DoctorData.h"
#include "core/exceptions/GameExceptions.h"
#include "core/player/GameUtility.h"
#include "core/price/Price.h"
#include "core/prototypes/DoctorLevel.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/doctors/DoctorParts.h"
#include "dialogs/doctors/DoctorUIItem.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/EnumTraits.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/EffectFactory.h"
#include "ui/InformationDialog.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace QueloHospitalMobile::UI {

namespace {

using States = DoctorActionButton::States;

// Pairs a state with the prefab path shown for it. The lookup goes by the state field, so the
// table need not follow the enum's order: Skip stands second here although its value is 2.
struct LayoutEntry {
    States state;
    std::string_view path;
};

// In the order the game has always listed them; a state's layout is its first entry.
constexpr std::array<LayoutEntry, 10> kLayouts{{
    {States::Ready, "Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_Ready"},
    {States::Skip, "Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_Skip"},
    {States::AddFromWaiting, "Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_Add"},
    {States::StartTraining, "Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_Train"},
    {States::TreatmentRoom, "Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_TreatmentRoom"},
    {States::Assign, "Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_Assign"},
    {States::Choose, "Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_Choose"},
    {States::Assigned, "Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_Assigned"},
    {States::BuyHC, "Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_BuyHC"},
    {States::BuySC, "Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_BuySC"},
}};

// The enum value is the index, so the names must stand in the order of the enum: Skip is 2 and
// finds the third name. A state added to the enum needs its name at the matching position; a value
// past the end gives "Unknown".
std::string_view StateName(States state) {
    static constexpr std::array<std::string_view, 11> kNames{
        "Ready",  "StartTraining", "Skip",  "AddFromWaiting", "TreatmentRoom", "Assign",
        "Choose", "Assigned",      "BuyHC", "BuySC",          "Empty"};
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

DoctorsDialog* TheDialog() {
    return DialogContainer::Instance().Get<DoctorsDialog>();
}

void CloseTheDialog() {
    if (auto* dialog = TheDialog()) {
        dialog->Close();
    }
}

// Reports a refused payment through the information dialog; when there is no such dialog the
// refusal stays silent.
void NotEnough(const ::Price& price) {
    if (auto* notice = DialogContainer::Instance().Get<InformationDialog>()) {
        notice->SetNotEnough(price);
    }
}

// Gives null without a controller, so callers test the result before they ask for a roof or break
// room.
Hospital::Hospital* ActiveTower() {
    auto* controller = Hospital::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

}  // namespace

// A linear search that ends at the first match. Empty has no entry and falls through to the empty
// view, which is why Setup handles that state without CreateLayout.
std::string_view DoctorActionButton::LayoutPath(States wanted) {
    for (const auto& entry : kLayouts) {
        if (entry.state == wanted) {
            return entry.path;
        }
    }
    return {};
}

void DoctorActionButton::OnCreate() {
    Engine::Button::OnCreate();
    // Bound once for the button's lifetime: Perform reads the state at the time of the click, so a
    // change of state needs no new listener.
    onClick.AddListener(*this, [this] { Perform(); });
}

void DoctorActionButton::Setup(States wanted) {
    // Only a live layout counts as shown. In Empty, or after a layout failed to load, there is
    // none, so asking for the same state again runs through in full.
    if (currentLayout.Get() != nullptr) {
        if (wanted == state) {
            return;
        }
        // Removed at once rather than later, so that a search by name below the button cannot find
        // the old layout's txt_Price after the new layout has come in.
        Engine::DestroyImmediate(currentLayout.Get());
        currentLayout.Reset();
    }
    state = wanted;
    // The new layout's text is still unwritten. Going back to -1 makes the next SetPrice write it
    // even when the amount is the same as before.
    shownPrice = -1;
    auto* own = GetSceneObject().GetComponent<Engine::Image>();
    if (wanted == States::Empty) {
        if (own != nullptr) {
            own->SetEnabled(false);
        }
    } else {
        CreateLayout(wanted);
        // The sparkle hangs on the row, not on the layout, so it outlives a change of layout. The
        // null test keeps a second visit to Ready from stacking another one on top.
        if (wanted == States::Ready && effect.Get() == nullptr && parentItem != nullptr) {
            effect = Engine::Ref<Engine::SceneObject>(
                EffectFactory::Create(EffectFactory::Types::Sparkle, parentItem->RectTransform()));
        }
        auto* layoutImage =
            currentLayout.Get() != nullptr ? currentLayout->GetComponent<Engine::Image>() : nullptr;
        if (own != nullptr && layoutImage != nullptr) {
            own->SetEnabled(true);
            own->SetSprite(layoutImage->GetSprite());
            // A layout without a material of its own leaves the button's material as it is.
            if (layoutImage->GetMaterial() != nullptr) {
                own->SetMaterial(layoutImage->GetMaterial());
            }
            // The button draws the background; the layout adds its texts and icons.
            layoutImage->SetEnabled(false);
        }
    }
    // Undoes the switch-off made by Perform. The early return above does not come this far, so
    // setting the same state again leaves a pressed button off.
    SetInteractable(true);
}

void DoctorActionButton::CreateLayout(States wanted) {
    const std::string path(LayoutPath(wanted));
    const auto prefab = PrefabResources::Instance().Get(path);
    // By now the state is already the wanted one and the old layout is gone. The exception
    // therefore leaves the button without a layout, and a later Setup with the same state tries
    // the load again.
    if (!prefab.Valid()) {
        throw Exception::UIException("Unable to load button layout prefab for " + path);
    }
    auto& made = Engine::Instantiate(prefab, &GetSceneObject());
    // An instance can carry the suffix "(Clone)", seven characters long. Cutting it turns
    // "layout_Action_Skip(Clone)" back into "layout_Action_Skip", the prefab's own name.
    std::string name = made.Name();
    if (const auto at = name.find("(Clone)"); at != std::string::npos) {
        name.erase(at, 7);
        made.SetName(std::move(name));
    }
    currentLayout = Engine::Ref<Engine::SceneObject>(&made);
}

void DoctorActionButton::SetPrice(const ::Price& price) {
    const char* name = nullptr;
    switch (state) {
        case States::StartTraining:
            name = "txt_TrainingCosts";
            break;
        case States::Skip:
        case States::BuyHC:
        case States::BuySC:
            name = "txt_Price";
            break;
        default:
            return;
    }
    // Compared after rounding, as whole numbers: 12.4 after 12.0 is 12 both times and leaves the
    // text alone, while 12.6 becomes 13 and is written.
    const int value = static_cast<int>(std::lround(price.Value()));
    if (value == shownPrice) {
        return;
    }
    if (auto* text = Doctors::Below<Engine::Text>(*this, name)) {
        text->SetText(NumberExtension::ToCurrency(static_cast<std::int64_t>(value)));
        // Remembered only once a text was found, so with the text absent the next call searches
        // again.
        shownPrice = value;
    }
}

void DoctorActionButton::SetSprite(std::string_view identifier,
                                   const std::shared_ptr<Engine::Sprite>& sprite) {
    if (auto* image = Doctors::Below<Engine::Image>(*this, identifier)) {
        image->SetSprite(sprite);
    }
}

void DoctorActionButton::Perform() {
    // Switched off before the action starts, so a quick second click cannot pay or collect twice.
    SetInteractable(false);
    if (currentLayout.Get() == nullptr) {
        return;
    }
    switch (state) {
        case States::Ready:
            Collect();
            return;
        case States::StartTraining:
            StartTraining();
            return;
        case States::Skip:
            SkipProcess();
            return;
        case States::AddFromWaiting:
            AddFromWaiting();
            return;
        case States::TreatmentRoom:
            ShowTreatmentRoom();
            return;
        case States::Assign:
            StartAssigning();
            return;
        case States::Choose:
            Choose();
            return;
        // Both buy states share one path: the row does the buying, and this button neither checks
        // nor charges a price for it.
        case States::BuyHC:
        case States::BuySC:
            if (parentItem != nullptr) {
                parentItem->Buy();
            }
            return;
        case States::Assigned:
        case States::Empty:
            break;
    }
    // Told as a warning: the button does nothing more here, and the game goes on.
    Engine::Log::Warning(Doctors::Joined("State ", StateName(state), " not implemented!"));
}

// Walks the doctor's processes and acts on the first one that is collectable and ready, passing
// over the others. Ready is expected to be shown only while such a process exists; if none is
// found, the exception names the doctor's data.
void DoctorActionButton::Collect() {
    auto data = parentItem != nullptr ? parentItem->Data() : nullptr;
    if (data == nullptr) {
        return;
    }
    for (const auto& process : data->Processor()) {
        auto* collectable = dynamic_cast<Processes::ICollectable*>(process.get());
        if (collectable == nullptr || !collectable->CanBeCollected()) {
            continue;
        }
        if (dynamic_cast<Processes::Training*>(process.get()) != nullptr) {
            // The level-up dialog collects the training once an upgrade is applied.
            data->FireLevelUp();
        } else {
            collectable->Collect();
        }
        if (auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>()) {
            (void)EffectFactory::Create(EffectFactory::Types::Star, rect, {0.4f, 0.4f, 0.4f},
                                        {0.0f, 0.0f, 0.0f});
        }
        // One click handles one process. Leaving here also means the list is not walked any
        // further after a call that may have changed it.
        return;
    }
    throw std::invalid_argument("unable to find a collectable process! " + data->ToString());
}

void DoctorActionButton::StartTraining() {
    auto data = parentItem != nullptr ? parentItem->Data() : nullptr;
    auto* doctor = parentItem != nullptr ? parentItem->Character() : nullptr;
    if (data == nullptr || doctor == nullptr) {
        return;
    }
    // The costs belong to the level being trained for: a doctor at level 3 is priced by the entry
    // for level 4. With no entry for the next level there is nothing to train, and the click ends
    // here.
    const auto level = Prototype::PrototypesExtension::GetDoctorLevel(
        Prototype::Prototypes::Instance(), data->Level() + 1);
    if (level == nullptr) {
        return;
    }
    ::Price price = level->Required();
    if (!price.CanBeBought()) {
        NotEnough(price);
        return;
    }
    // Paid first: a training that could not be charged does not start.
    if (!price.Buy("Undefined")) {
        NotEnough(price);
        return;
    }
    // The payment has gone through by now, so a missing tower or roof only skips the move; the
    // training itself still starts.
    if (auto* tower = ActiveTower(); tower != nullptr && tower->Roof() != nullptr) {
        doctor->AttachToRoom(tower->Roof());
    }
    data->Train();
    CloseTheDialog();
}

void DoctorActionButton::SkipProcess() {
    auto data = parentItem != nullptr ? parentItem->Data() : nullptr;
    auto* process = data != nullptr ? data->Processor().Current() : nullptr;
    if (process == nullptr) {
        return;
    }
    auto* training = dynamic_cast<Processes::Training*>(process);
    // Read once and used for both the price and the skip, so the time charged for is the time
    // removed even if the process runs on in between.
    const float remaining = process->Remaining();
    ::Price price = GameUtility::GetPriceForRemainingTime(
        remaining, training != nullptr ? GameUtility::SkipTimeModifier::SkipTimeDocTrain
                                       : GameUtility::SkipTimeModifier::SkipTimeRecovery);
    if (!price.CanBeBought() || !price.Buy("BoughtDoctorSkipTime")) {
        NotEnough(price);
        return;
    }
    // A training is finished through its own call, which takes no duration; other processes are
    // moved on by the remaining time just paid for.
    if (training != nullptr) {
        training->RecieveSkiptime();
    } else {
        process->Skip(remaining);
    }
}

// Needs a break room with a free spot for this very doctor. If anything is lacking it returns
// without a message and the dialog stays open.
void DoctorActionButton::AddFromWaiting() {
    auto* doctor = parentItem != nullptr ? parentItem->Character() : nullptr;
    auto* tower = ActiveTower();
    auto* room = tower != nullptr ? tower->BreakRoom() : nullptr;
    if (doctor == nullptr || room == nullptr || room->Holder() == nullptr ||
        !room->Holder()->HasFreeSpot(doctor->Data().get())) {
        return;
    }
    doctor->EnterBreakRoom();
    CloseTheDialog();
}

void DoctorActionButton::ShowTreatmentRoom() {
    // Taken before the dialog closes, so the row is no longer needed when the camera target is
    // looked up.
    auto* doctor = parentItem != nullptr ? parentItem->Character() : nullptr;
    CloseTheDialog();
    if (doctor != nullptr && doctor->CurrentRoom() != nullptr) {
        doctor->CurrentRoom()->SetFocus();
    }
}

void DoctorActionButton::StartAssigning() {
    auto* doctor = parentItem != nullptr ? parentItem->Character() : nullptr;
    if (doctor == nullptr) {
        return;
    }
    // Assign mode is switched on before the event is raised, so listeners already find it active
    // with this doctor's data.
    Hospital::HospitalRoom::Assign::Enable(doctor->Data());
    // The doctors dialog closes itself on this.
    NonPlayerCharacter::NPC::AssignStart.Raise(*doctor);
}

void DoctorActionButton::Choose() {
    auto* doctor = parentItem != nullptr ? parentItem->Character() : nullptr;
    // The room was stored before the dialog opened. Without one, nothing is attached and assign
    // mode is left as it was.
    auto* room = Hospital::HospitalRoom::Assign::SelectedRoom();
    if (doctor == nullptr || room == nullptr) {
        return;
    }
    doctor->AttachToRoom(room);
    Hospital::HospitalRoom::Assign::Disable(true);
    // The room the face stored is used up: the next doctor placed must not go there too.
    Hospital::HospitalRoom::Assign::SelectRoom(nullptr);
    CloseTheDialog();
}

}  // namespace QueloHospitalMobile::UI
