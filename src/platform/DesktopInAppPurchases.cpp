/*
 * Answers store requests with a failure and holds the choice of which purchase service the game
 * talks to. Initialize remembers its listener and fails it within the same call; InitiatePurchase
 * reports to that remembered listener until Release forgets it. Use stores an unowned pointer to
 * another service, and Current falls back to the desktop one while that pointer is null.
 */
#include "platform/DesktopInAppPurchases.h"

#include "engine/reset/ResetList.h"

namespace Platform {

namespace {
IInAppPurchases* installed = nullptr;
// The reset drops the installed pointer, so that a service its owner has since destroyed is not
// reached through Current afterwards.
const Engine::JoinReset uninstall([] { installed = nullptr; });
}  // namespace

const char* ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

const char* ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

IInAppPurchases& IInAppPurchases::Current() {
    static Engine::Single<DesktopInAppPurchases> desktop;
    return installed != nullptr ? *installed : desktop.Get();
}

void IInAppPurchases::Use(IInAppPurchases* service) {
    installed = service;
}

void DesktopInAppPurchases::Initialize(IStoreListener& target, std::vector<ProductDefinition>) {
    // Stored before the call below, so a purchase started from inside OnInitializeFailed already
    // finds the listener.
    listener = &target;
    target.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
}

void DesktopInAppPurchases::Release(IStoreListener& target) {
    // Only the listener in use is forgotten: if B initialised after A, a late Release of A leaves
    // B in place.
    if (listener == &target) {
        listener = nullptr;
    }
}

void DesktopInAppPurchases::InitiatePurchase(const std::string& productId) {
    // With no listener the request is dropped silently. Otherwise the failure arrives inside this
    // call, with only the id filled in.
    if (listener != nullptr) {
        StoreProductInfo product;
        product.id = productId;
        listener->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
    }
}

void DesktopInAppPurchases::RestoreTransactions(std::function<void(bool)> done) {
    if (done) {
        done(false);
    }
}

}  // namespace Platform
