// Real-money purchases on the scene "Game" with a recording store and a loopback payment
// service: a purchase is credited only on the service's signed verdict for that very request,
// once however often the store hands it over; what each package credits; how failures end.
#include "PaymentServiceStandIn.h"

#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "commerce/CommerceFixture.h"
#include "commerce/ShopDialog.h"
#include "commerce/payment/IPaymentModule.h"
#include "commerce/payment/PaymentModule.h"
#include "commerce/purchases/FirstPayment.h"
#include "commerce/purchases/PaymentManager.h"
#include "commerce/purchases/RecievedItemsDialog.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Offer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Application.h"
#include "engine/io/Settings.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/pharmacy/Medicines.h"
#include "platform/IAnalytics.h"
#include "platform/RecordingInAppPurchases.h"
#include "ui/DialogContainer.h"
#include "ui/EffectFactory.h"
#include "ui/HUD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace QueloTest {
namespace {

using QueloHospitalMobile::Payment::PaymentManager;
using QueloHospitalMobile::UI::RecievedItemsDialog;
using Kind = PaymentServiceStandIn::Kind;
using Verdict = PaymentServiceStandIn::Verdict;

Verdict Signed(std::string result, std::string errorCode = {}) {
    return {Kind::Signed, std::move(result), std::move(errorCode), {}};
}
// The body is sent exactly as given, with no nonce or signature added, so the result and the error
// code stay empty.
Verdict Body(std::string body) {
    return {Kind::Body, {}, {}, std::move(body)};
}
// The result is "OK" so that the missing signature or the wrong nonce is the only thing left to
// refuse the answer for.
Verdict Plain(Kind kind) {
    return {kind, "OK", {}, {}};
}
/// A purchase the store holds open: its product on sale, its transaction and receipt.
Platform::StorePurchase Open(const char* package, const char* transaction) {
    Platform::StorePurchase purchase;
    purchase.product.id = package;
    purchase.product.availableToPurchase = true;
    purchase.transactionId = transaction;
    purchase.receipt = std::string("receipt-of-") + transaction;
    return purchase;
}

// Plays the game against a recording store, recording analytics and the loopback service. A
// purchase goes from PaymentManager to the store and waits there until the test calls Deliver() or
// Fail(). Once delivered it goes to the service, and Settle() runs frames until the answer has
// been acted on. The three doubles are members, so open purchases, confirmed transactions and
// received forms outlast a Restart(), as they would outside the game.
class PurchaseTest : public PlayedGameTest {
protected:
    void SetUp() override {
        // Calls GameSceneTest directly and starts the game itself, because Install() has to come
        // in between: the store is asked for its catalogue during the start.
        GameSceneTest::SetUp();
        Install();
        StartGame();
    }
    void TearDown() override {
        // The store and the analytics are members of this fixture, so the global pointers to them
        // must be cleared before it is destroyed. The network override is dropped as well, or it
        // would carry over into the next test.
        Platform::IInAppPurchases::Use(nullptr);
        Platform::IAnalytics::Use(nullptr);
        Engine::Application::OverrideInternetReachability(std::nullopt);
        GameSceneTest::TearDown();
    }
    /// What a new harness forgets: the store, analytics, the service's address and texts.
    void Install(std::string host = {}) {
        Platform::IInAppPurchases::Use(&store);
        Platform::IAnalytics::Use(&analytics);
        Engine::Settings::SetString("paymentServiceHost", host.empty() ? service.Host() : host);
        Engine::Settings::SetString("paymentSigningPrefix", PaymentServiceStandIn::kPrefix);
        Engine::Settings::SetString("paymentSigningKey", PaymentServiceStandIn::kKey);
        // Tells the game it is online, so that the tests do not depend on the network of the
        // machine they run on.
        Engine::Application::OverrideInternetReachability(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    /// The manager's events are counted from the start (an open purchase is credited there).
    void StartGame() override {
        Count();
        PlayedGameTest::StartGame();
    }
    void Restart(std::string host = {}) {
        // The old connections go before their harness ends. StartGame() makes new ones through
        // Count(), so the three counters begin at zero after every restart.
        connections.clear();
        EndAndStartHarness();
        Install(std::move(host));
        StartGame();
    }
    /// Counts the manager's three events from now on.
    void Count() {
        // Adds its handlers beside the ones already there, so a second call within one harness
        // would count every event twice.
        requested = cancelled = succeeded = 0;
        auto& payments = PaymentManager::Instance();
        connections.push_back(payments.PurchaseRequested.Add([this] { ++requested; }));
        connections.push_back(payments.PurchasedCancelled.Add([this] { ++cancelled; }));
        connections.push_back(payments.PurchasedSuccessfully.Add([this] { ++succeeded; }));
    }
    static Orvane::Modules::Payment::PaymentModule* Module() {
        // The cast is needed because RequestIsPending() is read from the concrete module. Another
        // implementation gives null, which Settle() takes as nothing pending.
        return dynamic_cast<Orvane::Modules::Payment::PaymentModule*>(
            Orvane::Modules::Core::ModuleManager::GetModule<
                Orvane::Modules::Payment::IPaymentModule>());
    }
    /// Frames until the confirmation under way has been answered and acted on.
    void Settle() {
        // The answer comes over a real socket, so real time has to pass as well as frames; hence
        // the short sleep in each round. At thirty frames a second, 3000 rounds are 100 seconds of
        // game time, enough for a retry after five seconds. Reaching the limit is no failure in
        // itself: the checks that follow would show it.
        for (int i = 0; i < 3000; ++i) {
            auto* module = Module();
            if (module == nullptr || !module->RequestIsPending()) {
                break;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The request can be over before its outcome has reached the manager and the HUD, so two
        // more frames run.
        Frames(2);
    }
    /// Buys a package: the purchase asked, the store hands it over, the service answers.
    void Buy(const std::string& package) {
        PaymentManager::Instance().Purchase(package);
        // A failed ASSERT leaves only this method, not the test that called it. The verdict has to
        // be chosen with Answer() before Buy(); without one the service answers with a signed
        // "OK".
        ASSERT_TRUE(store.Deliver()) << package << " did not reach the store";
        Settle();
    }
    static QueloHospitalMobile::Core::Player& Player() {
        // Looked up at every call and not kept, since a restart starts the game anew.
        return QueloHospitalMobile::Game::Current()->Player();
    }
    // A flag that was never saved reads as false.
    static bool Flag(const char* key) { return SaveHandler::Module()->Get<bool>(key, false); }
    static RecievedItemsDialog& Received() {
        auto* d = QueloHospitalMobile::UI::DialogContainer::Instance().Get<RecievedItemsDialog>();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // The names in the order they were reported, so that a comparison also catches an extra event
    // or one out of turn.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& e : analytics.events) {
            names.push_back(e.name);
        }
        return names;
    }

    Platform::RecordingInAppPurchases store;
    Platform::RecordingAnalytics analytics;
    // The server starts in its constructor, so its address is known by the time SetUp() writes it
    // into the settings.
    PaymentServiceStandIn service;
    std::vector<Engine::Connection> connections;
    int requested = 0;
    int cancelled = 0;
    int succeeded = 0;
};

TEST_F(PurchaseTest, AShopPurchaseIsCreditedOnTheServicesSignedVerdictAndListedAsReceived) {
    // The catalogue is asked for once, during the start, before any purchase.
    ASSERT_EQ(store.catalogues.size(), 1U);
    EXPECT_EQ(store.catalogues.front().size(), 12U);
    auto* shop = QueloHospitalMobile::UI::DialogContainer::Instance()
                     .Get<QueloHospitalMobile::UI::ShopDialog>();
    ASSERT_NE(shop, nullptr);
    shop->Open();
    shop->SetTab(QueloHospitalMobile::UI::ShopDialog::TabTypes::HardCurrency);
    Frames(2);
    ASSERT_FALSE(shop->Rows().empty()) << "the store's prices list the diamonds";
    QueloHospitalMobile::UI::ShopItem* pack = nullptr;
    for (auto* row : shop->Rows()) {
        // The pack is found by its id, so the test does not depend on the order of the rows.
        if (row->Data()->Id() == "qhmhardcurrencypack02") {
            pack = row;
        }
    }
    ASSERT_NE(pack, nullptr);
    // Balances and head counts are compared with their value from before the purchase, so the test
    // does not rest on what a new game starts with.
    const int hard = Player().Get(Currencies::HardCurrency);
    const std::size_t characters = NonPlayerCharacter::NPCController::Instance().All().size();

    pack->OnClicked();
    EXPECT_EQ(requested, 1);
    EXPECT_TRUE(PaymentManager::Instance().IsPurchasing());
    EXPECT_TRUE(QueloHospitalMobile::UI::HUD::Instance()->PurchasePending());
    ASSERT_EQ(store.purchases, std::vector<std::string>{"qhmhardcurrencypack02"});
    // Frames pass here without a delivery, to show that time alone credits nothing.
    Frames(3);
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard) << "nothing before the verdict";
    ASSERT_TRUE(store.Deliver());
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard) << "nothing on the store's word";
    Settle();

    // The request: the ids, a fresh nonce, the receipt as it came, the signature.
    ASSERT_EQ(service.Hits(), 1U);
    // Forms() returns a copy of the list, so the first form is copied out of it before that
    // temporary list is gone.
    auto form = service.Forms().front();
    const auto field = [&](const char* name) {
        EXPECT_EQ(form.count(name), 1U) << name;
        return form.find(name) != form.end() ? form.find(name)->second : std::string();
    };
    EXPECT_EQ(service.LastOrder(),
              (std::vector<std::string>{"user", "game", "server", "hash", "receipt_id", "request",
                                        "land", "packid", "payart"}));
    const std::string user = std::to_string(PaymentManager::Instance().PlayerId());
    EXPECT_NE(user, "0");
    EXPECT_EQ(field("user"), user);
    EXPECT_EQ(field("game"), "113");
    EXPECT_EQ(field("server"), "1");
    EXPECT_EQ(field("land"), "de");
    EXPECT_EQ(field("packid"), "qhmhardcurrencypack02");
    EXPECT_EQ(field("payart"), "71");
    EXPECT_EQ(field("request"), "receipt-1");
    const std::string nonce = field("receipt_id");
    // Sixteen lower-case hex digits, which is room for 64 bits.
    EXPECT_EQ(nonce.size(), 16U);
    EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The signed text has an order of its own, unlike the form's: prefix, key, user, game, land,
    // server, payart, package, nonce. The receipt is not part of it.
    EXPECT_EQ(field("hash"),
              Orvane::Crypto::CryptoHelper::CreateMD5(
                  std::string(PaymentServiceStandIn::kPrefix) + PaymentServiceStandIn::kKey + user +
                  "113" + "de" + "1" + "71" + "qhmhardcurrencypack02" + nonce));

    // Credited: the pack and the first purchase's doctor, listed, saved, reported.
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard + 55);
    EXPECT_EQ(NonPlayerCharacter::NPCController::Instance().All().size(), characters + 1);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(PaymentManager::Instance().IsPurchasing());
    EXPECT_FALSE(QueloHospitalMobile::UI::HUD::Instance()->PurchasePending());
    // The transaction is finished at the store now that the purchase has been credited, so the
    // store has nothing left to hand over at the next start.
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"TX-1"});
    EXPECT_TRUE(store.open.empty());
    EXPECT_TRUE(Received().IsOpen());
    EXPECT_EQ(Received().ShownDoctors().size(), 1U);
    ASSERT_EQ(Received().ShownPrices().size(), 1U);
    EXPECT_EQ(Received().ShownPrices().front().Value(), 55.0f);
    // The flags are apart: the first records the doctor that comes with the first purchase, the
    // second that a pack was bought. The third belongs to the starter pack and must stay unset
    // here.
    EXPECT_TRUE(Flag("RecievedFirstPaymentItem"));
    EXPECT_TRUE(Flag("BoughtFirstPayment"));
    EXPECT_FALSE(Flag("BoughtFirstGoPackage"));
    EXPECT_EQ(Events(), std::vector<std::string>{"Purchased"});
    ASSERT_EQ(analytics.transactions.size(), 1U);
    EXPECT_EQ(analytics.transactions.front().productId, "qhmhardcurrencypack02");
    EXPECT_EQ(analytics.transactions.front().currency, "EUR");
    EXPECT_EQ(analytics.userIds, std::vector<std::string>{user});

    // A second purchase: a new nonce, a new signature, no second doctor.
    Received().Close();
    // Thirty frames, a second of game time, let the dialog finish closing before the next purchase
    // opens it again.
    Frames(30);
    Buy("qhmhardcurrencypack01");
    ASSERT_EQ(service.Hits(), 2U);
    // The service's signature covers the nonce, so with a new one the answer to the first purchase
    // cannot pass for the second.
    EXPECT_NE(service.Forms().back().find("receipt_id")->second, nonce);
    // 55 from the first pack and 20 from this one.
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard + 75);
    EXPECT_TRUE(Received().ShownDoctors().empty());
}

