/*
 * Drives the pharmacy window: up to four medicine buttons and six production slots on two shelves,
 * filled from one room's data and the shared medicine stock. Setup checks the room and starts
 * SetupRoutine, which binds the room's slot events, creates the widgets when there are none yet,
 * reuses them otherwise, and places the machines last. A change in stock or a rented or expired
 * slot calls Refresh, which repeats that pass for currentRoom. OnUpdate ticks the productions, but
 * only once a pass has set isSetup. The upgrade button leads through a prompt to OnUpgradeSubmit,
 * which charges, raises the level, sets the dialog up again and saves.
 */
#include "dialogs/pharmacy/PharmacyDialog.h"

#include "core/game/Game.h"
#include "core/language/LanguageLoader.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/prototypes/Upgrade.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "core/sound/SoundManager.h"
#include "dialogs/pharmacy/Children.h"
#include "dialogs/pharmacy/MedShelf.h"
#include "dialogs/pharmacy/MedShopDialog.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "dialogs/pharmacy/ProdSlot.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/NumberExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/pharmacy/slots/ProductionSlot.h"
#include "hospital/processes/Production.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace QUI = QueloHospitalMobile::UI;
namespace Prototype = QueloHospitalMobile::Prototype;
using QueloHospitalMobile::Game;
using QueloHospitalMobile::UI::Pharmacy::Below;
using QueloHospitalMobile::UI::Pharmacy::ObjectBelow;

namespace {

constexpr int kShelfColumns = 3;
constexpr int kShelves = 2;
// The most frames SetupRoutine waits for the machine of one shelf; after that it goes on with what
// it has found.
constexpr int kShelfWaitFrames = 3;

int PlayerLevel() {
    auto* game = Game::Current();
    return game != nullptr ? game->Player().Level() : 0;
}

// A kind without a buildable room gives 0, which the level test in SetupRoutine treats as
// unlocked.
int UnlockLevelOfRoomKind(std::string_view room) {
    const auto buildable = Prototype::PrototypesExtension::GetCurrentlyBuildableRoom(
        Prototype::Prototypes::Instance(), room, 0);
    return buildable != nullptr ? buildable->UnlockLevel() : 0;
}

// The pharmacy's medicines by the unlock level of their treatment room (ties in table order).
std::vector<std::shared_ptr<Prototype::Medicine>> MedicinesOf(std::string_view pharmacyKind) {
    auto medicines = Prototype::PrototypesExtension::GetMedicinesByProductionRoom(
        Prototype::Prototypes::Instance(), pharmacyKind);
    // A medicine whose treatment room has no prototype counts as level 0 and so moves to the
    // front.
    const auto unlock = [](const std::shared_ptr<Prototype::Medicine>& medicine) {
        const auto room = Prototype::Prototypes::Instance().Get<Prototype::Room>(medicine->Room());
        return room != nullptr ? room->UnlockLevel() : 0;
    };
    // This order decides the places in the window: the first medicine gets item positions 0 and 1,
    // the second gets 2 and 3. The sort is stable, so medicines of equal level keep their places
    // from one pass to the next.
    std::stable_sort(medicines.begin(), medicines.end(),
                     [&](const auto& a, const auto& b) { return unlock(a) < unlock(b); });
    return medicines;
}

QUI::InformationDialog* Information() {
    return QUI::DialogContainer::Instance().Get<QUI::InformationDialog>();
}

}  // namespace

