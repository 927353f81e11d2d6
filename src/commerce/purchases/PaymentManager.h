#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace NonPlayerCharacter {
class DoctorData;
}

namespace Orvane::Modules::Payment {
struct StoreProduct;
}

namespace QueloHospitalMobile::Payment {

/// The game's side of real-money purchases, one at a time, through the registered payment
/// module. A package is credited only once the payment service has confirmed it: then the
/// first purchase's bonus doctor, the package's contents and the flags are saved, the
/// received-items dialog lists them, analytics hear of it and `PurchasedSuccessfully` is raised.
/// A transaction the store delivers again is credited once.
class PaymentManager {
public:
    using PaymentCallback = Engine::Event<>;

    static PaymentManager& Instance();

    /// The confirmation endpoint's path (its host is the setting "paymentServiceHost") and the
    /// ids the payment module is given.
    static constexpr const char* kPaymentPath = "/mobile/mobilepay.php";
    static constexpr int kGameId = 113;
    static constexpr int kServerId = 1;
    /// Saved flags.
    static constexpr const char* kRecievedFirstPaymentItem = "RecievedFirstPaymentItem";
    static constexpr const char* kBoughtFirstPayment = "BoughtFirstPayment";
    static constexpr const char* kBoughtFirstGoPackage = "BoughtFirstGoPackage";
    /// The saved list of the transactions credited, so that none is credited twice.
    static constexpr const char* kCreditedTransactions = "CreditedPaymentTransactions";

    /// The confirmation endpoint: the setting "paymentServiceHost" followed by the path.
    [[nodiscard]] static std::string PaymentURL();

    /// Takes or makes the payment module (kept across scene loads), registers it, hands it the
    /// packages, the ids and the endpoint, subscribes once to its outcomes and initialises it.
    void Initialize(std::int64_t playerId);
    /// Starts the purchase of a package: nothing while one runs; otherwise running, the module
    /// asked, and `PurchaseRequested` unless the module already ended it.
    void Purchase(const std::string& package);
    /// Sets restoring, asks the module to restore, then ends any purchase as cancelled.
    void RestorePurchases();
    /// The store's product of that package; none before the store is ready or without it.
    [[nodiscard]] const Orvane::Modules::Payment::StoreProduct* GetProduct(
        const std::string& packageId) const;
    /// A new record of the first purchase's bonus doctor: female, the first-go skin, from a
    /// hard-currency offer, every attribute one level up.
    [[nodiscard]] static std::shared_ptr<NonPlayerCharacter::DoctorData> RecieveFirstPaymentItem();

    /// The module's outcomes.
    void OnPaymentError(const std::string& message);
    void OnPaymentInitialized();
    void OnPaymentSuccessfully(const Orvane::Modules::Payment::StoreProduct& product);
    void OnPaymentPurchase(const Orvane::Modules::Payment::StoreProduct& product);
    void OnUserCanceled();

    [[nodiscard]] bool IsInitialized() const { return initialized; }
    [[nodiscard]] std::int64_t PlayerId() const { return playerId; }
    /// A purchase is running; pausing is refused meanwhile.
    [[nodiscard]] bool IsPurchasing() const { return isPurchasing; }
    void SetIsPurchasing(bool value) { isPurchasing = value; }
    /// Purchases are being restored: a confirmed purchase meanwhile grants no bonus doctor.
    [[nodiscard]] bool IsRestoring() const { return isRestoring; }
    void SetIsRestoring(bool value) { isRestoring = value; }
    [[nodiscard]] bool PaymentIsInitialized() const { return paymentIsInitialized; }
    void SetPaymentIsInitialized(bool value) { paymentIsInitialized = value; }

    /// A purchase was asked of the store (raised once it is running).
    Engine::Event<> PurchaseRequested;
    Engine::Event<> PurchasedCancelled;
    Engine::Event<> PurchasedSuccessfully;

    /// Marks a purchase running and announces it (what `Purchase` does once the module took it).
    void RequestPurchase();
    /// Ends the running purchase with its end event; nothing when none runs.
    void EndPurchase(bool succeeded);
    /// Once a frame: a purchase announced that stopped running without an end event, or whose
    /// transaction the module finished without a verdict to credit (a purchase the service
    /// says was made already), ends as cancelled, so nobody waits for an end that never comes.
    void CheckRefused();

private:
    std::int64_t playerId = 0;
    bool initialized = false;
    bool isPurchasing = false;
    bool announced = false;
    /// The running purchase went to the payment module, which may finish it without a word.
    bool storeAsked = false;
    bool isRestoring = false;
    bool paymentIsInitialized = false;
    std::vector<Engine::Connection> moduleConnections;
};

}  // namespace QueloHospitalMobile::Payment