TEST_F(PurchaseTest, AVerdictThatDoesNotAnswerThePurchaseCreditsNothingAndLeavesItOpen) {
    struct Case {
        const char* name;
        PaymentServiceStandIn::Verdict verdict;
    };
    // The first two say "OK" and fail on one point each. The answer for another request is
    // correctly signed for its own foreign nonce, so only comparing that nonce with the request's
    // can refuse it. The last one is genuine in every way but reports a failure.
    const std::vector<Case> cases = {
        {"unsigned", Plain(Kind::Unsigned)},
        {"for another request", Plain(Kind::OtherNonce)},
        {"a bare ok", Body("ok")},
        {"a bare OK", Body("OK")},
        {"not an object", Body(R"(["OK"])")},
        {"a result that is no text", Body(R"({"Result":1})")},
        {"a signed refusal", Signed("FAILED", "P-X-9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.Answer(c.verdict);
        // Read again in each round, because the round before ended with a restart.
        const int hard = Player().Get(Currencies::HardCurrency);
        Buy("qhmhardcurrencypack01");
        EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard);
        EXPECT_EQ(succeeded, 0);
        EXPECT_EQ(cancelled, 1);
        EXPECT_FALSE(PaymentManager::Instance().IsPurchasing());
        EXPECT_TRUE(store.confirmed.empty());
        // An unconfirmed transaction stays in the store's list, which is what lets a later start
        // try it again.
        EXPECT_EQ(store.open.size(), 1U) << "kept for the next start";
        EXPECT_FALSE(Flag("RecievedFirstPaymentItem"));
        EXPECT_TRUE(analytics.events.empty());
        // Refused for the rest of the run while that one is open.
        PaymentManager::Instance().Purchase("qhmhardcurrencypack02");
        EXPECT_FALSE(PaymentManager::Instance().IsPurchasing());
        // The refused attempt raises the cancelled event too, so whoever waits for the purchase to
        // end is told.
        EXPECT_EQ(cancelled, 2);
        // The open purchase is taken away before the restart; otherwise the store would hand it
        // over during the start and the next case would begin with a confirmation under way.
        store.open.clear();
        Restart();
    }
}

TEST_F(PurchaseTest, AnOpenPurchaseIsCreditedAtTheNextStartAndATransactionOnlyOnce) {
    // A signed refusal leaves the purchase open at the store, which is the state the next start
    // has to deal with.
    service.Answer(Signed("FAILED", "P-X-9"));
    Buy("qhmhardcurrencypack03");
    ASSERT_EQ(store.open.size(), 1U);
    const int hard = Player().Get(Currencies::HardCurrency);

    service.Answer(Signed("OK"));
    // No Deliver() is needed: the store still holds the purchase and hands it over while the game
    // starts. The service now says "OK" to the same transaction.
    Restart();
    Settle();
    EXPECT_EQ(requested, 0) << "no purchase was asked for";
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard + 120);
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"TX-1"});
    EXPECT_TRUE(store.open.empty());

    // Confirmed by the service but handed over again (the game stopped before the store
    // consumed it): the service says OK again, the game credits nothing more.
    store.open.push_back(Open("qhmhardcurrencypack03", "TX-1"));
    Restart();
    Settle();
    // One request for the purchase and one for each of the two restarts: the service is asked even
    // about a transaction that was credited before.
    EXPECT_EQ(service.Hits(), 3U);
    // The transaction id is the one already credited, and by it the game tells a repeat from a new
    // purchase of the same package.
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard + 120);
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(store.open.empty()) << "finished at the store all the same";

    // The store hands the same pending purchase over twice in one run: one confirmation.
    service.Answer(Signed("FAILED", "P-X-9"));
    // A new transaction id, so that this purchase is not taken for the one already credited.
    store.open.push_back(Open("qhmhardcurrencypack01", "TX-7"));
    Restart();
    Settle();
    // The capture begins after the first handover has settled, so the line looked for can only
    // come from the second.
    Engine::LogCapture log;
    store.Redeliver();
    Settle();
    EXPECT_TRUE(log.Contains("Duplicate pendings"));
    // Three from before and one for TX-7 at the restart; the second handover adds none.
    EXPECT_EQ(service.Hits(), 4U);
}

