/*
 * Carries a purchase from the request to the credited goods. Initialize configures the payment
 * module and subscribes to its events, Purchase passes a package on, and the module's answer
 * returns as success, error or cancellation. Three flags tie these paths together: isPurchasing
 * blocks a second purchase, announced records that PurchaseRequested was raised and still needs an
 * ending, and storeAsked that the module was asked. The endings clear all three before they raise
 * PurchasedSuccessfully or PurchasedCancelled. CheckRefused covers a purchase that the module
 * dropped without an event.
 */
#include "commerce/purchases/PaymentManager.h"

#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "commerce/payment/PaymentModule.h"
#include "commerce/payment/StoreProduct.h"
#include "commerce/purchases/CreditedTransactions.h"
#include "commerce/purchases/PaymentItems.h"
#include "commerce/purchases/RecievedItemsDialog.h"
#include "commerce/purchases/RewardCredit.h"
#include "commerce/purchases/TrackingHandler.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/pharmacy/MedicineData.h"
#include "ui/DialogContainer.h"

#include <algorithm>
#include <exception>

namespace QueloHospitalMobile::Payment {

namespace {

using Orvane::Modules::Core::ModuleManager;
using Orvane::Modules::Payment::IPaymentModule;
using Orvane::Modules::Payment::PaymentModule;
using Orvane::Modules::Payment::StoreProduct;

IPaymentModule* Module() {
    return ModuleManager::GetModule<IPaymentModule>();
}

/// The module to use: the one registered, else the scene's payment component (made when there
/// is none, kept across scene loads) registered now.
IPaymentModule* TakeModule() {
    if (auto* registered = Module()) {
        return registered;
    }
    PaymentModule* component = nullptr;
    if (auto* holder = Engine::SceneObject::Find("PaymentModule")) {
        component = holder->GetComponent<PaymentModule>();
    }
    if (component == nullptr) {
        auto& holder = Engine::SceneObject::Create("PaymentModule");
        component = &holder.AddComponent<PaymentModule>();
    }
    Engine::SceneManager::Current().KeepAcrossLoads(component->GetSceneObject());
    ModuleManager::RegisterComponentModule<IPaymentModule>(*component);
    // Asks the registry again instead of returning the component, so a registration that did not
    // take gives null, which Initialize reports.
    return Module();
}

// Without a save module a flag reads as not set, and SetFlag below does nothing.
bool Flag(const char* key) {
    auto* store = SaveHandler::Module();
    return store != nullptr && store->Get<bool>(key, false);
}

void SetFlag(const char* key) {
    if (auto* store = SaveHandler::Module()) {
        store->Set<bool>(key, true);
    }
}

}  // namespace

PaymentManager& PaymentManager::Instance() {
    static Engine::Single<PaymentManager> instance;
    return instance.Get();
}

std::string PaymentManager::PaymentURL() {
    return Engine::Settings::GetString("paymentServiceHost", "") + kPaymentPath;
}

void PaymentManager::Initialize(std::int64_t id) {
    playerId = id;
    // Records only that this method ran, even if no module is found below; the store's own
    // readiness arrives later through OnPaymentInitialized.
    initialized = true;
    auto* module = TakeModule();
    if (module == nullptr) {
        Engine::Log::Warning("Payment: no payment module could be registered");
        return;
    }
    module->SetPaymentItems(PaymentItems::Items);
    module->SetGameId(kGameId);
    module->SetPaymentUrl(PaymentURL());
    module->SetPlayerId(id);
    module->SetServerId(kServerId);
    // Subscribed once however often this runs, in this order.
    moduleConnections.clear();
    moduleConnections.push_back(
        module->AddOnError([this](const std::string& message) { OnPaymentError(message); }));
    moduleConnections.push_back(
        module->AddOnPaymentInitialized([this] { OnPaymentInitialized(); }));
    moduleConnections.push_back(module->AddOnPaymentSuccessfully(
        [this](const StoreProduct& product) { OnPaymentSuccessfully(product); }));
    moduleConnections.push_back(
        module->AddOnPurchase([this](const StoreProduct& product) { OnPaymentPurchase(product); }));
    moduleConnections.push_back(module->AddOnUserCanceled([this] { OnUserCanceled(); }));
    // Started last: items, ids and address are set and the handlers are in place, so events raised
    // during the module's start already arrive here.
    module->Initialize();
}

void PaymentManager::Purchase(const std::string& package) {
    if (isPurchasing) {
        return;
    }
    // Set before the module is called, because the module may report an ending before its call
    // returns, and the handler then clears the flag.
    isPurchasing = true;
    if (auto* module = Module()) {
        module->Purchase(package);
    } else {
        OnPaymentError("Purchasing item '" + package + "' failed! No payment module.");
    }
    // Still set only if nothing ended the purchase during the call above. Without a module,
    // OnPaymentError has already cleared it and raised PurchasedCancelled, so no PurchaseRequested
    // follows that ending.
    if (isPurchasing) {
        announced = true;
        storeAsked = Module() != nullptr;
        PurchaseRequested.Raise();
    }
}

const StoreProduct* PaymentManager::GetProduct(const std::string& packageId) const {
    auto* module = Module();
    // A module that is not initialized is treated like none, so callers must expect null until the
    // store is ready.
    return module != nullptr && module->IsInitialized() ? module->GetProduct(packageId) : nullptr;
}

std::shared_ptr<NonPlayerCharacter::DoctorData> PaymentManager::RecieveFirstPaymentItem() {
    // Makes a new doctor on each call and does not credit it; OnPaymentSuccessfully does that and
    // guards against a second one with a saved flag.
    auto doctor = NonPlayerCharacter::NPCFactory::CreateDoctorData(
        NPCGenders::Female, NonPlayerCharacter::DoctorData::FirstGoSkin, true);
    for (auto& attribute : doctor->Attributes()) {
        attribute->Upgrade();
    }
    return doctor;
}

void PaymentManager::OnPaymentError(const std::string& message) {
    Engine::Log::Warning("Payment: " + message);
    // The state is cleared before the event is raised, so a listener may start a new purchase from
    // its handler; clearing afterwards would wipe out the state of that purchase.
    isPurchasing = false;
    announced = false;
    storeAsked = false;
    PurchasedCancelled.Raise();
}

void PaymentManager::OnUserCanceled() {
    Engine::Log::Warning("User cancled payment");
    isPurchasing = false;
    isRestoring = false;
    announced = false;
    storeAsked = false;
    PurchasedCancelled.Raise();
}

void PaymentManager::OnPaymentInitialized() {
    paymentIsInitialized = true;
    Engine::Log::Info("Payment successfully initialized");
}

void PaymentManager::OnPaymentPurchase(const StoreProduct& product) {
    Engine::Log::Info("User purchased product " + product.LocalizedTitle);
}

void PaymentManager::OnPaymentSuccessfully(const StoreProduct& product) {
    isPurchasing = false;
    announced = false;
    storeAsked = false;
    auto* store = SaveHandler::Module();
    // A transaction the store hands over again (it was confirmed, but not consumed before the
    // game stopped) is not credited a second time.
    auto credited = CreditedTransactions::Read(
        store != nullptr ? store->Get<std::string>(kCreditedTransactions, std::string())
                         : std::string());
    // Empty ids are neither looked up nor recorded, since they would all count as one and the same
    // transaction.
    if (!product.TransactionId.empty() && credited.contains(product.TransactionId)) {
        Engine::Log::Warning("Payment: transaction " + product.TransactionId +
                             " was credited already");
        // Nothing is credited, but the purchase still needs an ending for those who have been
        // waiting since PurchaseRequested.
        PurchasedCancelled.Raise();
        return;
    }
    if (store != nullptr && !product.TransactionId.empty()) {
        credited.insert(product.TransactionId);
        store->Set<std::string>(kCreditedTransactions, CreditedTransactions::Write(credited));
    }

    UI::RecievedItemsDialog::Doctors doctors;
    std::vector<Price> prices;
    UI::RecievedItemsDialog::Medicines medicines;
    // Stands before the choice by product, so the first delivery of any package brings the bonus
    // doctor, no ads included. While isRestoring is set, no doctor is added and the flag stays as
    // it is.
    if (!Flag(kRecievedFirstPaymentItem) && !isRestoring) {
        doctors.push_back(RecieveFirstPaymentItem());
        SetFlag(kRecievedFirstPaymentItem);
    }
    auto& data = Prototype::Prototypes::Instance();
    // Sets neither of the two bought flags, so buying no ads does not hide the HUD's package
    // buttons.
    if (product.Id == "qhmnoads") {
        if (auto* game = Game::Current()) {
            game->Player().SetPurchasedNoAds(true);
        }
    } else if (product.Id == "qhmstarterpack") {
        // The starter pack counts as a first payment too, so this one purchase hides both the
        // starter-pack and the first-payment button.
        SetFlag(kBoughtFirstGoPackage);
        SetFlag(kBoughtFirstPayment);
        prices.emplace_back(Currencies::SoftCurrency, 1200.0f);
        prices.emplace_back(Currencies::Books, 4.0f);
        const auto quality = Rewards::BestMedicineQuality();
        for (const char* id : {"med_general_medical_practice", "med_orthopedics"}) {
            medicines.push_back(std::make_shared<Medicine::MedicineData>(
                0, data.Get<Prototype::Medicine>(id), quality, 12));
        }
    } else {
        SetFlag(kBoughtFirstPayment);
        const auto& items = PaymentItems::Items;
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](const auto& i) { return i.PackageId == product.Id; });
        // Sale packages have rows of their own: qhmhardcurrencypack01sale is found by its full id
        // and credits 20, and its BonusValue of 50 is not added.
        if (item != items.end()) {
            prices.emplace_back(Currencies::HardCurrency, static_cast<float>(item->Value));
        } else {
            Engine::Log::Error("Payment: no package " + product.Id + " to credit");
        }
    }

    Rewards::Credit(doctors, prices, medicines);
    if (auto* dialog = UI::DialogContainer::Instance().Get<UI::RecievedItemsDialog>()) {
        // The goods are credited by now, so a dialog that throws a standard exception is only
        // logged, and saving, tracking and the success event still follow.
        try {
            dialog->Setup(doctors, prices, medicines);
            dialog->Open();
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
        }
    }
    if (store != nullptr) {
        // Comes after both the recorded transaction id and the credit; a save between the two
        // could keep the id without the goods.
        store->Save("PaymentPurchased");
    }
    Core::TrackingHandler::Instance().Track(product.Id);
    PurchasedSuccessfully.Raise();
}