void PharmacyDialog::InitializeCustom() {
    std::vector<Engine::HorizontalLayoutGroup*> groups;
    GetSceneObject().GetComponentsInChildren(groups, true);
    // SetupRoutine uses the index in shelfPanels as the shelf number, so the panels are collected
    // in shelf order; the second one is the shelf that can be locked.
    for (const char* name : {"panel_MedSlotShelf1", "panel_MedSlotShelf2"}) {
        if (auto* shelf = Below<Engine::HorizontalLayoutGroup>(*this, name)) {
            shelfPanels.push_back(&shelf->GetSceneObject());
        }
    }
    if (auto* upgrade = Below<Engine::Button>(*this, "btn_PharmaUpgrade")) {
        upgrade->onClick.AddListener(*this, [this] { OnUpgradeClick(); });
    }
    if (auto* info = Below<Engine::Button>(*this, "btn_InfoButton")) {
        info->onClick.AddListener(*this, [this] { OnInfoClicked(); });
    }
    // The lock cover of the second shelf swallows taps.
    if (auto* cover = Below<Engine::Button>(*this, "panel_Locked")) {
        cover->onClick.AddListener(*this, [] {});
    }
    // Opened and Closed are raised for other dialogs as well, hence the comparison with this in
    // both handlers. Clearing isSetup on opening keeps OnUpdate idle until a new set-up pass has
    // finished.
    Listen(Opened, [this](Dialog& dialog) {
        if (&dialog == this) {
            isSetup = false;
        }
    });
    Listen(Closed, [this](Dialog& dialog) {
        if (&dialog != this) {
            return;
        }
        // The producing sound would otherwise play on after the window has closed.
        if (auto* sound = SoundManager::TryInstance();
            sound != nullptr && sound->IsPlaying(SoundManager::Sounds::PharmacyProducing)) {
            sound->StopSound(SoundManager::Sounds::PharmacyProducing);
        }
    });
}

// Fills the three labels once. While the quality table is still empty the flag stays down, so a
// call that comes too early does not use up the single run. Label numbers are one ahead of the
// quality values: "txt_TimeBonus_1" shows the quality with value 0, "txt_TimeBonus_3" the one with
// value 2.
void PharmacyDialog::ShowTimeBonuses() {
    const auto& prototypes = Prototype::Prototypes::Instance();
    if (timeBonusesShown || prototypes.MedicineQualities().empty()) {
        return;
    }
    timeBonusesShown = true;
    for (int i = 0; i < 3; ++i) {
        auto* text = ObjectBelow(*this, "txt_TimeBonus_" + std::to_string(i + 1));
        if (text == nullptr) {
            continue;
        }
        for (const auto& quality : prototypes.MedicineQualities()) {
            if (quality->Value() == i) {
                QUI::Pharmacy::ShowPlainText(
                    *text, NumberExtension::ToGameTimeShortened(quality->BonusTimeFactor()));
                break;
            }
        }
    }
}

// Does nothing while the dialog's object is inactive, which lets Refresh be called on any stock
// change, even with the window closed. The room is checked here and not in the routine, so that an
// unsuitable one throws straight to the caller.
void PharmacyDialog::Setup(HospitalRoom* room) {
    if (!GetSceneObject().ActiveSelf()) {
        return;
    }
    if (room == nullptr) {
        throw std::invalid_argument("room");
    }
    const auto& data = room->Data();
    if (data == nullptr) {
        throw std::invalid_argument("room: Invalid room! Room has no data");
    }
    if (!data->IsPharmacy()) {
        throw std::invalid_argument(
            "room: Invalid room! Room must be a pharmacy (given: " + data->RoomId() + ")");
    }
    // The routine can run over several frames, so it gets a Ref it can test again and not a plain
    // pointer.
    StartRoutine(SetupRoutine(Engine::Ref<HospitalRoom>(room)));
}

// Before the first set-up, or once the room is gone, there is nothing to repeat and the call has
// no effect.
void PharmacyDialog::Refresh() {
    if (auto* room = currentRoom.Get()) {
        Setup(room);
    }
}

void PharmacyDialog::BindRoom(HospitalRoom& room) {
    // The connections of the pass before are dropped first. Left in place they would add up with
    // every refresh, and one slot event would start several set-ups or refresh for a room no
    // longer shown.
    slotConnections.clear();
    currentRoom = &room;
    for (const auto& slot : room.Data()->ProductionSlots()) {
        slotConnections.push_back(slot->Rented.Add(
            [this](QueloHospitalMobile::Hospital::Pharmacy::ProductionSlot&) { Refresh(); }));
        slotConnections.push_back(slot->Expired.Add(
            [this](QueloHospitalMobile::Hospital::Pharmacy::ProductionSlot&) { Refresh(); }));
    }
}