TEST_F(PurchaseTest, EachPackageCreditsItsContentsAndTheFirstPurchaseBringsTheDoctor) {
    // Hard currency, soft currency and books, in that order; the expected lists below use the
    // indexes 0, 1 and 2 accordingly.
    const auto balances = [] {
        return std::vector<int>{Player().Get(Currencies::HardCurrency),
                                Player().Get(Currencies::SoftCurrency),
                                Player().Get(Currencies::Books)};
    };
    // No ads first: the doctor and the flag, not the first payment.
    auto before = balances();
    Buy("qhmnoads");
    EXPECT_TRUE(Player().PurchasedNoAds());
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(Received().ShownDoctors().size(), 1U);
    EXPECT_TRUE(Received().ShownPrices().empty());
    // Having received the doctor and having made the first payment are saved apart, so buying no
    // ads uses up the doctor but leaves the first payment still to be made.
    EXPECT_TRUE(Flag("RecievedFirstPaymentItem"));
    EXPECT_FALSE(Flag("BoughtFirstPayment"));
    const auto& doctor = *Received().ShownDoctors().front();
    EXPECT_EQ(doctor.Gender(), NPCGenders::Female);
    EXPECT_EQ(doctor.Skin(), "OfficeLady_1");
    EXPECT_TRUE(doctor.WasHardCurrencyOffer());
    for (const auto& attribute : doctor.Attributes()) {
        EXPECT_EQ(attribute->Level(), 1);
    }
    Received().Close();
    Frames(30);

    // A pack credits its value, its sale variant the same; no second doctor.
    for (const char* pack : {"qhmhardcurrencypack03", "qhmhardcurrencypack03sale"}) {
        SCOPED_TRACE(pack);
        before = balances();
        Buy(pack);
        // Both variants credit the same 120, and only hard currency moves. The sale one differs in
        // its analytics event, checked further down.
        EXPECT_EQ(balances(), (std::vector<int>{before[0] + 120, before[1], before[2]}));
        EXPECT_TRUE(Received().ShownDoctors().empty());
        EXPECT_TRUE(Flag("BoughtFirstPayment"));
        Received().Close();
        Frames(30);
    }
    EXPECT_FALSE(Flag("BoughtFirstGoPackage"));

    // The starter pack: coins, books, twelve of each best medicine, both flags.
    auto& medicines = QueloHospitalMobile::Medicine::Medicines::Instance();
    // Stock is compared with its count from before, since medicines may already be stored.
    const int general = medicines.CountStored("general_medical_practice", 3);
    const int orthopedics = medicines.CountStored("orthopedics", 3);
    before = balances();
    Buy("qhmstarterpack");
    EXPECT_EQ(balances(), (std::vector<int>{before[0], before[1] + 1200, before[2] + 4}));
    EXPECT_EQ(medicines.CountStored("general_medical_practice", 3), general + 12);
    EXPECT_EQ(medicines.CountStored("orthopedics", 3), orthopedics + 12);
    EXPECT_TRUE(Flag("BoughtFirstGoPackage"));
    EXPECT_EQ(Received().ShownPrices().size(), 2U);
    EXPECT_EQ(Received().ShownMedicines().size(), 2U);
    // Two prices and two medicines make four rows; there is no doctor, as the first purchase
    // already brought her.
    EXPECT_EQ(Received().Rows().size(), 4U);
    // One event for each of the four purchases in order. The third was the sale variant and has a
    // name of its own.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"Purchased", "Purchased", "PurchasedSale", "Purchased"}));
    ASSERT_FALSE(analytics.events.empty());
    const auto& last = analytics.events.back().parameters;
    // The parameters are checked by position. The level is read as a 64-bit integer and the
    // package as text, so a value stored as another type fails the test as well.
    ASSERT_EQ(last.size(), 3U);
    EXPECT_EQ(last[0].first, "PackageId");
    EXPECT_EQ(std::get<std::string>(last[0].second), "qhmstarterpack");
    EXPECT_EQ(last[1].first, "UserId");
    EXPECT_EQ(last[2].first, "UserLevel");
    EXPECT_EQ(std::get<std::int64_t>(last[2].second), Player().Level());
}

