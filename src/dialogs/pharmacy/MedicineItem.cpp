/*
 * Runs one medicine button in three settings: pharmacy, inventory and treatment-room cabinet. The
 * set-up methods share CommonSetup, which resolves the prototypes, fills medicineData and quality
 * and paints the icon and the stock count; each setting then adds its own price, lock or effect
 * text. On a tap, the dialog the widget sits under decides whether a production is queued, the
 * inventory takes over, or the room's patients get units from stock. If the premium quality has
 * run out, the static buffer, bufferedPrice and trigger carry the purchase from ConsumeMedicine
 * through ShowInformation and BuyBufferedPrice to the Bought event and OnBought. All widgets share
 * these statics, so one purchase can be pending at a time.
 */
#include "dialogs/pharmacy/MedicineItem.h"

#include "characters/NPCRecords.h"
#include "core/game/Game.h"
#include "core/input/CameraControl.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/GameUtility.h"
#include "core/player/Player.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/resources/SpriteResources.h"
#include "core/sound/SoundManager.h"
#include "dialogs/pharmacy/Children.h"
#include "dialogs/pharmacy/InventoryDialog.h"
#include "dialogs/pharmacy/MedShopDialog.h"
#include "dialogs/pharmacy/PharmacyDialog.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/NumberExtension.h"
#include "foundation/StringExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/Process.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "world_view/RoomOverlays.h"

#include <string>
#include <vector>

