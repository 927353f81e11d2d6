/*
 * Shows one production slot of the pharmacy dialog and turns taps on it into collecting, finishing
 * early or renting. Setup stores the slot and its medicine, derives a single state from them, and
 * Layout draws everything from that state, which OnClick later reads to choose the action. Stock,
 * rent and expiry events lead back through Refresh into Setup, while a running production updates
 * only its progress and OnUpdate only the rent time. Actions that cost currency go through the
 * shared information dialog, and their checks are made again on confirming, since time and balance
 * move on while it is open. The upgrade count runs apart from the state, with its own routine and
 * flag.
 */
#include "dialogs/pharmacy/ProdSlot.h"

#include "core/game/Game.h"
#include "core/player/GameUtility.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Upgrade.h"
#include "core/resources/SpriteResources.h"
#include "core/resources/Sprites.h"
#include "dialogs/pharmacy/Children.h"
#include "dialogs/pharmacy/InventoryDialog.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "dialogs/pharmacy/PharmacyDialog.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Easings.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/pharmacy/slots/ProductionSlot.h"
#include "hospital/processes/Production.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/EffectFactory.h"
#include "ui/EffectLayer.h"
#include "ui/InformationDialog.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace QueloHospitalMobile::UI {

namespace {

using Pharmacy::Below;
using Pharmacy::ShowBelow;

InformationDialog* Information() {
    return DialogContainer::Instance().Get<InformationDialog>();
}

bool TutorialRuns() {
    return Tutorial::Controller::Instance().IsActive();
}

// Seconds from now until the rent's end (negative once it has passed).
float SecondsUntil(Engine::UtcTime end) {
    // A float duration keeps the part seconds, so 1500 ms gives 1.5, and callers choose their own
    // rounding.
    return std::chrono::duration<float>(end - Engine::Clock::UtcNow()).count();
}

// The room data behind the open dialog, or null when there is no dialog or it has no room. The raw
// pointer is meant for use at once, within one call.
Hospital::Data::HospitalDataRoom* CurrentPharmacy() {
    auto* dialog = DialogContainer::Instance().Get<PharmacyDialog>();
    if (dialog == nullptr || dialog->CurrentRoom() == nullptr) {
        return nullptr;
    }
    return dialog->CurrentRoom()->Data().get();
}

// Clears the slot's animating flag however the count routine ends (finished, stopped, or its
// slot destroyed).
struct AnimatingGuard {
    // The flag is a member of the slot, so it may be written only while this reference still finds
    // the slot. Without the check, a routine torn down after its slot would write into freed
    // memory.
    Engine::Ref<ProdSlot> slot;
    bool* flag;
    ~AnimatingGuard() {
        if (slot.Get() != nullptr) {
            *flag = false;
        }
    }
};

}  // namespace

void ProdSlot::OnCreate() {
    ProcessListenerUserInterface::OnCreate();
    // A template without a button gets one here, so the tap handler always has something to attach
    // to.
    auto* button = GetSceneObject().GetComponent<Engine::Button>();
    if (button == nullptr) {
        button = &GetSceneObject().AddComponent<Engine::Button>();
    }
    button->onClick.AddListener(*this, [this] { OnClick(); });
    isAnimating = false;
    // The handler captures this slot, so the connection is kept and dropped in OnDestroy.
    stockChanged = Medicine::Medicines::Instance().HasChanged.Add([this] { Refresh(); });
}

void ProdSlot::OnDestroy() {
    // All three handlers capture this slot and must be gone before it is, or the next stock or
    // rent event would call into a destroyed object.
    stockChanged.Disconnect();
    rented.Disconnect();
    expired.Disconnect();
    ProcessListenerUserInterface::OnDestroy();
}

void ProdSlot::OnDisable() {
    // A stopped count routine leaves the count shown as it was stored.
    if (isAnimating) {
        // With the flag down, later plain calls of SetUpgradeCount write the text again instead of
        // only storing the number.
        isAnimating = false;
        ShowCount(capacity);
        if (auto* panel = Below<Engine::RectTransform>(*this, "panel_UpgradeState")) {
            // The routine may have stopped near scale zero, which would leave the count invisible
            // when the slot is shown again.
            panel->GetTransform().SetLocalScale(Engine::Vector3::One());
        }
    }
}