TEST_F(PurchaseTest, StoreFailuresAndRepeatsEndThePurchaseWithoutACredit) {
    auto& payments = PaymentManager::Instance();
    const int hard = Player().Get(Currencies::HardCurrency);
    {
        // The capture covers only this block, so the log line is tied to the user's cancellation.
        Engine::LogCapture log;
        payments.Purchase("qhmhardcurrencypack01");
        payments.Purchase("qhmhardcurrencypack02");
        // The second call raises neither event: the running purchase goes on as if it had not been
        // made.
        EXPECT_EQ(requested, 1) << "a second tap while one runs changes nothing";
        EXPECT_EQ(store.purchases.size(), 1U);
        ASSERT_TRUE(store.Fail(Platform::PurchaseFailureReason::UserCancelled));
        EXPECT_TRUE(log.Contains("User cancled payment"));
        EXPECT_EQ(cancelled, 1);
        EXPECT_FALSE(payments.IsPurchasing());
    }
    payments.Purchase("qhmhardcurrencypack01");
    ASSERT_TRUE(store.Fail(Platform::PurchaseFailureReason::PaymentDeclined));
    EXPECT_EQ(cancelled, 2);
    // A package the store does not sell is refused before the store is asked.
    payments.Purchase("qhmnosuchpack");
    // The request count stays at two from the calls before. Only the cancelled event is raised,
    // and the store sees no third purchase.
    EXPECT_EQ(requested, 2);
    EXPECT_EQ(cancelled, 3);
    EXPECT_EQ(store.purchases.size(), 2U);
    // Made already, the service says: the store's transaction is finished, nothing credited,
    // and the blocker ends at the next frame.
    service.Answer(Signed("FAILED", "P-M-1"));
    Buy("qhmhardcurrencypack01");
    // This error code is treated unlike the other refusals in these tests: the transaction is
    // confirmed at the store, so it will not be handed over again, though nothing is credited for
    // it.
    EXPECT_EQ(store.confirmed.size(), 1U);
    EXPECT_FALSE(payments.IsPurchasing());
    EXPECT_EQ(cancelled, 4);
    EXPECT_EQ(succeeded, 0);
    EXPECT_FALSE(QueloHospitalMobile::UI::HUD::Instance()->PurchasePending());
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard);
    // Restoring ends at once, cancelled; this store cannot restore.
    payments.RestorePurchases();
    EXPECT_EQ(cancelled, 5);
    // The cancelled event does not end the restoring state, and the purchase below relies on it
    // still being set.
    EXPECT_TRUE(payments.IsRestoring());
    EXPECT_EQ(store.restores, 0);
    // While restoring, a confirmed purchase brings no doctor.
    service.Answer(Signed("OK"));
    Buy("qhmhardcurrencypack01");
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(Received().ShownDoctors().empty());
    // The flag stays unset as well, so a purchase made while restoring is not recorded as having
    // brought the doctor.
    EXPECT_FALSE(Flag("RecievedFirstPaymentItem"));
}