namespace QueloHospitalMobile::UI {

namespace {

// The pending purchase lives in statics that outlast any single widget, so its reset is registered
// here for the whole class and not by an instance.
const Engine::JoinReset joined([] { MedicineItem::ResetPurchase(); });

using Pharmacy::Below;
using Pharmacy::ObjectBelow;

// Each byte of the hex colour is divided by 255: 0x68 is 104, which makes green 104 / 255, about
// 0.41. The colour is built on the first call and handed out by reference after that.
const Engine::Color& TextColor() {
    // "#07686DFF"
    static const Engine::Color color{7.0f / 255.0f, 104.0f / 255.0f, 109.0f / 255.0f, 1.0f};
    return color;
}

InformationDialog* Information() {
    return DialogContainer::Instance().Get<InformationDialog>();
}

// Without a running game the level is 0, so a medicine whose room unlocks above level 0 counts as
// locked.
int PlayerLevel() {
    auto* game = Game::Current();
    return game != nullptr ? game->Player().Level() : 0;
}

// Gives 0 when no buildable room is found. The lock test is "player level < unlock level", so a
// medicine without such a room comes out unlocked.
int RoomUnlockLevel(std::string_view room) {
    const auto buildable = Prototype::PrototypesExtension::GetCurrentlyBuildableRoom(
        Prototype::Prototypes::Instance(), room, 0);
    return buildable != nullptr ? buildable->UnlockLevel() : 0;
}

// Passing false takes the grey material off again, which a reused widget needs once the player has
// reached the unlock level.
void SetMaterial(Engine::Image* image, bool blackAndWhite) {
    if (image != nullptr) {
        image->SetMaterial(blackAndWhite ? SpriteResources::Instance().GetBlackAndWhiteShader()
                                         : nullptr);
    }
}

// The patients among the room's places, in place order.
std::vector<std::shared_ptr<NonPlayerCharacter::PatientData>> PatientsOf(
    const Hospital::HospitalRoom& room) {
    // The result shares ownership of the patients, so a caller's loop does not depend on the
    // holder's own list, should giving a medicine change who is in the room.
    std::vector<std::shared_ptr<NonPlayerCharacter::PatientData>> patients;
    if (auto* holder = room.Holder()) {
        for (const auto& npc : holder->AllNPCs()) {
            // The cast yields null for other characters and for empty places, so both drop out
            // here.
            if (auto patient = std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(npc)) {
                patients.push_back(std::move(patient));
            }
        }
    }
    return patients;
}

// The treatment room kind whose medicine the patient needs in this room.
std::string StockRoomOf(const Hospital::HospitalRoom& room,
                        const NonPlayerCharacter::PatientData& patient) {
    const auto& data = room.Data();
    // These two kinds of room treat patients by disease, so the disease names the room whose
    // medicine is needed; elsewhere the room's own id is the key. The result is an empty string
    // when the room has no data, or when a patient in one of these rooms has no disease.
    if (data != nullptr && (data->IsIntensiveCareUnit() || data->IsSpecialTreatment())) {
        const auto disease = patient.Disease();
        return disease != nullptr ? disease->Room() : std::string();
    }
    return data != nullptr ? data->RoomId() : std::string();
}

void LeaveFocus() {
    if (auto* camera = Events::CameraControl::Instance()) {
        camera->LeaveFocusMode(true);
    }
}

}  // namespace

void MedicineItem::OnCreate() {
    UIItem::OnCreate();
}

void MedicineItem::OnDestroy() {
    // trigger is a raw pointer and the prompt can stay open longer than the widget lives, so it is
    // dropped here before it dangles. The comparison leaves a purchase started by another widget
    // alone.
    if (trigger == this) {
        trigger = nullptr;
    }
    UIItem::OnDestroy();
}

void MedicineItem::ResetPurchase() {
    buffer = nullptr;
    bufferedPrice.reset();
    trigger = nullptr;
}

Engine::Image* MedicineItem::Icon() const {
    return Below<Engine::Image>(*this, "img_IconMedicine");
}

// Returns false when the room has no medicine or the quality is unknown. In that case medicineData
// and the visuals keep their earlier state, and the callers stop without touching anything else.
bool MedicineItem::CommonSetup(std::string_view room, int qualityId, int stackAmount,
                               int producingRoom, bool fromStock) {
    const auto& prototypes = Prototype::Prototypes::Instance();
    const auto medicines =
        Prototype::PrototypesExtension::GetMedicinesByTreatmentRoom(prototypes, room);
    const auto qualityRecord =
        prototypes.Get<Prototype::MedicineQuality>(std::to_string(qualityId));
    if (medicines.empty() || qualityRecord == nullptr) {
        Engine::Log::Warning("MedicineItem: no medicine of room \"" + std::string(room) +
                             "\" at quality " + std::to_string(qualityId));
        return false;
    }
    auto& stock = Medicine::Medicines::Instance();
    // With fromStock the widget holds the stack found in stock, which ConsumeMedicine later
    // removes units from. If there is none, or in the other settings, a new stack is built, so
    // medicineData is set on every successful return.
    medicineData = fromStock ? stock.GetStored(room, qualityId) : nullptr;
    if (medicineData == nullptr) {
        medicineData = std::make_shared<Medicine::MedicineData>(producingRoom, medicines.front(),
                                                                qualityRecord, stackAmount);
    }
    // SetQuality has to come before SetAmount, which reads the quality field to choose the
    // backgrounds and to decide whether the counter is shown.
    quality = qualityRecord->Value();
    SetQuality(quality);
    SetMedicineIcon(medicines.front()->Room());
    // The number shown is the count in stock, not stackAmount: an item whose production yields 5
    // units shows 2 while 2 are stored.
    SetAmount(stock.CountStored(room, quality));
    return true;
}

void MedicineItem::SetupForPharmacy(int producingRoomIdentifier, std::string_view room,
                                    int qualityId, int amount) {
    if (room == "lobby" || !CommonSetup(room, qualityId, amount, producingRoomIdentifier, false)) {
        return;
    }
    SetPrice(static_cast<int>(medicineData->Price().Value()));
    unlockLevel = RoomUnlockLevel(room);
    // The comparison is strict: with an unlock level of 12 the item is locked at level 11 and open
    // at 12. Both values are kept because OnClick needs them later, one for the decision and one
    // for the message.
    isLocked = PlayerLevel() < unlockLevel;
    SetLocked(isLocked);
    // The dialog sets the same widget up again on each stock change. The flag keeps a second
    // listener from being added, with which one tap would queue two productions. It is raised only
    // once a button was found, so a later set-up can try again.
    if (!isListening) {
        if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
            button->onClick.AddListener(*this, [this] { OnClick(); });
            isListening = true;
        }
    }
    ResetName();
}

// Unlike the other two set-ups this one does not turn the lobby away, and it sets no price, lock
// or effect text.
void MedicineItem::SetupForInventory(std::string_view room, int qualityId) {
    if (!CommonSetup(room, qualityId, -1, 0, false)) {
        return;
    }
    if (!isListening) {
        if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
            button->onClick.AddListener(*this, [this] { OnClick(); });
            isListening = true;
        }
    }
    ResetName();
}

