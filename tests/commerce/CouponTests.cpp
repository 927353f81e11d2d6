// Coupons: the code's form, the request the module sends for it, the service's answer read
// strictly, and the whole road on the scene "Game" against a loopback stand-in of the coupon
// service: the settings' button opens the window, a valid code's package is credited once, the
// service's messages are shown, and closing the window lists what was received.
#include "support/LocalServer.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "commerce/CommerceFixture.h"
#include "commerce/coupons/CouponModule.h"
#include "commerce/coupons/ICouponModule.h"
#include "commerce/coupons/Redeemer.h"
#include "commerce/purchases/RecievedItemsDialog.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/Encryption/CryptoHelper.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "ui/DialogContainer.h"
#include "ui/SettingsDialog.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace QueloTest {
namespace {

using Orvane::Modules::Coupons::Coupon;
using Orvane::Modules::Coupons::CouponAnswerException;
using Orvane::Modules::Coupons::CouponModule;
using Orvane::Modules::Coupons::CouponWindow;

// A key with its value but no surrounding braces, meant to be spliced into a larger object. The id
// is a JSON number, as the parser demands.
constexpr const char* kValues =
    R"("values": {"os": "windows", "code": "ABCD-1234-efgh", "hash": "x", "lang": "EN", "id": 113})";

// Builds the JSON text of a service answer. The package is inserted as raw JSON, so "null" or "[]"
// can be passed to test those forms, while an empty string leaves the key out altogether. State
// and message are not escaped, so they must not contain quotes or backslashes.
std::string Answer(const std::string& state, const std::string& message,
                   const std::string& package = "") {
    std::string text =
        "{\"state\": \"" + state + "\", \"message\": \"" + message + "\", " + kValues;
    if (!package.empty()) {
        text += ", \"package\": " + package;
    }
    return text + "}";
}

TEST(CouponCode, OnlyThreeGroupsOfFourLettersOrDigitsAreSent) {
    struct Case {
        const char* code;
        bool sendable;
    };
    // The pattern has to cover the whole text: a mere search would accept the codes with a space
    // before or after, or with a trailing hyphen. The underscore and the umlaut show that only
    // plain letters and digits count.
    const std::vector<Case> cases = {
        {"ABCD-1234-efgh", true},   {"abcd-EFGH-0000", true},
        {"ABCD1234efgh", false},    {"ABC-1234-efgh", false},
        {"ABCD-1234-efgh ", false}, {" ABCD-1234-efgh", false},
        {"ABCD-1234-efg_", false},  {"ABCD-1234-efgh-", false},
        {"ÄBCD-1234-efgh", false},  {"", false},
    };
    for (const auto& c : cases) {
        // The code is printed in quotes so that a leading or trailing space can be seen in a
        // failure.
        EXPECT_EQ(CouponWindow::MatchesPattern(c.code), c.sendable) << "\"" << c.code << "\"";
    }
}

TEST(CouponAnswer, OnlyTheAgreedFormIsRead) {
    const Coupon good =
        Coupon::Parse(Answer("success", "", R"({"SoftCurrency": 500, "med_x": 3})"));
    EXPECT_EQ(good.state, "success");
    EXPECT_EQ(good.values.ID, 113);
    EXPECT_EQ(good.values.Code, "ABCD-1234-efgh");
    ASSERT_TRUE(good.package.has_value());
    EXPECT_EQ(*good.package,
              (Orvane::Modules::Coupons::PackageItems{{"SoftCurrency", 500.0}, {"med_x", 3.0}}))
        << "in the answer's order";
    // A package that is left out and one that is null both read as no package, and neither is an
    // error.
    EXPECT_FALSE(Coupon::Parse(Answer("warning", "Used already")).package.has_value());
    EXPECT_FALSE(Coupon::Parse(Answer("error", "x", "null")).package.has_value());

    // These texts go from no JSON at all, through missing or wrongly typed fields, to bad
    // packages. An id must be a whole number, so "113" in quotes and 1.5 are both refused. Amounts
    // must be numbers, not negative and within range: 1e999 is too large for a double.
    const std::vector<std::string> bad = {
        "",
        "not json",
        "[]",
        R"({"message": "", "values": {}})",
        R"({"state": 1, "message": "", )" + std::string(kValues) + "}",
        R"({"state": "success", "message": ""})",
        R"({"state": "success", "message": "", "values": []})",
        R"({"state": "success", "message": "", "values": {"os": "", "code": "", "hash": "",
            "lang": "", "id": "113"}})",
        R"({"state": "success", "message": "", "values": {"os": "", "code": "", "hash": "",
            "lang": "", "id": 1.5}})",
        R"({"state": "success", "message": "", "values": {"code": "", "hash": "", "lang": "",
            "id": 1}})",
        Answer("success", "", "[]"),
        Answer("success", "", R"({"SoftCurrency": -500})"),
        Answer("success", "", R"({"SoftCurrency": "500"})"),
        Answer("success", "", R"({"SoftCurrency": 1e999})"),
    };
    for (const auto& text : bad) {
        // Only CouponAnswerException passes; another exception type, such as one from the JSON
        // library, fails the test.
        EXPECT_THROW((void)Coupon::Parse(text), CouponAnswerException) << text;
    }
}