TEST_F(PurchaseTest, WithTheServiceUnreachableTwoSendsFiveSecondsApartThenItGivesUp) {
    // Nothing is expected to listen on port 1 of the loopback address, so each connection fails at
    // once without a long timeout.
    Restart("http://127.0.0.1:1");
    Engine::LogCapture log;
    const int hard = Player().Get(Currencies::HardCurrency);
    PaymentManager::Instance().Purchase("qhmhardcurrencypack01");
    ASSERT_TRUE(store.Deliver());
    // The module's own lines: its progress and its errors (the manager repeats an error as a
    // warning).
    const auto count = [&](const char* text) {
        std::vector<std::string> lines;
        // Warnings are left out, or each error would be counted a second time. The lines are
        // grouped by kind and not by time, which is enough for counting.
        for (auto kind : {Engine::LogType::Log, Engine::LogType::Error}) {
            const auto some = log.Texts(kind);
            lines.insert(lines.end(), some.begin(), some.end());
        }
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    // Waits for the first failure only, so that the four seconds below are counted from there.
    for (int i = 0; i < 200 && count("Got a WWW error") == 0; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(count("try #1"), 1);
    // 120 frames at thirty a second stay just under the five seconds between the sends, so a
    // second try by now would be too early.
    Frames(120);  // four seconds
    EXPECT_EQ(count("try #2"), 0);
    // Runs through the rest of the wait, the second send and the giving up.
    Settle();
    EXPECT_EQ(count("try #2"), 1);
    EXPECT_EQ(count("Got a WWW error"), 3) << "two failures and the give-up";
    EXPECT_EQ(count("Tried it 2 times."), 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard);
    // The service never answered, so the purchase is not finished at the store and can be tried
    // again at a later start.
    EXPECT_EQ(store.open.size(), 1U);
}

// --- The starter pack and the first payment on the HUD --------------------------------------

class PaymentButtonsTest : public PurchaseTest {
protected:
    static Engine::SceneObject* Hud(std::string_view name) {
        auto* t = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            QueloHospitalMobile::UI::HUD::Instance(), name);
        // Null when no object has that name, which Shown() reads as not shown. Tap() does not
        // check for it, so a name given there must exist.
        return t != nullptr ? &t->GetSceneObject() : nullptr;
    }
    static bool Shown(std::string_view name) {
        auto* o = Hud(name);
        // Asks for the object's own switch, not whether its parents are active, so a button does
        // not count as hidden merely because something above it is.
        return o != nullptr && o->ActiveSelf();
    }
    static QueloHospitalMobile::UI::Dialog* Named(const char* name) {
        return QueloHospitalMobile::UI::DialogContainer::Instance().Get(name);
    }
    static void Tap(std::string_view name) {
        // Calls the button's handlers directly, without a pointer event, so the refusal while a
        // dialog is open has to come from the handler itself.
        Hud(name)->GetComponent<Engine::Button>()->onClick.Invoke();
    }
    void CloseAll() {
        // Closing one dialog can let another open, as the starter pack does after the level-up
        // dialog. Several rounds, each with time to finish closing, catch those too.
        for (int round = 0; round < 4; ++round) {
            QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
            Frames(30);
        }
    }
    static std::size_t Sparkles(const Engine::Component& dialog) {
        std::vector<QueloHospitalMobile::UI::SparkleItem*> found;
        // The search includes inactive objects, so the loop below counts only those that are
        // active together with all their parents.
        dialog.GetSceneObject().GetComponentsInChildren(found, true);
        std::size_t alive = 0;
        for (auto* sparkle : found) {
            alive += sparkle->GetSceneObject().ActiveInHierarchy() ? 1 : 0;
        }
        return alive;
    }
    static std::string PriceText() {
        auto* t = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
            Named("dialog_FirstGoPackage"), "txt_Price");
        // A missing text object gives a mark of its own, so it cannot be mistaken for the dialog's
        // "n/A".
        return t != nullptr ? t->GetText() : "<none>";
    }
};

