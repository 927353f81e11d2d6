#pragma once

#include "commerce/coupons/ICouponModule.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class WebRequest;
}

namespace Orvane::Modules::Coupons {

class CouponWindow;
class Redeemer;

/// An answer of the coupon service that is not the agreed JSON.
class CouponAnswerException : public std::runtime_error {
public:
    explicit CouponAnswerException(const std::string& message) : std::runtime_error(message) {}
};

/// What a coupon is worth: item names and amounts, in the answer's order.
using PackageItems = std::vector<std::pair<std::string, double>>;

/// One answer of the coupon service.
struct Coupon {
    struct Values {
        std::string OS;
        std::string Code;
        std::string Hash;
        std::string Lang;
        int ID = 0;
    };
    std::string state;
    std::string message;
    std::optional<PackageItems> package;
    Values values;

    /// The answer's text read strictly: an object with the texts "state" and "message", an
    /// object "values" (texts "os", "code", "hash", "lang", a whole number "id") and, when
    /// present and not null, an object "package" of finite amounts of at least 0. Anything else
    /// throws CouponAnswerException naming what is wrong.
    [[nodiscard]] static Coupon Parse(std::string_view text);
};

/// Checks the coupon codes the player types: the input window, the check of the code's form,
/// the question to the coupon service and the hand-over of a valid code's package.
class CouponModule final : public Engine::Component, public ICouponModule {
public:
    using CouponEvent = Engine::Event<>;
    using RedeemableEvent = Engine::Event<const PackageItems&>;

    static constexpr const char* kWindowTemplate = "Prefabs/UI/CouponWindow";

    CouponModule();
    ~CouponModule() override;
    static constexpr const char* kPath = "/coupon-system/src/compare.php?";

    CouponEvent OnOpenCouponWindow;
    CouponEvent OnCloseCouponWindow;
    RedeemableEvent CouponRedeemable;

    Redeemer* redeemer = nullptr;

    void OnRegister() override {}
    void OnGameInitialized() override {}
    void Dispose() override {}

    /// Stores the salt, the game's id and whether errors offer a support ticket.
    void SetCouponModule(std::string couponSalt, int paymentGameID, bool autoSupport);

    /// Opens the input window over the interface the redeemer sits in.
    void OpenCouponInputWindow() override;
    /// Sends the window's code (when it has the agreed form) unless a check runs already.
    void StartCouponChecking() override;
    Engine::Routine CheckCoupon() override;

    /// The service's address: the setting "couponServiceHost" and the service's path.
    [[nodiscard]] static std::string RequestBase();
    /// The lower-case hexadecimal MD5 digest of the text's bytes.
    [[nodiscard]] static std::string GetMd5Hash(std::string_view text);
    /// The query for a code: id, os, the code (URL-encoded) and its signature.
    [[nodiscard]] std::string BuildRequest(std::string_view code, std::string_view os) const;
    /// The platform's name at the service: "android", "ios", or "windows" for the desktop.
    [[nodiscard]] static std::string PlatformName();

    [[nodiscard]] CouponWindow* Window() const { return window.Get(); }
    [[nodiscard]] int GameId() const { return paymentGameID; }
    [[nodiscard]] bool IsChecking() const { return checking; }
    [[nodiscard]] const std::string& Request() const { return request; }
    [[nodiscard]] const std::optional<Coupon>& LastCoupon() const { return coupon; }
    void WindowClosed();

protected:
    void OnDestroy() override;

private:
    std::string couponSalt;
    int paymentGameID = 0;
    bool autoSupport = false;
    std::string request;
    bool checking = false;
    std::optional<Coupon> coupon;
    Engine::Ref<CouponWindow> window;
    std::unique_ptr<Engine::WebRequest> web;
};

/// The coupon input window (the root of "Prefabs/UI/CouponWindow"): the code's field, the send
/// and close buttons and the message.
class CouponWindow final : public Engine::Component {
public:
    /// Three groups of four ASCII letters or digits joined by hyphens, nothing else.
    [[nodiscard]] static bool MatchesPattern(std::string_view code);

    void SetWindow(CouponModule& module);
    /// The send button is usable exactly when the whole input has the agreed form.
    void CheckCode();
    void StartCouponChecking();
    void CloseThisWindow();
    /// The send button becomes "yes" and also opens a support ticket.
    void SetSendButtonAsErrorSendButton();

    void SetMessage(const std::string& text);
    [[nodiscard]] std::string Code() const;
    [[nodiscard]] std::string Message() const;
    [[nodiscard]] Engine::Button* SendButton() const { return sendButton.Get(); }
    [[nodiscard]] Engine::InputField* Input() const { return input.Get(); }

private:
    Engine::Ref<CouponModule> module;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> sendButton;
    Engine::Ref<Engine::Text> sendButtonText;
    Engine::Ref<Engine::InputField> input;
    Engine::Ref<Engine::Text> messageText;
};

}  // namespace Orvane::Modules::Coupons