// Greys every star first and then gives the colour back to the first level - 1 children of
// "panel_Stars": level 1 lights none, level 3 lights two. Starting from grey keeps the result
// right when the dialog changes to a room of a lower level.
void PharmacyDialog::SetStars(int level) {
    const auto blackAndWhite = SpriteResources::Instance().GetBlackAndWhiteShader();
    std::vector<Engine::Image*> images;
    GetSceneObject().GetComponentsInChildren(images, false);
    for (auto* image : images) {
        if (image->GetSceneObject().Name().find("img_Star") != std::string::npos) {
            image->SetMaterial(blackAndWhite);
        }
    }
    auto* stars = ObjectBelow(*this, "panel_Stars");
    if (stars == nullptr) {
        return;
    }
    for (int i = 0; i < level - 1 && i < static_cast<int>(stars->ChildCount()); ++i) {
        if (auto* image =
                stars->GetChild(static_cast<std::size_t>(i)).GetComponent<Engine::Image>()) {
            image->SetMaterial(nullptr);
        }
    }
}

void PharmacyDialog::CreateItems(const HospitalRoom& room) {
    const auto medicines = MedicinesOf(room.Data()->RoomId());
    // SetupRoutine calls this method again as long as there are no items, so the flag keeps the
    // same warning from being logged on each pass.
    if (medicines.size() != 2 && !warnedMedicineCount) {
        warnedMedicineCount = true;
        Engine::Log::Warning("PharmacyDialog: the pharmacy \"" + room.Data()->RoomId() +
                             "\" produces " + std::to_string(medicines.size()) +
                             " medicines, not 2; only those it has are shown");
    }
    const auto prefab = PrefabResources::Instance().Get(kItemTemplate);
    if (!prefab.Valid()) {
        throw std::runtime_error("No medicine item template " + std::string(kItemTemplate));
    }
    // Each medicine takes two positions, one for quality 0 and one for quality 1. One medicine
    // gives 2 positions, and panels 2 and 3 are hidden below; three medicines are cut to two and
    // give 4.
    const std::size_t count = std::min<std::size_t>(medicines.size(), 2) * 2;
    // Positions without a medicine stay hidden.
    for (std::size_t position = count; position < 4; ++position) {
        QUI::Pharmacy::ShowBelow(*this, "panel_MedSlot" + std::to_string(position), false);
    }
    for (std::size_t position = 0; position < count; ++position) {
        auto* slotPanel = ObjectBelow(*this, "panel_MedSlot" + std::to_string(position));
        auto* container =
            slotPanel != nullptr
                ? ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                      &slotPanel->GetTransform(), "panel_MedItemContainer")
                : nullptr;
        // The exceptions of this method end in SetupRoutine, which logs them and goes on to the
        // production slots.
        if (container == nullptr) {
            throw std::runtime_error("No medicine slot found! (panel_MedSlot" +
                                     std::to_string(position) + ")");
        }
        auto& made = Engine::Instantiate(prefab, &container->GetSceneObject());
        made.SetParent(&container->GetSceneObject(), false);
        if (auto* item = made.GetComponent<QUI::MedicineItem>()) {
            producibleItems.push_back(item);
        } else {
            // Removed before the throw, so that an unsuitable template leaves no stray object in
            // the container.
            Engine::Destroy(&made);
            throw std::runtime_error("The medicine item template has no MedicineItem");
        }
    }
}