// Both arguments are checked before anything changes, so a throw leaves the slot as it was. A null
// medicine is allowed and means that nothing is queued here. The state is worked out only after
// both pointers are stored, and Layout relies on it.
void ProdSlot::Setup(int slotIndex, std::shared_ptr<ProductionSlot> slot,
                     std::shared_ptr<Medicine::MedicineData> medicine) {
    if (slot == nullptr) {
        throw std::invalid_argument("slot");
    }
    // Valid indices are 0 to 5, one for each of the six slots.
    if (slotIndex < 0 || slotIndex > 5) {
        throw std::out_of_range("index: Expected value between 0 and 6");
    }
    GetSceneObject().SetName("panel_ProductionSlot_" + std::to_string(slotIndex));
    index = slotIndex;
    SetSlot(std::move(slot));
    SetMedicine(std::move(medicine));
    state = FindState(slotData.get(), medicineData.get());
    Layout();
}

// Runs Setup again with the stored values, and does nothing before the first Setup. As both
// pointers are unchanged, SetSlot and SetMedicine return early and keep their connections. That
// matters because the rent and expiry handlers call this while they are themselves running.
void ProdSlot::Refresh() {
    if (slotData == nullptr) {
        return;
    }
    ShowBelow(*this, "panel_SlotRentTime", isListeningToRent);
    Setup(index, slotData, medicineData);
}

// A medicine outranks the slot's availability: while one is assigned, the slot is never Locked,
// even if its rent has run out. Only without a medicine does availability decide between Empty and
// Locked.
ProdSlot::States ProdSlot::FindState(const ProductionSlot* slot,
                                     const Medicine::MedicineData* data) {
    if (slot == nullptr) {
        throw std::invalid_argument("slot");
    }
    if (data != nullptr) {
        const auto& production = data->Current();
        // Tested first, so a medicine whose production was already collected frees the slot's look
        // even while the data is still assigned.
        if (production != nullptr && production->IsCollected()) {
            return States::Empty;
        }
        if (production != nullptr && production->CanBeCollected()) {
            return States::CanBeCollected;
        }
        if (production != nullptr && production->IsRunning()) {
            return States::Current;
        }
        // Reached with no production yet, or with one that is neither running nor ready: the
        // medicine waits its turn.
        return States::Stacked;
    }
    return slot->IsAvailable() ? States::Empty : States::Locked;
}

void ProdSlot::SetSlot(std::shared_ptr<ProductionSlot> slot) {
    if (slot == slotData) {
        return;
    }
    // The old slot's events must be cut before the pointer changes, or a slot no longer shown here
    // would still redraw this one.
    rented.Disconnect();
    expired.Disconnect();
    slotData = std::move(slot);
    if (slotData != nullptr) {
        rented = slotData->Rented.Add([this](ProductionSlot&) {
            isListeningToRent = true;
            Refresh();
        });
        expired = slotData->Expired.Add([this](ProductionSlot&) {
            isListeningToRent = false;
            Refresh();
        });
    }
}

void ProdSlot::SetMedicine(std::shared_ptr<Medicine::MedicineData> medicine) {
    if (medicine == medicineData) {
        return;
    }
    if (medicineData != nullptr && medicineData->Current() != nullptr) {
        // Detaching needs the old medicine's production, so it comes before the pointer is
        // replaced.
        DetachFrom(*medicineData->Current());
    }
    medicineData = std::move(medicine);
    if (medicineData != nullptr && medicineData->Current() != nullptr) {
        AttachTo(*medicineData->Current());
    }
}

void ProdSlot::ListenTo(Process& process, bool listen) {
    if (!listen) {
        return;  // the base drops the kept connection
    }
    // Keep stores the connection under its process, which lets the base drop it on detaching. The
    // handler ignores processes that are not productions.
    Keep(process, process.Refreshed.Add([this](Process& refreshed) {
        if (auto* production = dynamic_cast<Processes::Production*>(&refreshed)) {
            ShowProgress(*production);
        }
    }));
}