/// A loopback stand-in for the coupon service: it keeps each request's query and answers with
/// the body it was given (an empty one: status 500).
class CouponService {
public:
    // The route is registered before the server starts, so the first request already finds it. The
    // handler keeps a pointer to this object, which is why copying is deleted below.
    CouponService() {
        local.Routes().Get(CouponModule::kPath,
                           [this](const httplib::Request& req, httplib::Response& res) {
                               // The handler runs on a server thread while the test changes the
                               // body and reads the queries, so the three places that touch them
                               // take this mutex.
                               std::lock_guard lock(mutex);
                               // Recorded before the body is looked at, so a request answered with
                               // status 500 is counted as well.
                               queries.push_back(req.params);
                               if (body.empty()) {
                                   res.status = 500;
                                   return;
                               }
                               res.set_content(body, "application/json");
                           });
        local.Start();
    }
    // Stops the server while the mutex, the body and the queries used by the handler still exist.
    ~CouponService() { local.Stop(); }
    CouponService(const CouponService&) = delete;
    CouponService& operator=(const CouponService&) = delete;

    // The text stays in force for later requests until it is replaced. An empty one makes the
    // service fail.
    void Answer(std::string text) {
        std::lock_guard lock(mutex);
        body = std::move(text);
    }
    // Returns a copy made under the lock, so the caller can look through it while the server goes
    // on running.
    std::vector<std::multimap<std::string, std::string>> Queries() {
        std::lock_guard lock(mutex);
        return queries;
    }
    [[nodiscard]] std::string Host() const { return local.Base(); }

private:
    std::mutex mutex;
    std::string body;
    std::vector<std::multimap<std::string, std::string>> queries;
    // Declared last and therefore destroyed first, before the members its handler uses.
    QueloTest::LocalServer local;
};