TEST_F(PaymentButtonsTest, BothShowFromLevelSixUntilTheirPackageIsBought) {
    ASSERT_NE(Hud("btn_FirstGo"), nullptr);
    ASSERT_NE(Hud("btn_FirstPayment"), nullptr);
    ASSERT_LT(Player().Level(), 6);
    EXPECT_FALSE(Shown("btn_FirstGo"));
    EXPECT_FALSE(Shown("btn_FirstPayment"));
    // Level five is the last one at which the buttons must stay hidden, so this and the next step
    // check both sides of the limit.
    Player().ForceLevelUpTo(5);
    CloseAll();
    EXPECT_FALSE(Shown("btn_FirstGo"));
    Player().ForceLevelUpTo(6);
    Frames(2);
    EXPECT_TRUE(Shown("btn_FirstGo"));
    EXPECT_TRUE(Shown("btn_FirstPayment"));
    CloseAll();

    struct Case {
        const char* package;
        bool firstGo;
        bool firstPayment;
    };
    // The rows build on each other in one game. No ads leaves both buttons, a pack takes away the
    // first payment's, and the starter pack then takes away its own, with the other still gone
    // from the row before.
    for (const auto& c : std::vector<Case>{{"qhmnoads", true, true},
                                           {"qhmhardcurrencypack01", true, false},
                                           {"qhmstarterpack", false, false}}) {
        SCOPED_TRACE(c.package);
        Buy(c.package);
        EXPECT_EQ(Shown("btn_FirstGo"), c.firstGo);
        EXPECT_EQ(Shown("btn_FirstPayment"), c.firstPayment);
        CloseAll();
    }
    // For good: a new start shows neither.
    Restart();
    // Nothing is bought after the restart, so the hidden buttons follow from what was saved.
    Frames(2);
    EXPECT_FALSE(Shown("btn_FirstGo"));
    EXPECT_FALSE(Shown("btn_FirstPayment"));
}