// Draws every part for the current state, hiding what the state does not use, so nothing is left
// over from the previous one. It must run after the state is set.
void ProdSlot::Layout() {
    SetPrice();
    const bool withMedicine =
        state == States::Current || state == States::Stacked || state == States::CanBeCollected;
    switch (state) {
        case States::Locked:
            SetBackground(static_cast<int>(Sprites::MedicineProductionSlotBackgroundLocked));
            break;
        case States::CanBeCollected:
            SetBackground(static_cast<int>(Sprites::MedicineProductionSlotBackgroundFinished));
            break;
        default:
            SetBackground(static_cast<int>(Sprites::MedicineProductionSlotBackgroundUnlocked));
            break;
    }
    if (withMedicine && medicineData != nullptr) {
        SetMedicineVisible(true, medicineData->MedicineId(), medicineData->QualityNumber());
    } else {
        SetMedicineVisible(false, {}, 0);
    }
    if (state == States::Current && medicineData != nullptr && medicineData->Current()) {
        // No countdown of zero or more equals -1, so the next call writes the time text instead of
        // only moving the slider.
        shownSeconds = -1;
        ShowProgress(*medicineData->Current());
    } else {
        SetStatus(false, 0.0f, {});
    }
    // The clickable states, Locked, Current and CanBeCollected, are the ones OnClick handles. A
    // new action there needs its state let through here too.
    SetClickable(state != States::Empty && state != States::Stacked);
    ShowUpgradeCount(state != States::Locked);
    ShowEffect(state == States::CanBeCollected);
    if (state == States::Empty) {
        // SetRent decides whether the slot follows a rent, and SetTime then settles whether the
        // time panel shows. In the other order SetRent could bring back a panel that SetTime had
        // hidden.
        SetRent(true);
        if (slotData->Rent()) {
            const auto seconds = std::floor(SecondsUntil(slotData->Rent()->Ultimatum()));
            SetTime(seconds > 0.0f, seconds);
        } else {
            SetTime(false, 0.0f);
        }
    } else {
        SetRent(false);
        SetTime(false, 0.0f);
    }
}

void ProdSlot::SetPrice() {
    // Hidden in every state; the rent price appears in the confirmation prompt instead.
    ShowBelow(*this, "panel_SlotRentPrice", false);
}

void ProdSlot::SetBackground(int sprite) {
    if (auto* image = GetSceneObject().GetComponent<Engine::Image>()) {
        image->SetSprite(SpriteResources::Instance().Get(static_cast<Sprites>(sprite)));
    }
}

// With visible false only the panel is switched off and the other arguments are ignored. Level 0
// shows the medicine without a level icon.
void ProdSlot::SetMedicineVisible(bool visible, const std::string& medicineName, int level) {
    auto* panel = Pharmacy::ObjectBelow(*this, "panel_Medicine");
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(visible);
    if (!visible) {
        return;
    }
    if (auto* icon = Below<Engine::Image>(*this, "img_MedIcon")) {
        icon->SetSprite(SpriteResources::Instance().GetMedicine(medicineName));
        if (icon->GetSprite() != nullptr) {
            icon->SetNativeSize();
        }
    }
    if (auto* levelIcon = Below<Engine::Image>(*this, "img_MedLevel")) {
        levelIcon->GetSceneObject().SetActive(level != 0);
        if (level != 0) {
            // The icon is picked by enum number: level 1 takes Sprites value 6 and level 2 value
            // 7. Reordering that enum would therefore change the icons shown here.
            levelIcon->SetSprite(SpriteResources::Instance().Get(static_cast<Sprites>(level + 5)));
        }
    }
}

void ProdSlot::ShowProgress(const Processes::Production& production) {
    // The production refreshes every frame; its time text changes once a second, so it is
    // written only then.
    const float remaining = production.Remaining();
    const int seconds = static_cast<int>(std::ceil(remaining));
    auto* panel = Pharmacy::ObjectBelow(*this, "panel_ProdStatus");
    // Rounding up gives 13 for both 12.9 and 12.1 seconds left, so between them only the slider
    // moves. The panel must also be active, since a hidden one has to be switched on by SetStatus
    // even when the second is the same.
    if (seconds == shownSeconds && panel != nullptr && panel->ActiveSelf()) {
        if (auto* slider = panel->GetComponentInChildren<Engine::Slider>(true)) {
            slider->SetValueWithoutNotify(production.Normalized());
        }
        return;
    }
    shownSeconds = seconds;
    SetStatus(true, production.Normalized(), NumberExtension::ToGameTimeShortened(remaining));
}

