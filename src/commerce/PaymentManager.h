#pragma once

#include "engine/events/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::Modules::Payment {
struct StoreProduct;
}

namespace QueloHospitalMobile::Payment {

/// Real-money purchases through the store's payment module, one at a time. Without a registered
/// module (this desktop has no store) a purchase is refused at once: it ends as cancelled and
/// nothing is credited.
class PaymentManager {
public:
    static PaymentManager& Instance();

    /// Hands a registered payment module the packages, the game's and the player's ids and
    /// subscribes to its outcomes, then starts it; without a module only the player is kept.
    void Initialize(std::int64_t playerId);
    /// Starts the purchase of a package: nothing while one runs; otherwise running, the module
    /// asked, and `PurchaseRequested` unless the module already ended it (a refusal, or no
    /// module at all, ends it through `OnPaymentError`).
    void Purchase(const std::string& package);
    /// The store's product of that package; none before the store is ready or without it.
    [[nodiscard]] const Orvane::Modules::Payment::StoreProduct* GetProduct(
        const std::string& packageId) const;
    /// The module's outcomes.
    void OnPaymentError(const std::string& message);
    void OnUserCanceled();
    void OnPaymentInitialized();
    void OnPaymentPurchase(const Orvane::Modules::Payment::StoreProduct& product);
    [[nodiscard]] bool PaymentIsInitialized() const { return paymentIsInitialized; }

    /// The confirmation endpoint's path and the ids the payment module is given.
    static constexpr const char* kPaymentPath = "/mobile/mobilepay.php";
    static constexpr int kGameId = 113;
    static constexpr int kServerId = 1;
    [[nodiscard]] bool IsInitialized() const { return initialized; }
    [[nodiscard]] std::int64_t PlayerId() const { return playerId; }
    /// A purchase is running; pausing is refused meanwhile.
    [[nodiscard]] bool IsPurchasing() const { return isPurchasing; }
    void SetIsPurchasing(bool value) { isPurchasing = value; }
    /// Purchases are being restored: a confirmed purchase meanwhile grants no first-payment bonus.
    [[nodiscard]] bool IsRestoring() const { return isRestoring; }
    void SetIsRestoring(bool value) { isRestoring = value; }

    /// A purchase was asked of the store (raised once it is running).
    Engine::Event<> PurchaseRequested;
    Engine::Event<> PurchasedCancelled;
    Engine::Event<> PurchasedSuccessfully;

    /// Starts a purchase: running, then `PurchaseRequested`.
    void RequestPurchase();
    /// Ends the running purchase with its end event; nothing when none runs.
    void EndPurchase(bool succeeded);
    /// Once a frame: a purchase announced that stopped running without an end event (the store
    /// refused it) ends as cancelled, so nobody waits for an end that never comes.
    void CheckRefused();
    /// Asks the registered payment module to restore the player's purchases (nothing is asked
    /// while none is registered), then ends any purchase running as cancelled.
    void RestorePurchases();

private:
    std::int64_t playerId = 0;
    bool initialized = false;
    bool isPurchasing = false;
    bool announced = false;
    bool isRestoring = false;
    bool paymentIsInitialized = false;
    std::vector<Engine::Connection> moduleConnections;
};

}  // namespace QueloHospitalMobile::Payment