TEST_F(PaymentButtonsTest, TheStarterPackOpensOnceByItselfAndATapOnlyWhenNoDialogIsOpen) {
    Player().ForceLevelUpTo(6);
    Frames(2);
    // Reaching level six opens the level-up dialog first, and the starter pack has to wait until
    // that one is closed.
    auto* levelUp = QueloHospitalMobile::UI::DialogContainer::Instance().Get("dialog_LevelUp");
    ASSERT_NE(levelUp, nullptr);
    ASSERT_TRUE(levelUp->IsOpen());
    auto* pack = Named("dialog_FirstGoPackage");
    ASSERT_NE(pack, nullptr);
    EXPECT_FALSE(pack->IsOpen());
    levelUp->Close();
    Frames(30);
    EXPECT_TRUE(pack->IsOpen()) << "opened by itself as the level-up dialog closed";
    EXPECT_EQ(PriceText(), "1,99 €");
    // Saved when the dialog has shown itself, so that it does not do so again in this save game.
    EXPECT_TRUE(SaveHandler::Module()->Get<bool>("DisplayedFirstGoPackage", false));
    pack->Close();
    Frames(30);
    EXPECT_FALSE(pack->IsOpen()) << "once a save game";

    // A tap while a dialog is open does nothing; without one it opens the dialog.
    auto* payment = Named("dialog_FirstPayment");
    ASSERT_NE(payment, nullptr);
    // Any open dialog would do; the settings have nothing to do with payments.
    QueloHospitalMobile::UI::DialogContainer::Instance().OpenNamed("dialog_Settings");
    Frames(30);
    Tap("btn_FirstGo");
    Tap("btn_FirstPayment");
    Frames(30);
    EXPECT_FALSE(pack->IsOpen());
    EXPECT_FALSE(payment->IsOpen());
    CloseAll();
    Tap("btn_FirstPayment");
    Frames(30);
    EXPECT_TRUE(payment->IsOpen());
    CloseAll();

    // Buying from the dialog: the dialog stays, the received items open over it.
    Tap("btn_FirstGo");
    Frames(30);
    ASSERT_TRUE(pack->IsOpen());
    ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(pack, "btn_Buy")
        ->onClick.Invoke();
    // The tap on the buy button goes the same way as a purchase from the shop: it is requested,
    // waits for the store and is credited on the verdict.
    EXPECT_EQ(requested, 1);
    ASSERT_TRUE(store.Deliver());
    Settle();
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(pack->IsOpen());
    EXPECT_TRUE(Received().IsOpen());
}