void MedicineItem::SetupForCabinetMedicines(int /*roomDataIdentifier*/, std::string_view room,
                                            int qualityId) {
    if (room == "lobby" || !CommonSetup(room, qualityId, 0, 0, true)) {
        return;
    }
    SetEffect();
    if (!isListening) {
        if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
            button->onClick.AddListener(*this, [this] { OnClick(); });
            isListening = true;
        }
    }
    ResetName();
    // One subscription is enough however often the cabinet is set up again. The event reaches each
    // subscribed widget, and OnBought sorts out by address whether it is meant.
    if (!listensToBought) {
        listensToBought = true;
        Listen(Bought, [this](MedicineItem& item) { OnBought(item); });
    }
}

// Cuts "med_" out of the id wherever it occurs, searching from the start after each cut, then
// turns the rest into camel case. An id such as "med_orthopedics" at quality 3 gives
// "MedicineItem-Orthopedics(3)". Renamed is raised after the name is in place, so handlers can
// read it.
void MedicineItem::ResetName() {
    if (medicineData == nullptr) {
        return;
    }
    std::string id = medicineData->MedicineId();
    for (auto at = id.find("med_"); at != std::string::npos; at = id.find("med_")) {
        id.erase(at, 4);
    }
    GetSceneObject().SetName("MedicineItem-" + StringExtension::FromUnderscoreToCamelCase(id) +
                             Pharmacy::Joined("(", std::to_string(quality), ")"));
    Renamed.Raise(*this);
}

// The widget's place in the scene decides what a tap does, not which set-up ran last. Outside both
// dialogs it is taken as a cabinet item. The lock is looked at only inside the pharmacy dialog,
// where a locked item answers with the level it needs.
void MedicineItem::OnClick() {
    if (auto* inventory = DialogContainer::Instance().Get<InventoryDialog>();
        inventory != nullptr && GetSceneObject().IsChildOf(inventory->GetSceneObject())) {
        inventory->OnClickedItem(*this);
        return;
    }
    auto* pharmacy = DialogContainer::Instance().Get<PharmacyDialog>();
    if (pharmacy == nullptr || !GetSceneObject().IsChildOf(pharmacy->GetSceneObject())) {
        ConsumeMedicine();
        return;
    }
    if (!isLocked) {
        ProduceMedicine();
        return;
    }
    if (auto* information = Information()) {
        information->ShowMessage("message_ItemIsLocked", {std::to_string(unlockLevel)});
    }
}

// Tests money, then the producing room, then free slots. The first test that fails ends the method
// with a notice or a log entry, before anything is queued or charged.
void MedicineItem::ProduceMedicine() {
    if (medicineData == nullptr) {
        return;
    }
    auto* information = Information();
    if (const Price price = medicineData->Price(); !price.CanBeBought()) {
        if (information == nullptr) {
            return;
        }
        if (Tutorial::Controller::Instance().IsActive()) {
            // A tutorial locks the rest of the interface: the notice's shop is the player's
            // only way to the missing coins.
            information->SetNotEnough(price);
        } else {
            information->ShowMessage("message_NotEnoughMoney");
        }
        return;
    }
    auto* pharmacy =
        Medicine::Medicines::FindProducingRoom(medicineData->ProducingRoomIdentifier());
    if (pharmacy == nullptr || !pharmacy->IsPharmacy()) {
        Engine::Log::Warning("MedicineItem: no pharmacy with the identifier " +
                             std::to_string(medicineData->ProducingRoomIdentifier()));
        return;
    }
    auto& stock = Medicine::Medicines::Instance();
    // Each stack in production takes one slot whatever its amount: with 3 slots available, 2
    // stacks leave room for another, while 3 are answered with the message.
    if (static_cast<int>(stock.GetInProductionByRoom(pharmacy->Identifier()).size()) >=
        pharmacy->ProductionSlotsAvailable()) {
        if (information != nullptr) {
            information->ShowMessage("message_pharmacyNotEnoughSlots");
        }
        return;
    }
    // Queues and charges in one step; the dialog sets every widget up again on the change,
    // which gives this one a new stack.
    (void)stock.Stack(medicineData);
}

// The search goes up to the room and down again to the popup, so it does not matter how deep in
// the cabinet this widget hangs. The true argument includes inactive objects.
void MedicineItem::CloseCabinet() {
    auto* room = GetSceneObject().GetComponentInParent<Hospital::HospitalRoom>();
    if (room == nullptr) {
        return;
    }
    if (auto* cabinet =
            room->GetSceneObject().GetComponentInChildren<Hospital::UI::ICabinetPopup>(true)) {
        cabinet->Close();
    }
}

