#pragma once

#include "commerce/payment/PaymentItem.h"
#include "engine/events/Connection.h"
#include "foundation/modules/Core/IModule.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvane::Modules::Payment {

struct StoreProduct;
/// Which of the Android stores sells the packages (the game never changes it).
enum class AndroidStore : std::int32_t {
    GooglePlay = 0,
    AmazonAppStore = 1,
    CloudMoolah = 2,
    SamsungApps = 3,
    Xiaomi = 4,
    /// The purchase service's own distribution store.
    OwnDistribution = 5,
    NotSpecified = 6,
};

using PaymentCallback = std::function<void()>;
/// Called with the text of what went wrong.
using PaymentErrorCallback = std::function<void(const std::string& message)>;
/// Called with the product bought or restored.
using PaymentPurchaseCallback = std::function<void(const StoreProduct& product)>;

/// Real-money purchases of the store packages through the device's store. Each event is
/// subscribed with its Add form; keep the connection as long as the handler should be called.
class IPaymentModule : public virtual Core::IModule {
public:
    [[nodiscard]] virtual Engine::Connection AddOnError(PaymentErrorCallback callback) = 0;
    virtual void RemoveOnError(Engine::Connection& connection) = 0;
    [[nodiscard]] virtual Engine::Connection AddOnPurchase(PaymentPurchaseCallback callback) = 0;
    virtual void RemoveOnPurchase(Engine::Connection& connection) = 0;
    [[nodiscard]] virtual Engine::Connection AddOnPaymentInitialized(PaymentCallback callback) = 0;
    virtual void RemoveOnPaymentInitialized(Engine::Connection& connection) = 0;
    [[nodiscard]] virtual Engine::Connection AddOnPaymentSuccessfully(
        PaymentPurchaseCallback callback) = 0;
    virtual void RemoveOnPaymentSuccessfully(Engine::Connection& connection) = 0;
    [[nodiscard]] virtual Engine::Connection AddOnProductRestored(
        PaymentPurchaseCallback callback) = 0;
    virtual void RemoveOnProductRestored(Engine::Connection& connection) = 0;
    [[nodiscard]] virtual Engine::Connection AddOnUserCanceled(PaymentCallback callback) = 0;
    virtual void RemoveOnUserCanceled(Engine::Connection& connection) = 0;

    [[nodiscard]] virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void SetPaymentItems(const std::vector<PaymentItem>& items) = 0;
    [[nodiscard]] virtual std::vector<PaymentItem> GetPaymentItems() const = 0;
    /// The store's product of that package id; none when the store has no such product.
    [[nodiscard]] virtual const StoreProduct* GetProduct(const std::string& packageId) const = 0;
    [[nodiscard]] virtual float GetPricePerCoin() const = 0;
    [[nodiscard]] virtual float GetPricePerPremium() const = 0;
    [[nodiscard]] virtual double GetPricePerIngameUnit(const PaymentItem& refItem) const = 0;
    [[nodiscard]] virtual double GetPricePer100IngameUnit(const PaymentItem& refItem) const = 0;
    virtual void Purchase(const std::string& packageId) = 0;
    virtual void RestorePurchases() = 0;
    virtual void SetPlayerId(std::int64_t playerId) = 0;
    virtual void SetPaymentUrl(const std::string& url) = 0;
    virtual void SetAndroidStore(AndroidStore store) = 0;
    virtual void SetGameId(int id) = 0;
    virtual void SetServerId(int id) = 0;
    [[nodiscard]] virtual std::string GetLocalizedCurrencySymbol() const = 0;
    virtual void SetTransactionAsFinished(const StoreProduct& product) = 0;
};

}  // namespace Orvane::Modules::Payment
