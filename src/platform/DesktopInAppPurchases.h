#pragma once

#include "platform/IInAppPurchases.h"

namespace Platform {

/// This desktop has no store: initialising reports purchasing unavailable, a purchase fails as
/// unavailable, nothing is ever delivered and nothing can be restored.
class DesktopInAppPurchases final : public IInAppPurchases {
public:
    void Initialize(IStoreListener& listener, std::vector<ProductDefinition> catalogue) override;
    void Release(IStoreListener& listener) override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string&) override {}
    [[nodiscard]] bool CanRestore() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override;
    [[nodiscard]] std::string PlatformName() const override { return "LinuxPlayer"; }

private:
    IStoreListener* listener = nullptr;
};

}  // namespace Platform