void ProdSlot::SetStatus(bool visible, float normalized, const std::string& text) {
    auto* panel = Pharmacy::ObjectBelow(*this, "panel_ProdStatus");
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(visible);
    if (!visible) {
        return;
    }
    if (auto* slider = panel->GetComponentInChildren<Engine::Slider>(true)) {
        // Set without notifying, so drawing progress does not fire the slider's change listeners.
        slider->SetValueWithoutNotify(normalized);
    }
    if (auto* label = panel->GetComponentInChildren<Engine::Text>(true)) {
        label->SetText(text);
    }
}

void ProdSlot::SetClickable(bool clickable) {
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->SetEnabled(clickable);
    }
    if (auto* group = GetSceneObject().GetComponent<Engine::CanvasGroup>()) {
        // Disabling the button alone would still let the slot catch the touch; with raycasts off
        // it passes to what lies behind.
        group->SetBlocksRaycasts(clickable);
    }
}

void ProdSlot::ShowUpgradeCount(bool visible) {
    ShowBelow(*this, "panel_UpgradeState", visible);
}

void ProdSlot::ShowEffect(bool on) {
    ShowBelow(*this, "effect_Sparkle", on);
}

void ProdSlot::SetRent(bool visible) {
    // Recomputed on every layout, whatever the argument: a rent must exist and the slot must be
    // one that requires it. OnUpdate reads this flag to decide whether to count down.
    isListeningToRent = slotData != nullptr && slotData->Rent() && slotData->IsRentRequired();
    if (isListeningToRent) {
        ShowBelow(*this, "panel_SlotRentTime", visible);
    }
}

void ProdSlot::SetTime(bool active, float seconds) {
    ShowBelow(*this, "panel_SlotRentTime", active);
    if (auto* text = Below<Engine::Text>(*this, "txt_SlotRentTime")) {
        text->SetText(FormatTime(seconds));
    }
}

// Part seconds round up and negative values become zero. 75.2 seconds becomes 76 and reads
// "01:16"; 3725 seconds has an hour in it, so it switches to hours and minutes and reads "01:02".
std::string ProdSlot::FormatTime(float seconds) {
    const double up = std::ceil(static_cast<double>(seconds));
    const long long t = up > 0.0 ? static_cast<long long>(up) : 0;
    const long long s = t % 60;
    const long long m = (t / 60) % 60;
    const long long h = (t / 3600) % 24;
    char text[16];
    if (h == 0) {
        std::snprintf(text, sizeof text, "%02lld:%02lld", m, s);
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld", h, m);
    }
    return text;
}

void ProdSlot::OnUpdate() {
    if (!isListeningToRent || slotData == nullptr || !slotData->Rent() || state != States::Empty) {
        return;
    }
    // Taken from the clock each frame rather than counted down, so no error builds up over skipped
    // or slow frames.
    const float remaining = SecondsUntil(slotData->Rent()->Ultimatum());
    SetTime(remaining > 0.0f, remaining);
}

void ProdSlot::OnClick() {
    switch (state) {
        case States::CanBeCollected:
            Collect();
            break;
        case States::Current:
            FinishNow();
            break;
        case States::Locked:
            // Renting costs currency, and the tutorial ignores the tap on a locked slot.
            if (!TutorialRuns()) {
                Rent();
            }
            break;
        default:
            break;
    }
}