// Goes through the patients in place order and offers each one unit. The stock is counted afresh
// on every pass, because the patient before may have used a unit: with two patients and one unit,
// the first takes it and the second brings up the missing-medicine prompt, which ends the loop.
void MedicineItem::ConsumeMedicine() {
    auto* room = GetSceneObject().GetComponentInParent<Hospital::HospitalRoom>();
    if (room == nullptr || medicineData == nullptr) {
        return;
    }
    auto& stock = Medicine::Medicines::Instance();
    for (const auto& patient : PatientsOf(*room)) {
        const std::string stockRoom = StockRoomOf(*room, *patient);
        const int stored = stock.CountStored(stockRoom, quality);
        if (stored < 1) {
            const auto* process = patient->Processor().Current();
            const float remaining = process != nullptr ? process->Remaining() : 0.0f;
            // Set before the prompt opens, so that a purchase made there can be led back to this
            // widget. The price follows the treatment time still to run, counted as 0 if no
            // process is running.
            trigger = this;
            ShowInformation(medicineData,
                            GameUtility::GetPriceForRemainingTime(
                                remaining, GameUtility::SkipTimeModifier::SkipTimeTreatment));
            // At quality 3 the cabinet stays open behind the prompt, because the purchase comes
            // back to this widget and OnBought closes it. The lower qualities send the player to a
            // pharmacy or the shop, so it is closed at once.
            if (quality != 3) {
                CloseCabinet();
            }
            return;
        }
        SetAmount(stored - 1);
        // This extra reference keeps the stack alive during the call, even if the change in stock
        // sets the widget up again and replaces medicineData.
        const auto stack = medicineData;
        const auto& qualityRecord = *stack->Quality();
        (void)patient->ConsumeMedicine(qualityRecord, [&stack] {
            // Handed over as a callback, so the stock is touched only if the consumption asks for
            // the unit. It reports success only when exactly one unit was removed.
            return Medicine::Medicines::Instance().Remove(stack, 1) == 1;
        });
        // A missing entry counts as 0, so the first use writes 1.
        if (auto* store = SaveHandler::Module()) {
            store->Set("ConsumeMedicine", store->Get<int>("ConsumeMedicine", 0) + 1);
            store->Save("ConsumeMedicine");
        }
        CloseCabinet();
        LeaveFocus();
        if (auto* sound = SoundManager::TryInstance()) {
            sound->InvokeSound(SoundManager::Sounds::MedicineUsed);
        }
    }
}

// The quality decides where the player is sent: 0 and 1 to the pharmacy that produces the
// medicine, 2 to the medicine shop, and other values to a direct purchase. The price is read only
// in that last case.
void MedicineItem::ShowInformation(const std::shared_ptr<Medicine::MedicineData>& data,
                                   const Price& price) {
    auto* information = Information();
    if (information == nullptr || data == nullptr) {
        return;
    }
    switch (data->QualityNumber()) {
        case 0:
        case 1: {
            information->SetCommand("btn_medicinesEmpty_0_1");
            information->SetMessage("message_medicinesEmpty_0_1");
            const std::string production = data->Prototype()->ProductionRoom();
            Hospital::HospitalRoom* pharmacy = nullptr;
            if (auto* controller = Hospital::HospitalController::Instance();
                controller != nullptr && controller->Active() != nullptr) {
                // The first pharmacy of the production kind wins. Null rooms and rooms without
                // data are passed over.
                for (auto* room : controller->Active()->Rooms()) {
                    if (room != nullptr && room->Data() != nullptr && room->Data()->IsPharmacy() &&
                        room->Data()->RoomId() == production) {
                        pharmacy = room;
                        break;
                    }
                }
            }
            if (pharmacy != nullptr) {
                // The action runs when the player presses the button, and the room may be gone by
                // then. It therefore holds a Ref and resolves it at that moment instead of keeping
                // a raw pointer.
                Engine::Ref<Hospital::HospitalRoom> target(pharmacy);
                information->SetAction([target] {
                    if (auto* room = target.Get()) {
                        room->SetFocus();
                    }
                });
            } else {
                // No pharmacy of this kind stands yet, so the player is led to building one. The
                // id is captured by value because the local is gone when the button is pressed,
                // and the hook is tested at that time too.
                information->SetAction([production] {
                    if (OpenPharmacyBuildTab) {
                        OpenPharmacyBuildTab(production);
                    } else {
                        Engine::Log::Warning(
                            "MedicineItem: no build dialog to show the pharmacy \"" + production +
                            "\"");
                    }
                });
            }
            information->Open();
            break;
        }
        case 2: {
            information->SetCommand("btn_medicinesEmpty_2");
            information->SetMessage("message_medicinesEmpty_2");
            auto* shop = DialogContainer::Instance().Get<MedShopDialog>();
            if (shop != nullptr) {
                shop->SetTab(*data->Prototype());
            }
            // The tab was already chosen above, so the action only has to open the shop. It looks
            // the dialog up again and keeps no pointer to it.
            information->SetAction([] {
                if (auto* opened = DialogContainer::Instance().Get<MedShopDialog>()) {
                    opened->Open();
                }
            });
            information->Open();
            break;
        }
        default:
            // The buy action is a static call without arguments and finds the stack and its price
            // here, so both are stored before the prompt opens. A later prompt of this kind
            // replaces them.
            buffer = data;
            bufferedPrice = price;
            if (price.CanBeBought()) {
                information->SetMessage("message_medicinesEmpty_3");
                information->SetPrice(price);
                information->SetAction([] { BuyBufferedPrice(); });
                information->Open();
            } else {
                information->SetNotEnough(price);
            }
            break;
    }
}

