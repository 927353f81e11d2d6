/*
 * Runs the medicine store's screen: rows of medicines per treatment room group, a tooltip for the
 * tapped medicine, the sale of more space and a small dialog describing one medicine. Each opening
 * refills the list from the prototypes and the stored counts, then decides whether the expand
 * button wiggles. A medicine passed to `InventoryDialog::OnClickedItem` goes on to the tooltip,
 * which leads to the shop or to the removal dialog. Buying space goes from `OnInventoryExpand`
 * through the information dialog's confirm to `OnSubmit`, which charges, raises the level and
 * starts the count-up. The tooltip and the pending expand request are static, so all inventory
 * dialogs share them.
 */
#include "dialogs/pharmacy/InventoryDialog.h"

#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/prototypes/Upgrade.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/pharmacy/Children.h"
#include "dialogs/pharmacy/MedShopDialog.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "dialogs/pharmacy/RemoveFromInventoryDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/Easings.h"
#include "foundation/NumberExtension.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "ui/DialogContainer.h"
#include "ui/EffectFactory.h"
#include "ui/InformationDialog.h"
#include "ui/VerticalList.h"

#include <cmath>
#include <map>

namespace QueloHospitalMobile::UI {

namespace {

using Pharmacy::Below;
using Pharmacy::ObjectBelow;

// Null while there is no current game; callers then skip their work or fall back to a default
// level.
Core::Player* CurrentPlayer() {
    auto* game = Game::Current();
    return game != nullptr ? &game->Player() : nullptr;
}

// Gives 0 when no buildable room is found. Locked means "player level below this value", so such a
// kind counts as unlocked from level 0 up.
int UnlockLevelOfRoomKind(std::string_view room) {
    const auto buildable = Prototype::PrototypesExtension::GetCurrentlyBuildableRoom(
        Prototype::Prototypes::Instance(), room, 0);
    return buildable != nullptr ? buildable->UnlockLevel() : 0;
}

// Callers read null as "no such level": asking for the current level plus one is how the dialog
// learns whether there is still an upgrade to sell.
std::shared_ptr<Prototype::Upgrade> InventoryUpgrade(int level) {
    return Prototype::PrototypesExtension::GetInventoryUpgradeForLevel(
        Prototype::Prototypes::Instance(), level);
}

// One cache for all rows, made at first use and kept until the program ends. Rows are remade at
// each fill, so without it every fill would ask the resources for the same sprites again.
std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>>& RoomIcons() {
    static std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> icons;
    return icons;
}

}  // namespace

// A row.

void InventoryItem::OnCreate() {
    UIItem::OnCreate();
    roomIcon = Below<Engine::Image>(*this, "img_RoomIcon");
}

// Meant to run once on a freshly made row: each call adds another set of medicine items to the
// container and to `medicines`.
void InventoryItem::Setup(const std::string& roomId, bool locked) {
    id = roomId;
    if (auto* icon = roomIcon.Get()) {
        auto& icons = RoomIcons();
        // The sprite is requested only when the room id is not in the cache yet; `emplace` returns
        // the new entry, so both cases go on with a valid `found`.
        auto found = icons.find(roomId);
        if (found == icons.end()) {
            found = icons
                        .emplace(roomId, SpriteResources::Instance().GetFromPath(
                                             "Art/RoomIcons/icon_" + roomId))
                        .first;
        }
        icon->SetSprite(found->second);
    }
    if (auto* amount = ObjectBelow(*this, "txt_ItemAmount")) {
        Pharmacy::ShowPlainText(
            *amount, std::to_string(Medicine::Medicines::Instance().CountStored(roomId)));
    }
    auto* container = ObjectBelow(*this, "panel_ItemContainer");
    const auto prefab = PrefabResources::Instance().Get(kMedicineTemplate);
    if (container != nullptr && prefab.Valid()) {
        // The loop index is the quality itself, so `medicines` holds the items in the order 0, 1,
        // 2 as long as each made object carries a `MedicineItem`.
        for (int quality = 0; quality <= 2; ++quality) {
            auto& made = Engine::Instantiate(prefab, container);
            made.SetParent(container, false);
            if (auto* item = made.GetComponent<MedicineItem>()) {
                item->SetupForInventory(roomId, quality);
                medicines.push_back(item);
            }
        }
    }
    // Has to follow the loop, because greying walks `medicines`; called earlier, the medicine
    // items of a locked room would stay coloured.
    SetLocked(locked);
}

// Switches the lock images by object name, then greys the room icon and the medicines if the row
// is locked. With false it ends after the lock images and leaves every material as it is.
void InventoryItem::SetLocked(bool locked) {
    std::vector<Engine::Image*> images;
    GetSceneObject().GetComponentsInChildren(images, true);
    for (auto* image : images) {
        if (image->GetSceneObject().Name() == "img_Locked") {
            image->GetSceneObject().SetActive(locked);
        }
    }
    if (!locked) {
        return;
    }
    const auto grey = SpriteResources::Instance().GetBlackAndWhiteShader();
    if (auto* icon = roomIcon.Get()) {
        icon->SetMaterial(grey);
    }
    for (auto* medicine : medicines) {
        std::vector<Engine::Image*> parts;
        medicine->GetSceneObject().GetComponentsInChildren(parts, true);
        for (auto* image : parts) {
            // The lock image itself is left out of the greying, so it keeps its own look on top of
            // the grey medicine.
            if (image->GetSceneObject().Name() != "img_Locked") {
                image->SetMaterial(grey);
            }
        }
    }
}

// The tooltip.

void MedTooltip::OnCreate() {
    UIItem::OnCreate();
    if (auto* shop = Below<Engine::Button>(*this, "btn_MedShopButton")) {
        shop->onClick.AddListener(*this, [this] { OnClickedShopButton(); });
    }
    if (auto* remove = Below<Engine::Button>(*this, "btn_MedRemove")) {
        remove->onClick.AddListener(*this, [this] { OnClickedRemoveButton(); });
    }
}

// Adds the scroll listener at most once per tooltip. The flag is set only when a scrollbar was
// found, so a call that finds none can be repeated later.
void MedTooltip::WatchScrollbarOf(Engine::SceneObject& dialog) {
    if (watchesScrollbar) {
        return;
    }
    if (auto* scrollbar = dialog.GetComponentInChildren<Engine::Scrollbar>(true)) {
        watchesScrollbar = true;
        scrollbar->onValueChanged.AddListener(*this, [this](float) { Disable(); });
    }
}

// Works as a toggle: the item already shown closes the tooltip, any other item moves it there.
// `data` must be set before the steps below it, since the texts, the unlock level and the stored
// count are all read from it.
void MedTooltip::Setup(MedicineItem& item) {
    if (currentItem.Get() == &item) {
        Disable();
        return;
    }
    currentItem = &item;
    GetSceneObject().SetActive(true);
    data = item.MedicineData();
    SetInformation();
    SetLockedState();
    SetPosition(item);
    // Counts only this item's quality, not the room's total. Without data the count is 0, which
    // greys the remove button.
    const int stored = data != nullptr ? Medicine::Medicines::Instance().CountStored(
                                             data->RoomKind(), item.Quality())
                                       : 0;
    SetButtonActive(item.Quality(), stored);
}

int MedTooltip::UnlockLevel() const {
    return data != nullptr ? UnlockLevelOfRoomKind(data->RoomKind()) : 0;
}

void MedTooltip::SetInformation() {
    if (data == nullptr) {
        return;
    }
    if (auto* name = ObjectBelow(*this, "txt_MedName")) {
        Pharmacy::SetTranslated(*name, data->MedicineId());
    }
    if (auto* effect = ObjectBelow(*this, "txt_MedEffect")) {
        // The best quality is shown as "-100%"; any other shows its bonus as a shortened game time
        // behind the minus sign.
        const auto& quality = *data->Quality();
        Pharmacy::ShowPlainText(
            *effect, Pharmacy::Joined("-", quality.IsBest() ? std::string("100%")
                                                            : NumberExtension::ToGameTimeShortened(
                                                                  quality.BonusTimeFactor())));
    }
    // Filled even when the medicine is unlocked; `SetLockedState` decides afterwards which of the
    // two panels is seen.
    if (auto* locked = ObjectBelow(*this, "txt_Locked")) {
        Pharmacy::SetTranslated(*locked, "txt_released_at", {std::to_string(UnlockLevel())});
    }
}

// Shows exactly one of the two panels. Reaching the unlock level is enough: with unlock level 5, a
// player at level 5 sees the information and one at level 4 the locked panel. Without a player the
// information is shown.
void MedTooltip::SetLockedState() {
    auto* player = CurrentPlayer();
    const bool open = player == nullptr || player->Level() >= UnlockLevel();
    Pharmacy::ShowBelow(*this, "panel_Infos", open);
    Pharmacy::ShowBelow(*this, "panel_Locked", !open);
}

// Places the tooltip in screen measures: heights come in the canvas's reference units and are
// scaled by `factor`. A screen 1600 high with a reference height of 800 gives 2; without a scaler
// or a usable reference height the factor is 1.
void MedTooltip::SetPosition(const UIItem& item) {
    auto* scaler = GetSceneObject().GetComponentInParent<Engine::CanvasScaler>();
    const float referenceHeight = scaler != nullptr ? scaler->ReferenceResolution().y : 0.0f;
    const float factor = referenceHeight > 0.0f
                             ? static_cast<float>(Engine::Screen::Height()) / referenceHeight
                             : 1.0f;
    // The tooltip is centred on the item's parent rather than on the item, so it keeps its
    // horizontal place for all medicines of one container; only the pointer moves to the tapped
    // one.
    const auto* parent = item.GetTransform().Parent();
    const float x = parent != nullptr ? parent->Position().x : item.GetTransform().Position().x;
    // Above the item, its pointer down at it; over a row at the top of the list that would cover
    // the dialog's header (its title, space line and close button), so there it stands below
    // the item, its pointer turned up.
    const float offset = factor * ((item.Height() + Height()) * 0.5f - 18.0f);
    const float itemY = item.GetTransform().Position().y;
    const auto* list = item.GetSceneObject().GetComponentInParent<Engine::RectMask2D>();
    const auto* shown =
        list != nullptr ? list->GetSceneObject().GetComponent<Engine::RectTransform>() : nullptr;
    // Compares the top edge the tooltip would have above the item with the top of the masked list.
    // With factor 2, an item 100 high and a tooltip 200 high, `offset` is 2 * (150 - 18) = 264 and
    // the top edge lies 264 + 200 = 464 above the item. For an item at 1000 and a list top at
    // 1400, 1464 is too high, so the tooltip goes to 736. Without a mask it always stands above.
    const bool below = shown != nullptr &&
                       itemY + offset + factor * Height() * 0.5f > shown->GetWorldCorners()[1].y;
    GetTransform().SetPosition({x, below ? itemY - offset : itemY + offset, 0.0f});
    if (auto* pointer = Below<Engine::Transform>(*this, "img_Pointer")) {
        // The template hangs it below the tooltip; turned up, it stands as far above.
        if (auto* rect = pointer->GetSceneObject().GetComponent<Engine::RectTransform>()) {
            // The sign is set from the absolute value each time, here and for the scale, because
            // the same tooltip is placed again and again. Simply negating would turn the pointer
            // over on every second call.
            const auto rest = rect->AnchoredPosition();
            rect->SetAnchoredPosition({rest.x, below ? std::fabs(rest.y) : -std::fabs(rest.y)});
        }
        const auto scale = pointer->LocalScale();
        pointer->SetLocalScale(
            {scale.x, below ? -std::fabs(scale.y) : std::fabs(scale.y), scale.z});
        // Read only after the tooltip was moved and the pointer's own height was set; the pointer
        // then takes the item's x and keeps the y and z it has by now.
        const auto at = pointer->Position();
        pointer->SetPosition({item.GetTransform().Position().x, at.y, at.z});
    }
    Engine::Canvas::ForceUpdateCanvases();
}

// Quality 2 gets the shop button, the other qualities the remove button. The remove button turns
// grey at a count of 0, and the material is reset to null otherwise, since the reused tooltip may
// still carry the grey from the item before.
void MedTooltip::SetButtonActive(int quality, int amount) {
    Pharmacy::ShowBelow(*this, "btn_MedShopButton", quality == 2);
    Pharmacy::ShowBelow(*this, "btn_MedRemove", quality != 2);
    if (auto* image = Below<Engine::Image>(*this, "btn_MedRemove")) {
        image->SetMaterial(amount == 0 && quality != 2
                               ? SpriteResources::Instance().GetBlackAndWhiteShader()
                               : nullptr);
    }
}

// The shop's tab is chosen before it opens. The tooltip and the inventory are closed in any case,
// even when there is no data or no shop dialog.
void MedTooltip::OnClickedShopButton() {
    if (data != nullptr) {
        if (auto* shop = DialogContainer::Instance().Get<MedShopDialog>()) {
            shop->SetTab(*data->Prototype());
            shop->Open();
        }
    }
    Disable();
    if (auto* inventory = DialogContainer::Instance().Get<InventoryDialog>()) {
        inventory->Close();
    }
}

// Counts again at the click, because the greyed button still has its listener. With nothing stored
// the call returns early and the tooltip stays open.
void MedTooltip::OnClickedRemoveButton() {
    auto* item = currentItem.Get();
    if (item == nullptr || data == nullptr ||
        Medicine::Medicines::Instance().CountStored(data->RoomKind(), item->Quality()) == 0) {
        return;
    }
    if (auto* dialog = DialogContainer::Instance().Get<RemoveFromInventoryDialog>()) {
        dialog->Setup(*item);
        dialog->Open();
    }
    Disable();
}

// Forgetting the item matters as much as hiding: if it stayed set, the next tap on the same item
// would count as the closing tap and show nothing.
void MedTooltip::Disable() {
    currentItem = nullptr;
    GetSceneObject().SetActive(false);
}

// The dialog.

void InventoryDialog::InitializeCustom() {
    // The list is required and its absence throws; the tooltip, the expand button and the texts
    // are optional and skipped when missing.
    items = GetSceneObject().GetComponentInChildren<VerticalList>(true);
    if (items.Get() == nullptr) {
        throw Exception::UIException("Unable to find VerticalList! " + GetSceneObject().Name());
    }
    // The tooltip is shared, so it is made only while there is none. It becomes a child of the
    // dialog that makes it, placed last among the siblings, and starts hidden.
    if (tooltip.Get() == nullptr) {
        const auto prefab = PrefabResources::Instance().Get(MedTooltip::kTemplate);
        if (prefab.Valid()) {
            auto& made = Engine::Instantiate(prefab, &GetSceneObject());
            made.SetParent(&GetSceneObject(), false);
            made.SetAsLastSibling();
            tooltip = made.GetComponent<MedTooltip>();
            if (auto* shown = tooltip.Get()) {
                shown->WatchScrollbarOf(GetSceneObject());
                shown->Disable();
            }
        }
    }
    if (auto* expand = Below<Engine::Button>(*this, "btn_InventoryExpand")) {
        expand->onClick.AddListener(*this, [this] { OnInventoryExpand(); });
    }
    Listen(Opened, [this](Dialog& dialog) {
        // The handler gets the dialog that opened and ignores any but its own.
        if (&dialog != this) {
            return;
        }
        Setup();
        auto* player = CurrentPlayer();
        // Decided anew at each opening. The wiggle routine asks `animateButton` through its
        // callback, so a later opening with enough space also reaches a routine started before.
        animateButton = player != nullptr && player->InventoryIsAlmostFull();
        // The handle check keeps a second wiggle from starting on the same button; `OnDisable`
        // empties the handle, so the next opening may start one again.
        if (animateButton && !buttonRoutine) {
            if (auto* button = Below<Engine::Transform>(*this, "btn_InventoryExpand")) {
                buttonRoutine = StartRoutine(EffectFactory::WiggleWiggleWiggle(
                    Engine::Ref<Engine::Transform>(button), [this] { return animateButton; }));
            }
        }
    });
}

// Leaves out rows whose reference is empty, so the result may be shorter than `rows` and holds no
// null.
std::vector<InventoryItem*> InventoryDialog::Rows() const {
    std::vector<InventoryItem*> shown;
    for (const auto& row : rows) {
        if (auto* alive = row.Get()) {
            shown.push_back(alive);
        }
    }
    return shown;
}

void InventoryDialog::SetItems() {
    auto* list = items.Get();
    if (list == nullptr) {
        return;
    }
    // Hides the old rows while `rows` still names them; after the two clears below they could no
    // longer be reached from here.
    for (auto* row : Rows()) {
        row->GetSceneObject().SetActive(false);
    }
    list->Clear();
    rows.clear();
    const auto prefab = PrefabResources::Instance().Get(InventoryItem::kTemplate);
    if (!prefab.Valid()) {
        return;
    }
    auto* player = CurrentPlayer();
    // Without a player the level is 0, so every room kind with an unlock level above 0 is shown
    // locked.
    const int level = player != nullptr ? player->Level() : 0;
    const auto& prototypes = Prototype::Prototypes::Instance();
    for (const auto& id :
         Prototype::PrototypesExtension::GetRoomGroupIdentifiers(prototypes, "treatment")) {
        auto& made = Engine::Instantiate(prefab, &list->GetSceneObject());
        auto* row = made.GetComponent<InventoryItem>();
        // An instance without the row component is destroyed at once, or it would stay under the
        // list as an object nobody tracks.
        if (row == nullptr) {
            Engine::Destroy(&made);
            continue;
        }
        row->Setup(id, level < UnlockLevelOfRoomKind(id));
        list->Add(*row);
        rows.emplace_back(row);
    }
}

// The request is stored before opening, because the prompt starts only when the opening animation
// has finished and `OnFinishedOpenAnimation` reads the flag.
void InventoryDialog::OpenToExpand() {
    SetForceUpgrade(true);
    if (auto* inventory = DialogContainer::Instance().Get<InventoryDialog>()) {
        inventory->Open();
    }
}

// The list is filled first and does not depend on the rest; without a player or an upgrade for the
// current level the button and the space text stay as they were.
void InventoryDialog::Setup() {
    SetItems();
    auto* player = CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    const auto upgrade = InventoryUpgrade(player->InventoryLevel());
    if (upgrade == nullptr) {
        return;
    }
    // Kept in the member because the count-up animation later shows the same used amount while
    // only the total changes.
    currentCount = Medicine::Medicines::Instance().CollectedCount();
    SetButtonEnabled(!player->InventoryIsAtMaximumLevel());
    SetSpace(currentCount, upgrade->Capacity());
}

void InventoryDialog::SetButtonEnabled(bool enabled) {
    if (auto* expand = Below<Engine::Button>(*this, "btn_InventoryExpand")) {
        expand->SetInteractable(enabled);
    }
}

void InventoryDialog::SetSpace(int current, int max) {
    if (auto* text = ObjectBelow(*this, "txt_InventoryAmount")) {
        Pharmacy::SetTranslated(*text, "txt_InventorySpace",
                                {std::to_string(current), std::to_string(max)});
    }
}

void InventoryDialog::OnFinishedOpenAnimation() {
    Dialog::OnFinishedOpenAnimation();
    // Reading the flag also clears it, so one request leads to one prompt.
    if (ForceUpgrade()) {
        OnInventoryExpand();
    }
}

// Offers the next level. The flag is cleared here too, so a prompt started by the button also uses
// up a pending request.
void InventoryDialog::OnInventoryExpand() {
    forceUpgrade = false;
    auto* player = CurrentPlayer();
    auto* information = DialogContainer::Instance().Get<InformationDialog>();
    if (player == nullptr || information == nullptr) {
        return;
    }
    const auto current = InventoryUpgrade(player->InventoryLevel());
    const auto next = InventoryUpgrade(player->InventoryLevel() + 1);
    // No next upgrade means the last level is reached, and there is nothing to offer.
    if (next == nullptr) {
        return;
    }
    if (!next->Price().CanBeBought()) {
        information->SetNotEnough(next->Price());
        return;
    }
    information->SetPrice(next->Price());
    // The message names the gain, not the new total: going from a capacity of 50 to 75 shows 25.
    // Without a current upgrade the whole new capacity is the gain.
    information->SetMessage(
        "message_expandInventory",
        {std::to_string(next->Capacity() - (current != nullptr ? current->Capacity() : 0))});
    // The purchase itself waits for the confirm; up to here nothing has been charged.
    information->SetAction([this] { OnSubmit(); });
    information->Open();
}

void InventoryDialog::OnSubmit() {
    auto* player = CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    // Level and upgrades are looked up again instead of being carried over from the prompt, so the
    // purchase follows the state at the confirm.
    const int level = player->InventoryLevel();
    const auto current = InventoryUpgrade(level);
    const auto next = InventoryUpgrade(level + 1);
    if (next == nullptr) {
        return;
    }
    // Priced again at the confirm: the level rises only once the charge went through.
    Price price = next->Price();
    if (!price.CanBeBought()) {
        if (auto* information = DialogContainer::Instance().Get<InformationDialog>()) {
            information->SetNotEnough(price);
        }
        return;
    }
    // The purchase is labelled with the level being bought: from level 3 the text is
    // "BoughtInventoryUpgrade(4)".
    if (!price.Buy("BoughtInventoryUpgrade(" + std::to_string(level + 1) + ")")) {
        return;
    }
    player->SetInventoryLevel(level + 1);
    // The old capacity comes from `current`, fetched before the level rose, so the animation can
    // still count up from it.
    StartRoutine(
        PlayInventoryAnimation(current != nullptr ? current->Capacity() : 0, next->Capacity()));
}

// Hides the amount text, waits a moment, then counts the total up while the text grows back. The
// used amount stays at `currentCount` throughout.
Engine::Routine InventoryDialog::PlayInventoryAnimation(int oldAmount, int newAmount) {
    auto* text = Below<Engine::Transform>(*this, "txt_InventoryAmount");
    if (text != nullptr) {
        text->SetLocalScale(Engine::Vector3::Zero());
    }
    co_await Engine::WaitForSeconds{0.1f};
    float timer = 0.0f;
    // `timer * 2` turns the half second into a progress from 0 to 1. From 50 to 70, a timer of
    // 0.25 gives progress 0.5 and shows 60; fractions are cut off by the cast.
    while (timer <= 0.5f) {
        timer += Engine::Time::FixedDeltaTime();
        SetSpace(currentCount,
                 static_cast<int>(Engine::Mathf::Lerp(
                     static_cast<float>(oldAmount), static_cast<float>(newAmount), timer * 2.0f)));
        if (text != nullptr) {
            // Unclamped, because the "Back" easing runs past 1 before it settles; clamping would
            // cut off that overshoot.
            const float scale = Engine::Mathf::LerpUnclamped(
                0.0f, 1.0f, Easings::EaseOut(timer * 2.0f, EasingTypes::Back, 2.0f, 0.3f));
            text->SetLocalScale({scale, scale, scale});
        }
        co_await Engine::WaitForNextFrame{};
    }
    // The last pass need not land exactly on the end values, so the final total and the full scale
    // are set outright.
    SetSpace(currentCount, newAmount);
    if (text != nullptr) {
        text->SetLocalScale(Engine::Vector3::One());
    }
}

void InventoryDialog::OnClickedItem(MedicineItem& item) {
    if (auto* shown = tooltip.Get()) {
        shown->Setup(item);
    }
}

// Drops the rows and hides the tooltip, which would otherwise keep pointing at an item of the list
// just cleared.
void InventoryDialog::OnDisable() {
    Dialog::OnDisable();
    buttonRoutine = {};
    if (auto* list = items.Get()) {
        list->Clear();
    }
    rows.clear();
    if (auto* shown = tooltip.Get()) {
        shown->Disable();
    }
}

// The description dialog.

void ItemDescriptionDialog::InitializeCustom() {
    title = Below<Engine::Text>(*this, "txt_ItemTitle");
    time = Below<Engine::Text>(*this, "txt_ItemTime");
}

// Null data leaves the dialog untouched, with its earlier texts and item. `item` may be null, and
// the dialog is shown by activating its object directly, not through `Open`.
void ItemDescriptionDialog::Setup(const std::shared_ptr<Medicine::MedicineData>& data,
                                  MedicineItem* item) {
    if (data == nullptr) {
        return;
    }
    if (auto* text = title.Get()) {
        Pharmacy::SetTranslated(text->GetSceneObject(), data->Prototype()->Name());
    }
    if (auto* text = time.Get()) {
        text->SetText(NumberExtension::ToPercent(data->Quality()->BonusTimeFactor(), 0));
    }
    clickedItem = item;
    GetSceneObject().SetActive(true);
}

// The counterpart of `Setup`: it forgets the item and hides the object, while the texts stay until
// the next `Setup` overwrites them.
void ItemDescriptionDialog::ResetItem() {
    clickedItem = nullptr;
    GetSceneObject().SetActive(false);
}

}  // namespace QueloHospitalMobile::UI