class CouponRoadTest : public PlayedGameTest {
protected:
    CouponRoadTest() : PlayedGameTest(2) {}
    void StartGame() override {
        // Both settings are written before the base starts the game, so they are in place for
        // anything that reads them during start-up. The salt is the one used for the expected hash
        // further down.
        Engine::Settings::SetString("couponServiceHost", service.Host());
        Engine::Settings::SetString("couponSalt", "abc1234");
        PlayedGameTest::StartGame();
    }
    static CouponModule* Module() {
        // The module is looked up by its interface and then cast, because the tests need Window,
        // IsChecking and Request from the concrete class. Another implementation gives null.
        return dynamic_cast<CouponModule*>(Orvane::Modules::Core::ModuleManager::GetModule<
                                           Orvane::Modules::Coupons::ICouponModule>());
    }
    /// The settings' coupon button pressed: the window it opens.
    CouponWindow* OpenWindow() {
        auto* settings = QueloHospitalMobile::UI::DialogContainer::Instance()
                             .Get<QueloHospitalMobile::UI::SettingsDialog>();
        EXPECT_NE(settings, nullptr);
        settings->Open();
        // The settings dialog gets some frames to open before its button is looked up and pressed.
        Frames(12);
        auto* button = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
            settings, "btn_RedeemCoupon");
        EXPECT_NE(button, nullptr);
        button->onClick.Invoke();
        Frames(1);
        // Null means that no window was opened or that the module is of another class; both tests
        // assert on it before going on.
        return Module() != nullptr ? Module()->Window() : nullptr;
    }
    /// Sends the window's code and runs frames until the check has ended.
    void SendAndWait(CouponWindow& window) {
        // The press starts a check that ends only while frames run. The sleep gives the server
        // thread real time to answer, as frames alone may pass too quickly. After 300 rounds, at
        // least 600 ms, the wait is given up.
        window.SendButton()->onClick.Invoke();
        for (int i = 0; i < 300 && Module()->IsChecking(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // This leaves only the helper; the calling test goes on and reports its own failures too.
        ASSERT_FALSE(Module()->IsChecking());
    }
    static QueloHospitalMobile::Core::Player& Player() {
        return QueloHospitalMobile::Game::Current()->Player();
    }

    // Being a member, it is already listening when StartGame asks for its address.
    CouponService service;
};

TEST_F(CouponRoadTest, AValidCodesPackageIsCreditedOnceAndListedWhenTheWindowCloses) {
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr) << "the settings' button opens the coupon window";
    EXPECT_EQ(window->Message(), "Please enter your couponcode below");
    EXPECT_FALSE(window->SendButton()->Interactable());
    // Two groups of three are not enough, so the send button stays locked until the full code is
    // entered.
    window->Input()->SetText("ABCD-1234");
    EXPECT_FALSE(window->SendButton()->Interactable());
    window->Input()->SetText("ABCD-1234-efgh");
    EXPECT_TRUE(window->SendButton()->Interactable());

    service.Answer(
        Answer("success", "", R"({"SoftCurrency": 500, "med_nothing": 3, "FirstPayItem": 1})"));
    // Balance and character count are taken before sending. The list itself is held by reference,
    // so its size after the check includes anyone who joined.
    const int soft = Player().Get(Currencies::SoftCurrency);
    const auto& characters = NonPlayerCharacter::NPCController::Instance().All();
    const std::size_t known = characters.size();
    SendAndWait(*window);
    EXPECT_EQ(Player().Get(Currencies::SoftCurrency), soft + 500);
    // The first-payment doctor joins; a medicine the game does not know is left out.
    ASSERT_EQ(characters.size(), known + 1);
    // A newcomer is appended, so the last entry is the doctor from the package.
    EXPECT_EQ(characters.back()->Data()->Skin(), "OfficeLady_1");
    EXPECT_TRUE(SaveHandler::Module()->Get<bool>("RecievedFirstPaymentItem", false));
    EXPECT_EQ(window->Message(), "Success, you redeemed your code. You can close the window now.");
    const auto queries = service.Queries();
    ASSERT_EQ(queries.size(), 1u);
    const auto& query = queries.front();
    // A parameter that is missing reads as "(none)", so the comparison fails with a clear text
    // instead of following an end iterator.
    const auto value = [&](const char* key) {
        const auto it = query.find(key);
        return it != query.end() ? it->second : std::string("(none)");
    };
    EXPECT_EQ(value("id"), "113");
    EXPECT_EQ(value("os"), "windows");
    EXPECT_EQ(value("code"), "ABCD-1234-efgh");
    // The hash is the MD5 of the code, an underscore and the salt. Its 16 bytes written as hex
    // digits give the 32 characters checked next.
    EXPECT_EQ(value("hash"), Orvane::Crypto::CryptoHelper::CreateMD5("ABCD-1234-efgh_abc1234"));
    EXPECT_EQ(value("hash").size(), 32u);
    // Position 0 means that the request begins with this text. The recorded queries are sorted by
    // key, so the order in which id and os were sent can be seen only here.
    EXPECT_EQ(Module()->Request().find(service.Host() + CouponModule::kPath + "id=113&os=windows"),
              0u)
        << Module()->Request();

    // Closing the window lists what the coupon gave.
    using QueloHospitalMobile::UI::RecievedItemsDialog;
    // Looked up before the coupon window closes, because the dialog must exist by then to take the
    // list.
    auto* received =
        QueloHospitalMobile::UI::DialogContainer::Instance().Get<RecievedItemsDialog>();
    if (received == nullptr) {
        // A scene without the dialog yet: a bare one with its row panel.
        auto& object = Engine::SceneObject::Create("dialog_RecievedItems");
        received = &object.AddComponent<RecievedItemsDialog>();
        Engine::SceneObject::Create("panel_RecievedItems").SetParent(&object, false);
    }
    auto* close =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(window, "btn_Close");
    ASSERT_NE(close, nullptr);
    close->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(Module()->Window(), nullptr);
    // Of the three package items only the currency is a price: the unknown medicine was dropped
    // and the doctor is not listed here.
    ASSERT_EQ(received->ShownPrices().size(), 1u);
    EXPECT_EQ(received->ShownPrices().front().Currency(), Currencies::SoftCurrency);
    EXPECT_EQ(static_cast<int>(received->ShownPrices().front().Value()), 500);
    // The balance is the same as right after the check, so closing the window lists the items
    // without crediting them again.
    EXPECT_EQ(Player().Get(Currencies::SoftCurrency), soft + 500) << "credited once";
}