void MedicineItem::BuyBufferedPrice() {
    // Once the unit has reached a patient, OnConsumed has emptied the buffer, so a further call
    // ends here without charging.
    if (buffer == nullptr || !bufferedPrice) {
        return;
    }
    // The balance may have fallen while the prompt was open: nothing is given unless the
    // charge went through.
    if (!bufferedPrice->CanBeBought()) {
        if (auto* information = Information()) {
            information->SetNotEnough(*bufferedPrice);
        }
        return;
    }
    // The widget's name becomes part of the purchase label, for example
    // "BoughtMedicineItem(MedicineItem-Orthopedics(3))". If the widget has been destroyed in the
    // meantime, the brackets stay empty.
    const std::string name = trigger != nullptr ? trigger->GetSceneObject().Name() : std::string();
    if (!bufferedPrice->Buy("BoughtMedicineItem(" + name + ")")) {
        return;
    }
    // From here on the buffered stack stands for the one unit that was paid for. The amount is set
    // before the event, so the handlers of Bought already see it.
    buffer->SetAmount(1);
    if (trigger != nullptr) {
        Bought.Raise(*trigger);
    }
}

void MedicineItem::OnConsumed() {
    buffer = nullptr;
}

void MedicineItem::OnBought(MedicineItem& bought) {
    if (&bought != this) {
        return;
    }
    auto* room = GetSceneObject().GetComponentInParent<Hospital::HospitalRoom>();
    if (room == nullptr) {
        return;
    }
    // One purchase is one unit: the first patient whose treatment can take it gets it.
    for (const auto& patient : PatientsOf(*room)) {
        if (buffer == nullptr) {
            break;
        }
        // A patient without a running process is passed over, which keeps the paid unit for one
        // who is under treatment.
        if (patient->Processor().Current() == nullptr) {
            continue;
        }
        // The local reference holds the unit while it is being consumed, even if buffer is cleared
        // meanwhile. The callback only returns true because the unit was paid for and not taken
        // from stock, so there is nothing to remove. After a success OnConsumed empties buffer,
        // and the next pass leaves the loop.
        const auto unit = buffer;
        if (patient->ConsumeMedicine(*unit->Quality(), [] { return true; })) {
            OnConsumed();
        }
    }
    CloseCabinet();
    LeaveFocus();
}

// The number picks the sprite, so 2 loads "icon_Level_2". Quality 0 carries no badge, and its
// image is switched off.
void MedicineItem::SetQuality(int value) {
    quality = value;
    if (auto* image = Below<Engine::Image>(*this, "img_IconLevel")) {
        image->SetSprite(SpriteResources::Instance().GetFromPath("Art/MedicineCabinet/icon_Level_" +
                                                                 std::to_string(value)));
        image->GetSceneObject().SetActive(value != 0);
    }
}

