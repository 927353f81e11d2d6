#pragma once

#include "commerce/payment/IPaymentModule.h"
#include "commerce/payment/StoreProduct.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "platform/IInAppPurchases.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Modules::Payment {

/// Real-money purchases between the game and the device's store (`Platform::IInAppPurchases`).
/// The store never consumes a purchase on its own word: every delivered purchase is answered
/// pending, a signed confirmation request goes to the payment service, and only the service's
/// verdict, checked to answer that very request, finishes the store's transaction and raises
/// `OnPaymentSuccessfully`. A transaction left open is delivered again at the next start.
class PaymentModule : public Engine::Component, public IPaymentModule {
public:
    /// Seconds the store may take to initialise.
    static constexpr float kInitializeTimeout = 10.0f;
    /// Seconds between the two sends of a confirmation.
    static constexpr float kRetryDelay = 5.0f;

    // IModule
    void OnRegister() override;
    void OnGameInitialized() override {}
    void Dispose() override;

    // IPaymentModule
    [[nodiscard]] Engine::Connection AddOnError(PaymentErrorCallback callback) override;
    void RemoveOnError(Engine::Connection& connection) override { connection.Disconnect(); }
    [[nodiscard]] Engine::Connection AddOnPurchase(PaymentPurchaseCallback callback) override;
    void RemoveOnPurchase(Engine::Connection& connection) override { connection.Disconnect(); }
    [[nodiscard]] Engine::Connection AddOnPaymentInitialized(PaymentCallback callback) override;
    void RemoveOnPaymentInitialized(Engine::Connection& connection) override {
        connection.Disconnect();
    }
    [[nodiscard]] Engine::Connection AddOnPaymentSuccessfully(
        PaymentPurchaseCallback callback) override;
    void RemoveOnPaymentSuccessfully(Engine::Connection& connection) override {
        connection.Disconnect();
    }
    [[nodiscard]] Engine::Connection AddOnProductRestored(
        PaymentPurchaseCallback callback) override;
    void RemoveOnProductRestored(Engine::Connection& connection) override {
        connection.Disconnect();
    }
    [[nodiscard]] Engine::Connection AddOnUserCanceled(PaymentCallback callback) override;
    void RemoveOnUserCanceled(Engine::Connection& connection) override { connection.Disconnect(); }

    [[nodiscard]] bool IsInitialized() const override;
    void Initialize() override;
    void SetPaymentItems(const std::vector<PaymentItem>& items) override;
    [[nodiscard]] std::vector<PaymentItem> GetPaymentItems() const override;
    [[nodiscard]] const StoreProduct* GetProduct(const std::string& packageId) const override;
    [[nodiscard]] float GetPricePerCoin() const override { return GetPricePerPremium(); }
    [[nodiscard]] float GetPricePerPremium() const override;
    [[nodiscard]] double GetPricePerIngameUnit(const PaymentItem& refItem) const override;
    [[nodiscard]] double GetPricePer100IngameUnit(const PaymentItem& refItem) const override;
    void Purchase(const std::string& packageId) override;
    void RestorePurchases() override;
    void SetPlayerId(std::int64_t playerId) override;
    void SetPaymentUrl(const std::string& url) override { serverUrl = url; }
    void SetAndroidStore(AndroidStore store) override { currentAndroidStore = store; }
    void SetGameId(int id) override { gameId = id; }
    void SetServerId(int id) override { serverId = id; }
    [[nodiscard]] std::string GetLocalizedCurrencySymbol() const override;
    void SetTransactionAsFinished(const StoreProduct& product) override;

    /// The store product of the first package; none, with a log line, before the store is
    /// ready or when it lacks the product.
    [[nodiscard]] const StoreProduct* GetFirstPaymentItem() const;
    /// A confirmation of the last delivered purchase is under way.
    [[nodiscard]] bool RequestIsPending() const { return currentPaymentRoutine.has_value(); }
    /// The purchase this run started, until its transaction is finished or the store failed it.
    [[nodiscard]] const std::optional<StoreProduct>& ProductPurchaseInProgress() const {
        return productPurchaseInProgress;
    }
    /// The payment method code of the store in use.
    [[nodiscard]] int PaymentMethod() const;
    [[nodiscard]] std::int64_t PlayerId() const { return playerId; }
    [[nodiscard]] const std::string& ServerUrl() const { return serverUrl; }

    /// The store's answers, as its listener hands them on.
    void OnInitialized(const std::vector<Platform::StoreProductInfo>& products);
    void OnInitializeFailed(Platform::InitializationFailureReason reason);
    void OnPurchaseFailed(const Platform::StoreProductInfo& product,
                          Platform::PurchaseFailureReason reason);
    void ProcessPurchase(const Platform::StorePurchase& purchase);

    /// Forgets the store's answers of this run (class-wide, as the store's own are).
    static void ResetStore();

protected:
    void OnDestroy() override;

private:
    /// Forwards the store's four callbacks to the module and always answers pending.
    class StoreListener final : public Platform::IStoreListener {
    public:
        explicit StoreListener(PaymentModule& owner) : owner(owner) {}
        void OnInitialized(const std::vector<Platform::StoreProductInfo>& products) override {
            owner.OnInitialized(products);
        }
        void OnInitializeFailed(Platform::InitializationFailureReason reason) override {
            owner.OnInitializeFailed(reason);
        }
        void OnPurchaseFailed(const Platform::StoreProductInfo& product,
                              Platform::PurchaseFailureReason reason) override {
            owner.OnPurchaseFailed(product, reason);
        }
        Platform::ProcessResult ProcessPurchase(const Platform::StorePurchase& purchase) override {
            owner.ProcessPurchase(purchase);
            return Platform::ProcessResult::Pending;
        }

    private:
        PaymentModule& owner;
    };

    void Fail(const std::string& message);
    void ReportServerError(const std::string& message);
    void StopInitializeTimeout();
    Engine::Routine CheckIfInitializingFailed();
    Engine::Routine ServerPaymentRequest(StoreProduct product, std::string shopReceipt);

    std::optional<Engine::RoutineHandle> checkInitializedRoutine;
    AndroidStore currentAndroidStore = AndroidStore::GooglePlay;
    std::optional<Engine::RoutineHandle> currentPaymentRoutine;
    int gameId = 0;
    std::unique_ptr<StoreListener> listener;
    std::int64_t playerId = 0;
    std::optional<StoreProduct> productPurchaseInProgress;
    std::optional<StoreProduct> productPendingInProgress;
    int serverId = 1;
    std::string serverUrl;
    bool purchasingModuleMade = false;
    Engine::Connection pauseConnection;
    /// Counts the confirmations started, so that one ending knows whether it is the current.
    std::uint64_t confirmations = 0;

    Engine::Event<const std::string&> onError;
    Engine::Event<const StoreProduct&> onPurchase;
    Engine::Event<> onPaymentInitialized;
    Engine::Event<const StoreProduct&> onPaymentSuccessfully;
    Engine::Event<const StoreProduct&> onProductRestored;
    Engine::Event<> onUserCanceled;
};

}  // namespace Orvane::Modules::Payment
