#pragma once

#include "engine/events/Event.h"

#include <cstdint>

namespace QueloHospitalMobile::Payment {

/// Purchases through the store. For now it remembers the player it was set up for and announces
/// a purchase's request and end; the store itself is not there yet.
class PaymentManager {
public:
    static PaymentManager& Instance();

    void Initialize(std::int64_t playerId);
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
};

}  // namespace QueloHospitalMobile::Payment
