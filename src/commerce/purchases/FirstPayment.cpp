/*
 * Runs the HUD buttons that sell packages and the dialogs they open. A button enters a shared list
 * on creation, and its Check both subscribes it to game events and decides whether it shows, so
 * the events simply lead back to Check. A tap opens the button's dialog by name. The starter-pack
 * dialog hands the purchase to PaymentManager, and the button hides at a later check, once the
 * bought flag is set. The first-payment dialog buys nothing itself but leads to the shop; its
 * details choice is static and outlives the dialog object.
 */
#include "commerce/purchases/FirstPayment.h"

#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "commerce/payment/IPaymentModule.h"
#include "commerce/payment/StoreProduct.h"
#include "commerce/purchases/PaymentManager.h"
#include "core/game/Game.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "ui/DialogContainer.h"
#include "ui/EffectFactory.h"

#include <algorithm>
#include <vector>

namespace QueloHospitalMobile::UI {

namespace {

// Non-owning pointers: OnCreate adds a button and OnDestroy must take it out again, otherwise
// CheckAll would call into a destroyed object.
std::vector<PurchaseButton*> buttons;
// Puts the static state back to its start: no buttons and the details folded in. It stands after
// `buttons` so that the list is constructed first.
const Engine::JoinReset joined([] {
    buttons.clear();
    FirstPaymentDialog::ResetDetailedView();
});

Orvane::Modules::Payment::IPaymentModule* Module() {
    return Orvane::Modules::Core::ModuleManager::GetModule<
        Orvane::Modules::Payment::IPaymentModule>();
}

/// From level 6 on until the flag is set; hidden while the game has not started its payments
/// (its save game is not read yet).
bool Visible(const char* boughtKey) {
    auto* game = Game::Current();
    auto* store = SaveHandler::Module();
    if (game == nullptr || store == nullptr ||
        !Payment::PaymentManager::Instance().IsInitialized()) {
        return false;
    }
    // A flag that was never saved reads as false, so a new player who reaches level 6 sees the
    // button.
    return game->Player().Level() > 5 && !store->Get<bool>(boughtKey, false);
}

/// Opens the dialog of that name when no dialog is open.
void OpenWhenFree(const char* name) {
    auto& dialogs = DialogContainer::Instance();
    if (dialogs.GetOpenedDialog()) {
        return;
    }
    dialogs.OpenNamed(name);
}

void BindOwnButton(UIItem& item, std::function<void()> onClick) {
    if (auto* button = item.GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(item, std::move(onClick));
    }
}

}  // namespace

// --- Purchase buttons --------------------------------------------------------------------------

PurchaseButton::PurchaseButton(const char* bought, const char* dialog)
    : boughtKey(bought), dialogName(dialog) {}

void PurchaseButton::OnCreate() {
    UIItem::OnCreate();
    buttons.push_back(this);
    BindOwnButton(*this, [this] { OnClick(); });
    // Sets the starting visibility. If the module or the game is not there yet, this call
    // subscribes to nothing and a later Check, such as the one from CheckAll, tries again.
    Check();
}

void PurchaseButton::OnDestroy() {
    buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
}

bool PurchaseButton::Check() {
    auto* module = Module();
    auto* game = Game::Current();
    // isListening keeps this to one set of subscriptions. Check runs from within these very
    // events, so without the flag each of them would subscribe again.
    if (!isListening && module != nullptr && game != nullptr) {
        levelUp = game->Player().LeveledUp.Add([this](Core::Player&) { OnLevelUp(); });
        closed = Dialog::Closed.Add([this](Dialog& d) { OnDialogClosed(d); });
        paid = module->AddOnPaymentSuccessfully(
            [this](const Orvane::Modules::Payment::StoreProduct&) { OnPaymentSucessfully(); });
        isListening = true;
    }
    const bool visible = Visible(boughtKey);
    GetSceneObject().SetActive(visible);
    return visible;
}

void PurchaseButton::OnClick() {
    OpenWhenFree(dialogName);
}

void PurchaseButton::OnDialogClosed(Dialog&) {
    Check();
}

void PurchaseButton::OnLevelUp() {
    Check();
}

void PurchaseButton::OnPaymentSucessfully() {
    Check();
}

void PurchaseButton::CheckAll() {
    // Walks a copy, because a button that joins or leaves `buttons` during a Check would
    // invalidate the iterators of a loop over the list itself.
    for (auto* button : std::vector<PurchaseButton*>(buttons)) {
        button->Check();
    }
}

// --- Starter-pack button ----------------------------------------------------------------------

FirstGoButton::FirstGoButton()
    : PurchaseButton(Payment::PaymentManager::kBoughtFirstGoPackage, "dialog_FirstGoPackage") {}

void FirstGoButton::OnDialogClosed(Dialog&) {
    // Check goes first so that the decision uses the present state: if the bought flag has been
    // set by now, the offer does not open.
    const bool visible = Check();
    auto* store = SaveHandler::Module();
    if (visible && store != nullptr && !store->Get<bool>(kDisplayedKey, false)) {
        // Set before the dialog opens, so when that dialog closes and leads back here, the flag is
        // found and the offer does not open again.
        store->Set<bool>(kDisplayedKey, true);
        OnClick();
    }
}

// --- First-payment button ---------------------------------------------------------------------

FirstPaymentButton::FirstPaymentButton()
    : PurchaseButton(Payment::PaymentManager::kBoughtFirstPayment, "dialog_FirstPayment") {}

// --- Starter-pack dialog ----------------------------------------------------------------------

void FirstGoPackageDialog::InitializeCustom() {
    if (auto* buy = Below<Engine::Button>(*this, "btn_Buy")) {
        buy->onClick.AddListener(*this, [this] { OnClickedBuy(); });
    }
    opened = Dialog::Opened.Add([this](Dialog& trigger) { OnOpened(trigger); });
}

void FirstGoPackageDialog::OnOpened(Dialog& trigger) {
    // The event is shared by the dialogs, so this one reacts only to its own opening. The price is
    // read anew each time, because the store may have delivered its products since the last one.
    if (&trigger == this) {
        SetText();
    }
}

void FirstGoPackageDialog::SetText() {
    auto* price = ObjectBelow(*this, "txt_Price");
    if (price == nullptr) {
        return;
    }
    // GetProduct also gives null while the payment module is not initialized, which leads to the
    // placeholder text.
    const auto* product = Payment::PaymentManager::Instance().GetProduct(kPackage);
    Language::ShowPlainText(
        *price, product != nullptr ? product->LocalizedPriceString : std::string("n/A"));
}

void FirstGoPackageDialog::OnClickedBuy() {
    // A second tap while a purchase is running has no effect, since Purchase returns at once then.
    Payment::PaymentManager::Instance().Purchase(kPackage);
}

// --- Switch -----------------------------------------------------------------------------------

void FirstGoSwitch::OnCreate() {
    UIItem::OnCreate();
    BindOwnButton(*this, [this] { OnClick(); });
}

void FirstGoSwitch::OnClick() {
    switchedOn = !switchedOn;
    if (auto* image = GetSceneObject().GetComponent<Engine::Image>()) {
        // "#FFFFFF00" a quarter of the way to opaque white.
        image->SetColor(switchedOn ? Engine::Color(1.0f, 1.0f, 1.0f, 0.25f)
                                   : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    auto* group = GetSceneObject().GetComponent<Engine::CanvasGroup>();
    // Falls back to a child's group when the object has none of its own. Without either, the fade
    // is left out, while the image and the overlay still switch.
    if (group == nullptr) {
        group = GetSceneObject().GetComponentInChildren<Engine::CanvasGroup>(true);
    }
    if (group != nullptr) {
        group->SetAlpha(switchedOn ? 0.5f : 1.0f);
    }
    // The interface draws no shadow effects, so there are none to switch.
    if (auto* overlay = ObjectBelow(*this, "panel_Overlay")) {
        overlay->SetActive(switchedOn);
    }
}

// --- First-payment dialog ---------------------------------------------------------------------

FirstPaymentDialog::ShineRotation::ShineRotation(Engine::Transform* target) : toRotate(target) {}

void FirstPaymentDialog::ShineRotation::Rotate() {
    if (auto* target = toRotate.Get()) {
        // The turn is added to the present rotation without regard to elapsed time, so the pace
        // follows the frame rate: at 60 frames a second it is -24 degrees a second, a full turn in
        // 15 seconds.
        target->SetLocalRotation(target->LocalRotation() *
                                 Engine::Quaternion::Euler(0.0f, 0.0f, speed));
    }
}

void FirstPaymentDialog::InitializeCustom() {
    if (auto* details = Below<Engine::Button>(*this, "panel_DoctorInfo")) {
        details->onClick.AddListener(*this, [this] { OpenOrCloseDetails(); });
    }
    detailView = Below<Engine::CanvasGroup>(*this, "panel_DetailsOverlay");
    if (auto* shop = Below<Engine::Button>(*this, "btn_Shop")) {
        shop->onClick.AddListener(*this, [this] { OpenShop(); });
    }
    shine = ShineRotation(Below<Engine::Transform>(*this, "img_Corona"));
    // Sparkles are made when this dialog opens and destroyed when it closes; without the second
    // half, each reopening would add six more to those left over.
    opened = Dialog::Opened.Add([this](Dialog& d) {
        if (&d == this) {
            CreateSparkles();
        }
    });
    closed = Dialog::Closed.Add([this](Dialog& d) {
        if (&d == this) {
            DestroySparkles();
        }
    });
}

void FirstPaymentDialog::OnUpdate() {
    shine.Rotate();
    if (auto* group = detailView.Get()) {
        const float alpha = group->Alpha();
        // Moves the overlay by 0.2 a frame towards the chosen state, so a full fade takes about
        // five frames. min and max land on exactly 1 and 0, which the comparisons need to end the
        // fade.
        if (detailedView && alpha != 1.0f) {
            group->SetAlpha(std::min(1.0f, alpha + 0.2f));
        } else if (!detailedView && alpha != 0.0f) {
            group->SetAlpha(std::max(0.0f, alpha - 0.2f));
        }
    }
}

void FirstPaymentDialog::OpenOrCloseDetails() {
    // Only the choice changes here; OnUpdate brings the overlay's alpha after it over the next
    // frames.
    detailedView = !detailedView;
}

void FirstPaymentDialog::OpenShop() {
    Close();
    DialogContainer::Instance().OpenNamed("dialog_Shop");
}

void FirstPaymentDialog::CreateSparkles() {
    auto* holder = Below<Engine::RectTransform>(*this, "panel_Sparkles");
    if (holder == nullptr) {
        return;
    }
    for (int i = 0; i < 6; ++i) {
        SparkleItem::Create(holder, true, true, static_cast<float>(Engine::Random::Range(3, 6)));
    }
}

void FirstPaymentDialog::DestroySparkles() {
    // Collects the sparkles first and destroys them afterwards, so the object tree is not changed
    // while it is being searched.
    std::vector<SparkleItem*> sparkles;
    GetSceneObject().GetComponentsInChildren(sparkles, true);
    for (auto* sparkle : sparkles) {
        Engine::Destroy(&sparkle->GetSceneObject());
    }
}

std::shared_ptr<NonPlayerCharacter::DoctorData> FirstPaymentDialog::RecieveFirstPaymentItem() {
    // PaymentManager has a method of the same name that builds the doctor really credited, with
    // true as the last argument. A change to the skin, the gender or the upgrades belongs in both,
    // or the preview no longer shows what the player gets.
    auto doctor = NonPlayerCharacter::NPCFactory::CreateDoctorData(
        NPCGenders::Female, NonPlayerCharacter::DoctorData::FirstGoSkin, false);
    for (auto& attribute : doctor->Attributes()) {
        attribute->Upgrade();
    }
    return doctor;
}

}  // namespace QueloHospitalMobile::UI