TEST_F(CouponRoadTest, TheServicesOtherAnswersShowTheirMessageAndTheNextSendIsAccepted) {
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    window->Input()->SetText("ABCD-1234-efgh");
    const int soft = Player().Get(Currencies::SoftCurrency);
    struct Case {
        const char* what;
        std::string answer;  // empty: the service fails
        std::string message;
    };
    // The order matters, since the window is kept from case to case. The last two cases expect the
    // text of the one before them, because a failing service and an unknown state leave the
    // message alone. For a success the window shows its own text, not the "x" that was sent.
    const std::vector<Case> cases = {
        {"a warning", Answer("warning", "This code was used already."),
         "This code was used already."},
        {"an error, shown as it is", Answer("error", "Unknown code."), "Unknown code."},
        {"success without a package", Answer("success", "x"),
         "Success, you redeemed your code. You can close the window now."},
        {"an answer that does not read", "{\"state\": \"success\"}",
         "The answer could not be read. Please try again later."},
        {"a failing service leaves the message", "",
         "The answer could not be read. Please try again later."},
        {"an unknown state shows nothing new", Answer("maybe", "?"),
         "The answer could not be read. Please try again later."},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service.Answer(c.answer);
        SendAndWait(*window);
        // One more query per case, the failing one included. It also shows that the check before
        // it ended properly, since a send during a check would be dropped.
        EXPECT_EQ(service.Queries().size(), ++sent);
        EXPECT_EQ(window->Message(), c.message);
    }
    EXPECT_EQ(Player().Get(Currencies::SoftCurrency), soft) << "nothing was redeemed";

    // A second send while a check runs sends nothing.
    service.Answer(Answer("warning", "later"));
    // No frame runs between the two presses, so the second one meets a check that is still under
    // way.
    window->SendButton()->onClick.Invoke();
    window->SendButton()->onClick.Invoke();
    EXPECT_EQ(window->Message(), "Currently checking.");
    // SendAndWait cannot be used here, as it would press the button once more.
    for (int i = 0; i < 300 && Module()->IsChecking(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Six cases and one accepted press make 7 queries; a second request would make 8.
    EXPECT_EQ(service.Queries().size(), sent + 1);
    EXPECT_EQ(window->Message(), "later");
}

}  // namespace
}  // namespace QueloTest