void ProdSlot::Collect() {
    auto* game = Game::Current();
    if (game == nullptr || medicineData == nullptr || medicineData->Current() == nullptr) {
        return;
    }
    const auto upgrade = Prototype::PrototypesExtension::GetInventoryUpgradeForLevel(
        Prototype::Prototypes::Instance(), game->Player().InventoryLevel());
    if (upgrade == nullptr) {
        return;
    }
    auto& stock = Medicine::Medicines::Instance();
    // An exact fit is accepted: with capacity 50 and 48 collected, an amount of 2 passes and 3
    // does not. During the tutorial the limit is waived so that a full inventory cannot block it.
    if (upgrade->Capacity() >= stock.CollectedCount() + medicineData->Amount() || TutorialRuns()) {
        auto* rect = RectTransform();
        if (auto* layer = EffectLayer::Instance(); layer != nullptr && rect != nullptr) {
            layer->Generate(medicineData->Amount(), medicineData->MedicineId(), rect);
            layer->Generate(
                static_cast<int>(Prototype::Constants::Instance().Get("CollectedMedicine")),
                EffectLayer::EffectTypes::Experience, rect);
        }
        if (rect != nullptr) {
            (void)EffectFactory::Create(EffectFactory::Types::Star, rect);
        }
        // The effects above read the amount and name first, because collecting can change the
        // stock and lay this slot out anew. The local copy keeps the production alive through its
        // own call.
        const auto production = medicineData->Current();
        production->Collect();
        return;
    }
    if (auto* information = Information()) {
        information->SetMessage("message_inventoryFull");
        information->SetAction([] {
            // The dialog is looked up when the player confirms, and nothing is captured, so a slot
            // destroyed in the meantime does no harm. Which slot answers is unimportant, as
            // OnUpgradeInventory uses none of its data.
            if (auto* dialog = DialogContainer::Instance().Get<PharmacyDialog>()) {
                for (auto* slot : dialog->Slots()) {
                    if (slot != nullptr) {
                        slot->OnUpgradeInventory();
                        return;
                    }
                }
            }
        });
        information->DisableCurrency();
        information->SetCommand("btn_InventoryFullExpand");
        information->Open();
    }
}

// Only asks; the charge and the skip happen in OnSubmitFinish. A player who cannot pay gets the
// not-enough prompt instead of the confirmation.
void ProdSlot::FinishNow() {
    if (medicineData == nullptr || medicineData->Current() == nullptr) {
        return;
    }
    const Price price = GameUtility::GetPriceForRemainingTime(
        medicineData->Current()->Remaining(), GameUtility::SkipTimeModifier::SkipTimePharma);
    auto* information = Information();
    if (information == nullptr) {
        return;
    }
    if (!price.CanBeBought()) {
        information->SetNotEnough(price);
        return;
    }
    information->SetMessage("message_pharmacyFinishProduction");
    information->SetPrice(price);
    // The prompt can outlive the slot, so the action holds a reference that turns null rather than
    // a bare pointer.
    Engine::Ref<ProdSlot> self(this);
    information->SetAction([self] {
        if (auto* slot = self.Get()) {
            slot->OnSubmitFinish();
        }
    });
    information->Open();
}

void ProdSlot::Rent() {
    auto* room = CurrentPharmacy();
    auto* information = Information();
    if (room == nullptr || information == nullptr) {
        return;
    }
    // The slot the room rents: the lowest-numbered rent slot not available.
    ProductionSlot* toRent = nullptr;
    // The tapped slot need not be the one rented: if 3, 4 and 5 are locked, a tap on 5 offers slot
    // 3 at slot 3's price. The list's order does not matter, since indices are compared.
    for (const auto& slot : room->ProductionSlots()) {
        if (slot->IsRentRequired() && !slot->IsAvailable() &&
            (toRent == nullptr || slot->Index() < toRent->Index())) {
            toRent = slot.get();
        }
    }
    if (toRent == nullptr) {
        return;
    }
    const Price price = toRent->Price();
    if (!price.CanBeBought()) {
        information->SetNotEnough(price);
        return;
    }
    information->SetMessage("message_pharmacyRentSlot",
                            {NumberExtension::ToGameTime(
                                static_cast<std::int64_t>(Hospital::Pharmacy::Rent::Duration()))});
    information->SetPrice(price);
    Engine::Ref<ProdSlot> self(this);
    information->SetAction([self] {
        if (auto* slot = self.Get()) {
            slot->OnSubmitRent();
        }
    });
    information->Open();
}

void ProdSlot::OnSubmitFinish() {
    // The production may have ended by itself while the prompt was open; without this the player
    // would pay to skip nothing.
    if (medicineData == nullptr || medicineData->Current() == nullptr ||
        !medicineData->Current()->IsRunning()) {
        return;
    }
    // Priced again at the confirm; the production ends only once the charge went through.
    const Price price = GameUtility::GetPriceForRemainingTime(
        medicineData->Current()->Remaining(), GameUtility::SkipTimeModifier::SkipTimePharma);
    if (!price.CanBeBought()) {
        if (auto* information = Information()) {
            information->SetNotEnough(price);
        }
        return;
    }
    Price charged = price;
    if (!charged.Buy("BoughtProductionSkipTime")) {
        return;
    }
    // Skipping changes the stock, which can replace this slot's medicine during the call, so a
    // copy holds on to it.
    const auto stack = medicineData;
    Medicine::Medicines::Instance().SkipTime(stack);
}

