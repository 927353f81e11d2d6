#pragma once

#include "commerce/coupons/CouponModule.h"
#include "core/price/Price.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Modules::Coupons {

/// A scene part that configures the coupon module and takes the packages of valid codes.
class Redeemer : public Engine::Component {
public:
    /// Configures the module present in the scene, or a new one, and registers it; this
    /// redeemer takes its packages (once, however often it initialises).
    void Initialize(int paymentGameID, std::string paymentUserID, std::string couponSalt,
                    std::string paymentHashSecret, bool automaticSupportTickets, std::string server,
                    std::string userName, std::string userLevel);
    /// Opens a support ticket on the support site (the setting "supportSiteHost") in the browser.
    void OpenTicket();
    /// The player's id the requests and tickets name.
    void SetUserId(std::string value) { paymentUserID = std::move(value); }
    /// The support ticket's address.
    [[nodiscard]] std::string TicketAddress() const;
    virtual void RedeemCouponPackage(const PackageItems& package) = 0;

    [[nodiscard]] CouponModule* Module() const { return couponModule.Get(); }

protected:
    Engine::Ref<CouponModule> couponModule;
    bool automaticSupportTickets = false;
    std::string paymentHashSecret;
    std::string paymentUserID;
    std::string languageInfo;
    std::string server;
    std::string portalID;
    std::string userName;
    std::string isApp;
    std::string deviceType;
    std::string osVersion;
    std::string appVersion;
    std::string userLevel;

private:
    Engine::Connection redeemable;
};

}  // namespace Orvane::Modules::Coupons

namespace QueloHospitalMobile::UI {

/// The settings' coupon button's redeemer: configures the coupon module for this game when the
/// button is made (the settings dialog opens the module's window when it is pressed), and turns a
/// redeemed package into rewards, listed in the received-items dialog when the window closes.
class CouponRedeemItem final : public Orvane::Modules::Coupons::Redeemer {
public:
    static constexpr int kGameId = 113;

    /// Configures the module with the game's values (the player's id as it is now).
    void Configure();
    void RedeemCouponPackage(const Orvane::Modules::Coupons::PackageItems& package) override;
    void OnClosed();

    [[nodiscard]] const std::optional<std::vector<::Price>>& Rewards() const { return rewards; }

protected:
    void OnCreate() override;

private:
    std::optional<std::vector<::Price>> rewards;
    Engine::Connection opened;
    Engine::Connection closed;
};

}  // namespace QueloHospitalMobile::UI
