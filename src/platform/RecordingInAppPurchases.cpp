/*
 * Plays the store for a test and keeps a log of what the game asked. InitiatePurchase only parks a
 * product id; Deliver or Fail later turns it into a listener call, and a purchase the listener
 * answers with Pending stays in `open` until ConfirmPendingPurchase removes it. Initialize sets
 * the listener that the later calls report to, so without it their outcomes reach nobody.
 */
#include "platform/RecordingInAppPurchases.h"

#include <algorithm>
#include <utility>

namespace Platform {

// An id outside the catalogue still gets a full record, only marked as not available and with the
// default type.
StoreProductInfo RecordingInAppPurchases::Product(const std::string& id) const {
    StoreProductInfo product;
    product.id = id;
    product.storeSpecificId = "store." + id;
    product.localizedTitle = "Title of " + id;
    product.localizedPrice = 1.99;
    product.localizedPriceString = "1,99 €";
    product.isoCurrencyCode = "EUR";
    const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const ProductDefinition& d) { return d.id == id; });
    product.availableToPurchase = entry != catalogue.end();
    if (entry != catalogue.end()) {
        product.type = entry->type;
    }
    return product;
}

void RecordingInAppPurchases::Initialize(IStoreListener& target,
                                         std::vector<ProductDefinition> products) {
    listener = &target;
    catalogues.push_back(products);
    catalogue = std::move(products);
    if (!answerInitialization) {
        return;
    }
    if (failInitialization) {
        target.OnInitializeFailed(*failInitialization);
        return;
    }
    std::vector<StoreProductInfo> known;
    for (const auto& definition : catalogue) {
        if (std::find(unknownProducts.begin(), unknownProducts.end(), definition.id) ==
            unknownProducts.end()) {
            known.push_back(Product(definition.id));
        }
    }
    target.OnInitialized(known);
    // Comes after OnInitialized, so the game has its products before purchases left open by an
    // earlier run arrive.
    Redeliver();
}

void RecordingInAppPurchases::Release(IStoreListener& target) {
    // An old listener released after a new one took over must not cut the new one off.
    if (listener == &target) {
        listener = nullptr;
    }
}

void RecordingInAppPurchases::InitiatePurchase(const std::string& productId) {
    purchases.push_back(productId);
    waiting = productId;
}

void RecordingInAppPurchases::Hand(const StorePurchase& purchase) {
    if (listener == nullptr) {
        return;
    }
    // Looked up before the call, as the listener may confirm the purchase while processing it; a
    // redelivered one is not stored twice.
    const bool known = std::any_of(open.begin(), open.end(), [&](const StorePurchase& p) {
        return p.transactionId == purchase.transactionId;
    });
    if (listener->ProcessPurchase(purchase) == ProcessResult::Pending && !known) {
        open.push_back(purchase);
    }
}

bool RecordingInAppPurchases::Deliver(std::optional<std::string> receipt) {
    if (!waiting) {
        return false;
    }
    StorePurchase purchase;
    purchase.product = Product(*waiting);
    // Cleared before Hand, so a purchase the listener starts while processing this one is kept.
    waiting.reset();
    ++transactions;
    purchase.transactionId = "TX-" + std::to_string(transactions);
    purchase.receipt = receipt.value_or("receipt-" + std::to_string(transactions));
    Hand(purchase);
    return true;
}

bool RecordingInAppPurchases::Fail(PurchaseFailureReason reason) {
    if (!waiting) {
        return false;
    }
    const StoreProductInfo product = Product(*waiting);
    waiting.reset();
    if (listener != nullptr) {
        listener->OnPurchaseFailed(product, reason);
    }
    return true;
}

void RecordingInAppPurchases::Redeliver() {
    // A copy, because Hand may lead to a confirmation that erases from `open` during the loop.
    const auto held = open;
    for (const auto& purchase : held) {
        Hand(purchase);
    }
}

void RecordingInAppPurchases::ConfirmPendingPurchase(const std::string& transactionId) {
    confirmed.push_back(transactionId);
    open.erase(
        std::remove_if(open.begin(), open.end(),
                       [&](const StorePurchase& p) { return p.transactionId == transactionId; }),
        open.end());
}

void RecordingInAppPurchases::RestoreTransactions(std::function<void(bool)> done) {
    ++restores;
    if (done) {
        done(canRestore);
    }
}

}  // namespace Platform
