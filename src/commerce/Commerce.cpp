/*
 * Takes a real-money purchase from its request to its end and passes it between the registered
 * payment module and the game's events. Two flags carry the state: isPurchasing while a purchase
 * runs, announced once PurchaseRequested has been raised for it. Initialize configures and
 * subscribes to the module, whose callbacks then log the outcome or end the purchase. EndPurchase
 * and the per-frame CheckRefused close a purchase whose end comes from elsewhere.
 */
#include "commerce/BoosterController.h"
#include "commerce/PaymentItems.h"
#include "commerce/PaymentManager.h"
#include "commerce/TrackingHandler.h"
#include "commerce/payment/IPaymentModule.h"
#include "commerce/payment/StoreProduct.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/Core/ModuleManager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile {

Payment::PaymentManager& Payment::PaymentManager::Instance() {
    static Engine::Single<PaymentManager> instance;
    return instance.Get();
}

namespace {

Orvane::Modules::Payment::IPaymentModule* PaymentModule() {
    return Orvane::Modules::Core::ModuleManager::GetModule<
        Orvane::Modules::Payment::IPaymentModule>();
}

}  // namespace

void Payment::PaymentManager::Initialize(std::int64_t id) {
    playerId = id;
    initialized = true;
    auto* module = PaymentModule();
    if (module == nullptr) {
        return;
    }
    // Packages, ids and address are handed over before the module is started at the end of this
    // method.
    module->SetPaymentItems(PaymentItems::Items);
    module->SetGameId(kGameId);
    module->SetPaymentUrl(Engine::Settings::GetString("paymentServiceHost", "") + kPaymentPath);
    module->SetPlayerId(id);
    module->SetServerId(kServerId);
    // Subscribed once however often this runs.
    moduleConnections.clear();
    // The callbacks are in place before Initialize, so an outcome the module raises while starting
    // already reaches this manager.
    moduleConnections.push_back(
        module->AddOnError([this](const std::string& message) { OnPaymentError(message); }));
    moduleConnections.push_back(
        module->AddOnPaymentInitialized([this] { OnPaymentInitialized(); }));
    moduleConnections.push_back(module->AddOnPurchase(
        [this](const Orvane::Modules::Payment::StoreProduct& p) { OnPaymentPurchase(p); }));
    moduleConnections.push_back(module->AddOnUserCanceled([this] { OnUserCanceled(); }));
    module->Initialize();
}

void Payment::PaymentManager::Purchase(const std::string& package) {
    if (isPurchasing) {
        return;
    }
    // Set before the module is asked, because the module may report an error within the call.
    // OnPaymentError then clears the flag, and the check below skips PurchaseRequested for a
    // purchase that has already ended.
    isPurchasing = true;
    if (auto* module = PaymentModule()) {
        module->Purchase(package);
    } else {
        OnPaymentError("Purchasing item '" + package + "' failed! No store on this device.");
    }
    if (isPurchasing) {
        announced = true;
        PurchaseRequested.Raise();
    }
}

const Orvane::Modules::Payment::StoreProduct* Payment::PaymentManager::GetProduct(
    const std::string& packageId) const {
    auto* module = PaymentModule();
    // Null covers no module, a module not yet ready and whatever the module answers with null, so
    // callers must check the result.
    return module != nullptr && module->IsInitialized() ? module->GetProduct(packageId) : nullptr;
}

void Payment::PaymentManager::OnPaymentError(const std::string& message) {
    Engine::Log::Warning("Payment: " + message);
    isPurchasing = false;
    announced = false;
    PurchasedCancelled.Raise();
}

void Payment::PaymentManager::OnUserCanceled() {
    Engine::Log::Warning("User cancled payment");
    isPurchasing = false;
    isRestoring = false;
    announced = false;
    PurchasedCancelled.Raise();
}

void Payment::PaymentManager::OnPaymentInitialized() {
    paymentIsInitialized = true;
    Engine::Log::Info("Payment successfully initialized");
}

void Payment::PaymentManager::OnPaymentPurchase(
    const Orvane::Modules::Payment::StoreProduct& product) {
    // Only logged: both flags stay as they are, so the purchase counts as running until another
    // call ends it.
    Engine::Log::Info("User purchased product " + product.LocalizedTitle);
}

void Payment::PaymentManager::RequestPurchase() {
    isPurchasing = true;
    announced = true;
    PurchaseRequested.Raise();
}

void Payment::PaymentManager::EndPurchase(bool succeeded) {
    // An announced purchase whose running flag was already cleared can still end here with its
    // real result, if this comes before CheckRefused.
    if (!announced && !isPurchasing) {
        return;
    }
    // Cleared before the event, so a listener sees no purchase running and may start the next one.
    isPurchasing = false;
    announced = false;
    (succeeded ? PurchasedSuccessfully : PurchasedCancelled).Raise();
}

void Payment::PaymentManager::CheckRefused() {
    // SetIsPurchasing(false) leads to this state, as the other endings clear both flags. Dropping
    // announced first makes the cancellation come once.
    if (announced && !isPurchasing) {
        announced = false;
        PurchasedCancelled.Raise();
    }
}

void Payment::PaymentManager::RestorePurchases() {
    // Set before the module is asked, so a callback during the call already sees the restoring
    // state.
    isRestoring = true;
    if (auto* module = Orvane::Modules::Core::ModuleManager::GetModule<
            Orvane::Modules::Payment::IPaymentModule>()) {
        module->RestorePurchases();
    }
    isPurchasing = false;
    announced = false;
    PurchasedCancelled.Raise();
}

Core::TrackingHandler& Core::TrackingHandler::Instance() {
    static Engine::Single<TrackingHandler> instance;
    return instance.Get();
}

}  // namespace QueloHospitalMobile