void MedicineItem::SetMedicineIcon(std::string_view roomId) {
    if (auto* image = Below<Engine::Image>(*this, "img_IconMedicine")) {
        image->SetSprite(
            SpriteResources::Instance().GetFromPath("Art/Medicines/icon_" + std::string(roomId)));
        // The native size is taken from the sprite, so it is applied only if one was found.
        if (image->GetSprite() != nullptr) {
            image->SetNativeSize();
        }
    }
}

// Reads the quality field, so SetQuality must have run. At quality 3 an amount of 0 hides the
// counter altogether; the other qualities keep a white 0 on the empty background.
void MedicineItem::SetAmount(int amount) {
    if (auto* text = Below<Engine::Text>(*this, "txt_MedicineAmount")) {
        text->SetText(std::to_string(amount));
        text->SetColor(amount <= 0 ? Engine::Color::White() : TextColor());
    }
    if (auto* counter = ObjectBelow(*this, "img_Counter")) {
        counter->SetActive(!(quality == 3 && amount == 0));
    }
    SetItemBackground(quality, amount);
    SetCounterBackground(quality, amount);
}

// The premium background is the same at any amount. The others change when nothing is left:
// quality 1 at 0 loads "bg_medicine_normal_empty".
void MedicineItem::SetItemBackground(int q, int amount) {
    if (auto* image = GetSceneObject().GetComponent<Engine::Image>()) {
        std::string path = q == 3 ? "Art/MedicineCabinet/bg_medicine_prem"
                                  : "Art/MedicineCabinet/bg_medicine_normal";
        if (q != 3 && amount <= 0) {
            path += "_empty";
        }
        image->SetSprite(SpriteResources::Instance().GetFromPath(path));
    }
}

// Above zero all qualities share one counter background; they differ only in the sprite for an
// empty stock.
void MedicineItem::SetCounterBackground(int q, int amount) {
    if (auto* image = Below<Engine::Image>(*this, "img_Counter")) {
        std::string path;
        if (q == 3) {
            path = amount > 0 ? "Art/MedicineCabinet/bg_counter_normal"
                              : "Art/MedicineCabinet/bg_counter_prem_empty";
        } else {
            path = amount < 1 ? "Art/MedicineCabinet/bg_counter_normal_empty"
                              : "Art/MedicineCabinet/bg_counter_normal";
        }
        image->SetSprite(SpriteResources::Instance().GetFromPath(path));
    }
}

void MedicineItem::SetPrice(int price) {
    if (auto* text = Below<Engine::Text>(*this, "txt_MedPrice")) {
        text->SetText(std::to_string(price));
    }
}

// Sets both states in full, since the same widget may go from locked to open between two set-ups.
// The lock panel and the price panel take turns. The release text needs the medicine's room kind,
// so CommonSetup has to come first.
void MedicineItem::SetLocked(bool locked) {
    SetMaterial(GetSceneObject().GetComponent<Engine::Image>(), locked);
    SetMaterial(Below<Engine::Image>(*this, "img_IconMedicine"), locked);
    SetMaterial(Below<Engine::Image>(*this, "img_IconLevel"), locked);
    SetMaterial(Below<Engine::Image>(*this, "img_Counter"), locked);
    if (locked && medicineData != nullptr) {
        if (auto* text = ObjectBelow(*this, "txt_Locked")) {
            Pharmacy::SetTranslated(*text, "txt_released_at",
                                    {std::to_string(RoomUnlockLevel(medicineData->RoomKind()))});
        }
    }
    Pharmacy::ShowBelow(*this, "panel_Locked", locked);
    Pharmacy::ShowBelow(*this, "panel_MedPrice", !locked);
}

// The best quality reads as instant. Any other shows its bonus time behind a minus sign, as time
// taken off the treatment. The quality record comes from medicineData, so this runs after
// CommonSetup.
void MedicineItem::SetEffect() {
    auto* object = ObjectBelow(*this, "txt_MedicineEffect");
    if (object == nullptr || medicineData == nullptr) {
        return;
    }
    const auto& record = *medicineData->Quality();
    if (record.IsBest()) {
        Pharmacy::SetTranslated(*object, "txt_Instant");
    } else {
        Pharmacy::ShowPlainText(
            *object,
            Pharmacy::Joined("-", NumberExtension::ToGameTimeShortened(record.BonusTimeFactor())));
    }
}

}  // namespace QueloHospitalMobile::UI