Engine::Routine PharmacyDialog::SetupRoutine(Engine::Ref<HospitalRoom> roomRef) {
    // OnUpdate stays idle until the pass reaches its end. If the routine leaves early, the flag
    // stays down until another pass completes.
    isSetup = false;
    auto* room = roomRef.Get();
    if (room == nullptr || room->Data() == nullptr) {
        co_return;
    }
    auto& stock = QueloHospitalMobile::Medicine::Medicines::Instance();
    // Subscribed once, on the first pass. From then on each change in stock repeats the whole pass
    // through Refresh, which also gives the medicine items new stacks.
    if (!isListening) {
        isListening = true;
        stockChanged = stock.HasChanged.Add([this] { Refresh(); });
    }
    BindRoom(*room);
    auto& data = *room->Data();

    if (auto* header = ObjectBelow(*this, "txt_Header")) {
        QUI::Pharmacy::SetTranslated(*header, "room_" + data.RoomId());
    }
    SetStars(data.ProductionLevel());
    ShowTimeBonuses();

    // The order of this list matters: further down, the available slots take the stacks one after
    // another from its front.
    stock.GetInProductionByRoom(data.Identifier(), inProduction);

    const auto medicines = MedicinesOf(data.RoomId());
    if (producibleItems.empty()) {
        try {
            CreateItems(*room);
        } catch (const std::exception& e) {
            Engine::Log::Error("PharmacyDialog: " + std::string(e.what()));
        }
    }
    const int amount = data.ProductionAmount();
    for (std::size_t i = 0; i < producibleItems.size(); ++i) {
        // Items come in pairs, with i / 2 as the medicine and i % 2 as the quality: item 3 is the
        // second medicine at quality 1.
        const auto& medicine = medicines[std::min(i / 2, medicines.size() - 1)];
        producibleItems[i]->SetupForPharmacy(data.Identifier(), medicine->Room(),
                                             static_cast<int>(i % 2), amount);
    }

    std::shared_ptr<Prototype::Medicine> locked;
    const int level = PlayerLevel();
    // One medicine above the player's level is enough to lock the second shelf. The search stops
    // at the first, whose unlock level is then shown on the cover.
    for (const auto& medicine : Prototype::PrototypesExtension::GetMedicinesByProductionRoom(
             Prototype::Prototypes::Instance(), data.RoomId())) {
        if (UnlockLevelOfRoomKind(medicine->Room()) > level) {
            locked = medicine;
            break;
        }
    }

    // Decided before the loops because slots fills up inside them; asking slots.empty() there
    // would create the first slot and no other.
    const bool createSlots = slots.empty();
    const auto slotTemplate = PrefabResources::Instance().Get(kSlotTemplate);
    std::size_t placed = 0;
    bool anyCurrent = false;
    for (int s = 0; s < kShelves && s < static_cast<int>(shelfPanels.size()); ++s) {
        QUI::MedShelf* shelf = nullptr;
        // A shelf may not have its machine yet, so it is looked up again after each frame. Without
        // a machine the shelf is still filled; only a missing MedShelf makes the loop skip it.
        for (int wait = 0; wait < kShelfWaitFrames; ++wait) {
            shelf = shelfPanels[static_cast<std::size_t>(s)]->GetComponent<QUI::MedShelf>();
            if (shelf != nullptr && shelf->Machine() != nullptr &&
                shelf->Machine()->GetComponent<QUI::Pharmachine>() != nullptr) {
                break;
            }
            co_await Engine::WaitForNextFrame{};
        }
        // While the routine waited, the room may have been destroyed or another one bound by a
        // newer set-up. Going on would fill the widgets from the wrong room, or use data that
        // belongs to a room no longer there.
        if (roomRef.Get() == nullptr || roomRef.Get() != currentRoom.Get()) {
            co_return;
        }
        if (shelf == nullptr) {
            Engine::Log::Error("PharmacyDialog: shelf " + std::to_string(s + 1) +
                               " has no MedShelf");
            continue;
        }
        // Later passes find the shelf already stored, so the list does not grow with each refresh.
        if (s >= static_cast<int>(shelves.size())) {
            shelves.push_back(shelf);
        }
        for (int c = 0; c < kShelfColumns; ++c) {
            // Slots are numbered across both shelves: column 1 on the second shelf is 1 + 3 * 1 =
            // 4.
            const int k = c + kShelfColumns * s;
            if (createSlots) {
                auto* made = shelf->CreateProductionSlot(slotTemplate);
                if (made == nullptr) {
                    Engine::Log::Error("PharmacyDialog: no production slot template");
                    co_return;
                }
                slots.push_back(made);
            }
            if (static_cast<std::size_t>(k) >= slots.size()) {
                break;
            }
            auto* widget = slots[static_cast<std::size_t>(k)];
            std::shared_ptr<QueloHospitalMobile::Hospital::Pharmacy::ProductionSlot> record;
            // The record is found by its Index, so the order in ProductionSlots does not matter. A
            // widget without a record is hidden, and the SetActive(true) below brings it back when
            // a later room has one.
            for (const auto& candidate : data.ProductionSlots()) {
                if (candidate->Index() == k) {
                    record = candidate;
                    break;
                }
            }
            if (record == nullptr) {
                Engine::Log::Warning("PharmacyDialog: the pharmacy has no production slot " +
                                     std::to_string(k));
                widget->GetSceneObject().SetActive(false);
                continue;
            }
            widget->GetSceneObject().SetActive(true);
            // placed moves on only for an available slot, so a locked one uses up no stack. With
            // slots 0 and 2 available, slot 1 locked and two stacks in production, slot 0 gets the
            // first stack and slot 2 the second.
            if (record->IsAvailable() && placed < inProduction.size()) {
                widget->Setup(k, record, inProduction[placed++]);
            } else {
                widget->Setup(k, record, nullptr);
            }
            widget->SetUpgradeCount(amount, -1.0f);
            anyCurrent = anyCurrent || widget->State() == QUI::ProdSlot::States::Current;
        }
        // No slot filled so far is producing, so a machine left standing here by an earlier pass
        // is put away.
        if (!anyCurrent && shelf->Machine() != nullptr) {
            auto* machine = shelf->Machine()->GetComponent<QUI::Pharmachine>();
            if (machine != nullptr && machine->IsActiveAndEnabled()) {
                shelf->HideMachine();
            }
        }
    }

    // Items 0 and 2 are the two medicines at quality 0, which is why at least three items must
    // exist.
    if (auto* shop = ComponentExtensions::GetComponentInAnchestor<QUI::PharmaShopButton>(this);
        shop != nullptr && producibleItems.size() >= 3) {
        shop->Setup(producibleItems[0], producibleItems[2]);
    }
    data.CheckProductionSlots();
    if (shelves.size() >= 2) {
        shelves[1]->SetLocked(locked != nullptr,
                              locked != nullptr ? UnlockLevelOfRoomKind(locked->Room()) : 0);
    }
    // The layout groups move the slots only when the canvases are rebuilt. Forcing that now gives
    // PlaceMachines their final positions.
    Engine::Canvas::ForceUpdateCanvases();
    PlaceMachines();
    isSetup = true;
}

