/*
 * Takes a coupon code from a small input window, asks a web service about it and passes the
 * granted package on. The window checks the code's form and hands the click to the module, which
 * builds a hashed request, waits for the answer in a routine, parses it and writes the outcome
 * back into the window. Module and window refer to each other, and both sides test the reference
 * before use, because the window can close while a check is still running. SetCouponModule has to
 * supply the salt and game id before the first check, since each request is built from them.
 */
#include "commerce/coupons/CouponModule.h"

#include "commerce/coupons/Redeemer.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Application.h"
#include "engine/io/Settings.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/Encryption/CryptoHelper.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Orvane::Modules::Coupons {

namespace {

// CheckCoupon waits for the request to be done without a limit of its own, so this timeout is what
// bounds the wait.
constexpr double kTimeoutSeconds = 15.0;

/// Letters, digits and "-._~" as they are, every other byte as "%XX".
std::string UrlEncoded(std::string_view text) {
    std::string out;
    // The bytes are read as unsigned: a negative char would widen to a negative int and print as
    // more than two hex digits. A space becomes "%20", and a two-byte UTF-8 "é" becomes "%C3%A9".
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// The result refers into the object, so it must not outlive it. A member that is present but null
// is returned like any other; only a missing one throws. The last parameter serves the error text
// alone.
const Engine::JsonValue& Member(const Engine::JsonValue& object, const char* name,
                                const char* where) {
    const auto it = object.find(name);
    if (it == object.end()) {
        throw CouponAnswerException(std::string(where) + ": no member \"" + name + "\"");
    }
    return *it;
}

std::string TextMember(const Engine::JsonValue& object, const char* name, const char* where) {
    const auto& value = Member(object, name, where);
    if (!value.is_string()) {
        throw CouponAnswerException(std::string(where) + "." + name + ": expected a text, found " +
                                    Engine::Json::TypeName(value));
    }
    return value.get<std::string>();
}

}  // namespace

// --- The answer ---------------------------------------------------------------------------------

Coupon Coupon::Parse(std::string_view text) {
    // A syntax error is rethrown as CouponAnswerException, so CheckCoupon needs to catch just one
    // type for malformed JSON and for wrong members alike.
    Engine::JsonValue json;
    try {
        json = Engine::Json::Parse(std::string(text), "coupon answer");
    } catch (const std::exception& e) {
        throw CouponAnswerException(std::string("not JSON: ") + e.what());
    }
    if (!json.is_object()) {
        throw CouponAnswerException(std::string("expected an object, found ") +
                                    Engine::Json::TypeName(json));
    }
    Coupon coupon;
    coupon.state = TextMember(json, "state", "answer");
    coupon.message = TextMember(json, "message", "answer");
    const auto& values = Member(json, "values", "answer");
    if (!values.is_object()) {
        throw CouponAnswerException(std::string("answer.values: expected an object, found ") +
                                    Engine::Json::TypeName(values));
    }
    coupon.values.OS = TextMember(values, "os", "answer.values");
    coupon.values.Code = TextMember(values, "code", "answer.values");
    coupon.values.Hash = TextMember(values, "hash", "answer.values");
    coupon.values.Lang = TextMember(values, "lang", "answer.values");
    const auto& id = Member(values, "id", "answer.values");
    // The kind is tested first, so that the number is read only from an integer. The value is
    // compared as 64 bits before it is narrowed: 2147483648 is refused here instead of wrapping to
    // a negative id.
    if (!id.is_number_integer() || id.get<std::int64_t>() < std::numeric_limits<int>::min() ||
        id.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        throw CouponAnswerException("answer.values.id: expected a whole number");
    }
    coupon.values.ID = static_cast<int>(id.get<std::int64_t>());
    // The package is optional: absent or null leaves it unset, while an empty object gives a set
    // but empty list. CheckCoupon raises the same empty list for both.
    if (const auto it = json.find("package"); it != json.end() && !it->is_null()) {
        if (!it->is_object()) {
            throw CouponAnswerException(std::string("answer.package: expected an object, found ") +
                                        Engine::Json::TypeName(*it));
        }
        PackageItems items;
        for (const auto& [name, amount] : it->items()) {
            // Zero is accepted; a negative or non-numeric amount rejects the whole answer, not
            // just this entry, so a package is never granted in part.
            if (!amount.is_number() || !std::isfinite(amount.get<double>()) ||
                amount.get<double>() < 0.0) {
                throw CouponAnswerException("answer.package." + name +
                                            ": expected an amount of at least 0");
            }
            items.emplace_back(name, amount.get<double>());
        }
        coupon.package = std::move(items);
    }
    return coupon;
}

// --- The module ---------------------------------------------------------------------------------

CouponModule::CouponModule() = default;
CouponModule::~CouponModule() = default;

void CouponModule::SetCouponModule(std::string salt, int gameId, bool support) {
    couponSalt = std::move(salt);
    paymentGameID = gameId;
    autoSupport = support;
}

// BuildRequest appends "id=" directly to this, so kPath has to end where the query parameters
// begin.
std::string CouponModule::RequestBase() {
    return Engine::Settings::GetString("couponServiceHost", "") + kPath;
}

std::string CouponModule::GetMd5Hash(std::string_view text) {
    return Orvane::Crypto::CryptoHelper::CreateMD5(text);
}

std::string CouponModule::PlatformName() {
    switch (Engine::Application::Platform()) {
        case Engine::RuntimePlatform::Android:
            return "android";
        case Engine::RuntimePlatform::IPhonePlayer:
            return "ios";
        default:
            // The desktop game (Linux too) is the service's desktop platform.
            return "windows";
    }
}

// The hash covers the raw code, an underscore and the salt, not the URL-encoded code. For codes
// that pass MatchesPattern the two forms are equal, since letters, digits and hyphens are not
// escaped.
std::string CouponModule::BuildRequest(std::string_view code, std::string_view os) const {
    return RequestBase() + "id=" + std::to_string(paymentGameID) + "&os=" + std::string(os) +
           "&code=" + UrlEncoded(code) +
           "&hash=" + GetMd5Hash(std::string(code) + "_" + couponSalt);
}

void CouponModule::OpenCouponInputWindow() {
    // Raised on every call, before any test, so listeners also hear it when an open window is
    // merely brought to the front.
    OnOpenCouponWindow.Raise();
    if (window.Get() != nullptr) {
        window->GetSceneObject().SetAsLastSibling();
        return;
    }
    const auto prefab = PrefabResources::Instance().Get(kWindowTemplate);
    if (!prefab.Valid()) {
        Engine::Log::Warning(std::string("[CouponModule: no window template ") + kWindowTemplate +
                             "]");
        return;
    }
    // Over the interface the redeemer's button sits in: its outermost canvas.
    Engine::SceneObject* parent = nullptr;
    if (redeemer != nullptr) {
        // The walk goes on past the first canvas to the root, so the last match, the outermost
        // one, wins. With no redeemer or no canvas above it, the parent stays null.
        for (auto* at = &redeemer->GetSceneObject(); at != nullptr; at = at->Parent()) {
            if (at->GetComponent<Engine::Canvas>() != nullptr) {
                parent = at;
            }
        }
    }
    auto& made = Engine::Instantiate(prefab, parent);
    if (parent != nullptr) {
        made.SetParent(parent, false);
    }
    made.SetAsLastSibling();
    auto* opened = made.GetComponent<CouponWindow>();
    // The useless instance is destroyed and the window reference stays unset, so the next call
    // starts afresh.
    if (opened == nullptr) {
        Engine::Log::Warning("[CouponModule: the window template has no CouponWindow]");
        Engine::Destroy(&made);
        return;
    }
    window = opened;
    opened->SetWindow(*this);
}

void CouponModule::StartCouponChecking() {
    auto* open = window.Get();
    if (open == nullptr) {
        return;
    }
    const std::string code = open->Code();
    // Only a code of the agreed form is sent, whatever the button's state.
    if (!CouponWindow::MatchesPattern(code)) {
        return;
    }
    Engine::Log::Info("[CouponModule: StartCouponChecking(" + code + ")]");
    // One check at a time: the request text, the web request and the parsed coupon are members,
    // which a second routine would overwrite.
    if (checking) {
        open->SetMessage("Currently checking.");
        return;
    }
    request = BuildRequest(code, PlatformName());
    Engine::Log::Info("[CouponModule: requesting(" + request + ")]");
    // Set before the routine starts, so that the routine's own reset at its end can't be
    // overwritten by this line.
    checking = true;
    StartRoutine(CheckCoupon());
}

// Each co_return has to clear the checking flag first; an exit that left it set would block all
// later checks with "Currently checking."
Engine::Routine CouponModule::CheckCoupon() {
    Engine::Log::Info("[CouponModule: CheckCoupon START]");
    web = Engine::WebRequest::Get(request);
    web->SetTimeout(kTimeoutSeconds);
    web->Send();
    co_await Engine::WaitUntil{[this] { return web->IsDone(); }};
    // Result, text and error are copied out before the request is released, as they are needed
    // below.
    const auto result = web->GetResult();
    const std::string body = web->Text();
    const std::string error = web->Error();
    web.reset();
    if (result != Engine::WebRequest::Result::Success) {
        Engine::Log::Warning("[CouponModule: " + request + "] Coupon Data Error: " + error);
        checking = false;
        co_return;
    }
    if (body.empty()) {
        checking = false;
        co_return;
    }
    Engine::Log::Info("[CouponModule: Deserialize(" + body + ")]");
    try {
        coupon = Coupon::Parse(body);
    } catch (const CouponAnswerException& e) {
        Engine::Log::Warning(std::string("[CouponModule: unreadable answer (") + e.what() + ")]");
        // Drops the coupon of an earlier check, so it can't pass for the answer to this one.
        coupon.reset();
        if (auto* open = window.Get()) {
            open->SetMessage("The answer could not be read. Please try again later.");
        }
        checking = false;
        co_return;
    }
    // Looked up again after the wait, because the player may have closed the window meanwhile. The
    // package is raised even then; only the messages are skipped.
    auto* open = window.Get();
    // The states are compared exactly, case included. An unknown state changes no message and
    // raises nothing.
    if (coupon->state == "success") {
        if (open != nullptr) {
            open->SetMessage("Success, you redeemed your code. You can close the window now.");
        }
        const PackageItems none;
        CouponRedeemable.Raise(coupon->package ? *coupon->package : none);
    } else if (coupon->state == "warning") {
        if (open != nullptr) {
            open->SetMessage(coupon->message);
        }
    } else if (coupon->state == "error") {
        if (open != nullptr) {
            if (autoSupport) {
                open->SetMessage(coupon->message + "/n Would you like to send an error report?");
                open->SetSendButtonAsErrorSendButton();
            } else {
                open->SetMessage(coupon->message);
            }
        }
    }
    Engine::Log::Info("[CouponModule: CheckCoupon END]");
    checking = false;
}

// Clearing the reference lets the next opening build a new window. A check in progress is not
// stopped.
void CouponModule::WindowClosed() {
    window = nullptr;
    OnCloseCouponWindow.Raise();
}

void CouponModule::OnDestroy() {
    web.reset();
}

// --- The window ---------------------------------------------------------------------------------

bool CouponWindow::MatchesPattern(std::string_view code) {
    // Three groups of four and two hyphens, at indexes 4 and 9: "AB12-cd34-EF56" passes,
    // "AB12cd34EF56" fails with 12 characters.
    if (code.size() != 14) {
        return false;
    }
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (i == 4 || i == 9) {
            if (c != '-') {
                return false;
            }
            continue;
        }
        const bool alnum =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

namespace {

template <class T>
T* Part(const Engine::Component& root, std::string_view name) {
    return ComponentExtensions::GetComponentInAnchestorsByName<T>(&root, name);
}

}  // namespace

void CouponWindow::SetWindow(CouponModule& owner) {
    module = &owner;
    closeButton = Part<Engine::Button>(*this, "btn_Close");
    sendButton = Part<Engine::Button>(*this, "btn_Send");
    sendButtonText = Part<Engine::Text>(*this, "txt_Send");
    input = Part<Engine::InputField>(*this, "input_Code");
    messageText = Part<Engine::Text>(*this, "txt_Message");
    if (auto* close = closeButton.Get()) {
        // Clearing first leaves a single click handler, even if the template brought its own.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(*this, [this] { CloseThisWindow(); });
    }
    if (auto* send = sendButton.Get()) {
        send->onClick.RemoveAllListeners();
        send->onClick.AddListener(*this, [this] { StartCouponChecking(); });
        // Disabled at first; CheckCode enables it once the input matches the pattern.
        send->SetInteractable(false);
    }
    if (auto* field = input.Get()) {
        field->onValueChanged.AddListener(*this, [this](const std::string&) { CheckCode(); });
    }
    if (auto* label = sendButtonText.Get()) {
        label->SetText("Redeem");
    }
    SetMessage("Please enter your couponcode below");
}

void CouponWindow::CheckCode() {
    if (auto* send = sendButton.Get()) {
        send->SetInteractable(MatchesPattern(Code()));
    }
}

void CouponWindow::StartCouponChecking() {
    Engine::Log::Info("[CouponWindow: StartCouponChecking]");
    if (auto* owner = module.Get()) {
        owner->StartCouponChecking();
    }
}

void CouponWindow::CloseThisWindow() {
    // Read before the window is destroyed, as the reference is a member of that window.
    auto* owner = module.Get();
    Engine::Destroy(&GetSceneObject());
    if (owner != nullptr) {
        owner->WindowClosed();
    }
}

void CouponWindow::SetSendButtonAsErrorSendButton() {
    if (auto* label = sendButtonText.Get()) {
        label->SetText("yes");
    }
    if (auto* send = sendButton.Get()) {
        send->onClick.AddListener(*this, [this] {
            if (auto* owner = module.Get(); owner != nullptr && owner->redeemer != nullptr) {
                owner->redeemer->OpenTicket();
            }
        });
    }
}

void CouponWindow::SetMessage(const std::string& text) {
    if (auto* label = messageText.Get()) {
        label->SetText(text);
    }
}

std::string CouponWindow::Code() const {
    auto* field = input.Get();
    // Without an input field the code is empty, which MatchesPattern refuses, so nothing is sent.
    return field != nullptr ? field->GetText() : std::string();
}

std::string CouponWindow::Message() const {
    auto* label = messageText.Get();
    return label != nullptr ? label->GetText() : std::string();
}

}  // namespace Orvane::Modules::Coupons
