#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform {

/// How a store product is used up: bought again and again, once for good, or by the period.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

/// One entry of the catalogue the game hands the store.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

/// What the store knows of one product once it is initialised.
struct StoreProductInfo {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    std::string localizedTitle;
    double localizedPrice = 0.0;
    /// The price as the store shows it ("1,99 €").
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    bool availableToPurchase = false;
};

/// A purchase the store hands over: the product, its transaction and the store's receipt.
struct StorePurchase {
    StoreProductInfo product;
    std::string transactionId;
    std::string receipt;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
/// The names the store gives its reasons ("UserCancelled").
[[nodiscard]] const char* ReasonName(InitializationFailureReason reason);
[[nodiscard]] const char* ReasonName(PurchaseFailureReason reason);

/// What the listener answers for a delivered purchase: consumed at once, or kept open (pending)
/// until `ConfirmPendingPurchase`. A pending purchase not confirmed is delivered again at the
/// next start.
enum class ProcessResult { Complete, Pending };

/// Receives the store's answers, always on the main thread (a store may answer from inside the
/// call that asked).
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(const std::vector<StoreProductInfo>& products) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const StoreProductInfo& product,
                                  PurchaseFailureReason reason) = 0;
    virtual ProcessResult ProcessPurchase(const StorePurchase& purchase) = 0;
};

/// The device's in-app purchase service: initialised with a catalogue and a listener, it starts
/// purchases, hands over what was bought, keeps pending purchases open until they are confirmed
/// (and hands them over again at the next start) and, on stores that can, restores purchases.
class IInAppPurchases {
public:
    virtual ~IInAppPurchases() = default;

    /// Starts the store with the catalogue; the listener hears `OnInitialized` or
    /// `OnInitializeFailed` (possibly during this call), then every purchase still open.
    virtual void Initialize(IStoreListener& listener, std::vector<ProductDefinition> catalogue) = 0;
    /// Forgets the listener (it is going); nothing is delivered to it afterwards.
    virtual void Release(IStoreListener& listener) = 0;
    /// Asks the store to sell the product; the listener hears `ProcessPurchase` or
    /// `OnPurchaseFailed`.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// Consumes a purchase that was answered pending.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    /// Whether this store can restore purchases (only the Apple stores can).
    [[nodiscard]] virtual bool CanRestore() const = 0;
    /// Asks for the purchases made on other devices; `done` hears whether the store answered.
    /// Restored purchases arrive as `ProcessPurchase`.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    /// The name of the platform the store runs on ("LinuxPlayer", "Android", "IPhonePlayer").
    [[nodiscard]] virtual std::string PlatformName() const = 0;

    /// The service the game uses: the desktop form unless a test installed another.
    [[nodiscard]] static IInAppPurchases& Current();
    /// Installs `service` (nullptr restores the desktop form). The caller keeps ownership.
    static void Use(IInAppPurchases* service);
};

}  // namespace Platform