void PaymentManager::RestorePurchases() {
    // Set before the module is asked, so purchases delivered during the restore bring no bonus
    // doctor. The purchase state then ends at once, without waiting for the restore's outcome.
    isRestoring = true;
    if (auto* module = Module()) {
        module->RestorePurchases();
    }
    isPurchasing = false;
    announced = false;
    storeAsked = false;
    PurchasedCancelled.Raise();
}

void PaymentManager::RequestPurchase() {
    // Announces a purchase without asking the module. storeAsked is not set here, so CheckRefused
    // does not consult the module for it, and EndPurchase can bring the ending.
    isPurchasing = true;
    announced = true;
    PurchaseRequested.Raise();
}

void PaymentManager::EndPurchase(bool succeeded) {
    // Once another path has ended the purchase and cleared both flags, a late call raises nothing.
    if (!announced && !isPurchasing) {
        return;
    }
    isPurchasing = false;
    announced = false;
    storeAsked = false;
    (succeeded ? PurchasedSuccessfully : PurchasedCancelled).Raise();
}

void PaymentManager::CheckRefused() {
    // Without an announced purchase there is nothing to end. Ending one clears the flag, so
    // repeated calls raise PurchasedCancelled once for a purchase.
    if (!announced) {
        return;
    }
    bool ended = !isPurchasing;
    if (!ended && storeAsked) {
        // The module finished the store's transaction without a credit and told nobody.
        auto* module = dynamic_cast<PaymentModule*>(Module());
        // Both must be over, the store's purchase and the pending request; while either goes on,
        // the purchase can still succeed. If the registered module is not a PaymentModule, the
        // cast gives null and the purchase is left running.
        ended = module != nullptr && !module->ProductPurchaseInProgress().has_value() &&
                !module->RequestIsPending();
    }
    if (ended) {
        isPurchasing = false;
        announced = false;
        storeAsked = false;
        PurchasedCancelled.Raise();
    }
}

}  // namespace QueloHospitalMobile::Payment