void ProdSlot::OnSubmitRent() {
    auto* room = CurrentPharmacy();
    if (room == nullptr) {
        return;
    }
    // The room itself picks the slot and takes the payment, and reports false when the rent did
    // not happen.
    if (!room->RentProductionSlot()) {
        // The balance fell while the prompt was open: the prompt to get more.
        for (const auto& slot : room->ProductionSlots()) {
            if (slot->IsRentRequired() && !slot->IsAvailable()) {
                if (auto* information = Information();
                    information != nullptr && !slot->Price().CanBeBought()) {
                    information->SetNotEnough(slot->Price());
                }
                break;
            }
        }
        return;
    }
    if (auto* rect = RectTransform()) {
        (void)EffectFactory::Create(EffectFactory::Types::Star, rect);
    }
    Refresh();
}

// The pharmacy dialog is asked to close before the inventory opens in its expand mode.
void ProdSlot::OnUpgradeInventory() {
    if (auto* dialog = DialogContainer::Instance().Get<PharmacyDialog>()) {
        dialog->Close();
    }
    InventoryDialog::OpenToExpand();
}

void ProdSlot::ShowCount(int count) {
    if (auto* text = Below<Engine::Text>(*this, "txt_UpgradeState")) {
        text->SetText(Pharmacy::Joined("x", std::to_string(count)));
    }
}

// An animationStart of exactly -1 means no animation; other values are the delay in seconds before
// it begins. The number is stored in both cases, and a plain call during an animation leaves the
// text to the routine.
void ProdSlot::SetUpgradeCount(int count, float animationStart) {
    capacity = count;
    if (animationStart != -1.0f) {
        if (countRoutine) {
            // The old routine goes first, as two at once would both scale the same panel.
            StopRoutine(countRoutine);
        }
        countRoutine = StartRoutine(PlayUpgradeCountAnimation(animationStart));
    } else if (!isAnimating) {
        ShowCount(count);
    }
}

Engine::Routine ProdSlot::PlayUpgradeCountAnimation(float startOffset) {
    // Raised before the delay, so plain updates during the wait are already left to the routine.
    isAnimating = true;
    const AnimatingGuard guard{Engine::Ref<ProdSlot>(this), &isAnimating};
    co_await Engine::WaitForSeconds{startOffset};
    // Without the count panel the whole slot is scaled instead.
    auto* panel = Below<Engine::RectTransform>(*this, "panel_UpgradeState");
    auto& transform = panel != nullptr ? panel->GetTransform() : GetTransform();
    float timer = 0.0f;
    while (timer <= 0.5f) {
        timer += Engine::Time::FixedDeltaTime();
        // Doubling the timer maps half a second onto the easing's 0 to 1, so 0.25 gives 0.5. The
        // Back easing swings outside that range, and a clamped blend would cut the swing off.
        transform.SetLocalScale(Engine::Vector3::LerpUnclamped(
            Engine::Vector3::One(), Engine::Vector3::Zero(),
            Easings::EaseIn(timer * 2.0f, EasingTypes::Back, 2.0f, 0.3f)));
        co_await Engine::WaitForNextFrame{};
    }
    // The text changes while the panel is shrunk to about nothing, which hides the switch. Reading
    // the stored number here picks up a count set since the routine began.
    ShowCount(capacity);
    timer = 0.0f;
    while (timer <= 0.5f) {
        timer += Engine::Time::FixedDeltaTime();
        transform.SetLocalScale(Engine::Vector3::LerpUnclamped(
            Engine::Vector3::Zero(), Engine::Vector3::One(),
            Easings::EaseOut(timer * 2.0f, EasingTypes::Back, 3.0f, 0.3f)));
        co_await Engine::WaitForNextFrame{};
    }
    isAnimating = false;
    // The last step can carry the timer past the end of the easing, so the scale is set to exactly
    // one.
    transform.SetLocalScale(Engine::Vector3::One());
}

}  // namespace QueloHospitalMobile::UI