// Brings the machine to the slot that is producing. One that is not active is shown there, an
// active one at rest is put in place, and a moving one is left alone so that its movement is not
// cut off.
void PharmacyDialog::PlaceMachines() {
    for (auto* slot : slots) {
        if (slot->State() != QUI::ProdSlot::States::Current) {
            continue;
        }
        auto* shelf = slot->GetSceneObject().GetComponentInParent<QUI::MedShelf>();
        if (shelf == nullptr) {
            continue;
        }
        auto* machine = shelf->Machine() != nullptr
                            ? shelf->Machine()->GetComponent<QUI::Pharmachine>()
                            : nullptr;
        if (machine == nullptr || !machine->IsActiveAndEnabled()) {
            shelf->ShowMachine(slot->GetSceneObject(), slot->Index());
        } else if (!machine->IsMoving()) {
            shelf->SetPosition(slot->GetSceneObject());
        }
    }
}

void PharmacyDialog::OnUpdate() {
    auto* room = currentRoom.Get();
    // Between a new opening and the end of its set-up pass, slots may still show old stacks, so
    // nothing is ticked then.
    if (!isSetup || room == nullptr || room->Data() == nullptr) {
        return;
    }
    auto& stock = QueloHospitalMobile::Medicine::Medicines::Instance();
    stock.GetInProductionByRoom(room->Data()->Identifier(), frameStacks);
    const auto now = Engine::Clock::UtcNow();
    for (const auto& stack : frameStacks) {
        const auto& production = stack->Current();
        if (production == nullptr) {
            continue;
        }
        // A finished production that waits to be collected blocks the ones behind it: the loop
        // ends here, and later stacks get no tick until the player has collected it.
        if (production->CanBeCollected()) {
            break;
        }
        production->Tick(now);
    }
    // The list is a member that is filled again each frame. Emptying it means the dialog holds no
    // stacks between frames.
    frameStacks.clear();
}

// Switches off the machines on shelves with a slot in use, then closes only if no slot is
// animating. A call during an animation does not reach Dialog::Close, and nothing here repeats it.
void PharmacyDialog::Close() {
    bool animating = false;
    for (auto* slot : slots) {
        animating = animating || slot->IsAnimating();
        if (slot->State() != QUI::ProdSlot::States::Empty &&
            slot->State() != QUI::ProdSlot::States::Locked) {
            if (auto* shelf = slot->GetSceneObject().GetComponentInParent<QUI::MedShelf>();
                shelf != nullptr && shelf->Machine() != nullptr) {
                shelf->Machine()->SetActive(false);
            }
        }
    }
    if (!animating) {
        Dialog::Close();
    }
}

// Both lists are emptied along with the objects, because SetupRoutine takes an empty list as the
// sign to create new widgets. Pointers left behind would make the next pass set up destroyed ones.
void PharmacyDialog::Clear() {
    for (auto* item : producibleItems) {
        Engine::Destroy(&item->GetSceneObject());
    }
    for (auto* slot : slots) {
        Engine::Destroy(&slot->GetSceneObject());
    }
    producibleItems.clear();
    slots.clear();
}

