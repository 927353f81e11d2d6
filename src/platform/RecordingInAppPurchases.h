#pragma once

#include "platform/IInAppPurchases.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// An in-app purchase store for tests. It initialises with every catalogue entry on sale
/// (priced "1,99 €" unless `prices` says otherwise) or fails as told; a purchase waits until the
/// test delivers or fails it. Purchases answered pending stay open in the fake, which outlives
/// the game it serves, so a game started again is handed them again, as a store does.
class RecordingInAppPurchases final : public IInAppPurchases {
public:
    void Initialize(IStoreListener& listener, std::vector<ProductDefinition> catalogue) override;
    void Release(IStoreListener& listener) override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    [[nodiscard]] bool CanRestore() const override { return canRestore; }
    void RestoreTransactions(std::function<void(bool)> done) override;
    [[nodiscard]] std::string PlatformName() const override { return platform; }

    /// Hands over the purchase the game started, with a new transaction and receipt; false when
    /// none waits. An empty `receipt` hands it over without one.
    bool Deliver(std::optional<std::string> receipt = std::nullopt);
    /// Ends the purchase the game started as failed; false when none waits.
    bool Fail(PurchaseFailureReason reason);
    /// Hands every open purchase over again, as a store does after a restart.
    void Redeliver();
    /// Whether a purchase started by the game waits for the test.
    [[nodiscard]] bool Waiting() const { return waiting.has_value(); }

    /// Set before the game starts: initialisation fails with this reason, or is never answered.
    std::optional<InitializationFailureReason> failInitialization;
    bool answerInitialization = true;
    bool canRestore = false;
    /// An Android phone's store unless told otherwise.
    std::string platform = "Android";
    /// Ids missing from the store's answer, as if the store did not sell them.
    std::vector<std::string> unknownProducts;

    /// What the game asked, in order.
    std::vector<std::vector<ProductDefinition>> catalogues;
    std::vector<std::string> purchases;
    std::vector<std::string> confirmed;
    int restores = 0;
    /// Purchases answered pending and not yet confirmed.
    std::vector<StorePurchase> open;

private:
    [[nodiscard]] StoreProductInfo Product(const std::string& id) const;
    void Hand(const StorePurchase& purchase);

    IStoreListener* listener = nullptr;
    std::vector<ProductDefinition> catalogue;
    std::optional<std::string> waiting;
    int transactions = 0;
};

}  // namespace Platform