TEST_F(PaymentButtonsTest, WithoutAStoreThePriceIsNotKnownAndBuyingEndsAtOnce) {
    // Set before the restart, because the store is initialised during the start and would not
    // report the failure later.
    store.failInitialization = Platform::InitializationFailureReason::PurchasingUnavailable;
    Restart();
    Player().ForceLevelUpTo(6);
    CloseAll();
    auto* pack = Named("dialog_FirstGoPackage");
    Tap("btn_FirstGo");
    Frames(30);
    ASSERT_TRUE(pack->IsOpen());
    EXPECT_EQ(PriceText(), "n/A");
    ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(pack, "btn_Buy")
        ->onClick.Invoke();
    // The purchase is refused before it counts as requested, yet the cancelled event still comes,
    // so a waiting caller is not left hanging.
    EXPECT_EQ(requested, 0);
    EXPECT_GE(cancelled, 1);
    EXPECT_FALSE(PaymentManager::Instance().IsPurchasing());
    EXPECT_TRUE(store.purchases.empty());
}

TEST_F(PaymentButtonsTest, TheFirstPaymentDetailsFadeInFiveFramesAndStayChosenAcrossOpenings) {
    using QueloHospitalMobile::UI::FirstPaymentDialog;
    auto* payment = dynamic_cast<FirstPaymentDialog*>(Named("dialog_FirstPayment"));
    ASSERT_NE(payment, nullptr);
    payment->Open();
    Frames(30);
    auto* overlay = ComponentExtensions::GetComponentInAnchestorsByName<Engine::CanvasGroup>(
        payment, "panel_DetailsOverlay");
    ASSERT_NE(overlay, nullptr);
    // The overlay exists from the start and is hidden by its alpha alone, so its alpha is what the
    // fade is measured by.
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0.0f);
    EXPECT_EQ(Sparkles(*payment), 6U);
    ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(payment, "panel_DoctorInfo")
        ->onClick.Invoke();
    // Asked of the class and not of this dialog object, so the choice outlasts the closing and
    // reopening below.
    EXPECT_TRUE(FirstPaymentDialog::IsInDetailedView());
    // Four frames must not be enough and the fifth must complete the fade, which pins its length
    // from both sides.
    Frames(4);
    EXPECT_LT(overlay->Alpha(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);
    payment->Close();
    Frames(30);
    // The sparkles run only while the dialog is open; closing it must leave none active.
    EXPECT_EQ(Sparkles(*payment), 0U);
    payment->Open();
    // One frame is too short for the five-frame fade, so a full alpha here means the overlay was
    // restored at once and not faded in again.
    Frames(1);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f) << "the details still show";
    // To the shop: this dialog closes and the shop opens.
    ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(payment, "btn_Shop")
        ->onClick.Invoke();
    Frames(30);
    EXPECT_FALSE(payment->IsOpen());
    EXPECT_TRUE(Named("dialog_Shop")->IsOpen());
}

TEST_F(PaymentButtonsTest, TheSwitchDimsItselfAndShowsItsOverlayWhileOn) {
    // Built by hand instead of taken from the scene: a button with an image, a content panel with
    // a canvas group and an overlay panel that starts inactive.
    Engine::SceneObject& root = Engine::SceneObject::Create("btn_Switch");
    auto& image = root.AddComponent<Engine::Image>();
    root.AddComponent<Engine::Button>();
    Engine::SceneObject& content = Engine::SceneObject::Create("panel_Content", &root);
    auto& group = content.AddComponent<Engine::CanvasGroup>();
    Engine::SceneObject& overlay = Engine::SceneObject::Create("panel_Overlay", &root);
    overlay.SetActive(false);
    // Added last, when the image, the button and both panels are already there for it to work
    // with.
    auto& toggle = root.AddComponent<QueloHospitalMobile::UI::FirstGoSwitch>();
    // Goes through the button's own event, which shows that the switch has connected itself to it.
    // The second change calls OnClick() directly.
    root.GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(toggle.SwitchedOn());
    // Switched on, the image drops to a quarter and the content to half of its opacity while the
    // overlay appears. Switching off must bring all three back.
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_TRUE(overlay.ActiveSelf());
    toggle.OnClick();
    EXPECT_FALSE(toggle.SwitchedOn());
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_FALSE(overlay.ActiveSelf());
}

}  // namespace
}  // namespace QueloTest