void PharmacyDialog::OnInfoClicked() {
    auto* panel = ObjectBelow(*this, "panel_TreatmentTimeInfo");
    if (panel == nullptr) {
        return;
    }
    auto* group = panel->GetComponent<Engine::CanvasGroup>();
    auto* animator = panel->GetComponent<Engine::Animator>();
    if (group == nullptr || animator == nullptr) {
        return;
    }
    // The group's alpha tells whether the panel is showing, so no flag is kept. Any value other
    // than 0 counts as open, even halfway through a fade, and a tap then plays the closing
    // animation.
    animator->Play(group->Alpha() != 0.0f ? "PharmacyInfoClose" : "PharmacyInfoOpen");
}

void PharmacyDialog::OnUpgradeClick() {
    auto* room = currentRoom.Get();
    auto* information = Information();
    if (room == nullptr || room->Data() == nullptr || information == nullptr) {
        return;
    }
    auto& data = *room->Data();
    if (data.IsProductionUpgradeAvailable()) {
        // Looks up the next level: a pharmacy at production level 2 asks for the upgrade to 3.
        const auto upgrade = Prototype::PrototypesExtension::GetSlotCapacityUpgrade(
            Prototype::Prototypes::Instance(), data.RoomId(), data.ProductionLevel() + 1);
        if (upgrade != nullptr && upgrade->Price().CanBeBought()) {
            information->SetPrice(upgrade->Price());
            // The constant is a fraction and the message shows a percentage, so 0.5 becomes 50.
            const float modifier =
                Prototype::Constants::Instance().Get("SlotTimeModifier") * 100.0f;
            information->SetMessage(
                "message_upgradePharmacy",
                {NumberExtension::GeneralFormat(modifier), std::to_string(upgrade->Capacity())});
            information->SetAction([this] { OnUpgradeSubmit(); });
        } else if (upgrade != nullptr) {
            // The notice about the missing currency takes the place of the upgrade prompt, so the
            // method returns before the Open call below.
            information->SetNotEnough(upgrade->Price());
            return;
        }
    } else {
        information->SetCommand("btn_OK");
        information->SetMessage("message_pharmacyUpgradeMaximum");
        // This notice has nothing to confirm, so its button gets no action; the same dialog also
        // serves prompts that do buy something.
        information->SetAction(nullptr);
    }
    information->Open();
}

void PharmacyDialog::OnUpgradeSubmit() {
    auto* room = currentRoom.Get();
    if (room == nullptr || room->Data() == nullptr) {
        return;
    }
    auto& data = *room->Data();
    // The room and its level are read again and not carried over from the click, since either may
    // have changed while the prompt was open.
    const auto upgrade = Prototype::PrototypesExtension::GetSlotCapacityUpgrade(
        Prototype::Prototypes::Instance(), data.RoomId(), data.ProductionLevel() + 1);
    if (upgrade == nullptr) {
        return;
    }
    // Priced again at the confirm: the level rises only once the charge went through.
    Price price = upgrade->Price();
    if (!price.CanBeBought()) {
        if (auto* information = Information()) {
            information->SetNotEnough(price);
        }
        return;
    }
    if (!price.Buy("BoughtPharmacyUpgrade")) {
        return;
    }
    data.SetProductionLevel(data.ProductionLevel() + 1);
    // Read after the level has been raised, so the slots receive the new amount.
    const int amount = data.ProductionAmount();
    for (std::size_t n = 0; n < slots.size(); ++n) {
        // The second value grows by a quarter with each slot: 0.25 for the first, 0.5 for the
        // second and 1.5 for the sixth.
        slots[n]->SetUpgradeCount(amount, 0.25f * static_cast<float>(n + 1));
    }
    // The medicine items hold stacks built with the old amount. Another pass replaces them, so the
    // next production yields the new one, and it updates the stars as well.
    Setup(room);
    // The tower's text goes into the store first, so the one save writes the new level with
    // the currency it cost.
    if (auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
        controller != nullptr && controller->Active() != nullptr) {
        controller->Active()->Save("OnUpgradeSubmit");
    }
    if (auto* store = SaveHandler::Module()) {
        store->Save("OnUpgradeSubmit");
    }
}
